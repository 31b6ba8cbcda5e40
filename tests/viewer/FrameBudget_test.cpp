/*
 * Tests the two sizing rules of the frame budget. ReducedStride turns the measured time of a full
 * picture into a stride against a 0.05 s budget, and NextSliceEntries resizes a drawing slice from
 * the rate just measured. Each case traces one number through these rules, including the edge
 * cases of zero, NaN, infinity, short slices and the slice bounds.
 */
#include "viewer/FrameBudget.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct StrideCase {
    const char* why;
    double fullSeconds;
    std::uint32_t stride;
};

class Stride : public ::testing::TestWithParam<StrideCase> {};

TEST_P(Stride, KeepsTheReducedPictureWithinTheBudget) {
    // Stride is the time over the budget rounded up, at least 1: 4.0 / 0.05 = 80, 4.01 / 0.05 =
    // 80.2 gives 81, and 0.0501 / 0.05 = 1.002 gives 2.
    EXPECT_EQ(ReducedStride(GetParam().fullSeconds, 0.05), GetParam().stride);
}

INSTANTIATE_TEST_SUITE_P(Cases, Stride,
                         ::testing::Values(StrideCase{"NotMeasuredYet", 0.0, 1},
                                           StrideCase{"WellWithin", 0.01, 1},
                                           StrideCase{"ExactlyTheBudget", 0.05, 1},
                                           StrideCase{"JustOverTakesEveryOther", 0.0501, 2},
                                           StrideCase{"FourSecondsTakesEveryEightieth", 4.0, 80},
                                           StrideCase{"RoundsUpNotDown", 4.01, 81},
                                           StrideCase{"NotANumberDrawsInFull",
                                                      std::numeric_limits<double>::quiet_NaN(), 1},
                                           StrideCase{"EndlessIsCapped",
                                                      std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<std::uint32_t>::max()}),
                         [](const auto& info) { return std::string(info.param.why); });

struct SliceCase {
    const char* why;
    std::uint32_t current, drawn;
    double seconds;
    // The slice size expected after this measurement.
    std::uint32_t next;
};

class SliceSize : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceSize, FollowsTheMeasuredRate) {
    const SliceCase& c = GetParam();
    // The entries drawn in `seconds`, scaled to the 0.04 s slice time, decide the next size; for
    // example 30001 in 0.04 s gives 30001, rounded down to 30000.
    const std::uint32_t next = NextSliceEntries(c.current, c.drawn, c.seconds);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(next % 2, 0u) << "a slice of a line list must hold whole lines";
}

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

} // namespace
