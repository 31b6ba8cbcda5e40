#include "graph/DistinctSides.h"

#include "base/BothCores.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace {

VERTEX_ID LowerEnd(const ImportedSide& side) {
    return std::min(side.from, side.to);
}

using Numbers = std::unique_ptr<std::uint32_t[]>;

Numbers Zeros(std::uint64_t count) {
    return Numbers(new std::uint32_t[count]());
}

} // namespace

void KeepDistinctSides(std::vector<ImportedSide>& sides, std::uint32_t vertexCount) {
    assert(sides.size() < UINT32_MAX);
    const auto count = static_cast<std::uint32_t>(sides.size());
    // Each core takes half of every step: first half of the sides, then half of them again
    // by their lower ends.
    const std::uint32_t sideBegin[2] = {0, count / 2};
    const std::uint32_t sideEnd[2] = {count / 2, count};

    // The sides listed by their lower end, each end's in the order they come: a stable
    // counting sort, each half of the sides counted and placed by a core of its own, the
    // second half's sides of an end behind the first half's.
    Numbers place[2] = {Zeros(vertexCount), Zeros(vertexCount)};
    Numbers endBegin(new std::uint32_t[vertexCount + 1ull]);
    Numbers byLowerEnd(new std::uint32_t[count]);
    auto countHalf = [&](int half) {
        std::uint32_t* counts = place[half].get();
        for (std::uint32_t i = sideBegin[half]; i < sideEnd[half]; ++i) {
            assert(sides[i].from < vertexCount && sides[i].to < vertexCount);
            ++counts[LowerEnd(sides[i])];
        }
    };
    RunOnBothCores([&] { countHalf(0); }, [&] { countHalf(1); });
    std::uint32_t total = 0;
    std::uint32_t splitEnd = vertexCount; // the lower ends below it hold half of the sides
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        if (splitEnd == vertexCount && total >= count / 2) {
            splitEnd = v;
        }
        const std::uint32_t firstHalf = place[0][v];
        const std::uint32_t secondHalf = place[1][v];
        endBegin[v] = total;
        place[0][v] = total;
        place[1][v] = total + firstHalf;
        total += firstHalf + secondHalf;
    }
    endBegin[vertexCount] = total;
    auto placeHalf = [&](int half) {
        std::uint32_t* cursor = place[half].get();
        for (std::uint32_t i = sideBegin[half]; i < sideEnd[half]; ++i) {
            byLowerEnd[cursor[LowerEnd(sides[i])]++] = i;
        }
    };
    RunOnBothCores([&] { placeHalf(0); }, [&] { placeHalf(1); });
    for (Numbers& numbers : place) {
        numbers.reset();
    }

    // Each lower end's first side to a higher end stays; the others to the same end are
    // repeats. `seenWith[high]` is one more than the lower end that last reached it, so no
    // array is cleared between lower ends; each core has its own, for its own lower ends.
    auto markRepeats = [&](std::uint32_t lowBegin, std::uint32_t lowEnd) {
        Numbers seenWith = Zeros(vertexCount);
        for (std::uint32_t low = lowBegin; low < lowEnd; ++low) {
            for (std::uint32_t k = endBegin[low]; k < endBegin[low + 1]; ++k) {
                ImportedSide& side = sides[byLowerEnd[k]];
                const VERTEX_ID high = std::max(side.from, side.to);
                if (seenWith[high] == low + 1) {
                    side.from = kNoVertex;
                } else {
                    seenWith[high] = low + 1;
                }
            }
        }
    };
    RunOnBothCores([&] { markRepeats(0, splitEnd); }, [&] { markRepeats(splitEnd, vertexCount); });
    sides.erase(std::remove_if(sides.begin(), sides.end(),
                               [](const ImportedSide& side) { return side.from == kNoVertex; }),
                sides.end());
}
