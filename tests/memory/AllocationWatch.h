#pragma once

#include <cstdint>

// Every operator new and delete of the memory tests passes through here, so that a test
// can see what an operation holds at its peak, and can make memory run out from a chosen
// allocation on, as it does for a process that meets its limit. (malloc itself, which the C
// library's streams use, is left alone.)
namespace AllocationWatch {

// Lets `allowed` more allocations succeed; every one after them throws std::bad_alloc
// until Allow().
void FailAfter(std::uint64_t allowed);
void Allow();

// Bytes allocated and not yet released.
std::uint64_t LiveBytes();
// The most bytes live at once since the last ResetPeak.
std::uint64_t PeakBytes();
void ResetPeak();

} // namespace AllocationWatch
