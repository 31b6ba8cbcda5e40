#pragma once

#include "graph/Graph.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

// Files of a fuzz target's sandbox, and its standard output, which goes to a file there that
// each step empties and reads back.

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

inline std::string& OutputPath() {
    static std::string path;
    return path;
}

// Sends standard output to the file `path` from now on.
inline void CaptureOutputIn(const std::string& path) {
    OutputPath() = path;
    int output = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
    FUZZ_REQUIRE(output >= 0 && dup2(output, STDOUT_FILENO) == STDOUT_FILENO);
    close(output);
}

// A fresh sandbox for a target named `name` (tests/fuzz/FuzzSandbox.h), its file "output"
// taking standard output from now on.
inline std::string SandboxTakingOutput(const char* name) {
    const std::string sandbox = MakeSandbox(name);
    CaptureOutputIn(sandbox + "/output");
    return sandbox;
}

inline void ForgetOutput() {
    std::fflush(stdout);
    FUZZ_REQUIRE(ftruncate(STDOUT_FILENO, 0) == 0);
}

// What was printed since the last step.
inline std::string TakeOutput() {
    std::fflush(stdout);
    std::string output = ReadFile(OutputPath());
    FUZZ_REQUIRE(ftruncate(STDOUT_FILENO, 0) == 0);
    return output;
}

// The file's lines: LF, CR and CR LF end a line; a last line without an end is a line.
inline std::vector<std::string> SplitLines(const std::string& file) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < file.size(); ++i) {
        char c = file[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            ++i;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// The graph that a target works over: up to 5 vertices and a few edges, picked by
// `choice`, with a path found on it.
inline void MakeStartingGraph(Graph& graph, std::uint8_t choice) {
    std::srand(1);
    const std::uint32_t vertices = choice % 6;
    if (vertices != 0) {
        graph.Generate(vertices, choice / 6 % 4);
        graph.FindShortestPath(0, vertices - 1);
    }
    ForgetOutput();
}
