/*
 * Opens graph files for reading at given offsets and checks afterwards that the file is still what
 * was opened. The constructor keeps the fstat taken at opening, and ChangedSinceOpened compares
 * against it. A file whose size reads 0 is read whole into whole_ first; ReadAt then copies from
 * memory, and a failed read from any thread records its errno once.
 */
#include "graph/GraphFile.h"

#include "base/AvailableMemory.h"
#include "base/ErrorCause.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

// A file that tells no size is read in blocks of this many bytes.
constexpr std::size_t kWholeBlock = 1 << 16;

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// pread, taking interruptions in its stride.
std::int64_t ReadRetrying(int fd, char* buffer, std::size_t length, std::uint64_t offset) {
    for (;;) {
        ssize_t count = pread(fd, buffer, length, static_cast<off_t>(offset));
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

} // namespace

const char* const kChangedWhileRead = "it changed while it was read.";
const char* const kUnreadable = "it could not be read.";

GraphFile::GraphFile(const std::string& path) {
    // open takes a C string, which would end at the first NUL and so name another file.
    if (path.find('\0') != std::string::npos) {
        openError_ = kNullInName;
        return;
    }
    // O_NONBLOCK keeps a FIFO from waiting for a writer; it is cleared below once the file is
    // known to be regular.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return;
    }
    if (fstat(fd, &opened_) != 0) {
        openError_ = errno;
    } else if (!S_ISREG(opened_.st_mode)) {
        openError_ = S_ISDIR(opened_.st_mode) ? EISDIR : kNotRegularFile;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        openError_ = errno;
    }
    if (openError_ != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(opened_.st_size);
    // An empty regular file also counts as unknown; reading it whole just finds its end at once.
    sizeUnknown_ = size_ == 0;
    // Both passes read the file from start to end.
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

GraphFile::~GraphFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool GraphFile::ReadWhole() {
    std::string whole;
    for (;;) {
        // A resize past capacity may need a new buffer about twice the old one while the old one
        // is still held, so the read is refused when that would exceed the memory left.
        if (whole.size() + kWholeBlock > whole.capacity() &&
            2 * whole.capacity() + kWholeBlock > AvailableMemoryBytes()) {
            throw std::bad_alloc();
        }
        const std::size_t begin = whole.size();
        whole.resize(begin + kWholeBlock);
        // The offset is the number of bytes read so far; a short read is kept, and the loop ends
        // only on a read of 0.
        const std::int64_t count = ReadRetrying(fd_, &whole[begin], kWholeBlock, begin);
        if (count < 0) {
            NoteReadError();
            return false;
        }
        whole.resize(begin + static_cast<std::size_t>(count));
        if (count == 0) {
            break;
        }
    }
    whole_ = std::move(whole);
    size_ = whole_.size();
    sizeUnknown_ = false;
    return true;
}

std::int64_t GraphFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const {
    // Reads stop at the size taken at opening, so a file that grew is read only up to that size.
    if (offset >= size_) {
        return 0;
    }
    if (length > size_ - offset) {
        length = static_cast<std::size_t>(size_ - offset);
    }
    if (!whole_.empty()) {
        std::memcpy(buffer, whole_.data() + offset, length);
        return static_cast<std::int64_t>(length);
    }
    const std::int64_t count = ReadRetrying(fd_, buffer, length, offset);
    if (count < 0) {
        NoteReadError();
    }
    return count;
}

void GraphFile::NoteReadError() const {
    int none = 0;
    // Only the first errno is kept: the exchange succeeds only while the stored value is still 0.
    readError_.compare_exchange_strong(none, errno);
}

bool GraphFile::ChangedSinceOpened(const std::string& path) const {
    // Both cases are files read whole, whose copy cannot change.
    if (!whole_.empty() || opened_.st_size == 0) {
        return false;
    }
    struct stat named;
    struct stat now;
    // A path that no longer resolves, or resolves to another device and inode, counts as changed.
    if (stat(path.c_str(), &named) != 0 || named.st_dev != opened_.st_dev ||
        named.st_ino != opened_.st_ino || fstat(fd_, &now) != 0) {
        return true;
    }
    return now.st_size < opened_.st_size ||
           (now.st_size == opened_.st_size && !SameTime(now.st_mtim, opened_.st_mtim));
}
