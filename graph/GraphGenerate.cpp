#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "graph/RandomDraw.h"
#include "graph/RecordArray.h"
#include "search/SearchSpace.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

double RandomCoordinate() {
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
    const std::uint64_t edgeCount = std::uint64_t{E} + V - 1;
    const auto n = static_cast<std::uint32_t>(edgeCount);
    // The new graph is built whole before the current one goes.
    std::unique_ptr<Vertex[]> newVertices;
    std::unique_ptr<Edge[]> newEdges;
    EdgeLists newLists;
    std::unique_ptr<SearchSpace> newSearch;
    try {
        // The random edges join vertices drawn below kRandomDraws only.
        std::string problem =
            CapacityProblem(GraphShape{V, edgeCount, E, std::min<std::uint64_t>(V, kRandomDraws)});
        if (!problem.empty()) {
            ReportRefusal("generate", sizes, problem.c_str());
            return;
        }
        // Every record is made here, and the reverse copies by CompleteEdges.
        newVertices = AllocateRecords<Vertex>(V);
        newEdges = AllocateRecords<Edge>(2ull * n);
        newSearch = std::make_unique<SearchSpace>(V);
        for (std::uint32_t i = 0; i < V; ++i) {
            Vertex& vertex = *new (&newVertices[i]) Vertex;
            vertex.id = i;
            vertex.x = RandomCoordinate();
            vertex.y = RandomCoordinate();
            vertex.z = RandomCoordinate();
            newSearch->points[i] = SearchPoint{vertex.x, vertex.y, vertex.z};
        }
        for (std::uint32_t k = 0; k < E; ++k) {
            VERTEX_ID a = static_cast<VERTEX_ID>(RandomDraw()) % V;
            VERTEX_ID b = static_cast<VERTEX_ID>(RandomDraw()) % V;
            new (&newEdges[k]) Edge{-1, 0.0, a, b};
        }
        // The chain through every vertex keeps the graph connected.
        for (std::uint32_t i = 0; i + 1 < V; ++i) {
            new (&newEdges[E + i]) Edge{-1, 0.0, i, i + 1};
        }
        newLists = CompleteEdges(newSearch->points.get(), newEdges.get(), n, V,
                                 ListingOrder::PairOrder, EdgeIds::SlotIndex);
    } catch (const std::bad_alloc&) {
        ReportRefusal("generate", sizes, kNotEnoughMemory);
        return;
    }
    FreeVertices();
    FreeEdges();
    path.clear();
    vertices = std::move(newVertices);
    edges = std::move(newEdges);
    numVertices = V;
    numEdges = n;
    AttachLists(std::move(newLists), std::move(newSearch));
}
