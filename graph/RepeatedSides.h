#pragma once

#include "base/BothCores.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// Bytes that FindRepeatedSides holds while it works: per side, and per vertex.
constexpr std::uint64_t kRepeatSideBytes = 8;
constexpr std::uint64_t kRepeatVertexBytes = 16;

// Finds the sides that join the same two vertices as an earlier side, in either direction.
// Side i of 0 .. count - 1 takes part when ends(i, from, to) sets its ends and returns true;
// every side that takes part must name vertices below `vertexCount`. For each side i that
// repeats an earlier one, repeated(i, first) is called with `first` the earliest side with
// the same ends. Linear in the sides and the vertices: a counting sort by the lower end, on
// both cores. Each side's ends are asked for twice, and the calls come from both cores at
// once, in no order but once for each repeat. Throws std::bad_alloc before any call.
template <typename Ends, typename Repeated>
void FindRepeatedSides(std::uint32_t count, std::uint32_t vertexCount, Ends&& ends,
                       Repeated&& repeated) {
    // A side as sorted: its higher end beside it, so that the sorted sides are read in order
    // without going back to the sides themselves.
    struct Sorted {
        std::uint32_t high;
        std::uint32_t side;
    };
    // Each core sorts half the sides, with places of its own for each lower end: the first
    // half's sides of a lower end come before the second half's, so the sort is stable.
    const std::uint32_t halves[3] = {0, count / 2, count};
    std::unique_ptr<std::uint32_t[]> place[2] = {
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[vertexCount + 1ull]()),
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[vertexCount + 1ull]())};
    std::unique_ptr<std::uint32_t[]> seenAt[2] = {
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[vertexCount]()),
        std::unique_ptr<std::uint32_t[]>(new std::uint32_t[vertexCount]())};
    std::unique_ptr<Sorted[]> byLowerEnd(new Sorted[count]);
    auto onBothCores = [](auto&& work) { RunOnBothCores([&] { work(0); }, [&] { work(1); }); };

    onBothCores([&](int half) {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        for (std::uint32_t i = halves[half]; i < halves[half + 1]; ++i) {
            if (ends(i, from, to)) {
                ++place[half][std::min(from, to)];
            }
        }
    });
    std::uint32_t next = 0;
    for (std::uint32_t low = 0; low < vertexCount; ++low) {
        for (int half = 0; half < 2; ++half) {
            const std::uint32_t sides = place[half][low];
            place[half][low] = next;
            next += sides;
        }
    }
    onBothCores([&](int half) {
        std::uint32_t from = 0;
        std::uint32_t to = 0;
        for (std::uint32_t i = halves[half]; i < halves[half + 1]; ++i) {
            if (ends(i, from, to)) {
                byLowerEnd[place[half][std::min(from, to)]++] = Sorted{std::max(from, to), i};
            }
        }
    });
    // Now each lower end's sides end where place[1] says. Each core takes the lower ends of
    // about half the sides. Within a lower end, its first side to a higher end is the first
    // of its kind and the others to the same end repeat it. `seenAt[high]` is one more than
    // the place of the side that last reached `high` first: a place within the current
    // lower end's stretch means it came from this lower end, so no array is cleared between
    // lower ends.
    const std::uint32_t* ends1 = place[1].get();
    const std::uint32_t middle =
        static_cast<std::uint32_t>(std::lower_bound(ends1, ends1 + vertexCount, next / 2) - ends1);
    const std::uint32_t lows[3] = {0, middle, vertexCount};
    onBothCores([&](int half) {
        std::uint32_t* seen = seenAt[half].get();
        std::uint32_t begin = lows[half] == 0 ? 0 : ends1[lows[half] - 1];
        for (std::uint32_t low = lows[half]; low < lows[half + 1]; ++low) {
            const std::uint32_t end = ends1[low];
            for (std::uint32_t k = begin; k < end; ++k) {
                const Sorted sorted = byLowerEnd[k];
                if (seen[sorted.high] > begin) {
                    repeated(sorted.side, byLowerEnd[seen[sorted.high] - 1].side);
                } else {
                    seen[sorted.high] = k + 1;
                }
            }
            begin = end;
        }
    });
}
