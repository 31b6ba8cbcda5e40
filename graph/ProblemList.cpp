/*
 * Keeps a file's problems as "FILE:WHERE: reason" lines up to kListed and only counts the rest;
 * Append puts a later part's problems behind these, counting whatever overflows.
 */
#include "graph/ProblemList.h"

void ProblemList::Add(const std::string& file, std::uint64_t where, const std::string& reason) {
    if (listed.size() < kListed) {
        listed.push_back(file + ":" + std::to_string(where) + ": " + reason);
    } else {
        ++unlisted;
    }
}

void ProblemList::Append(const ProblemList& later) {
    for (const std::string& problem : later.listed) {
        if (listed.size() < kListed) {
            listed.push_back(problem);
        } else {
            ++unlisted;
        }
    }
    unlisted += later.unlisted;
}
