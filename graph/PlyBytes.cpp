#include "graph/PlyBytes.h"

#include "graph/GraphFile.h"

#include <algorithm>
#include <cstring>

PlyBytes::PlyBytes(const GraphFile& file, std::uint64_t begin, std::uint64_t end)
    : file_(file), end_(end),
      // A short stretch needs no more room than it has bytes.
      buffer_(static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, end - begin))),
      bufferOffset_(begin) {}

bool PlyBytes::Fill(std::size_t n) {
    // A mark keeps a block at most: an instance larger than that is not read twice.
    if (failed_ || n > end_ - Offset() || (marked_ && at_ - mark_ + n > kBlockSize)) {
        return false;
    }
    // The bytes from the mark on stay; the buffer grows when they and `n` more do not fit.
    const std::size_t from = marked_ ? mark_ : at_;
    const std::size_t kept = filled_ - from;
    std::memmove(buffer_.data(), buffer_.data() + from, kept);
    bufferOffset_ += from;
    at_ -= from;
    mark_ = 0;
    filled_ = kept;
    if (at_ + n > buffer_.size()) {
        buffer_.resize(at_ + n);
    }
    while (filled_ < at_ + n) {
        const std::uint64_t wanted =
            std::min<std::uint64_t>(buffer_.size() - filled_, end_ - bufferOffset_ - filled_);
        const std::int64_t count =
            file_.ReadAt(bufferOffset_ + filled_, reinterpret_cast<char*>(buffer_.data()) + filled_,
                         static_cast<std::size_t>(wanted));
        if (count <= 0) {
            failed_ = count < 0;
            return false;
        }
        filled_ += static_cast<std::size_t>(count);
    }
    return true;
}

bool PlyBytes::Skip(std::uint64_t n) {
    if (n <= filled_ - at_) {
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    if (n > end_ - Offset()) {
        return false;
    }
    if (marked_ && n <= kBlockSize) {
        if (!Have(static_cast<std::size_t>(n))) {
            return false;
        }
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    // Far beyond what is at hand: read on from there.
    bufferOffset_ = Offset() + n;
    at_ = 0;
    mark_ = 0;
    marked_ = false;
    filled_ = 0;
    return true;
}
