#include "graph/LineReader.h"

#include "base/AvailableMemory.h"
#include "base/LineEnds.h"
#include "graph/GraphFile.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The first byte at or after `p` that ends a line (LF or CR), or `end` when there is none.
const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16) {
        if (const unsigned ends = LineEndMask16(p); ends != 0) {
            return p + __builtin_ctz(ends);
        }
    }
#endif
    while (p != end && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

} // namespace

LineReader::LineReader(const GraphFile& file, std::uint64_t begin, std::uint64_t end)
    : file_(file), offset_(begin), end_(end),
      // A short stretch needs no more room than it has bytes; one more holds the NUL behind
      // its last line.
      buffer_(
          static_cast<std::size_t>(std::min<std::uint64_t>(kDefaultBlockSize, end - begin + 1)) +
          1) {}

bool LineReader::Fill() {
    if (failed_ || offset_ >= end_) {
        return false;
    }
    // Keep the unfinished line at the front; a line longer than the buffer grows it.
    std::size_t kept = filled_ - begin_;
    std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    begin_ = 0;
    filled_ = kept;
    std::uint64_t wanted = end_ - offset_;
    if (kept == Capacity()) {
        // Twice as large, but never larger than the rest of the stretch needs: a line of
        // hundreds of megabytes takes what it must and no more. Under overcommit a larger
        // buffer than the machine can hold would be granted, and the program killed as it
        // fills it: the growth asks first. Throws std::bad_alloc, with the reader as it
        // was, when the buffer cannot grow.
        const std::size_t grown =
            kept + static_cast<std::size_t>(std::min<std::uint64_t>(kept, wanted));
        if (grown > AvailableMemoryBytes()) {
            throw std::bad_alloc();
        }
        buffer_.reserve(grown + 1);
        buffer_.resize(grown + 1);
    }
    std::size_t room = Capacity() - filled_;
    std::size_t length = wanted < room ? static_cast<std::size_t>(wanted) : room;
    std::int64_t count = file_.ReadAt(offset_, buffer_.data() + filled_, length);
    if (count <= 0) {
        failed_ = count < 0;
        shortened_ = count == 0;
        end_ = offset_;
        return false;
    }
    offset_ += static_cast<std::uint64_t>(count);
    filled_ += static_cast<std::size_t>(count);
    return true;
}

void LineReader::SkipLineFeedAfterCr() {
    if (afterCr_ && (begin_ < filled_ || Fill())) {
        afterCr_ = false;
        begin_ += buffer_[begin_] == '\n';
    }
}

bool LineReader::Next(std::string_view& line) {
    SkipLineFeedAfterCr();
    if (begin_ == filled_ && !Fill()) {
        return false;
    }
    std::size_t searched = begin_; // bytes before this hold no line end
    for (;;) {
        const char* data = buffer_.data();
        const char* lineEnd = FindLineEnd(data + searched, data + filled_);
        if (lineEnd != data + filled_) {
            lineOffset_ = offset_ - filled_ + begin_;
            const std::size_t end = static_cast<std::size_t>(lineEnd - data);
            line = std::string_view(data + begin_, end - begin_);
            begin_ = end + 1;
            afterCr_ = *lineEnd == '\r';
            buffer_[end] = '\0';
            return true;
        }
        searched = filled_ - begin_;
        if (!Fill()) {
            if (failed_ || begin_ == filled_) {
                return false;
            }
            lineOffset_ = offset_ - filled_ + begin_;
            line = std::string_view(buffer_.data() + begin_, filled_ - begin_);
            buffer_[filled_] = '\0';
            begin_ = filled_;
            return true;
        }
    }
}
