// Feeds fuzzed command lines to the interpreter, as the prompt would, and checks the
// graph's invariants after every line. No window: the viewer is never set up, so `graph`
// only says that it is not available. Standard output is thrown away.
//
// Every file the commands name stays inside one folder: lines that would load, save, save
// the path or check through a '/' are skipped. Generated graphs are kept small so that runs
// stay fast.

#include "shell/Globals.h"
#include "shell/ProcessCommand.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzSandbox.h"
#include "viewer/Visualizer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr unsigned kMaxGenerated = 1000;

std::string gSandbox;

bool Allowed(const std::string& line) {
    if ((StartsWith(line, "load ") || StartsWith(line, "save ")) &&
        line.find('/', 5) != std::string::npos) {
        return false;
    }
    if (StartsWith(line, "check ") && line.find('/', 6) != std::string::npos) {
        return false;
    }
    if (StartsWith(line, "path save ") && line.find('/', 10) != std::string::npos) {
        return false;
    }
    unsigned vertices = 0;
    unsigned edges = 0;
    if (StartsWith(line, "generate ") &&
        std::sscanf(line.c_str(), "generate %u %u", &vertices, &edges) == 2) {
        // Sizes refused at once are welcome too.
        return (vertices <= kMaxGenerated && edges <= kMaxGenerated) || vertices == 0 ||
               std::uint64_t{edges} + vertices - 1 > kMaxEdges;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSandbox = MakeSandbox("command-fuzz");
    FUZZ_REQUIRE(chdir(gSandbox.c_str()) == 0);
    int sink = open("/dev/null", O_WRONLY);
    FUZZ_REQUIRE(sink >= 0 && dup2(sink, STDOUT_FILENO) == STDOUT_FILENO);
    close(sink);
    static Visualizer viewer; // never set up: no window, no Allegro
    gVisualizer = &viewer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each run starts as the program does, without its demonstration files.
    ClearSandbox(gSandbox);
    std::srand(1);
    gGraph.FreeVertices();
    gGraph.FreeEdges();
    gGraph.path.clear();
    gGraph.directed = true;
    gQuit = false;
    gVisualizer->drawBoundingBox = true;

    std::set<std::string> saved; // the only files the folder may hold
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < input.size() && !gQuit) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        std::string line = input.substr(start, end - start);
        start = end + 1;
        if (!Allowed(line)) {
            continue;
        }
        if (StartsWith(line, "save ")) {
            saved.insert(line.substr(5));
        }
        if (StartsWith(line, "path save ")) {
            saved.insert(line.substr(10));
        }
        ProcessCommand(line);
        CheckGraph(gGraph);
        FUZZ_REQUIRE(HoldsOnly(gSandbox, saved));
    }
    return 0;
}
