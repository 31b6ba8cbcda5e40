/*
 * Tests OpenFolderEntry, which turns a path into an open descriptor on the folder that finally
 * holds the entry, plus the entry's last name. It follows symbolic links at the end and on the
 * way. IsEntry compares device and inode rather than path text, so a folder reached through links,
 * or moved, still matches. SetUp builds a folder with one file and the links the cases use.
 */
#include "base/FolderEntry.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether `entry` is the name `name` in the folder `folder`.
bool IsEntry(const FolderEntry& entry, const std::string& folder, const std::string& name) {
    struct stat opened;
    struct stat expected;
    // fstat of the held descriptor against stat of the expected path: the same device and inode
    // mean the same folder.
    return fstat(entry.folder.Get(), &opened) == 0 && stat(folder.c_str(), &expected) == 0 &&
           opened.st_dev == expected.st_dev && opened.st_ino == expected.st_ino &&
           entry.name == name;
}

class FolderEntryTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(dir.Path("other").c_str(), 0755), 0);
        dir.Write("sub/a.txt", "a");
        Link("sub/a.txt", "relative");
        Link(dir.Path("relative"), "absolute-to-link");
        Link("../sub/a.txt", "other/up-and-over");
        Link("sub/absent.txt", "dangling");
        // A link to itself, for ELOOP.
        Link("loop", "loop");
        Link("sub", "folder-link");
    }
    void Link(const std::string& target, const std::string& name) {
        ASSERT_EQ(symlink(target.c_str(), dir.Path(name).c_str()), 0) << name;
    }
    TempDir dir;
};

TEST_F(FolderEntryTest, FollowsTheLinksAtTheEnd) {
    const struct {
        const char* why;
        std::string path;
        std::string folder;
        const char* name;
    } cases[] = {
        {"a file", dir.Path("sub/a.txt"), dir.Path("sub"), "a.txt"},
        {"a new name", dir.Path("new.txt"), dir.Path(), "new.txt"},
        {"a link, relative to its folder", dir.Path("relative"), dir.Path("sub"), "a.txt"},
        {"an absolute link to a link", dir.Path("absolute-to-link"), dir.Path("sub"), "a.txt"},
        {"a link out of its folder", dir.Path("other/up-and-over"), dir.Path("sub"), "a.txt"},
        {"a dangling link: the file it names", dir.Path("dangling"), dir.Path("sub"), "absent.txt"},
        {"a linked folder on the way", dir.Path("folder-link/a.txt"), dir.Path("sub"), "a.txt"},
    };
    // A path that names nothing yet still gives its folder and name; a dangling link gives the
    // folder and name of what it points at.
    for (const auto& c : cases) {
        FolderEntry entry;
        EXPECT_EQ(OpenFolderEntry(c.path, entry), 0) << c.why;
        EXPECT_TRUE(IsEntry(entry, c.folder, c.name)) << c.why << ": " << entry.name;
    }
}

TEST_F(FolderEntryTest, ARelativeNameIsTakenFromTheWorkingFolder) {
    // getcwd with a null buffer allocates the text, which is freed after the way back.
    char* previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.Path("sub").c_str()), 0);
    FolderEntry entry;
    int error = OpenFolderEntry("a.txt", entry);
    // Goes back before any check, so a failing check cannot leave the other tests in sub.
    ASSERT_EQ(chdir(previous), 0);
    std::free(previous);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(IsEntry(entry, dir.Path("sub"), "a.txt"));
}

TEST_F(FolderEntryTest, NamesThatLeadToNoFile) {
    const struct {
        const char* why;
        std::string path;
        int error;
    } cases[] = {
        {"a loop of links", dir.Path("loop"), ELOOP},
        {"a missing folder", dir.Path("missing/a.txt"), ENOENT},
        {"a file taken for a folder", dir.Path("sub/a.txt/b"), ENOTDIR},
        {"a folder's own name", dir.Path("sub/."), EISDIR},
        {"its parent", dir.Path("sub/.."), EISDIR},
    };
    // A final . or .. leaves no last name in a folder, hence EISDIR.
    for (const auto& c : cases) {
        FolderEntry entry;
        EXPECT_EQ(OpenFolderEntry(c.path, entry), c.error) << c.why;
    }
}

// The folder is held by its descriptor: moved meanwhile, it is still the folder worked in.
TEST_F(FolderEntryTest, TheFolderMovesWithItsEntry) {
    FolderEntry entry;
    ASSERT_EQ(OpenFolderEntry(dir.Path("sub/a.txt"), entry), 0);
    // Moved after opening: the descriptor still reaches the folder, and fstatat through it finds
    // a.txt.
    ASSERT_EQ(std::rename(dir.Path("sub").c_str(), dir.Path("moved").c_str()), 0);
    EXPECT_TRUE(IsEntry(entry, dir.Path("moved"), "a.txt"));
    struct stat status;
    EXPECT_EQ(fstatat(entry.folder.Get(), entry.name.c_str(), &status, 0), 0);
}

} // namespace
