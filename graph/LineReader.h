#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class GraphFile;

// Reads the lines of one stretch of a graph file through a large buffer. A line ends at
// LF, CR or CR LF (mixed in one file as well); a last line without any line end is a line
// too. A stretch that starts at the beginning of a line and ends at the end of one reads
// exactly the lines of the whole file that lie in it.
class LineReader {
  public:
    // Reads bytes `begin` to `end` of `file`, in blocks of kDefaultBlockSize bytes.
    LineReader(const GraphFile& file, std::uint64_t begin, std::uint64_t end);

    // The next line, without its line end, and followed in memory by a NUL byte in its
    // place, so that C functions read it where it lies; it stays valid until the next call.
    // False once
    // the stretch is exhausted or a read failed; Failed() tells the two apart. A line longer
    // than the buffer grows it, within the memory the process can still take; throws
    // std::bad_alloc when it cannot, and the caller may give up the stretch.
    bool Next(std::string_view& line);
    bool Failed() const { return failed_; }
    // The file ended before the stretch did: it is shorter than when the stretch was laid out.
    bool Shortened() const { return shortened_; }
    // Where the line last returned begins in the file.
    std::uint64_t LineOffset() const { return lineOffset_; }

    static constexpr std::size_t kDefaultBlockSize = 1 << 18;

  private:
    // Reads more of the stretch behind the `kept` bytes that start at `begin_`; false when
    // nothing more comes.
    bool Fill();
    // The bytes of the file the buffer holds at most: one more holds a NUL behind a line.
    std::size_t Capacity() const { return buffer_.size() - 1; }
    // Steps over an LF right after a CR line end: it belongs to that line end.
    void SkipLineFeedAfterCr();

    const GraphFile& file_;
    std::uint64_t offset_; // the next byte of the file to read
    std::uint64_t end_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the first byte not yet handed out
    std::size_t filled_ = 0;
    bool afterCr_ = false; // the last line ended with CR: an LF right behind it belongs to it
    bool failed_ = false;
    bool shortened_ = false;
    std::uint64_t lineOffset_ = 0;
};
