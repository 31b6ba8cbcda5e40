/*
 * Checks the slice-size rule, the whole-frame time estimate and the keep-drawing question that the
 * viewer's sliced drawing relies on. Each table case carries a `why` that becomes its test name.
 * Each parameterised test feeds one case through the function under test and compares the result
 * with the case's expected value.
 */
#include "viewer/Slices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SliceCase {
    const char* why;
    // `current` is the slice size in use, `drawn` how many entries the last slice really held,
    // `seconds` the time it took, and `next` the size expected for the following slice.
    std::uint32_t current, drawn;
    double seconds;
    std::uint32_t next;
};

class SliceSize : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceSize, FollowsTheMeasuredRate) {
    const SliceCase& c = GetParam();
    const std::uint32_t next = NextSliceEntries(c.current, c.drawn, c.seconds);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(next % 2, 0u) << "a slice of a line list must hold whole lines";
}

// The `why` strings become gtest names, so each must be unique and hold only letters, digits or
// underscores. In OddRatesRoundDownToEven, 30001 entries took exactly the 0.04 s slice time, so
// the rate keeps 30001, and rounding down to even gives 30000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliceSize,
    ::testing::Values(
        // 32768 entries in 0.16 s: a quarter of that fits in the slice time of 0.04 s.
        SliceCase{"SlowSliceShrinksAtOnce", 32768, 32768, 0.16, 8192},
        SliceCase{"QuickSliceAtMostDoubles", 32768, 32768, 0.001, 65536},
        SliceCase{"ShortLastSliceSaysNothing", 32768, 100, 5.0, 32768},
        SliceCase{"UntimedSliceSaysNothing", 32768, 32768, 0.0, 32768},
        SliceCase{"NeverBelowTheFloor", 2048, 2048, 100.0, kMinSliceEntries},
        SliceCase{"NeverAboveTheCeiling", kMaxSliceEntries, kMaxSliceEntries, 1e-9,
                  kMaxSliceEntries},
        SliceCase{"OddRatesRoundDownToEven", 30001, 30001, 0.04, 30000}),
    [](const auto& info) { return std::string(info.param.why); });

struct EstimateCase {
    const char* why;
    std::uint64_t geometryEntries, drawnEntries;
    double geometrySeconds;
    double estimate;
};

class Estimate : public ::testing::TestWithParam<EstimateCase> {};

// The whole picture's edges and points take what the part drawn took, scaled to all of them.
TEST_P(Estimate, ScalesThePartDrawnToTheWhole) {
    const EstimateCase& c = GetParam();
    FrameProgress frame;
    frame.geometryEntries = c.geometryEntries;
    frame.drawnEntries = c.drawnEntries;
    frame.geometrySeconds = c.geometrySeconds;
    EXPECT_DOUBLE_EQ(frame.EstimatedGeometrySeconds(), c.estimate);
}

// In AQuarterDrawn, 250 of 1000 entries took 0.02 s, which scales by 1000 / 250 to 0.08 s. With
// nothing drawn yet, the expected estimate is 0.
INSTANTIATE_TEST_SUITE_P(Cases, Estimate,
                         ::testing::Values(EstimateCase{"NothingDrawnYet", 1000, 0, 0.0, 0.0},
                                           EstimateCase{"AQuarterDrawn", 1000, 250, 0.02, 0.08},
                                           EstimateCase{"AllDrawn", 1000, 1000, 0.3, 0.3}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST(KeepDrawing, WithoutAnAnswerThePictureGoesOn) {
    const KeepDrawing keepDrawing;
    EXPECT_TRUE(keepDrawing(FrameProgress{}));
}

// The question reaches whoever answers it, with the picture's progress, after every slice.
TEST(KeepDrawing, AsksTheAnswerWithTheProgress) {
    std::vector<std::uint64_t> asked;
    auto answer = [&](const FrameProgress& frame) {
        asked.push_back(frame.drawnEntries);
        return frame.drawnEntries < 20;
    };
    const KeepDrawing keepDrawing(answer);
    FrameProgress frame;
    frame.drawnEntries = 10;
    EXPECT_TRUE(keepDrawing(frame));
    frame.drawnEntries = 20;
    EXPECT_FALSE(keepDrawing(frame));
    // Each call reaches the answer exactly once, in order, and the answer's result comes straight
    // back.
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{10, 20}));
}

} // namespace
