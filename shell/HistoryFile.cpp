/*
 * Picks where the command history lives from two environment values, and makes that folder on
 * disk. FindHistoryPlace prefers an absolute XDG_STATE_HOME, then an absolute HOME, and otherwise
 * gives only a problem text. MakeFolders walks the path one component at a time.
 */
#include "shell/HistoryFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

bool Absolute(const char* path) {
    // Null stands for an unset variable; an empty string fails the '/' test as well.
    return path != nullptr && path[0] == '/';
}

} // namespace

HistoryPlace FindHistoryPlace(const char* stateHome, const char* home) {
    HistoryPlace place;
    std::string base;
    if (Absolute(stateHome)) {
        base = stateHome;
    } else if (Absolute(home)) {
        base = std::string(home) + "/.local/state";
    } else {
        place.problem = "neither XDG_STATE_HOME nor HOME names a folder.";
        return place;
    }
    place.folder = base + "/graph-path-solver";
    place.file = place.folder + "/history";
    return place;
}

int MakeFolders(const std::string& folder) {
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        // Each prefix ending just before a '/', and then the whole path, is tried in turn: for
        // "/a/b" that is "/a", then "/a/b".
        if (end < folder.size() && folder[end] != '/') {
            continue;
        }
        const std::string prefix = folder.substr(0, end);
        struct stat existing;
        if (stat(prefix.c_str(), &existing) == 0) {
            if (!S_ISDIR(existing.st_mode)) {
                return ENOTDIR;
            }
            continue;
        }
        // EEXIST is let through, as the folder may appear between the stat and the mkdir; 0700
        // keeps it to the user alone.
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    return 0;
}
