/*
 * Tests TemporaryName, which takes a free name beginning ".graph-save-" in a folder given by
 * descriptor. It does so through a creator function that Make calls with that folder and a name.
 * While a name is held, SIGINT, SIGTERM and SIGHUP get a handler that removes the name and still
 * ends the program by the signal. RenameOver moves the file onto its target, and the destructor
 * removes a name not renamed and gives the signals back their actions.
 */
#include "SaveTestSupport.h"
#include "base/Descriptor.h"
#include "base/TemporaryName.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <set>

namespace {

// Makes the file `name` in `folder`, as a save makes its temporary file.
int CreateFile(int folder, const char* name) {
    // O_EXCL makes a taken name fail with EEXIST, the one failure Make passes over.
    int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno;
    }
    close(fd);
    return 0;
}

class TemporaryNameTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.Valid()); }
    TempDir dir;
    // Declared after dir, so it is opened once the folder exists.
    Descriptor folder{open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
};

TEST_F(TemporaryNameTest, RenamedOverTheTarget) {
    {
        TemporaryName temporary(folder.Get());
        ASSERT_EQ(temporary.Make(CreateFile), 0);
        std::vector<std::string> names = Listing(dir.Path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind(".graph-save-", 0), 0u) << names[0];
        // Six characters follow the prefix.
        EXPECT_EQ(names[0].size(), std::string(".graph-save-XXXXXX").size());
        EXPECT_EQ(temporary.RenameOver("target.txt"), 0);
    }
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"target.txt"});
}

TEST_F(TemporaryNameTest, ANameNotRenamedIsRemoved) {
    {
        TemporaryName temporary(folder.Get());
        ASSERT_EQ(temporary.Make(CreateFile), 0);
        EXPECT_EQ(Listing(dir.Path()).size(), 1u);
    }
    EXPECT_TRUE(Listing(dir.Path()).empty());
}

// A name taken already is passed over for another; any other failure is given back.
TEST_F(TemporaryNameTest, TakenNamesArePassedOver) {
    std::set<std::string> tried;
    TemporaryName temporary(folder.Get());
    EXPECT_EQ(temporary.Make([&](int in, const char* name) {
        tried.insert(name);
        // The first two distinct names report EEXIST without a file; the third is made.
        return tried.size() < 3 ? EEXIST : CreateFile(in, name);
    }),
              0);
    EXPECT_EQ(tried.size(), 3u);
    // Any failure but EEXIST comes back at once.
    EXPECT_EQ(temporary.Make([](int, const char*) { return EACCES; }), EACCES);
}

// An ending signal, while a name is held, removes it and still ends the program by that
// signal; once the object is gone, the signal's action is what it was.
TEST_F(TemporaryNameTest, AnEndingSignalRemovesTheName) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        int status = RunInChild([&] {
            std::signal(signal, SIG_DFL);
            TemporaryName temporary(folder.Get());
            // Raised only while the one name exists, so the listing afterwards shows the handler
            // removed it.
            if (temporary.Make(CreateFile) == 0 && Listing(dir.Path()).size() == 1) {
                raise(signal);
            }
        });
        EXPECT_EQ(EndingSignal(status), signal) << strsignal(signal);
        EXPECT_TRUE(Listing(dir.Path()).empty()) << strsignal(signal);
    }
}

TEST_F(TemporaryNameTest, AnIgnoredSignalStaysIgnored) {
    int status = RunInChild([&] {
        std::signal(SIGTERM, SIG_IGN);
        TemporaryName temporary(folder.Get());
        ASSERT_EQ(temporary.Make(CreateFile), 0);
        // While ignored, SIGTERM neither ends the child nor removes the name, which is then
        // renamed as usual.
        raise(SIGTERM);
        EXPECT_EQ(temporary.RenameOver("kept.txt"), 0);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"kept.txt"});
}

TEST_F(TemporaryNameTest, TheSignalsGetBackTheirActions) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        for (auto action : {SIG_DFL, SIG_IGN}) {
            std::signal(signal, action);
            {
                TemporaryName temporary(folder.Get());
                struct sigaction during;
                sigaction(signal, nullptr, &during);
                EXPECT_EQ(during.sa_handler == SIG_IGN, action == SIG_IGN) << strsignal(signal);
                // During, a handler stands in for the default, but an ignored signal stays
                // ignored.
                EXPECT_NE(during.sa_handler, SIG_DFL) << strsignal(signal);
            }
            struct sigaction now;
            sigaction(signal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, action) << strsignal(signal);
        }
        // This test runs in the test process itself, so the default comes back for the tests that
        // follow.
        std::signal(signal, SIG_DFL);
    }
}

} // namespace
