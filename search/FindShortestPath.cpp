#include "graph/Graph.h"
#include "search/PathReport.h"
#include "search/VertexQueue.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Dijkstra's algorithm from `from`, whose vertex is already settled at distance 0, until
// `to` is settled or nothing unsettled is reachable. Leaves `visited`, `previous` and
// `distance` of every vertex it reached.
//
// Most edges examined lead to a vertex that is settled or has a shorter distance already,
// so those two facts are also kept in small arrays of their own: testing them there costs
// a cache hit instead of a miss on the large vertex record, which is written only when a
// distance improves.
void SettleFrom(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    Vertex* vertices = graph.vertices.get();
    const Edge* edges = graph.edges.get();
    std::vector<std::uint8_t> settled(graph.numVertices, 0);
    std::vector<double> distances(graph.numVertices, -1.0);
    settled[from] = 1;
    distances[from] = 0.0;
    VertexQueue queue(graph.numVertices);
    VERTEX_ID current = from;
    double currentDistance = 0.0;
    for (;;) {
        const std::vector<std::uint32_t>& outEdges = vertices[current].outEdges;
        // The edges of a vertex lie scattered over the edge array. Asking for all of them
        // before reading any lets their cache misses overlap instead of queueing behind
        // each mispredicted "settled" test.
        for (std::uint32_t edgeIndex : outEdges) {
            __builtin_prefetch(&edges[edgeIndex]);
        }
        for (std::uint32_t edgeIndex : outEdges) {
            const Edge& edge = edges[edgeIndex];
            VERTEX_ID next = edge.to;
            if (settled[next]) {
                continue;
            }
            double distance = currentDistance + edge.weight;
            // Only a strictly shorter route replaces the predecessor: among equally short
            // routes the first one found stays.
            if (distances[next] > distance || distances[next] < 0.0) {
                distances[next] = distance;
                vertices[next].distance = distance;
                vertices[next].previous = static_cast<std::int32_t>(current);
                queue.Update(next, distance);
            }
        }
        if (queue.Empty()) {
            return;
        }
        current = queue.Pop().vertex;
        settled[current] = 1;
        vertices[current].visited = true;
        if (current == to) {
            return;
        }
        currentDistance = distances[current];
    }
}

} // namespace

void Graph::FindShortestPath(VERTEX_ID from, VERTEX_ID to) {
    // Without a vertex array there is nothing to reset either.
    if (!vertices) {
        std::printf("Graph::FindShortestPath - No vertices to process.\n");
        return;
    }
    ResetSearch();
    bool fromOutOfRange = from >= numVertices;
    if (fromOutOfRange) {
        std::printf("Graph::FindShortestPath - VERTEX_ID 'from' out of range.\n");
    }
    bool toOutOfRange = to >= numVertices;
    if (toOutOfRange) {
        std::printf("Graph::FindShortestPath - VERTEX_ID 'to' out of range.\n");
    }
    if (fromOutOfRange || toOutOfRange) {
        return;
    }

    Vertex& start = vertices[from];
    start.visited = true;
    start.distance = 0.0;
    start.previous = -1;
    if (vertices[to].inEdges.empty()) {
        std::printf("Vertex %u has no incoming edges! There can be no path to this vertice.\n", to);
        return;
    }

    SettleFrom(*this, from, to);
    ReportPath(*this, from, to);
}
