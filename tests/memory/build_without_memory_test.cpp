// Loading and generating while memory runs out, at every allocation in turn. Each attempt
// must either finish as it does with memory to spare, or say "not enough memory" and leave
// the graph exactly as it was (records, lists, path, the last search's fields), having
// printed nothing but the messages of the lines it read.
#include "graph/Graph.h"
#include "graph/GraphLoad.h"
#include "shell/Globals.h"
#include "shell/PromptLoop.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"
#include "tests/memory/GraphSnapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Small chunks, so that a load works through many of them on both cores.
constexpr std::uint64_t kSmallChunks = 4096;

const char kStartingFile[] = "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nVERTEX2 2 3 4 12\n"
                             "VERTEX2 3 0 0 12\nEDGE2 0 1\nEDGE2 1 2\nEDGE2 2 3\nEDGE2 3 0\n";

// What every attempt starts from: a loaded graph, searched, so that it has a path.
void MakeStartingGraph(Graph& graph, const std::string& file) {
    CaptureOutput([&] {
        ASSERT_TRUE(LoadFile(graph, file));
        graph.FindShortestPath(0, 2);
    });
    ASSERT_EQ(graph.path.size(), 3u);
}

// 1500 vertices and 3000 edges, with lines of every kind a load reports scattered among
// them.
std::string FileWithMessages() {
    std::ostringstream file;
    for (int v = 0; v < 1500; ++v) {
        if (v % 400 == 7) {
            file << "VERTEX2 " << v << " not a position\nsomething else\n";
        }
        file << "VERTEX2 " << v + (v == 900) << " " << v % 37 << " " << v % 11 << ".5 " << v / 9
             << "\n";
    }
    for (int e = 0; e < 3000; ++e) {
        if (e % 700 == 3) {
            file << "EDGE2 " << 5000 + e << " 1\nEDGE2 x\n";
        }
        file << "EDGE2 " << (e * 7919) % 1500 << " " << (e * 104729 + 3) % 1500 << "\n";
    }
    return file.str();
}

TEST(LoadWithoutMemory, EndsWholeOrKeepsTheGraph) {
    TempDir dir;
    const std::string start = dir.Write("start.txt", kStartingFile);
    const std::string file = dir.Write("file.txt", FileWithMessages());
    Graph reference;
    MakeStartingGraph(reference, start);
    const std::string messages =
        CaptureOutput([&] { ASSERT_TRUE(LoadGraph(reference, file, file, kSmallChunks)); });
    const std::string refusal =
        "Cannot load " + file + ": not enough memory. The current graph is kept.\n";

    for (std::uint64_t allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100000u) << "the load never finished";
        Graph graph;
        MakeStartingGraph(graph, start);
        const std::string before = Snapshot(graph);
        bool loaded = false;
        const std::string output =
            WithMemoryFor(allowed, [&] { loaded = LoadGraph(graph, file, file, kSmallChunks); });
        if (loaded) {
            EXPECT_EQ(output, messages);
            EXPECT_EQ(Snapshot(graph), Snapshot(reference));
            break; // every allocation of the load has failed once
        }
        ASSERT_TRUE(EndsWith(output, refusal)) << allowed << ": " << output;
        const std::size_t printed = output.size() - refusal.size();
        ASSERT_EQ(output.compare(0, printed, messages, 0, printed), 0) << allowed << ": " << output;
        ASSERT_EQ(Snapshot(graph), before) << allowed;
    }
}

// A demonstration's file found in the data folder is named in a refusal as the user knows it.
TEST(LoadWithoutMemory, RefusalNamesTheFileAsShown) {
    TempDir dir;
    const std::string file = dir.Write("Graph.txt", kStartingFile);
    Graph graph;
    bool loaded = true;
    EXPECT_EQ(WithMemoryFor(0, [&] { loaded = graph.Load(file, "Graph.txt"); }),
              "Cannot load Graph.txt: not enough memory. The current graph is kept.\n");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(graph.numVertices, 0u);
}

TEST(GenerateWithoutMemory, EndsWholeOrKeepsTheGraph) {
    TempDir dir;
    const std::string start = dir.Write("start.txt", kStartingFile);
    Graph reference;
    MakeStartingGraph(reference, start);
    std::srand(11);
    reference.Generate(400, 1200);

    for (std::uint64_t allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100000u) << "the generation never finished";
        Graph graph;
        MakeStartingGraph(graph, start);
        const std::string before = Snapshot(graph);
        std::srand(11);
        const std::string output = WithMemoryFor(allowed, [&] { graph.Generate(400, 1200); });
        if (output.empty()) {
            EXPECT_EQ(Snapshot(graph), Snapshot(reference));
            break;
        }
        ASSERT_EQ(output, "Cannot generate 400 vertices and 1200 edges: not enough memory. The "
                          "current graph is kept.\n")
            << allowed;
        ASSERT_EQ(Snapshot(graph), before) << allowed;
    }
}

// A command line that cannot be copied is reported, and the prompt goes on to the next.
TEST(PromptWithoutMemory, ReportsTheLineAndReadsTheNext) {
    // The first line is too long for a string's own small buffer; "quit" is not.
    char input[] = "generate 3 2 and more after it\nquit\n";
    std::FILE* stream = fmemopen(input, sizeof input - 1, "r");
    ASSERT_NE(stream, nullptr);
    const std::string welcome = "\nWelcome to the graph path solver. Enter help for commands.\n";
    EXPECT_EQ(WithMemoryFor(0, [&] { RunPromptLoop(stream); }),
              welcome + "Cannot run this command: not enough memory.\n" + welcome);
    EXPECT_TRUE(gQuit);
    EXPECT_EQ(gGraph.numVertices, 0u);
    gQuit = false;
    std::fclose(stream);
}

} // namespace
