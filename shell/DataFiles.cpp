/*
 * Locates the data files the program ships with by trying a short list of folders in order, the
 * working directory first. DataFolders builds that list from where the running executable lies.
 * FindDataFile tests each candidate as a regular file and falls back to the bare name.
 */
#include "shell/DataFiles.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& path) {
    // The error_code form turns a missing or unreadable path into false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Where this very program file lies, symbolic links followed; empty when unknown.
fs::path ExecutableFolder() {
    std::error_code error;
    // /proc/self/exe is the Linux link to the running program; where it cannot be read, the list
    // keeps only the working directory.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

} // namespace

std::vector<std::string> DataFolders() {
    std::vector<std::string> folders{""};
    fs::path executableFolder = ExecutableFolder();
    if (!executableFolder.empty()) {
        // An absolute data folder replaces the executable's folder in the join.
        folders.push_back((executableFolder / DATA_FOLDER_FROM_PROGRAM).lexically_normal());
        folders.push_back(executableFolder);
    }
    return folders;
}

std::string FindDataFile(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        fs::path candidate = folder.empty() ? fs::path(name) : fs::path(folder) / name;
        if (IsRegularFile(candidate)) {
            return candidate;
        }
    }
    return name;
}

std::string FindDataFile(const std::string& name) {
    return FindDataFile(name, DataFolders());
}
