#include "graph/Adjacency.h"
#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "graph/RandomDraw.h"

#include <cstdio>
#include <new>

namespace {

double RandomCoordinate() {
    return RandomDraw() / kLargestRandomDraw * 200.0 - 100.0;
}

// Stores edge `slot` from `a` to `b` and its reverse at numEdges + slot.
void StoreEdgePair(Graph& graph, std::uint32_t slot, VERTEX_ID a, VERTEX_ID b) {
    Edge& forward = graph.edges[slot];
    forward.id = static_cast<std::int32_t>(slot);
    forward.from = a;
    forward.to = b;
    forward.weight = EdgeLength(graph.vertices[a], graph.vertices[b]);
    Edge& reverse = graph.edges[graph.numEdges + slot];
    reverse.id = static_cast<std::int32_t>(graph.numEdges + slot);
    reverse.from = b;
    reverse.to = a;
    reverse.weight = forward.weight;
}

} // namespace

void Graph::Generate(std::uint32_t V, std::uint32_t E) {
    if (V == 0) {
        std::printf("Cannot generate a graph without vertices. The current graph is kept.\n");
        return;
    }
    const std::uint64_t edgeCount = std::uint64_t{E} + V - 1;
    std::string problem = CapacityProblem(V, edgeCount);
    if (!problem.empty()) {
        std::printf("Cannot generate %u vertices and %u edges: %s The current graph is kept.\n", V,
                    E, problem.c_str());
        return;
    }
    std::unique_ptr<Vertex[]> newVertices;
    std::unique_ptr<Edge[]> newEdges;
    try {
        newVertices = std::make_unique<Vertex[]>(V);
        newEdges = std::make_unique<Edge[]>(2 * edgeCount);
    } catch (const std::bad_alloc&) {
        std::printf("Cannot generate %u vertices and %u edges: out of memory. The current graph "
                    "is kept.\n",
                    V, E);
        return;
    }
    FreeVertices();
    FreeEdges();
    path.clear();
    vertices = std::move(newVertices);
    edges = std::move(newEdges);
    numVertices = V;
    numEdges = static_cast<std::uint32_t>(edgeCount);

    for (std::uint32_t i = 0; i < V; ++i) {
        Vertex& vertex = vertices[i];
        vertex.id = i;
        vertex.x = RandomCoordinate();
        vertex.y = RandomCoordinate();
        vertex.z = RandomCoordinate();
    }
    for (std::uint32_t k = 0; k < E; ++k) {
        VERTEX_ID a = static_cast<VERTEX_ID>(RandomDraw()) % V;
        VERTEX_ID b = static_cast<VERTEX_ID>(RandomDraw()) % V;
        StoreEdgePair(*this, k, a, b);
    }
    // The chain through every vertex keeps the graph connected.
    for (std::uint32_t i = 0; i + 1 < V; ++i) {
        StoreEdgePair(*this, E + i, i, i + 1);
    }

    ListEdges(*this, ListingOrder::PairOrder);
}
