#include "graph/DistinctSides.h"

#include "base/BothCores.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>

namespace {

// The sides are shared out between both cores in two halves, and the lower ends in two
// runs of about as many sides.
struct Half {
    std::uint32_t begin;
    std::uint32_t end;
};

template <typename Work> void OnBothHalves(Work&& work) {
    RunOnBothCores([&] { work(0); }, [&] { work(1); });
}

std::uint32_t Low(const ImportedSide& side) {
    return std::min(side.from, side.to);
}

// Drops the sides marked gone from sides[begin, end), keeping the others in order at its
// start; returns how many stay.
std::uint32_t Compact(ImportedSide* sides, std::uint32_t begin, std::uint32_t end) {
    return static_cast<std::uint32_t>(
        std::remove_if(sides + begin, sides + end,
                       [](const ImportedSide& side) { return side.from == kNoVertex; }) -
        (sides + begin));
}

} // namespace

void KeepDistinctSides(ImportedSides& sides, std::uint32_t vertexCount) {
    const std::size_t count = sides.size();
    assert(count < UINT32_MAX);
    if (count == 0) {
        return;
    }
    const auto n = static_cast<std::uint32_t>(count);
    const Half halves[2] = {{0, n / 2}, {n / 2, n}};
    // The sides listed by their lower end, each end's in the order they come: a counting
    // sort, stable, each core counting and placing the sides of its half. Where the first
    // half's sides of a lower end go, and then the second's: at[0] and at[1].
    std::unique_ptr<std::uint32_t[]> at[2] = {
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[vertexCount + 1ull]()),
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[vertexCount + 1ull]())};
    std::unique_ptr<std::uint32_t[]> byLowerEnd(new std::uint32_t[count]);
    std::unique_ptr<std::uint32_t[]> seenBySecond(new std::uint32_t[vertexCount]());
    OnBothHalves([&](int h) {
        std::uint32_t* counted = at[h].get();
        for (std::uint32_t i = halves[h].begin; i < halves[h].end; ++i) {
            assert(sides[i].from < vertexCount && sides[i].to < vertexCount);
            ++counted[Low(sides[i])];
        }
    });
    for (std::uint32_t v = 0, placed = 0; v < vertexCount; ++v) {
        const std::uint32_t first = at[0][v];
        const std::uint32_t second = at[1][v];
        at[0][v] = placed;
        at[1][v] = placed + first;
        placed += first + second;
    }
    OnBothHalves([&](int h) {
        std::uint32_t* next = at[h].get();
        for (std::uint32_t i = halves[h].begin; i < halves[h].end; ++i) {
            byLowerEnd[next[Low(sides[i])]++] = i;
        }
    });
    // Now at[1][v] is where lower end v's sides end, and so where v + 1's begin. Each lower
    // end's first side to a higher end stays; the others to the same end are repeats, marked
    // gone. `seen[high]` is one more than the lower end that last reached it, so no array is
    // cleared between lower ends; each core has one of its own, the first core the array
    // that its half was placed with.
    const std::uint32_t* ends = at[1].get();
    std::memset(at[0].get(), 0, vertexCount * sizeof(std::uint32_t));
    const std::uint32_t middle =
        static_cast<std::uint32_t>(std::lower_bound(ends, ends + vertexCount, n / 2) - ends);
    OnBothHalves([&](int h) {
        std::uint32_t* seen = h == 0 ? at[0].get() : seenBySecond.get();
        std::uint32_t low = h == 0 ? 0 : middle;
        const std::uint32_t lowEnd = h == 0 ? middle : vertexCount;
        for (std::uint32_t k = low == 0 ? 0 : ends[low - 1]; low < lowEnd; ++low) {
            for (; k < ends[low]; ++k) {
                ImportedSide& side = sides[byLowerEnd[k]];
                const VERTEX_ID high = std::max(side.from, side.to);
                if (seen[high] == low + 1) {
                    side.from = kNoVertex;
                } else {
                    seen[high] = low + 1;
                }
            }
        }
    });
    // Each half drops its repeats in place; then the second half's sides follow the first's.
    std::uint32_t kept[2];
    OnBothHalves([&](int h) { kept[h] = Compact(sides.data(), halves[h].begin, halves[h].end); });
    std::memmove(sides.data() + kept[0], sides.data() + halves[1].begin,
                 kept[1] * sizeof(ImportedSide));
    sides.resize(kept[0] + kept[1]);
}
