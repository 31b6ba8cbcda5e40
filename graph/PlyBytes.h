#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GraphFile;

// Reads a stretch of a file's bytes through a buffer, for a binary body: the bytes at hand
// begin at Here(), and Have(n) reads on until n of them are.
class PlyBytes {
  public:
    // Bytes `begin` to `end` of `file`.
    PlyBytes(const GraphFile& file, std::uint64_t begin, std::uint64_t end);

    // Whether `n` bytes are at hand from Here(); reads on when they are not. False when the
    // stretch (or the file, if it shrank) ends sooner, or a read failed: Failed() says.
    bool Have(std::size_t n) { return filled_ - at_ >= n || Fill(n); }
    const unsigned char* Here() const { return buffer_.data() + at_; }
    void Advance(std::size_t n) { at_ += n; }
    // Moves past `n` bytes; false when the stretch ends sooner.
    bool Skip(std::uint64_t n);
    // Where Here() is in the file.
    std::uint64_t Offset() const { return bufferOffset_ + at_; }
    // Keeps the bytes from Here() on at hand, up to a block of them, until Rewind() moves
    // back to them or Mark() is called again: Have fails rather than read on beyond them.
    void Mark() {
        mark_ = at_;
        marked_ = true;
    }
    void Rewind() {
        at_ = mark_;
        marked_ = false;
    }
    bool Failed() const { return failed_; }

    static constexpr std::size_t kBlockSize = 1 << 18;

  private:
    bool Fill(std::size_t n);

    const GraphFile& file_;
    const std::uint64_t end_;
    std::vector<unsigned char> buffer_;
    std::uint64_t bufferOffset_; // where buffer_[0] lies in the file
    std::size_t at_ = 0;
    std::size_t mark_ = 0; // at_ or before it
    bool marked_ = false;
    std::size_t filled_ = 0;
    bool failed_ = false;
};
