/*
 * ReferenceFindShortestPath writes into a string what the program's search prints to stdout, so a
 * test can compare the two texts and then the fields and paths of two graphs built alike. It works
 * in three stages. First come the guards: no vertices, indices out of range, and a destination
 * with no incoming edges. Then a settle loop repeatedly takes the least (distance, placement)
 * entry. Last comes a walk over `previous` that prints the report and rebuilds `path`.
 */
#pragma once

#include "graph/Distance.h"
#include "graph/Graph.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The shortest-path search and its report exactly as the program's definition states them,
// on the graph's own records: each vertex's outEdges, each edge's `to` and `weight`, the
// vertices' search fields, and a frontier ordered by (distance, placement number) kept in
// an ordered map. Returns what the program prints; leaves the fields and `path` as the
// program must.
inline std::string ReferenceFindShortestPath(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    std::string out;
    // Each line is formatted into a 256-byte buffer and appended; anything longer is cut off by
    // snprintf.
    auto print = [&](const char* format, auto... values) {
        char line[256];
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    if (!graph.vertices) {
        out += "Graph::FindShortestPath - No vertices to process.\n";
        return out;
    }
    // With no vertices it returns before resetting anything. Otherwise the reset comes before the
    // range tests, so a failed range test still leaves reset fields.
    graph.ResetSearch();
    if (from >= graph.numVertices) {
        out += "Graph::FindShortestPath - VERTEX_ID 'from' out of range.\n";
    }
    if (to >= graph.numVertices) {
        out += "Graph::FindShortestPath - VERTEX_ID 'to' out of range.\n";
    }
    // Both range messages are printed before returning, the 'from' one first.
    if (from >= graph.numVertices || to >= graph.numVertices) {
        return out;
    }
    Vertex* vertices = graph.vertices.get();
    // The start is marked before the incoming-edge test, so that failure still leaves it visited
    // at distance 0.
    vertices[from].visited = true;
    vertices[from].distance = 0.0;
    vertices[from].previous = -1;
    if (vertices[to].inEdges.empty()) {
        print("Vertex %u has no incoming edges! There can be no path to this vertice.\n", to);
        return out;
    }

    // Entries with equal distance leave the frontier in the order they were placed. `placed` maps
    // each queued vertex to its key, so an improved vertex loses its old entry and queues behind
    // its new equals under a fresh placement number.
    std::map<std::pair<double, unsigned long long>, VERTEX_ID> frontier;
    std::map<VERTEX_ID, std::pair<double, unsigned long long>> placed;
    unsigned long long placements = 0;
    VERTEX_ID current = from;
    double currentDistance = 0.0;
    for (;;) {
        for (std::uint32_t edgeIndex : vertices[current].outEdges) {
            const Edge& edge = graph.edges[edgeIndex];
            Vertex& next = vertices[edge.to];
            if (next.visited) {
                continue;
            }
            double distance = currentDistance + edge.weight;
            // A negative distance means the vertex has not been reached yet. The strict > keeps
            // the first predecessor when a later route is only equal.
            if (next.distance > distance || next.distance < 0.0) {
                next.distance = distance;
                next.previous = static_cast<std::int32_t>(current);
                auto old = placed.find(edge.to);
                if (old != placed.end()) {
                    frontier.erase(old->second);
                }
                placed[edge.to] = {distance, placements};
                frontier[{distance, placements++}] = edge.to;
            }
        }
        if (frontier.empty()) {
            break;
        }
        // The least entry is settled and removed from both maps. The start never enters the
        // frontier, so when from == to the loop runs until the frontier is empty.
        current = frontier.begin()->second;
        frontier.erase(frontier.begin());
        placed.erase(current);
        vertices[current].visited = true;
        if (current == to) {
            break;
        }
        currentDistance = vertices[current].distance;
    }

    print("\nPrinting path backwards from destination vertex %u to starting vertex %u\n", to, from);
    std::vector<VERTEX_ID> backward;
    VERTEX_ID vertex = to;
    // The walk follows `previous` until it reaches -1, for example 2 <- 9 <- 4.
    while (vertices[vertex].previous != -1) {
        print("%u <- ", vertex);
        backward.push_back(vertex);
        vertex = static_cast<VERTEX_ID>(vertices[vertex].previous);
    }
    print("%u\n", vertex);
    backward.push_back(vertex);
    // A walk that ends anywhere but `from` means the destination was not reached.
    if (backward.back() != from) {
        print("Error, path does not lead back to the 'from' vertex %u\n", from);
    }
    print("\nPrinting path from vertex %u to vertex %u\n", from, to);
    graph.path.clear();
    double total = 0.0;
    // Fewer than two vertices in the walk means the destination had no predecessor. `path` then
    // stays empty and the total stays 0.
    if (backward.size() < 2) {
        print("Error. Vertice %u has no previous vertex. This must be on a different subtree.\n",
              to);
    } else {
        // The walk is read back to front to give the path from `from` to `to`. The total is summed
        // with Distance between neighbouring vertices, not taken from the stored distances.
        for (std::size_t i = backward.size() - 1; i > 0; --i) {
            graph.path.push_back(backward[i]);
            total += Distance(vertices[backward[i]], vertices[backward[i - 1]]);
            print("%u -> ", backward[i]);
        }
        graph.path.push_back(backward[0]);
        print("%u\n", backward[0]);
    }
    // %lf prints six decimals, as in "17.000000".
    print("Total distance is %lf\n", total);
    return out;
}
