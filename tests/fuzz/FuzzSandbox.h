#pragma once

#include "tests/fuzz/FuzzChecks.h"

#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A fresh folder for the files a fuzz target writes, in memory where the machine offers
// it: a save syncs its file to disk, and a disk would make every run slow.
inline std::string MakeSandbox(const char* name) {
    struct stat status;
    std::string pattern =
        stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/shm/" : "/tmp/";
    pattern += name;
    pattern += "-XXXXXX";
    FUZZ_REQUIRE(mkdtemp(&pattern[0]) != nullptr);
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
