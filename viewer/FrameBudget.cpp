#include "viewer/FrameBudget.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::uint32_t ReducedStride(double fullSeconds, double budgetSeconds) {
    if (!(fullSeconds > budgetSeconds)) {
        return 1;
    }
    const double stride = std::ceil(fullSeconds / budgetSeconds);
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    return stride >= kLargest ? std::numeric_limits<std::uint32_t>::max()
                              : static_cast<std::uint32_t>(stride);
}

bool TooSlowToFollow(double fullSeconds) {
    return ReducedStride(fullSeconds, kFrameBudgetSeconds) > 1;
}

std::uint32_t NextSliceEntries(std::uint32_t current, std::uint32_t drawn, double seconds) {
    // The short last slice of a layer, or one too quick for the clock, tells little of the
    // rate; the size stays.
    if (drawn < current / 2 || !(seconds > 0.0)) {
        return current;
    }
    // Grow gently, as one quick slice may be luck; shrink at once, as a slow one is felt.
    const double wanted = std::min(drawn * (kSliceSeconds / seconds), 2.0 * current);
    const double bounded = std::clamp(wanted, static_cast<double>(kMinSliceEntries),
                                      static_cast<double>(kMaxSliceEntries));
    return static_cast<std::uint32_t>(bounded) & ~1u;
}
