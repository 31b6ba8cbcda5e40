#pragma once

#include "graph/Graph.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

// What the targets that read graph files share: the file, standard output caught in a file,
// and the file's lines as the plain models split them.

inline void Appendf(std::string& text, const char* format, ...) {
    char buffer[8192];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    FUZZ_REQUIRE(length >= 0 && static_cast<std::size_t>(length) < sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(length));
}

// Readers read files in blocks; the fuzzed bytes are small, so without help they would
// never meet a block's end. A long first line puts the middle of the fuzzed bytes on the
// boundary: 4 KiB, 64 KiB, or 256 KiB (the line reader's block today). It names no vertex
// that can exist, so it only adds its own message and counts as an edge line.
constexpr std::size_t kBlockBoundaries[] = {0, 1 << 12, 1 << 16, 1 << 18};

inline std::string PaddedAcross(std::size_t boundary, const std::string& fuzzed) {
    std::string padding = "EDGE2 4294967295 4294967295";
    if (boundary < padding.size() + fuzzed.size() / 2 + 1) {
        return fuzzed;
    }
    padding.resize(boundary - fuzzed.size() / 2 - 1, ' ');
    return padding + "\n" + fuzzed;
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

inline bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// A line as the plain models read it, with sscanf: a vertex line with four fields and a
// finite position, an edge line with both ends, or an improper line with the words its
// message begins with.
struct ModelLine {
    enum class Kind { Vertex, Edge, Improper };
    Kind kind = Kind::Improper;
    const char* words = "Improper data line.";
    unsigned id = 0;
    double x = 0, y = 0, z = 0;
    unsigned from = 0, to = 0;
    int idsEnd = 0; // where "EDGE2 %u %u" stopped
};

inline ModelLine ReadModelLine(const std::string& line) {
    const char* text = line.c_str(); // sscanf and %s both stop at a NUL byte
    ModelLine model;
    if (StartsWith(line, "VERTEX2 ")) {
        model.words = "Improper VERTEX2";
        if (std::sscanf(text, "VERTEX2 %u %lf %lf %lf", &model.id, &model.x, &model.y, &model.z) ==
                4 &&
            std::isfinite(model.x) && std::isfinite(model.y) && std::isfinite(model.z)) {
            model.kind = ModelLine::Kind::Vertex;
        }
    } else if (StartsWith(line, "EDGE2 ")) {
        model.words = "Improper EDGE2";
        if (std::sscanf(text, "EDGE2 %u %u%n", &model.from, &model.to, &model.idsEnd) == 2) {
            model.kind = ModelLine::Kind::Edge;
        }
    }
    return model;
}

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

// Standard output, sent to a file that each step empties and reads back.
class CaughtOutput {
  public:
    explicit CaughtOutput(std::string path) : path_(std::move(path)) {
        int output = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0600);
        FUZZ_REQUIRE(output >= 0 && dup2(output, STDOUT_FILENO) == STDOUT_FILENO);
        close(output);
    }
    void Forget() const {
        std::fflush(stdout);
        FUZZ_REQUIRE(ftruncate(STDOUT_FILENO, 0) == 0);
    }
    std::string Take() const {
        std::fflush(stdout);
        std::string output = ReadFile(path_);
        FUZZ_REQUIRE(ftruncate(STDOUT_FILENO, 0) == 0);
        return output;
    }

  private:
    std::string path_;
};

// Standard output caught in a file of the target's folder `sandbox`, from the target's
// start to its end.
inline const CaughtOutput& CatchOutputIn(const std::string& sandbox) {
    static const CaughtOutput output(sandbox + "/output");
    return output;
}

// A fresh sandbox for a target named `name` (tests/fuzz/FuzzSandbox.h), its standard output
// caught there from now on, for TakeOutput and ForgetOutput.
inline std::string SandboxTakingOutput(const char* name) {
    const std::string sandbox = MakeSandbox(name);
    CatchOutputIn(sandbox);
    return sandbox;
}

// What was printed since the last step, once SandboxTakingOutput has caught the output.
inline std::string TakeOutput() {
    return CatchOutputIn("").Take();
}

inline void ForgetOutput() {
    CatchOutputIn("").Forget();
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
