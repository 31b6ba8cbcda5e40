/*
 * Gathers output in a buffer that Room and Text flush to the stream when full, while the number
 * methods format straight into it.
 */
#include "base/BlockWriter.h"

#include <cassert>
#include <charconv>
#include <cstring>
#include <new>

char* FormatLf(char* out, double value) {
    // Fixed notation with a precision converts as printf does, to the last digit.
    auto result = std::to_chars(out, out + kMaxLfChars, value, std::chars_format::fixed, 6);
    assert(result.ec == std::errc());
    return result.ptr;
}

// When the large buffer cannot be had, nothrow new yields null and the built-in small buffer
// serves instead.
BlockWriter::BlockWriter(std::FILE* stream)
    : stream_(stream), large_(new (std::nothrow) char[kCapacity]),
      buffer_(large_ ? large_.get() : small_), capacity_(large_ ? kCapacity : kSmallCapacity) {}

BlockWriter::~BlockWriter() {
    Flush();
}

void BlockWriter::Flush() {
    if (used_ > 0) {
        std::fwrite(buffer_, 1, used_, stream_);
        used_ = 0;
    }
}

char* BlockWriter::Room(std::size_t bytes) {
    if (capacity_ - used_ < bytes) {
        Flush();
    }
    return buffer_ + used_;
}

void BlockWriter::Text(std::string_view text) {
    // Fills the buffer to the brim and flushes as often as needed: with 4096 bytes and 4000 used,
    // 300 bytes go as 96, a flush, then 204.
    while (text.size() > capacity_ - used_) {
        std::size_t part = capacity_ - used_;
        std::memcpy(buffer_ + used_, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
        Flush();
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
}

void BlockWriter::Unsigned(std::uint32_t value) {
    constexpr std::size_t kDigits = 10;
    char* out = Room(kDigits);
    // Ten digits hold any 32-bit value, so to_chars always succeeds.
    used_ = static_cast<std::size_t>(std::to_chars(out, out + kDigits, value).ptr - buffer_);
}

void BlockWriter::Lf(double value) {
    char* out = Room(kMaxLfChars);
    used_ = static_cast<std::size_t>(FormatLf(out, value) - buffer_);
}
