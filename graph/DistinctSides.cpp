#include "graph/DistinctSides.h"

#include "graph/RepeatedSides.h"

#include <algorithm>
#include <cassert>

void KeepDistinctSides(ImportedSides& sides, std::uint32_t vertexCount) {
    assert(sides.size() < UINT32_MAX);
    if (sides.empty()) {
        return;
    }
    auto ends = [&](std::uint32_t i, std::uint32_t& from, std::uint32_t& to) {
        from = sides[i].from;
        to = sides[i].to;
        assert(from < vertexCount && to < vertexCount);
        return true;
    };
    // A repeat is marked once its ends have been read for the last time.
    FindRepeatedSides(static_cast<std::uint32_t>(sides.size()), vertexCount, ends,
                      [&](std::uint32_t repeat, std::uint32_t) { sides[repeat].from = kNoVertex; });
    sides.erase(std::remove_if(sides.begin(), sides.end(),
                               [](const ImportedSide& side) { return side.from == kNoVertex; }),
                sides.end());
}
