#include "graph/Graph.h"
#include "search/PathReport.h"
#include "search/VertexQueue.h"

#include <cstdio>

namespace {

// Dijkstra's algorithm from `from`, whose vertex is already settled at distance 0, until
// `to` is settled or nothing unsettled is reachable. Leaves `visited`, `previous` and
// `distance` of every vertex it reached.
void SettleFrom(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    Vertex* vertices = graph.vertices.get();
    const Edge* edges = graph.edges.get();
    VertexQueue queue(graph.numVertices);
    VERTEX_ID current = from;
    double currentDistance = 0.0;
    for (;;) {
        for (std::uint32_t edgeIndex : vertices[current].outEdges) {
            const Edge& edge = edges[edgeIndex];
            Vertex& next = vertices[edge.to];
            if (next.visited) {
                continue;
            }
            double distance = currentDistance + edge.weight;
            // Only a strictly shorter route replaces the predecessor: among equally short
            // routes the first one found stays.
            if (next.distance > distance || next.distance < 0.0) {
                next.distance = distance;
                next.previous = static_cast<std::int32_t>(current);
                queue.Update(edge.to, distance);
            }
        }
        if (queue.Empty()) {
            return;
        }
        current = queue.Pop().vertex;
        vertices[current].visited = true;
        if (current == to) {
            return;
        }
        currentDistance = vertices[current].distance;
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
