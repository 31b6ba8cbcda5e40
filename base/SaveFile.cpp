#include "base/SaveFile.h"

#include "base/Descriptor.h"
#include "base/ErrorCause.h"
#include "base/FolderEntry.h"
#include "base/TemporaryName.h"
#include "base/WriteSignals.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = SaveOutcome::Result;
using Left = SaveOutcome::Left;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

SaveOutcome CannotOpen(int error) {
    return {Result::CannotOpen, error, Left::OldFileKept};
}

// Writes everything to `fd` through a stream of its own, so that `fd` stays open; with
// `sync`, until it is on disk. 0, or why not.
int WriteThrough(int fd, const std::function<void(std::FILE*)>& write, bool sync) {
    int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    std::FILE* file = copy < 0 ? nullptr : fdopen(copy, "w");
    if (file == nullptr) {
        int error = errno;
        if (copy >= 0) {
            close(copy);
        }
        return error;
    }
    int error = 0;
    {
        WriteSignalsHeld held;
        write(file);
        error = FlushError(file);
    }
    if (error == 0 && sync && fsync(fd) != 0) {
        error = errno;
    }
    if (std::fclose(file) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// The name /proc gives the open file `fd`, under which the kernel links an unnamed file.
std::string ProcName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Where the new content is written before it takes the target's place.
struct NewFile {
    Descriptor fd;
    bool unnamed = false; // no name yet: nothing is left of it if the program dies
};

// Opens the new file in the folder: unnamed (O_TMPFILE) where the file system and /proc
// allow, so that nothing at all stays behind if the program dies while writing, even by
// SIGKILL or a power loss; elsewhere under a temporary name, which the ending signals
// remove (base/TemporaryName.h). 0, or the errno.
int OpenNewFile(int folder, TemporaryName& temporary, mode_t mode, NewFile& file) {
    file.fd.Reset(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.fd.Valid()) {
        struct stat opened;
        struct stat shown;
        if (fstat(file.fd.Get(), &opened) == 0 &&
            stat(ProcName(file.fd.Get()).c_str(), &shown) == 0 && SameFile(opened, shown)) {
            file.unnamed = true;
            return 0;
        }
        file.fd.Reset(); // no /proc to name it by afterwards
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        // EOPNOTSUPP: a file system without unnamed files; EISDIR or EINVAL: a kernel
        // without O_TMPFILE. Anything else stops a named file as well.
        return errno;
    }
    return temporary.Make([&](int in, const char* name) {
        int fd = openat(in, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        int error = errno;
        file.fd.Reset(fd);
        return fd < 0 ? error : 0;
    });
}

// Writes the new file beside `entry` and renames it over `entry`; `old` is the state of the
// file it replaces, null when there is none.
SaveOutcome Replace(const FolderEntry& entry, const struct stat* old,
                    const std::function<void(std::FILE*)>& write) {
    const int folder = entry.folder.Get();
    TemporaryName temporary(folder);
    NewFile file;
    // A new file gets 0666 less the umask, as any file a program makes; a replacement gets
    // its predecessor's permissions below, and nobody else may open it meanwhile.
    if (int error = OpenNewFile(folder, temporary, old != nullptr ? 0600 : 0666, file)) {
        // Writing the file in place could leave it half written: leave it alone.
        return CannotOpen(error);
    }
    const int fd = file.fd.Get();
    if (old != nullptr) {
        // Only root may hand a file to another owner; the permissions are kept either way.
        [[maybe_unused]] int owned = fchown(fd, old->st_uid, old->st_gid);
        fchmod(fd, old->st_mode & 07777);
    }
    int error = WriteThrough(fd, write, true);
    if (error == 0 && file.unnamed) {
        // Named only now that it is whole, and renamed over the target at once.
        error = temporary.Make([&](int in, const char* name) {
            return linkat(AT_FDCWD, ProcName(fd).c_str(), in, name, AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
        });
    }
    if (error == 0) {
        error = temporary.RenameOver(entry.name);
    }
    if (error != 0) {
        return {Result::Failed, error, old != nullptr ? Left::OldFileKept : Left::NoFileMade};
    }
    // Makes the rename itself last through a crash; a folder that cannot be synced is no
    // reason to call the save failed.
    fsync(folder);
    return {};
}

// A device or a FIFO with a reader, opened without blocking: written in place, and waited
// for like any other output once it is open.
SaveOutcome WriteInPlace(int fd, const std::function<void(std::FILE*)>& write) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = WriteThrough(fd, write, false);
    return error == 0 ? SaveOutcome{} : SaveOutcome{Result::Failed, error, Left::WrittenInPlace};
}

} // namespace

SaveOutcome SaveFile(const std::string& path, const std::function<void(std::FILE*)>& write) {
    if (path.find('\0') != std::string::npos) {
        return CannotOpen(kNullInName);
    }
    // Opening without truncating tests the permission as the user expects without touching
    // the file; O_NONBLOCK keeps a FIFO without a reader from holding us.
    Descriptor probe(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat old;
    if (probe.Valid()) {
        if (fstat(probe.Get(), &old) != 0) {
            return CannotOpen(errno);
        }
        if (!S_ISREG(old.st_mode)) {
            return WriteInPlace(probe.Get(), write);
        }
    } else if (errno != ENOENT || path.empty()) {
        return CannotOpen(errno); // an empty name names nothing that could be made
    } else if (path.back() == '/') {
        return CannotOpen(EISDIR); // only a folder is named with a final slash
    }
    const bool exists = probe.Valid();
    probe.Reset();
    FolderEntry entry;
    if (int error = OpenFolderEntry(path, entry)) {
        return CannotOpen(error);
    }
    struct stat named;
    if (exists &&
        (fstatat(entry.folder.Get(), entry.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
         !SameFile(named, old))) {
        // The rename would replace another file than the one the user may write.
        return CannotOpen(kNameMoved);
    }
    return Replace(entry, exists ? &old : nullptr, write);
}

std::string FailureText(const SaveOutcome& outcome) {
    const char* left = "";
    if (outcome.result == Result::CannotOpen) {
        left = "Nothing was written.";
    } else {
        switch (outcome.left) {
        case Left::OldFileKept:
            left = "The old file is kept.";
            break;
        case Left::NoFileMade:
            left = "No file was made.";
            break;
        case Left::WrittenInPlace:
            left = "What was written there is incomplete.";
            break;
        }
    }
    return CauseText(outcome.error) + ". " + left;
}
