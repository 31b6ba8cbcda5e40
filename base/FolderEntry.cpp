#include "base/FolderEntry.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <vector>

namespace {

constexpr int kMaxLinkHops = 40; // the kernel's own limit

std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes `entry` the last name of `path` in its folder, which is opened relative to `from`
// when `path` is relative. 0, or the errno that stopped it.
int Enter(FolderEntry& entry, int from, const std::string& path) {
    int folder = openat(from, DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = errno;
    entry.folder.Reset(folder);
    entry.name = NameOf(path);
    return folder < 0 ? error : 0;
}

} // namespace

int OpenFolderEntry(const std::string& path, FolderEntry& entry) {
    int error = Enter(entry, AT_FDCWD, path);
    std::vector<char> target(PATH_MAX + 1);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (error != 0) {
            return error;
        }
        if (entry.name.empty() || entry.name == "." || entry.name == "..") {
            return EISDIR; // names a folder, never a file
        }
        ssize_t length =
            readlinkat(entry.folder.Get(), entry.name.c_str(), target.data(), target.size());
        if (length < 0) {
            // Not a link (EINVAL), or nothing there yet (ENOENT): this is the file's name.
            return errno == EINVAL || errno == ENOENT ? 0 : errno;
        }
        if (static_cast<std::size_t>(length) == target.size()) {
            return ENAMETOOLONG;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        // A link's relative target is taken from the link's own folder.
        error = Enter(entry, entry.folder.Get(), next);
    }
    return error != 0 ? error : ELOOP;
}
