#include "viewer/Slices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SliceCase {
    const char* why;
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
