#include "graph/Graph.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A save must never leave the user with less than before. A regular file is written to a
// temporary file beside it and renamed over it only once every byte is on disk, so a full
// disk, a file-size limit or a crash leaves the old file whole. Every other target (a
// device, a FIFO with a reader, a terminal) is written in place, as it cannot be replaced.
// Nothing waits to be opened: a FIFO without a reader is a target that cannot be opened.

namespace {

constexpr int kMaxLinkHops = 40; // the kernel's own limit

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that `path` names once its symbolic links are followed, so that a link stays a
// link and names the new file. The name itself when it is not a link or does not exist.
std::string FollowLinks(std::string path) {
    std::vector<char> target(PATH_MAX + 1);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) {
            return path;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        path = next[0] == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    return path;
}

// Whether `path` names the file whose state is `status`.
bool NamesFile(const std::string& path, const struct stat& status) {
    struct stat named;
    return stat(path.c_str(), &named) == 0 && named.st_dev == status.st_dev &&
           named.st_ino == status.st_ino;
}

// While it lives, a write to a pipe whose reader has gone fails with EPIPE instead of
// ending the program; a SIGPIPE raised meanwhile is taken before the signal is let through.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        sigprocmask(SIG_BLOCK, &pipeSignal_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            struct timespec noWait = {0, 0};
            sigtimedwait(&pipeSignal_, nullptr, &noWait);
        }
        sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipeSignal_;
    sigset_t previous_;
    bool wasPending_ = false;
};

// Writes the saved form to `fd` and closes it; false when any byte may be missing.
bool WriteAndClose(const Graph& graph, int fd, bool toDisk) {
    std::FILE* file = fdopen(fd, "w");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    PipeSignalHeld pipeSignalHeld;
    graph.Write(file, true);
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    if (toDisk) {
        written = fsync(fd) == 0 && written;
    }
    return std::fclose(file) == 0 && written;
}

// Makes the rename itself last through a crash; a directory that cannot be synced is
// no reason to call the save failed.
void SyncDirectory(const std::string& directory) {
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

enum class SaveResult { Saved, CannotOpen, Incomplete };

// Replaces the regular file `target` (whose state is `status`) by the saved form.
SaveResult ReplaceRegularFile(const Graph& graph, const std::string& target,
                              const struct stat& status) {
    std::string directory = DirectoryOf(target);
    std::string temporary = directory + "/.graph-save-XXXXXX";
    int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        // Writing the file in place could leave it half written: leave it alone.
        return SaveResult::CannotOpen;
    }
    // The new file takes the place of the old one, with its owner and permissions.
    // Only root may hand a file to another owner; the permissions are kept either way.
    [[maybe_unused]] int owned = fchown(fd, status.st_uid, status.st_gid);
    fchmod(fd, status.st_mode & 07777);
    if (!WriteAndClose(graph, fd, true) || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return SaveResult::Incomplete;
    }
    SyncDirectory(directory);
    return SaveResult::Saved;
}

SaveResult SaveTo(const Graph& graph, const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return SaveResult::CannotOpen;
    }
    // Opening without truncating tests the permission as the user expects without
    // touching the file; O_NONBLOCK keeps a FIFO without a reader from holding us.
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    bool created = false;
    std::string target = path;
    if (fd < 0 && errno == ENOENT) {
        // A new file, perhaps named by a dangling link: create it where the link points.
        target = FollowLinks(path);
        fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                  0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        return SaveResult::CannotOpen;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        close(fd);
        return SaveResult::CannotOpen;
    }
    if (!S_ISREG(status.st_mode)) {
        // A device or a FIFO with a reader: written in place, and waited for like any
        // other output once it is open.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return WriteAndClose(graph, fd, false) ? SaveResult::Saved : SaveResult::Incomplete;
    }
    close(fd);
    if (!created) {
        target = FollowLinks(path);
    }
    // The name must still lead to the file just opened; otherwise the rename would
    // replace something else.
    SaveResult result = NamesFile(target, status) ? ReplaceRegularFile(graph, target, status)
                                                  : SaveResult::CannotOpen;
    if (result != SaveResult::Saved && created && NamesFile(target, status)) {
        unlink(target.c_str()); // the file did not exist before this save
    }
    return result;
}

} // namespace

void Graph::Save(const std::string& filePath) const {
    // Past a file-size limit a write fails with EFBIG, to be reported like a full disk,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    switch (SaveTo(*this, filePath)) {
    case SaveResult::Saved:
        break;
    case SaveResult::CannotOpen:
        std::printf("Failed to open %s for writing.\nWriting to cout :\n", filePath.c_str());
        Write(stdout, true);
        break;
    case SaveResult::Incomplete:
        // The user must not believe the graph was saved.
        std::printf("Failed to write %s: the file is incomplete.\n", filePath.c_str());
        break;
    }
}
