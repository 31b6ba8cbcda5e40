#include "search/SearchSpace.h"

#include "base/BothCores.h"
#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "search/SearchState.h"

// The graph keeps room for what a search takes of each vertex beside it.
static_assert(sizeof(std::int32_t) + VertexQueue::kBytesPerVertex <= kSearchBytesPerVertex);

SearchSpace::SearchSpace(std::uint32_t vertexCount)
    : previous(new std::int32_t[vertexCount]), queue(vertexCount) {}

namespace {

// Copies the search's results for the vertices of one block into their records, when
// `previous` is given, and makes the block's points ready for the next search.
void KeepBlock(Graph& graph, const std::int32_t* previous, std::uint64_t block) {
    PackedPoint* points = graph.index.points.get();
    const std::uint32_t end = BlockEnd(block, graph.index.lists.vertexCount);
    for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
        if (previous != nullptr) {
            const PackedPoint& point = points[v];
            Vertex& vertex = graph.vertices[v];
            vertex.visited = Settled(point);
            vertex.previous = point.state == kUnreached ? -1 : previous[v];
            vertex.distance = BestDistance(point);
        }
        points[v].state = kUnreached;
    }
}

void KeepResults(Graph& graph, const std::int32_t* previous) {
    ShareOut<Nothing>(BlockCount(graph.index.lists.vertexCount),
                      [&](Nothing&, std::uint64_t block) { KeepBlock(graph, previous, block); });
}

} // namespace

void KeepSearchResults(Graph& graph, const SearchSpace& space) {
    KeepResults(graph, space.previous.get());
}

void ForgetSearch(Graph& graph) {
    KeepResults(graph, nullptr);
}
