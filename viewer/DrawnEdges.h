#pragma once

#include "graph/Graph.h"

#include <cassert>
#include <cstdint>

// Which stored edges the viewer draws: the forward copies alone when the graph is shown
// directed, both copies (forward first, then reverse) otherwise. The scene's edge lines and
// the overlay's count both follow this.
inline std::uint32_t DrawnEdgeCount(std::uint32_t numEdges, bool directed) {
    assert(numEdges <= kMaxEdges); // twice that still fits
    return directed ? numEdges : 2 * numEdges;
}
