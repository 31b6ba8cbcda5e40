#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The problems found in a file, in the file's order: the first kListed in full, the others
// only counted, so that a file of millions of bad lines costs no more memory, and prints no
// more lines, than one of a hundred.
struct ProblemList {
    static constexpr std::size_t kListed = 100;

    std::vector<std::string> listed; // "FILE:WHERE: reason"
    std::uint64_t unlisted = 0;

    bool empty() const { return listed.empty(); }
    std::uint64_t Count() const { return listed.size() + unlisted; }
    std::vector<std::string>::const_iterator begin() const { return listed.begin(); }
    std::vector<std::string>::const_iterator end() const { return listed.end(); }

    // Notes a problem at line (or byte offset) `where` of the file shown as `file`.
    void Add(const std::string& file, std::uint64_t where, const std::string& reason);
    // Notes the problems of a later part of the file after these.
    void Append(const ProblemList& later);
};
