#include "graph/Adjacency.h"

#include "graph/Graph.h"

#include <vector>

namespace {

// A counting sort of the slots by one end vertex: the slots land grouped by vertex in one
// flat array, in listing order within each group, and are then copied into the vertices'
// lists in vertex order. This touches each vertex once instead of once per edge.
template <typename EndOf>
void ListByEnd(Graph& graph, ListingOrder order, std::vector<std::uint32_t> Vertex::*list,
               EndOf endOf) {
    const std::uint32_t n = graph.numEdges;
    std::vector<std::uint32_t> start(graph.numVertices + 1ull, 0);
    for (std::uint64_t slot = 0; slot < 2ull * n; ++slot) {
        ++start[endOf(graph.edges[slot]) + 1ull];
    }
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        start[v + 1ull] += start[v];
    }
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    std::vector<std::uint32_t> grouped(2ull * n);
    auto place = [&](std::uint32_t slot) { grouped[next[endOf(graph.edges[slot])]++] = slot; };
    if (order == ListingOrder::StoredOrder) {
        for (std::uint32_t slot = 0; slot < 2 * n; ++slot) {
            place(slot);
        }
    } else {
        for (std::uint32_t s = 0; s < n; ++s) {
            place(s);
            place(n + s);
        }
    }
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        (graph.vertices[v].*list)
            .assign(grouped.begin() + start[v], grouped.begin() + start[v + 1ull]);
    }
}

} // namespace

void ListEdges(Graph& graph, ListingOrder order) {
    ListByEnd(graph, order, &Vertex::outEdges, [](const Edge& edge) { return edge.from; });
    ListByEnd(graph, order, &Vertex::inEdges, [](const Edge& edge) { return edge.to; });
}
