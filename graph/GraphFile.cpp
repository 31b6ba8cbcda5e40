#include "graph/GraphFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

GraphFile::GraphFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(status.st_size);
    // Both passes read the file from start to end.
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

GraphFile::~GraphFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

std::int64_t GraphFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const {
    if (offset >= size_) {
        return 0;
    }
    if (length > size_ - offset) {
        length = static_cast<std::size_t>(size_ - offset);
    }
    for (;;) {
        ssize_t count = pread(fd_, buffer, length, static_cast<off_t>(offset));
        if (count >= 0) {
            return count;
        }
        if (errno != EINTR) {
            return -1;
        }
    }
}
