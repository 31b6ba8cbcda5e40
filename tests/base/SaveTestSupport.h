#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The names in `folder`, sorted, without "." and "..".
inline std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Exit status of a child that could not set up what a test needs, which then skips.
constexpr int kChildCannotSetUp = 77;

// Runs `body` in a child process, so that it may end by a signal or change what the
// process holds; the child exits 0 after it. Returns the status waitpid gives.
inline int RunInChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        body();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
}

// The signal that ended the child of `status`, or 0 when it exited.
inline int EndingSignal(int status) {
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
