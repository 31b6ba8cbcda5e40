#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>

// Why a read of a file gives up, as the end of a sentence: the file changed under it, or
// the system could not read it.
extern const char* const kChangedWhileRead;
extern const char* const kUnreadable;

// A graph file open for reading. Only regular files open: a directory, a pipe or a device
// cannot be read twice, and opening a pipe would wait for a writer. Reads go to given
// offsets, so that several threads can read one file at once.
//
// A file that tells no size (size 0, as the files of /proc do) is read whole into memory
// by ReadWhole before it is used, so that it too can be read twice, and the same.
class GraphFile {
  public:
    explicit GraphFile(const std::string& path);
    ~GraphFile();
    GraphFile(const GraphFile&) = delete;
    GraphFile& operator=(const GraphFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file did not open: an errno, or a cause of base/ErrorCause.h.
    int OpenError() const { return openError_; }
    // The file told no size when it was opened: it must be read whole before it is used.
    bool SizeUnknown() const { return sizeUnknown_; }
    // Reads the whole file into memory, block by block to its end, within the memory the
    // process can still take; false when a read failed. Throws std::bad_alloc.
    bool ReadWhole();

    // The size when the file was opened (or read whole); reading never goes past it.
    std::uint64_t Size() const { return size_; }
    // Reads up to `length` bytes at `offset`: the number read, 0 at the end of the file,
    // -1 when the read failed.
    std::int64_t ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const;
    // The errno of the first read that failed, or 0.
    int ReadError() const { return readError_; }

    // Whether the file is no longer what was opened: `path` names another file, or the file
    // is shorter, or as long but written since. A file that only grew is still the file
    // opened, up to its size then. A file read whole is a copy and never changes.
    bool ChangedSinceOpened(const std::string& path) const;

  private:
    void NoteReadError() const;

    int fd_ = -1;
    int openError_ = 0;
    mutable std::atomic<int> readError_{0}; // reads run on both cores
    std::uint64_t size_ = 0;
    bool sizeUnknown_ = false;
    struct stat opened_ {};
    std::string whole_; // the content of a file read whole
};
