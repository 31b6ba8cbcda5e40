#pragma once

#include <cstdint>

struct Graph;

// How a graph falls apart into pieces joined through its stored edges, which run both
// ways, so that the direction of an edge does not matter.
struct Components {
    std::uint32_t count = 0;   // 0 for a graph without vertices
    std::uint32_t largest = 0; // vertices of the largest piece
};

// Walks every piece once over the flat edge lists: time linear in the vertices and edges,
// five bytes per vertex beside the graph. Throws std::bad_alloc, having changed nothing.
Components CountComponents(const Graph& graph);
