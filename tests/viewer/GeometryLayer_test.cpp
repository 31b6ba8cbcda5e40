/*
 * Tests the two halves of GeometryLayer. CopyStrided and StridedCount thin out an array of entries
 * by whole groups, so that a line list loses whole lines and never half of one. Allocate and
 * Release manage a layer's entries and keep its count in step with them, even when allocation is
 * refused.
 */
#include "viewer/GeometryLayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct StridedCase {
    const char* why;
    // `group` is the number of entries per item (2 for a line, 1 for a point); every `stride`-th
    // group is kept, starting from group 0.
    std::uint32_t count, group, stride;
    std::vector<int> kept; // indices of the entries kept, in order
};

class Strided : public ::testing::TestWithParam<StridedCase> {};

// Entries carry their index in x, so the copy shows which ones were kept.
TEST_P(Strided, KeepsEveryStrideThGroupFromTheFirst) {
    const StridedCase& c = GetParam();
    std::vector<ALLEGRO_VERTEX> from(c.count);
    for (std::uint32_t i = 0; i < c.count; ++i) {
        from[i].x = static_cast<float>(i);
    }
    ASSERT_EQ(StridedCount(c.count, c.group, c.stride), c.kept.size());
    // One slot beyond the expected size holds a sentinel that catches any write past StridedCount.
    std::vector<ALLEGRO_VERTEX> to(c.kept.size() + 1);
    to.back().x = -1.0f; // must stay untouched
    CopyStrided(from.data(), c.count, c.group, c.stride, to.data());
    for (std::size_t k = 0; k < c.kept.size(); ++k) {
        EXPECT_EQ(to[k].x, static_cast<float>(c.kept[k])) << "entry " << k;
    }
    EXPECT_EQ(to.back().x, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Strided,
    ::testing::Values(StridedCase{"LinesKeepBothEnds", 10, 2, 2, {0, 1, 4, 5, 8, 9}},
                      StridedCase{"LastGroupKeptWhenOnTheStride", 12, 2, 5, {0, 1, 10, 11}},
                      StridedCase{"PointsOneByOne", 7, 1, 3, {0, 3, 6}},
                      StridedCase{"StrideOneKeepsAll", 4, 1, 1, {0, 1, 2, 3}},
                      StridedCase{"StrideBeyondTheCountKeepsTheFirst", 6, 2, 1000, {0, 1}},
                      StridedCase{"NothingFromNothing", 0, 2, 3, {}}),
    [](const auto& info) { return std::string(info.param.why); });

struct AllocateCase {
    const char* why;
    std::uint64_t wanted;
    bool had;
};

class LayerAllocation : public ::testing::TestWithParam<AllocateCase> {};

// A layer counts only the entries it has: one that could not be had is empty, not a count
// without entries.
TEST_P(LayerAllocation, CountsOnlyWhatItHas) {
    const AllocateCase& c = GetParam();
    GeometryLayer layer;
    // Allocating entries never creates a buffer; that stays null either way.
    EXPECT_EQ(layer.Allocate(c.wanted), c.had);
    EXPECT_EQ(layer.entries != nullptr, c.had);
    EXPECT_EQ(layer.count, c.had ? c.wanted : 0u);
    EXPECT_EQ(layer.buffer, nullptr);
    // A second Release must be harmless and must leave the layer empty.
    layer.Release();
    layer.Release();
    EXPECT_EQ(layer.entries, nullptr);
    EXPECT_EQ(layer.count, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerAllocation,
    ::testing::Values(AllocateCase{"SomeEntries", 3, true}, AllocateCase{"NoneWanted", 0, false},
                      AllocateCase{"MoreThanOneDrawCallTakes", std::uint64_t{INT_MAX} + 1, false}),
    [](const auto& info) { return std::string(info.param.why); });

} // namespace
