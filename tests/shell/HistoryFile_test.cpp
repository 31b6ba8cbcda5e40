/*
 * Tests FindHistoryPlace and MakeFolders. FindHistoryPlace picks the history file from the
 * state-folder and home values passed to it. The table covers unset (nullptr), empty and relative
 * values without touching the process environment. MakeFolders is run in a fresh temporary folder,
 * and the test removes what it made at the end.
 */
#include "shell/HistoryFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both strings go straight to FindHistoryPlace, and nullptr stands for an unset variable.
struct PlaceCase {
    const char* why;
    const char* stateHome;
    const char* home;
    std::string file; // empty when there is no place
};

const PlaceCase kPlaceCases[] = {
    {"the state folder first", "/s", "/h", "/s/graph-path-solver/history"},
    {"home without a state folder", nullptr, "/h", "/h/.local/state/graph-path-solver/history"},
    {"an empty state folder is unset", "", "/h", "/h/.local/state/graph-path-solver/history"},
    {"a relative state folder is ignored", "state", "/h",
     "/h/.local/state/graph-path-solver/history"},
    {"neither", nullptr, nullptr, ""},
    {"a relative home names nothing", nullptr, "h", ""},
};

TEST(HistoryFile, PlaceFollowsTheEnvironment) {
    for (const PlaceCase& c : kPlaceCases) {
        const HistoryPlace place = FindHistoryPlace(c.stateHome, c.home);
        EXPECT_EQ(place.file, c.file) << c.why;
        if (c.file.empty()) {
            EXPECT_EQ(place.problem, "neither XDG_STATE_HOME nor HOME names a folder.") << c.why;
        } else {
            EXPECT_EQ(place.problem, "") << c.why;
            // The folder must be the file's parent. For example, stateHome "/s" gives the folder
            // "/s/graph-path-solver".
            EXPECT_EQ(place.folder + "/history", place.file) << c.why;
        }
    }
}

TEST(HistoryFile, MakeFoldersMakesTheMissingOnesForTheUserAlone) {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
    // string literal.
    char made[] = "/tmp/history-test-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string root = made;
    EXPECT_EQ(MakeFolders(root + "/a/b/c"), 0);
    struct stat folder;
    ASSERT_EQ(stat((root + "/a/b/c").c_str(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    // Only the permission bits are compared: the made folder must be readable, writable and
    // searchable by its owner alone.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(MakeFolders(root + "/a/b/c"), 0) << "folders that are there are fine";

    std::FILE* file = std::fopen((root + "/a/file").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // MakeFolders reports failure as an errno value, not -1.
    EXPECT_EQ(MakeFolders(root + "/a/file/d"), ENOTDIR) << "a file stands in the way";

    // Cleanup goes deepest first, because rmdir removes only empty folders.
    std::remove((root + "/a/file").c_str());
    rmdir((root + "/a/b/c").c_str());
    rmdir((root + "/a/b").c_str());
    rmdir((root + "/a").c_str());
    rmdir(made);
}

} // namespace
