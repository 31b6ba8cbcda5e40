#include "graph/Capacity.h"

#include "graph/Graph.h"
#include "search/SearchSpace.h"

#include <cinttypes>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr std::uint64_t kMaxVertices = kNoVertex - 1ull; // all bits set means "no vertex"
constexpr std::uint64_t kMiB = 1024 * 1024;

std::string Format(const char* format, std::uint64_t a, std::uint64_t b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
} // namespace

std::uint64_t GraphBytes(std::uint64_t vertexCount, std::uint64_t edgeCount) {
    // Per vertex: its record, its offset in the edge lists and the search's state (point,
    // predecessor, settled flag, queue slot). Every edge is stored twice, and each stored
    // edge is listed three times: in an out-list, in an in-list and as a search target.
    const std::uint64_t perVertex = sizeof(Vertex) + sizeof(std::uint32_t) + sizeof(SearchPoint) +
                                    sizeof(std::int32_t) + sizeof(bool) + sizeof(std::uint32_t);
    const std::uint64_t perEdge = 2 * sizeof(Edge) + 2 * 3 * sizeof(std::uint32_t);
    return vertexCount * perVertex + edgeCount * perEdge;
}

std::uint64_t AvailableMemoryBytes() {
    if (std::FILE* meminfo = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        std::uint64_t kib = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, meminfo)) {
            found = std::sscanf(line, "MemAvailable: %" SCNu64 " kB", &kib) == 1;
        }
        std::fclose(meminfo);
        if (found) {
            return kib * 1024;
        }
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
}

std::string CapacityProblem(std::uint64_t vertexCount, std::uint64_t edgeCount) {
    if (vertexCount > kMaxVertices) {
        return Format("it would have %" PRIu64 " vertices, more than the %" PRIu64
                      " a graph can hold.",
                      vertexCount, kMaxVertices);
    }
    if (edgeCount > kMaxEdges) {
        return Format("it would have %" PRIu64 " edges, more than the %" PRIu64
                      " a graph can hold.",
                      edgeCount, kMaxEdges);
    }
    std::uint64_t needed = GraphBytes(vertexCount, edgeCount);
    std::uint64_t available = AvailableMemoryBytes();
    if (needed > available) {
        return Format("it needs about %" PRIu64 " MiB of memory and %" PRIu64 " MiB are available.",
                      (needed + kMiB - 1) / kMiB, available / kMiB);
    }
    return {};
}
