#pragma once

#include "graph/Graph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct Connection {
    VERTEX_ID from = kNoVertex;
    VERTEX_ID to = kNoVertex;
};

// Fills an empty `graph` as loading a file of these vertex and edge lines would: forward
// edges in the given order, each reverse at numEdges + i, straight-line weights, and the
// edge lists filled in ascending edge index order.
inline void MakeGraph(Graph& graph, const std::vector<Point>& points,
                      const std::vector<Connection>& connections) {
    graph.numVertices = static_cast<std::uint32_t>(points.size());
    graph.vertices.reset(new Vertex[points.size()]);
    for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
        graph.vertices[i].id = i;
        graph.vertices[i].x = points[i].x;
        graph.vertices[i].y = points[i].y;
        graph.vertices[i].z = points[i].z;
    }
    graph.numEdges = static_cast<std::uint32_t>(connections.size());
    graph.edges.reset(new Edge[2 * connections.size()]);
    for (std::uint32_t i = 0; i < graph.numEdges; ++i) {
        Edge& forward = graph.edges[i];
        forward.from = connections[i].from;
        forward.to = connections[i].to;
        Edge& reverse = graph.edges[graph.numEdges + i];
        reverse.from = connections[i].to;
        reverse.to = connections[i].from;
    }
    for (std::uint32_t i = 0; i < 2 * graph.numEdges; ++i) {
        Edge& edge = graph.edges[i];
        edge.weight = EdgeLength(graph.vertices[edge.from], graph.vertices[edge.to]);
    }
    graph.ListEdges(ListingOrder::StoredOrder);
}

// What Graph::FindShortestPath prints for this search.
inline std::string FindPathOutput(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    testing::internal::CaptureStdout();
    graph.FindShortestPath(from, to);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
