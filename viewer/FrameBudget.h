#pragma once

#include <cstdint>

// A picture that takes longer than this to draw cannot follow the camera keys.
constexpr double kFrameBudgetSeconds = 0.05;
// Large geometry is drawn in slices of about this long, with a look at the queue after each,
// so that the window answers its keys and its close button while a heavy picture is drawn.
constexpr double kSliceSeconds = 0.04;
// Slice sizes in entries: the first guess, and the bounds of what the measured rate sets.
// Always even, so that a slice of a line list holds whole lines.
constexpr std::uint32_t kFirstSliceEntries = 1u << 15;
constexpr std::uint32_t kMinSliceEntries = 1u << 10;
constexpr std::uint32_t kMaxSliceEntries = 1u << 30;

// Every how-many-th edge a moving picture draws so that its geometry takes about
// `budgetSeconds`, when the full picture's took `fullSeconds`; 1 when the full one fits.
std::uint32_t ReducedStride(double fullSeconds, double budgetSeconds);
// True when a full picture whose geometry takes `fullSeconds` is too slow to follow the camera
// keys, so that a moving camera is shown the reduced picture instead.
bool TooSlowToFollow(double fullSeconds);

// The size of the next slice, after a slice of `drawn` entries (the current size being
// `current`) took `seconds`: about kSliceSeconds' worth, at most twice the current size.
std::uint32_t NextSliceEntries(std::uint32_t current, std::uint32_t drawn, double seconds);
