/*
 * Tests writing a graph and the basic state of a Graph. Write lists either the forward edges only
 * or every stored edge. Save writes the forward edges to a file, falls back to standard output
 * when the file cannot be opened, and reports a write that fails. A fresh graph is empty, and
 * ResetSearch, FreeVertices and FreeEdges run on it. The fixture loads two vertices 5 apart,
 * (0,0,0) and (3,4,0), joined by one edge.
 */
#include "GraphChecks.h"
#include "graph/Graph.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Write and Save print fixed six decimals, and the weight 5.000000 is the distance between the two
// vertices.
const char kListing[] =
    "VERTEX2 0 0.000000 0.000000 0.000000\nVERTEX2 1 3.000000 4.000000 0.000000\n"
    "EDGE2 0 1 5.000000\n";

class WriteTest : public testing::Test {
  protected:
    void SetUp() override {
        CaptureOutput([&] {
            ASSERT_TRUE(LoadFile(
                graph, dir.Write("g.txt", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1\n")));
        });
    }
    TempDir dir;
    Graph graph;
};

TEST_F(WriteTest, ListingHoldsForwardOrAllStoredEdges) {
    // With true only the forward edge is listed. With false its reverse copy, 1>0, follows.
    EXPECT_EQ(CaptureOutput([&] { graph.Write(stdout, true); }), kListing);
    EXPECT_EQ(CaptureOutput([&] { graph.Write(stdout, false); }),
              std::string(kListing) + "EDGE2 1 0 5.000000\n");
    graph.directed = true; // display only: the listing does not change
    EXPECT_EQ(CaptureOutput([&] { graph.Write(stdout, false); }),
              std::string(kListing) + "EDGE2 1 0 5.000000\n");
    // A null stream is accepted and prints nothing.
    EXPECT_EQ(CaptureOutput([&] { graph.Write(nullptr, false); }), "");
}

TEST_F(WriteTest, SaveWritesTheForwardEdges) {
    EXPECT_EQ(CaptureOutput([&] { graph.Save(dir.Path("saved.txt")); }), "");
    EXPECT_EQ(dir.Read("saved.txt"), kListing);
}

// The graph goes to standard output; standard error says why the file could not be had.
TEST_F(WriteTest, SaveThatCannotOpenWritesToStandardOutput) {
    std::string path = dir.Path("no/such/folder.txt");
    // Standard error is captured with googletest's internal capture, since CaptureOutput takes
    // standard output only.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CaptureOutput([&] { graph.Save(path); }),
              "Failed to open " + path + " for writing.\nWriting to cout :\n" + kListing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "graph-path-solver: cannot write " + path + ": No such file or directory\n");
}

// A full disk must not pass for a saved graph.
TEST_F(WriteTest, SaveThatCannotWriteSaysSo) {
    // On Linux, /dev/full opens but every write to it fails with ENOSPC.
    EXPECT_EQ(CaptureOutput([&] { graph.Save("/dev/full"); }),
              "Failed to write /dev/full: No space left on device. What was written there is "
              "incomplete.\n");
}

TEST(GraphModel, FreshGraphAndItsReleases) {
    Graph graph;
    EXPECT_EQ(graph.vertices, nullptr);
    EXPECT_EQ(graph.edges, nullptr);
    EXPECT_EQ(graph.numVertices, 0u);
    EXPECT_EQ(graph.numEdges, 0u);
    EXPECT_TRUE(graph.path.empty());
    EXPECT_FALSE(graph.directed);
    // These calls run on a graph with nothing allocated, and FreeVertices runs twice in a row.
    graph.ResetSearch();
    graph.FreeVertices();
    graph.FreeEdges();
    graph.FreeVertices();
    EXPECT_EQ(graph.numVertices, 0u);

    graph.Generate(3, 1);
    graph.vertices[1].visited = true;
    graph.vertices[1].previous = 0;
    graph.vertices[1].distance = 2.5;
    double x = graph.vertices[1].x;
    std::vector<std::uint32_t> outEdges = Listed(graph.vertices[1].outEdges);
    std::vector<std::uint32_t> inEdges = Listed(graph.vertices[1].inEdges);
    // ResetSearch clears visited, and sets previous and distance to -1. Positions and edge lists
    // stay as they were.
    graph.ResetSearch();
    EXPECT_FALSE(graph.vertices[1].visited);
    EXPECT_EQ(graph.vertices[1].previous, -1);
    EXPECT_EQ(graph.vertices[1].distance, -1.0);
    EXPECT_EQ(graph.vertices[1].x, x);
    EXPECT_EQ(Listed(graph.vertices[1].outEdges), outEdges);
    EXPECT_EQ(Listed(graph.vertices[1].inEdges), inEdges);
    // FreeEdges empties the edges only, and the 3 vertices stay.
    graph.FreeEdges();
    EXPECT_EQ(graph.numEdges, 0u);
    EXPECT_EQ(graph.numVertices, 3u);
}

} // namespace
