#include "SaveTestSupport.h"
#include "base/ErrorCause.h"
#include "base/SaveFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

// The writer a save is given runs in the middle of the save, with the new file open: there
// the tests move the folder or raise a signal, as a user might at that moment.

namespace {

const char kOld[] = "the previous content\n";
const char kNew[] = "VERTEX2 0 1.000000 2.000000 3.000000\n";

// How the save's new file is had: unnamed (O_TMPFILE, named by /proc only once written), or
// under a temporary name where /proc is not there.
enum class Naming { Unnamed, Named };

// Takes /proc away from this process alone, in a mount namespace of its own (root only).
bool LoseProc() {
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           umount2("/proc", MNT_DETACH) == 0;
}

class SaveFileTest : public testing::TestWithParam<Naming> {
  protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.Path("folder").c_str(), 0755), 0);
        dir.Write("folder/old.txt", kOld);
    }

    // Runs `body` in a child with the naming under test; the status waitpid gives.
    int InChild(const std::function<void()>& body) {
        return RunInChild([&] {
            if (GetParam() == Naming::Named && !LoseProc()) {
                _exit(kChildCannotSetUp);
            }
            body();
        });
    }

    // Checks, from inside the writer, that the folder holds what it held before the save
    // and, under a temporary name only, the new file.
    void ExpectNewFileHidden(const std::string& folder, std::vector<std::string> before) {
        std::vector<std::string> now = Listing(folder);
        if (GetParam() == Naming::Named) {
            for (const std::string& name : now) {
                if (name.rfind(".graph-save-", 0) == 0) {
                    before.push_back(name);
                }
            }
            std::sort(before.begin(), before.end());
            EXPECT_EQ(now.size(), before.size());
        }
        EXPECT_EQ(now, before);
    }

    TempDir dir;
};

#define SKIP_WHERE_CHILD_CANNOT_SET_UP(status)                                                     \
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildCannotSetUp) {                           \
        GTEST_SKIP() << "cannot take /proc away here (needs root in a mount namespace)";           \
    }

TEST_P(SaveFileTest, ReplacesOrMakesTheFileAndLeavesNothingElse) {
    for (const char* name : {"old.txt", "new.txt"}) {
        int status = InChild([&] {
            std::vector<std::string> before = Listing(dir.Path("folder"));
            SaveOutcome outcome = SaveFile(dir.Path("folder/") + name, [&](std::FILE* file) {
                ExpectNewFileHidden(dir.Path("folder"), before);
                std::fputs(kNew, file);
            });
            EXPECT_EQ(outcome.result, SaveOutcome::Result::Saved) << CauseText(outcome.error);
        });
        SKIP_WHERE_CHILD_CANNOT_SET_UP(status);
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(dir.Read(std::string("folder/") + name), kNew) << name;
    }
    EXPECT_EQ(Listing(dir.Path("folder")), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// The folder renamed while the file is written: the save ends in the moved folder, whole,
// with nothing left beside it.
TEST_P(SaveFileTest, AFolderMovedDuringTheSaveGetsTheFile) {
    for (const char* name : {"old.txt", "new.txt"}) {
        int status = InChild([&] {
            SaveOutcome outcome = SaveFile(dir.Path("folder/") + name, [&](std::FILE* file) {
                std::fputs(kNew, file);
                EXPECT_EQ(std::rename(dir.Path("folder").c_str(), dir.Path("moved").c_str()), 0);
            });
            EXPECT_EQ(outcome.result, SaveOutcome::Result::Saved) << CauseText(outcome.error);
        });
        SKIP_WHERE_CHILD_CANNOT_SET_UP(status);
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(dir.Read(std::string("moved/") + name), kNew) << name;
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"moved"});
        ASSERT_EQ(std::rename(dir.Path("moved").c_str(), dir.Path("folder").c_str()), 0);
    }
    EXPECT_EQ(Listing(dir.Path("folder")), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// SIGINT, SIGTERM or SIGHUP in the middle of a save ends the program by that signal, and
// leaves the folder as it was.
TEST_P(SaveFileTest, AnEndingSignalDuringTheSaveLeavesTheFolderAsItWas) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const char* name : {"old.txt", "new.txt"}) {
            int status = InChild([&] {
                std::signal(signal, SIG_DFL);
                SaveFile(dir.Path("folder/") + name, [&](std::FILE* file) {
                    std::fputs(kNew, file);
                    std::fflush(file);
                    raise(signal);
                });
            });
            SKIP_WHERE_CHILD_CANNOT_SET_UP(status);
            EXPECT_EQ(EndingSignal(status), signal) << strsignal(signal) << ", " << name;
            EXPECT_EQ(Listing(dir.Path("folder")), std::vector<std::string>{"old.txt"});
            EXPECT_EQ(dir.Read("folder/old.txt"), kOld);
        }
    }
}

TEST_P(SaveFileTest, TheReplacedFilesOwnerAndPermissionsAreKept) {
    const std::string old = dir.Path("folder/old.txt");
    ASSERT_EQ(chmod(old.c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(old.c_str(), 1234, 5678), 0);
    }
    int status = InChild([&] { SaveFile(old, [](std::FILE* file) { std::fputs(kNew, file); }); });
    SKIP_WHERE_CHILD_CANNOT_SET_UP(status);
    EXPECT_EQ(status, 0);
    struct stat now;
    ASSERT_EQ(stat(old.c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0640u);
    EXPECT_EQ(now.st_uid, root ? 1234u : geteuid());
    EXPECT_EQ(now.st_gid, root ? 5678u : getegid());
    EXPECT_EQ(dir.Read("folder/old.txt"), kNew);
}

INSTANTIATE_TEST_SUITE_P(, SaveFileTest, testing::Values(Naming::Unnamed, Naming::Named),
                         [](const testing::TestParamInfo<Naming>& info) {
                             return info.param == Naming::Unnamed ? "Unnamed" : "Named";
                         });

} // namespace
