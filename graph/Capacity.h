#pragma once

#include <cstdint>
#include <string>

// The size of a graph about to be built, and how its edges' ends spread over its vertices:
// evenly over all of them, unless `hubEdges` of the edges join only vertices below
// `hubVertices` (a generated graph's random edges).
struct GraphShape {
    std::uint64_t vertices = 0;
    std::uint64_t edges = 0; // connections; each is stored in both directions
    std::uint64_t hubEdges = 0;
    std::uint64_t hubVertices = 0;
    std::uint64_t heldBesides = 0; // bytes the builder holds beside the build while it runs
};

// Whether a graph of that shape can be built: its edge indices must fit 32 bits and what
// building it and then searching it take must fit the memory this process can still have. Empty
// when it can; otherwise the reason, as the end of a sentence for the user.
std::string CapacityProblem(const GraphShape& shape);

// Whether work on both cores that holds `needed` bytes at its peak fits the memory this
// process can still have: empty when it does; otherwise the reason, as the end of a sentence.
std::string MemoryProblem(std::uint64_t needed);

// Bytes the arrays of a built graph of that size take: the records and the index.
std::uint64_t GraphBytes(std::uint64_t vertexCount, std::uint64_t edgeCount);

// Bytes per vertex that a search over a graph takes while it runs, beside the graph: a
// predecessor and a place in the frontier. A graph is built only with this room to spare.
constexpr std::uint64_t kSearchBytesPerVertex = 8;

// Bytes that building a graph of that shape allocates at its peak: its arrays, which stand
// beside the current graph's until they are complete, and the working memory of the build.
std::uint64_t BuildBytes(const GraphShape& shape);

// The reason a build stopped when an allocation failed, as the end of a sentence.
extern const char* const kNotEnoughMemory;

// Prints that a load or a generation was refused for `reason` and that the graph stays as
// it was, as in "Cannot load FILE: REASON The current graph is kept." Allocates nothing, so
// that it can report a failed allocation.
void ReportRefusal(const char* verb, const char* object, const char* reason);

// Under a limit on the address space, keeps every thread's allocations in one malloc
// arena. Each further arena reserves 64 MiB of address space, which such a process can
// rarely spare; the program's threads allocate little. For start-up, before any thread.
void FitAllocatorToLimits();
