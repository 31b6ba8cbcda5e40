#include "shell/DataFiles.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Makes `folder` the working directory until the end of the scope.
class InFolder {
  public:
    explicit InFolder(const std::string& folder) {
        previous_ = getcwd(buffer_, sizeof buffer_) ? buffer_ : "/";
        EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
    }
    ~InFolder() { EXPECT_EQ(chdir(previous_.c_str()), 0) << previous_; }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    char buffer_[PATH_MAX] = {};
    std::string previous_;
};

// The working directory, then two more folders, searched in that order; each case places
// the file, or a directory of that name, in some of them.
struct FindCase {
    const char* why;
    std::vector<const char*> files;
    std::vector<const char*> directories;
    const char* expected; // the working directory answers with the bare name
};

const FindCase kFindCases[] = {
    {"the working directory comes first", {"work", "second", "third"}, {}, "Graph.txt"},
    {"then the second folder", {"second", "third"}, {}, "second/Graph.txt"},
    {"then the third", {"third"}, {}, "third/Graph.txt"},
    {"a directory of that name is passed over", {"third"}, {"work", "second"}, "third/Graph.txt"},
    {"found nowhere: the bare name, which then fails to open", {}, {"second"}, "Graph.txt"},
};

TEST(DataFiles, FirstFolderHoldingTheFileWins) {
    for (const FindCase& c : kFindCases) {
        TempDir root;
        for (const char* folder : {"work", "second", "third"}) {
            mkdir(root.Path(folder).c_str(), 0700);
        }
        for (const char* folder : c.files) {
            root.Write(std::string(folder) + "/Graph.txt", "VERTEX2 0 0 0 0\n");
        }
        for (const char* folder : c.directories) {
            mkdir(root.Path(std::string(folder) + "/Graph.txt").c_str(), 0700);
        }
        std::string expected = c.expected;
        if (expected != "Graph.txt") {
            expected = root.Path(expected);
        }
        InFolder work(root.Path("work"));
        EXPECT_EQ(FindDataFile("Graph.txt", {"", root.Path("second"), root.Path("third")}),
                  expected)
            << c.why;
    }
}

} // namespace
