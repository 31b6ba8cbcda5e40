#pragma once

#include "graph/Graph.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// The files a fuzz target writes and reads in its sandbox (tests/fuzz/FuzzSandbox.h), and
// its standard output, sent to one of them so that each step can read what it printed.

inline std::string ReadFile(const std::string& path) {
    std::string content;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        std::size_t length;
        while ((length = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            content.append(buffer, length);
        }
        std::fclose(file);
    }
    return content;
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_REQUIRE(file != nullptr);
    FUZZ_REQUIRE(std::fwrite(content.data(), 1, content.size(), file) == content.size());
    FUZZ_REQUIRE(std::fclose(file) == 0);
}

// Standard output goes to the file at `path` from now on.
inline void SendOutputTo(const std::string& path) {
    int output = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    FUZZ_REQUIRE(output >= 0 && dup2(output, STDOUT_FILENO) == STDOUT_FILENO);
    close(output);
}

// A sandbox for the target `name` whose file "output" standard output goes to; the path of
// that file is `output`.
inline std::string MakeSandboxWithOutput(const char* name, std::string& output) {
    std::string sandbox = MakeSandbox(name);
    output = sandbox + "/output";
    SendOutputTo(output);
    return sandbox;
}

// Empties the file that standard output goes to.
inline void ForgetOutput() {
    std::fflush(stdout);
    FUZZ_REQUIRE(ftruncate(STDOUT_FILENO, 0) == 0);
}

// What was printed since the file at `path`, which standard output goes to, was emptied;
// empties it.
inline std::string TakeOutput(const std::string& path) {
    std::fflush(stdout);
    std::string output = ReadFile(path);
    ForgetOutput();
    return output;
}

// The graph that a fuzzed file is read over, as `choice` picks it: up to 5 vertices and a
// few edges, with a path found on it.
inline void MakeGraphReadOver(Graph& graph, unsigned choice) {
    std::srand(1);
    const std::uint32_t vertices = choice % 6;
    if (vertices != 0) {
        graph.Generate(vertices, choice / 6 % 4);
        graph.FindShortestPath(0, vertices - 1);
    }
    ForgetOutput();
}
