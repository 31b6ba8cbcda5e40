#include "graph/DistinctSides.h"

#include <algorithm>
#include <cassert>
#include <memory>

void KeepDistinctSides(ImportedSides& sides, std::uint32_t vertexCount) {
    const std::size_t count = sides.size();
    assert(count < UINT32_MAX);
    // The sides listed by their lower end, each end's in the order they come: a counting
    // sort, stable.
    std::unique_ptr<std::uint32_t[]> first(new std::uint32_t[vertexCount + 1ull]());
    std::unique_ptr<std::uint32_t[]> byLowerEnd(new std::uint32_t[count]);
    std::unique_ptr<std::uint32_t[]> seenWith(new std::uint32_t[vertexCount]());
    for (const ImportedSide& side : sides) {
        assert(side.from < vertexCount && side.to < vertexCount);
        ++first[std::min(side.from, side.to) + 1ull];
    }
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        first[v + 1] += first[v];
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        byLowerEnd[first[std::min(sides[i].from, sides[i].to)]++] = i;
    }
    // Each lower end's first side to a higher end stays; the others to the same end are
    // repeats. `seenWith[high]` is one more than the lower end that last reached it, so no
    // array is cleared between lower ends.
    std::uint32_t begin = 0;
    for (std::uint32_t low = 0; low < vertexCount; ++low) {
        const std::uint32_t end = first[low];
        for (std::uint32_t k = begin; k < end; ++k) {
            ImportedSide& side = sides[byLowerEnd[k]];
            const VERTEX_ID high = std::max(side.from, side.to);
            if (seenWith[high] == low + 1) {
                side.from = kNoVertex;
            } else {
                seenWith[high] = low + 1;
            }
        }
        begin = end;
    }
    sides.erase(std::remove_if(sides.begin(), sides.end(),
                               [](const ImportedSide& side) { return side.from == kNoVertex; }),
                sides.end());
}
