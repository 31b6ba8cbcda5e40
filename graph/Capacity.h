#pragma once

#include <cstdint>
#include <string>

// Whether a graph of the given size can be held: its edge indices must fit 32 bits and its
// arrays the memory the machine has available. Empty when it can; otherwise the reason,
// as the end of a sentence for the user.
std::string CapacityProblem(std::uint64_t vertexCount, std::uint64_t edgeCount);

// Bytes the vertex array, the edge array and the adjacency lists of such a graph take.
std::uint64_t GraphBytes(std::uint64_t vertexCount, std::uint64_t edgeCount);

// Memory the machine can still give this process, in bytes.
std::uint64_t AvailableMemoryBytes();
