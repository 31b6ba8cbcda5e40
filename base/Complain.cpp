/*
 * Prints a message to standard error after flushing standard output.
 */
#include "base/Complain.h"

#include <cstdio>

void Complain(const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "graph-path-solver: %s\n", text.c_str());
}
