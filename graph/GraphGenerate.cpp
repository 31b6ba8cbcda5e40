/*
 * Replaces the graph with a random one of V vertices: positions drawn in a cube, E edges between
 * random vertices, then a chain 0-1-2-… joining them all. The size is checked by CapacityProblem
 * and everything is built in a GraphBuild before Install, so a refusal or a failed allocation
 * keeps the current graph.
 */
#include "base/RandomDraw.h"
#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "graph/GraphBuild.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

double RandomCoordinate() {
    // A draw of 0 gives -100, and one of kLargestRandomDraw gives 100.
    return RandomDraw() / kLargestRandomDraw * 200.0 - 100.0;
}

} // namespace

void Graph::Generate(std::uint32_t V, std::uint32_t E) {
    if (V == 0) {
        std::printf("Cannot generate a graph without vertices. The current graph is kept.\n");
        return;
    }
    char sizes[64];
    std::snprintf(sizes, sizeof sizes, "%u vertices and %u edges", V, E);
    // Computed in 64 bits, E random edges plus V - 1 chain edges; for example, V = 4 and E = 3
    // give 6. The 32-bit n is used only after CapacityProblem has accepted this count.
    const std::uint64_t edgeCount = std::uint64_t{E} + V - 1;
    const auto n = static_cast<std::uint32_t>(edgeCount);
    // The new graph is built whole before the current one goes.
    GraphBuild build;
    try {
        // The random edges join vertices drawn below kRandomDraws only.
        std::string problem =
            CapacityProblem(GraphShape{V, edgeCount, E, std::min<std::uint64_t>(V, kRandomDraws)});
        if (!problem.empty()) {
            ReportRefusal("generate", sizes, problem.c_str());
            return;
        }
        build.AllocateVertices(V);
        build.AllocateEdges(n);
        for (std::uint32_t i = 0; i < V; ++i) {
            const double x = RandomCoordinate();
            const double y = RandomCoordinate();
            const double z = RandomCoordinate();
            build.SetVertex(i, i, x, y, z);
        }
        for (std::uint32_t k = 0; k < E; ++k) {
            // The ends may coincide or repeat an earlier edge.
            VERTEX_ID a = static_cast<VERTEX_ID>(RandomDraw()) % V;
            VERTEX_ID b = static_cast<VERTEX_ID>(RandomDraw()) % V;
            build.SetEdge(k, a, b);
        }
        // The chain through every vertex keeps the graph connected.
        for (std::uint32_t i = 0; i + 1 < V; ++i) {
            // Chain edges fill slots E to E + V - 2, after the random ones.
            build.SetEdge(E + i, i, i + 1);
        }
        build.Complete(V, n, ListingOrder::PairOrder, EdgeIds::SlotIndex);
    } catch (const std::bad_alloc&) {
        ReportRefusal("generate", sizes, kNotEnoughMemory);
        return;
    }
    build.Install(*this);
}
