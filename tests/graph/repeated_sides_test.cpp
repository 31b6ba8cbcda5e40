/*
 * Checks FindRepeatedSides, which asks a callback for each side's ends and whether it takes part,
 * then reports each repeated side together with the earliest side that has the same unordered pair
 * of ends. Repeats gathers those reports into a vector indexed by side, and RepeatsByMap works out
 * the same answer with an ordered map of the pairs met. The table of cases fixes the expected
 * answers for chosen shapes, and the random test checks that both ways agree over many sizes and
 * densities.
 */
#include "graph/RepeatedSides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

// Side indices stay below the side count, so this value cannot be taken for a real index while
// there are fewer than UINT32_MAX sides.
constexpr std::uint32_t kFirst = UINT32_MAX; // a side that repeats no earlier one

struct Side {
    std::uint32_t from;
    std::uint32_t to;
    // A side with this false is skipped: it is neither a first nor a repeat, and its ends need not
    // lie below vertexCount (see LeftOutSidesMayNameAnyVertex).
    bool takesPart;
};

// For each side, the earliest side it repeats, or kFirst.
std::vector<std::uint32_t> Repeats(const std::vector<Side>& sides, std::uint32_t vertexCount) {
    // Only the report callback writes here, so a side that is never reported keeps kFirst.
    std::vector<std::uint32_t> firstOf(sides.size(), kFirst);
    FindRepeatedSides(
        static_cast<std::uint32_t>(sides.size()), vertexCount,
        [&](std::uint32_t i, std::uint32_t& from, std::uint32_t& to) {
            from = sides[i].from;
            to = sides[i].to;
            // The ends are filled in even for a side left out; the return value alone decides
            // whether FindRepeatedSides counts it.
            return sides[i].takesPart;
        },
        [&](std::uint32_t repeat, std::uint32_t first) { firstOf[repeat] = first; });
    return firstOf;
}

// The same with a map of every pair met so far.
std::vector<std::uint32_t> RepeatsByMap(const std::vector<Side>& sides) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> seen;
    std::vector<std::uint32_t> firstOf(sides.size(), kFirst);
    for (std::uint32_t i = 0; i < sides.size(); ++i) {
        if (!sides[i].takesPart) {
            continue;
        }
        // minmax puts the lower end first, so {2,1} and {1,2} both give the key (1,2) and
        // direction does not matter.
        auto key = std::minmax(sides[i].from, sides[i].to);
        // emplace leaves an existing entry alone, so the map keeps the earliest index. In
        // EveryRepeatNamesTheFirst, sides 1, 2 and 3 therefore all name side 0, not the side just
        // before them.
        auto found = seen.emplace(key, i);
        if (!found.second) {
            firstOf[i] = found.first->second;
        }
    }
    return firstOf;
}

struct RepeatCase {
    const char* name;
    std::vector<Side> sides;
    std::uint32_t vertexCount;
    std::vector<std::uint32_t> firstOf;
};

// In SameLowerEndOtherHigher, (3,0) gives key (0,3) and matches side 0, while (2,0) gives (0,2)
// and matches side 1; sharing only a lower end makes no repeat.
const RepeatCase kRepeatCases[] = {
    {"None", {}, 3, {}},
    {"AllDistinct", {{0, 1, true}, {1, 2, true}, {2, 0, true}}, 3, {kFirst, kFirst, kFirst}},
    {"SameDirection", {{0, 1, true}, {1, 2, true}, {0, 1, true}}, 3, {kFirst, kFirst, 0}},
    {"OtherDirection", {{2, 1, true}, {1, 2, true}}, 3, {kFirst, 0}},
    {"EveryRepeatNamesTheFirst",
     {{1, 0, true}, {0, 1, true}, {1, 0, true}, {0, 1, true}},
     2,
     {kFirst, 0, 0, 0}},
    {"Loops", {{1, 1, true}, {0, 0, true}, {1, 1, true}}, 2, {kFirst, kFirst, 0}},
    {"SameLowerEndOtherHigher",
     {{0, 3, true}, {0, 2, true}, {3, 0, true}, {2, 0, true}},
     4,
     {kFirst, kFirst, 0, 1}},
    {"SidesLeftOutAreNeitherFirstNorRepeat",
     {{0, 1, false}, {1, 0, true}, {0, 1, false}, {0, 1, true}},
     2,
     {kFirst, kFirst, kFirst, 1}},
    {"LeftOutSidesMayNameAnyVertex",
     {{0, 9, false}, {0, 1, true}, {7, 7, false}, {1, 0, true}},
     2,
     {kFirst, kFirst, kFirst, 1}},
};

class RepeatCases : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatCases, NameTheFirstSideWithTheSameEnds) {
    const RepeatCase& c = GetParam();
    EXPECT_EQ(Repeats(c.sides, c.vertexCount), c.firstOf);
}

// Each case's name becomes its test name, so names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Sides, RepeatCases, testing::ValuesIn(kRepeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both cores share the sides and the lower ends; whatever the split, the answer is the map's.
TEST(RepeatedSides, AgreeWithAMapOfThePairsMet) {
    std::mt19937 random(17);
    // Few vertices make repeats common and many vertices make them rare. With vertexCount 1 every
    // side is the loop (0,0), so each side after the first taking part repeats that first one.
    for (std::uint32_t count : {1u, 2u, 3u, 7u, 100u, 1001u, 30000u}) {
        for (std::uint32_t vertexCount : {1u, 2u, 5u, 50u, 4000u}) {
            std::vector<Side> sides(count);
            for (Side& side : sides) {
                // About one side in eight is left out. The fixed seed makes each run draw the same
                // sides.
                side = Side{static_cast<std::uint32_t>(random() % vertexCount),
                            static_cast<std::uint32_t>(random() % vertexCount), random() % 8 != 0};
            }
            SCOPED_TRACE(std::to_string(count) + " sides among " + std::to_string(vertexCount));
            EXPECT_EQ(Repeats(sides, vertexCount), RepeatsByMap(sides));
        }
    }
}

} // namespace
