#pragma once

#include <cstdint>

// Index of a vertex in the graph's vertex array; all bits set means "no vertex".
using VERTEX_ID = std::uint32_t;
constexpr VERTEX_ID kNoVertex = static_cast<VERTEX_ID>(-1);

// Edge indices in the adjacency lists are 32-bit, and every edge is stored twice, so a
// graph holds at most this many edges.
constexpr std::uint32_t kMaxEdges = 0x7FFFFFFFu;
