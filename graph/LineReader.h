#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Reads a text stream line by line through a large buffer. A line ends at LF, CR or
// CR LF (mixed in one stream as well); a last line without any line end is a line too.
class LineReader {
  public:
    explicit LineReader(std::FILE* stream);

    // The next line, without its line end. False once the stream is exhausted or a read
    // failed; Failed() tells the two apart.
    bool ReadLine(std::string& line);
    bool Failed() const { return failed_; }
    // Back to the first byte; false when the stream cannot seek.
    bool Rewind();

  private:
    bool Fill();

    std::FILE* stream_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool exhausted_ = false;
    bool failed_ = false;
    bool afterCr_ = false; // the last line ended with CR: an LF right behind it belongs to it
};
