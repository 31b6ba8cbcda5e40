/*
 * Gathers output text in one block of kCapacity bytes and writes it to the stream with fwrite only
 * when the block cannot take more or when the writer is destroyed. Text copies its input in pieces
 * across flushes, while Unsigned and Lf reserve room with Room and format digits straight into the
 * block.
 */
#include "graph/BlockWriter.h"

#include <cassert>
#include <charconv>
#include <cstring>

char* FormatLf(char* out, double value) {
    // Fixed notation with a precision converts as printf does, to the last digit.
    auto result = std::to_chars(out, out + kMaxLfChars, value, std::chars_format::fixed, 6);
    assert(result.ec == std::errc());
    return result.ptr;
}

BlockWriter::BlockWriter(std::FILE* stream) : stream_(stream), buffer_(new char[kCapacity]) {}

BlockWriter::~BlockWriter() {
    Flush();
}

void BlockWriter::Flush() {
    if (used_ > 0) {
        std::fwrite(buffer_.get(), 1, used_, stream_);
        used_ = 0;
    }
}

// Flushes only when fewer than `bytes` remain, so the pointer returned has at least that much
// room.
char* BlockWriter::Room(std::size_t bytes) {
    if (kCapacity - used_ < bytes) {
        Flush();
    }
    return buffer_.get() + used_;
}

void BlockWriter::Text(std::string_view text) {
    // Text longer than the free space fills the block, flushes it, and repeats.
    while (text.size() > kCapacity - used_) {
        std::size_t part = kCapacity - used_;
        std::memcpy(buffer_.get() + used_, text.data(), part);
        used_ += part;
        text.remove_prefix(part);
        Flush();
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void BlockWriter::Unsigned(std::uint32_t value) {
    // Ten digits hold any 32-bit value, up to 4294967295.
    constexpr std::size_t kDigits = 10;
    char* out = Room(kDigits);
    used_ = static_cast<std::size_t>(std::to_chars(out, out + kDigits, value).ptr - buffer_.get());
}

void BlockWriter::Lf(double value) {
    char* out = Room(kMaxLfChars);
    used_ = static_cast<std::size_t>(FormatLf(out, value) - buffer_.get());
}
