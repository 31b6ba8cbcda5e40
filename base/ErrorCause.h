#pragma once

#include <cstdio>
#include <string>

// Causes of our own, for failures that no errno describes. Negative, so that they never
// meet an errno.
enum ErrorCause : int {
    kNullInName = -1,         // a file name cannot hold a null character
    kNameMoved = -2,          // the name came to lead to another file while it was opened
    kEarlierWriteFailed = -3, // a write failed before the flush, which then told nothing
    kNotRegularFile = -4,     // a pipe or a device, which cannot be read twice
};

// The words for `error`: the system's for an errno, ours for the causes above.
std::string CauseText(int error);

// Flushes `stream` and says whether everything given to it so far reached its file: 0 when
// it did; otherwise the errno of the failing flush, or kEarlierWriteFailed when only an
// earlier write failed.
int FlushError(std::FILE* stream);
