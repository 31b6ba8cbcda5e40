/*
 * Turns error codes into text, and reports whether a stream's output all arrived.
 */
#include "base/ErrorCause.h"

#include <cerrno>
#include <cstring>

std::string CauseText(int error) {
    switch (error) {
    case kNullInName:
        return "The name holds a null character";
    case kNameMoved:
        return "The name came to lead to another file while it was opened";
    case kEarlierWriteFailed:
        return "An earlier write failed";
    case kNotRegularFile:
        return "Not a regular file";
    default:
        return std::strerror(error);
    }
}

int FlushError(std::FILE* stream) {
    if (std::fflush(stream) != 0) {
        return errno;
    }
    // A flush with nothing left to write succeeds even after a failed write, so the error flag
    // catches that.
    return std::ferror(stream) ? kEarlierWriteFailed : 0;
}
