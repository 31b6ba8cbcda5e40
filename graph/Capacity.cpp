#include "graph/Capacity.h"

#include "base/AvailableMemory.h"
#include "graph/EdgeLists.h"
#include "graph/Graph.h"
#include "graph/LineReader.h"
#include "graph/PackedPoint.h"

#include <cinttypes>
#include <cstdio>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace {

constexpr std::uint64_t kMaxVertices = kNoVertex - 1ull; // all bits set means "no vertex"
constexpr std::uint64_t kMiB = 1024 * 1024;

// Builders work on both cores (base/BothCores.h), each with working memory of its own.
constexpr std::uint64_t kCores = 2;

// The edge listing (graph/EdgeLists.cpp) sorts the stored edges by vertex in groups of
// consecutive vertices (ListingGroupShift). Each core takes one group at a time and works
// through a copy of the group's slots, three 32-bit numbers each, which grows by doubling:
// at its peak the old copy and a new one twice as large stand side by side.
constexpr std::uint64_t kListedSlotBytes = 3 * sizeof(std::uint32_t);
constexpr std::uint64_t kListingCopiesAtPeak = 3;

// Bytes of one element of an array that a graph keeps per vertex or per stored edge.
template <typename Array> constexpr std::uint64_t ElementBytes() {
    return sizeof(typename Array::element_type);
}

std::string Format(const char* format, std::uint64_t a, std::uint64_t b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Stored slots that one group of `group` vertices gets from `edges` connections whose ends
// spread evenly over `among` vertices: each connection is stored once from each end.
std::uint64_t GroupShare(std::uint64_t edges, std::uint64_t among, std::uint64_t group) {
    return among <= group ? 2 * edges : (2 * edges * group + among - 1) / among;
}

// Address space that the builders' second thread takes (base/BothCores.h): its stack.
std::uint64_t SecondThreadBytes() {
    std::size_t stack = 8 * kMiB;
    std::size_t guard = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_getguardsize(&attributes, &guard);
        pthread_attr_destroy(&attributes);
    }
    return stack + guard;
}

} // namespace

const char* const kNotEnoughMemory = "not enough memory.";

std::uint64_t GraphBytes(std::uint64_t vertexCount, std::uint64_t edgeCount) {
    // Per vertex: its record, its offset in the edge lists and its packed point. Every edge
    // is stored twice, and each stored edge is listed three times: in an out-list, in an
    // in-list and as an out-target.
    const std::uint64_t perVertex =
        sizeof(Vertex) + ElementBytes<decltype(EdgeLists::first)>() + sizeof(PackedPoint);
    const std::uint64_t perEdge = 2 * (sizeof(Edge) + ElementBytes<decltype(EdgeLists::out)>() +
                                       ElementBytes<decltype(EdgeLists::in)>() +
                                       ElementBytes<decltype(EdgeLists::outTarget)>());
    return vertexCount * perVertex + edgeCount * perEdge;
}

std::uint64_t BuildBytes(const GraphShape& shape) {
    const std::uint64_t group = std::uint64_t{1} << ListingGroupShift(shape.vertices);
    const std::uint64_t largestGroup =
        GroupShare(shape.edges - shape.hubEdges, shape.vertices, group) +
        GroupShare(shape.hubEdges, shape.hubVertices, group);
    const std::uint64_t listing = kCores * (kListingCopiesAtPeak * largestGroup * kListedSlotBytes +
                                            (group + 1) * sizeof(std::uint32_t));
    // A load reads through one line buffer per core.
    const std::uint64_t lineBuffers = kCores * LineReader::kDefaultBlockSize;
    return GraphBytes(shape.vertices, shape.edges) + listing + lineBuffers;
}

std::string CapacityProblem(const GraphShape& shape) {
    if (shape.vertices > kMaxVertices) {
        return Format("it would have %" PRIu64 " vertices, more than the %" PRIu64
                      " a graph can hold.",
                      shape.vertices, kMaxVertices);
    }
    if (shape.edges > kMaxEdges) {
        return Format("it would have %" PRIu64 " edges, more than the %" PRIu64
                      " a graph can hold.",
                      shape.edges, kMaxEdges);
    }
    // Room for a search is kept too: a graph that can be built can be searched.
    return MemoryProblem(BuildBytes(shape) + shape.vertices * kSearchBytesPerVertex +
                         shape.heldBesides);
}

std::string MemoryProblem(std::uint64_t needed) {
    needed += SecondThreadBytes();
    const std::uint64_t available = AvailableMemoryBytes();
    if (needed > available) {
        return Format("not enough memory (it needs about %" PRIu64 " MiB, and %" PRIu64
                      " MiB are available).",
                      (needed + kMiB - 1) / kMiB, available / kMiB);
    }
    return {};
}

void ReportRefusal(const char* verb, const char* object, const char* reason) {
    std::printf("Cannot %s %s: %s The current graph is kept.\n", verb, object, reason);
}

void FitAllocatorToLimits() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        mallopt(M_ARENA_MAX, 1);
    }
}
