#include "graph/Adjacency.h"

#include "graph/Graph.h"

#include <vector>

void ReserveAdjacency(Graph& graph) {
    std::vector<std::uint32_t> outDegree(graph.numVertices);
    std::vector<std::uint32_t> inDegree(graph.numVertices);
    const std::uint64_t slots = 2ull * graph.numEdges;
    for (std::uint64_t i = 0; i < slots; ++i) {
        ++outDegree[graph.edges[i].from];
        ++inDegree[graph.edges[i].to];
    }
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        graph.vertices[v].outEdges.reserve(graph.vertices[v].outEdges.size() + outDegree[v]);
        graph.vertices[v].inEdges.reserve(graph.vertices[v].inEdges.size() + inDegree[v]);
    }
}

void ComputeWeights(Graph& graph) {
    const std::uint64_t slots = 2ull * graph.numEdges;
    for (std::uint64_t i = 0; i < slots; ++i) {
        Edge& edge = graph.edges[i];
        edge.weight = EdgeLength(graph.vertices[edge.from], graph.vertices[edge.to]);
    }
}
