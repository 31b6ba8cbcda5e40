#include "search/SearchSpace.h"

#include "graph/BothCores.h"
#include "graph/Graph.h"

SearchSpace::SearchSpace(std::uint32_t count)
    : vertexCount(count), points(new SearchPoint[count]), previous(new std::int32_t[count]),
      queue(count) {}

std::unique_ptr<SearchSpace> BuildSearchSpace(const Vertex* vertices, std::uint32_t vertexCount) {
    auto space = std::make_unique<SearchSpace>(vertexCount);
    ShareOut<Nothing>(BlockCount(vertexCount), [&](Nothing&, std::uint64_t block) {
        const std::uint32_t end = BlockEnd(block, vertexCount);
        for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
            const Vertex& vertex = vertices[v];
            space->points[v] = SearchPoint{vertex.x, vertex.y, vertex.z};
        }
    });
    return space;
}
