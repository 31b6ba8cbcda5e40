#pragma once

#include "graph/GraphBuild.h"
#include "graph/ImportedGraph.h"
#include "graph/RepeatedSides.h"

#include <cstdint>

// Bytes that PlaceDistinctSides holds while it works, beyond the build's edges: per side,
// and per vertex.
constexpr std::uint64_t kDistinctSideBytes = kRepeatSideBytes;
constexpr std::uint64_t kDistinctVertexBytes = kRepeatVertexBytes;

// Makes the edges of `build`, forward copies only: each undirected side of `sides` once,
// where it first appears and as it is oriented there; a side met again, in either
// direction, goes. Every side must name vertices below `vertexCount`. The sides are
// released once placed. Linear in the sides and the vertices, on both cores; throws
// std::bad_alloc, with the build's edges not made.
void PlaceDistinctSides(ImportedSides& sides, std::uint32_t vertexCount, GraphBuild& build);
