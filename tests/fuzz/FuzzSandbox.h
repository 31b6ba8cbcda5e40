#pragma once

#include "tests/fuzz/FuzzChecks.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Removes every file that the last run left in `folder`.
inline void ClearSandbox(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    FUZZ_REQUIRE(dir != nullptr);
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            unlink((folder + "/" + entry->d_name).c_str());
        }
    }
    closedir(dir);
}

// The folder MakeSandbox made in this process; it goes when the process exits.
inline std::string& SandboxMade() {
    static std::string folder;
    return folder;
}

inline void RemoveSandboxMade() {
    struct stat status;
    if (stat(SandboxMade().c_str(), &status) == 0) {
        ClearSandbox(SandboxMade());
        rmdir(SandboxMade().c_str());
    }
}

// A fresh folder for the files a fuzz target writes, in memory where the machine offers
// it: a save syncs its file to disk, and a disk would make every run slow. It is made in
// FUZZ_SANDBOX_ROOT when that is set (scripts/fuzz gives one, which it removes whatever
// way the target ends), and removed when the target ends normally.
inline std::string MakeSandbox(const char* name) {
    struct stat status;
    const char* root = std::getenv("FUZZ_SANDBOX_ROOT");
    std::string pattern = root != nullptr && *root != '\0'                            ? root
                          : stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/shm"
                                                                                      : "/tmp";
    pattern += "/";
    pattern += name;
    pattern += "-XXXXXX";
    FUZZ_REQUIRE(mkdtemp(&pattern[0]) != nullptr);
    SandboxMade() = pattern;
    std::atexit(RemoveSandboxMade);
    return pattern;
}

// Whether `folder` holds no file but those `named`: a save leaves no temporary file.
inline bool HoldsOnly(const std::string& folder, const std::set<std::string>& named) {
    bool only = true;
    DIR* dir = opendir(folder.c_str());
    FUZZ_REQUIRE(dir != nullptr);
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        only = only && (name == "." || name == ".." || named.count(name) != 0);
    }
    closedir(dir);
    return only;
}
