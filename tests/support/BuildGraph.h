#pragma once

#include "graph/GraphBuild.h"

#include <cstdint>

// A whole graph built in one call, as a load of these vertex and edge lines would make it:
// vertex i has id i and position positions[i], and the forward edges come in the given
// order, listed slot by slot. For tests and benchmarks; throws std::bad_alloc.
template <typename Positions, typename Ends>
void BuildGraph(Graph& graph, const Positions& positions, const Ends& ends) {
    GraphBuild build;
    build.AllocateVertices(static_cast<std::uint32_t>(positions.size()));
    build.AllocateEdges(static_cast<std::uint32_t>(ends.size()));
    std::uint32_t slot = 0;
    for (const auto& position : positions) {
        build.SetVertex(slot, slot, position.x, position.y, position.z);
        ++slot;
    }
    slot = 0;
    for (const auto& end : ends) {
        build.SetEdge(slot++, end.from, end.to);
    }
    build.Complete(build.vertexSlots, build.edgeSlots, ListingOrder::StoredOrder,
                   EdgeIds::Unnumbered);
    build.Install(graph);
}
