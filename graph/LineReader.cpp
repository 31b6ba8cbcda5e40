#include "graph/LineReader.h"

#include <cstring>

namespace {
constexpr std::size_t kBufferSize = 1 << 18;
}

LineReader::LineReader(std::FILE* stream) : stream_(stream), buffer_(kBufferSize) {}

bool LineReader::Fill() {
    begin_ = 0;
    end_ = 0;
    if (exhausted_ || stream_ == nullptr) {
        return false;
    }
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    if (end_ == 0) {
        exhausted_ = true;
        failed_ = std::ferror(stream_) != 0;
        return false;
    }
    return true;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (afterCr_) {
        afterCr_ = false;
        if (begin_ == end_ && !Fill()) {
            return false;
        }
        if (buffer_[begin_] == '\n') {
            ++begin_;
        }
    }
    bool readAnything = false;
    for (;;) {
        if (begin_ == end_ && !Fill()) {
            return readAnything;
        }
        readAnything = true;
        const char* start = buffer_.data() + begin_;
        std::size_t available = end_ - begin_;
        const char* lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
        std::size_t searchLength =
            lineFeed ? static_cast<std::size_t>(lineFeed - start) : available;
        const char* carriageReturn =
            static_cast<const char*>(std::memchr(start, '\r', searchLength));
        const char* lineEnd = carriageReturn ? carriageReturn : lineFeed;
        if (lineEnd == nullptr) {
            line.append(start, available);
            begin_ = end_;
            continue;
        }
        line.append(start, static_cast<std::size_t>(lineEnd - start));
        begin_ += static_cast<std::size_t>(lineEnd - start) + 1;
        afterCr_ = *lineEnd == '\r';
        return true;
    }
}

bool LineReader::Rewind() {
    begin_ = 0;
    end_ = 0;
    exhausted_ = false;
    failed_ = false;
    afterCr_ = false;
    if (stream_ == nullptr) {
        return false;
    }
    std::clearerr(stream_);
    return std::fseek(stream_, 0, SEEK_SET) == 0;
}
