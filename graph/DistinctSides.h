#pragma once

#include "graph/ImportedGraph.h"
#include "graph/RepeatedSides.h"

#include <cstdint>
#include <vector>

// Bytes that KeepDistinctSides holds while it works: per side, and per vertex.
constexpr std::uint64_t kDistinctSideBytes = kRepeatSideBytes;
constexpr std::uint64_t kDistinctVertexBytes = kRepeatVertexBytes;

// Keeps each undirected side once, where it first appears and as it is oriented there: a
// side met again, in either direction, goes. Every side must name vertices below
// `vertexCount`. Linear in the sides and the vertices; throws std::bad_alloc, with the
// sides as they were.
void KeepDistinctSides(ImportedSides& sides, std::uint32_t vertexCount);
