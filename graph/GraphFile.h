#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A graph file open for reading. Only regular files open: a directory, a pipe or a device
// cannot be read twice, and opening a pipe would wait for a writer. Reads go to given
// offsets, so that several threads can read one file at once.
class GraphFile {
  public:
    explicit GraphFile(const std::string& path);
    ~GraphFile();
    GraphFile(const GraphFile&) = delete;
    GraphFile& operator=(const GraphFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The size when the file was opened; reading never goes past it.
    std::uint64_t Size() const { return size_; }
    // Reads up to `length` bytes at `offset`: the number read, 0 at the end of the file,
    // -1 when the read failed.
    std::int64_t ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const;

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
