#include "graph/ImportedGraph.h"

#include "graph/Capacity.h"
#include "graph/DistinctSides.h"

bool ImportedGraph::Reserve(std::uint64_t pointCount, std::uint64_t sideCount) {
    // Beside the graph's own arrays the import holds the sides as the file gives them, and
    // while it keeps each side once, a list of them sorted by their lower end.
    const std::uint64_t held =
        pointCount * kDistinctVertexBytes + sideCount * (sizeof(ImportedSide) + kDistinctSideBytes);
    refusal = CapacityProblem(GraphShape{pointCount, sideCount, 0, 0, held});
    if (!refusal.empty()) {
        return false;
    }
    build.AllocateVertices(static_cast<std::uint32_t>(pointCount));
    sides.resize(sideCount);
    return true;
}

void ImportedGraph::Problem(const std::string& file, std::uint64_t where,
                            const std::string& reason) {
    problems.Add(file, where, reason);
}
