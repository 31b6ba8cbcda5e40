/*
 * Tests loading the VERTEX2/EDGE2 text format through LoadFile and LoadGraph. A table of files
 * gives the exact messages and graph each must produce, alone or loaded over a triangle. Further
 * tests check the order of edge lists and weights, paths that cannot be read, round trips through
 * Save and Write, chunked reading that matches whole reading, and a file that changes between the
 * counting pass and the reading pass. A load that reads the file clears the path but keeps the
 * directed flag, even when it rejects lines. A path that cannot be read leaves everything as it
 * was.
 */
#include "GraphChecks.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/GraphLoad.h"
#include "graph/LoadCountPass.h"
#include "graph/LoadReadPass.h"
#include "support/LoadFile.h"
#include "support/MessyFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

// Three vertices and two edges, used as the graph a case is loaded over. The third EDGE2 column is
// not read.
const char kTriangle[] = "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\nVERTEX2 2 0 1 0\n"
                         "EDGE2 0 1 1\nEDGE2 1 2 1.414214\n";

// One table row. The output field is the exact standard output text, and the graph field is
// Describe's form "id(x,y,z) ... | from>to ...".
struct LoadCase {
    const char* name;
    const char* before; // a file loaded first, or null for an empty graph
    std::string file;
    std::string output;
    std::string graph;
};

// In the count messages, as in (1/3), the second number is the lines the counting pass took as
// records of that kind, and the first is those stored. In the improper-lines case, the two
// improper VERTEX2 lines and the good one make 3. A vertex whose id differs from its place is
// reported but kept, and edges refer to places. Edges are checked only after all lines are read,
// so an edge may come before its vertices.
const LoadCase kLoadCases[] = {
    {"LfLineEnds", nullptr, "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1 5\n", "",
     "0(0,0,0) 1(3,4,0) | 0>1"},
    {"CrLfLineEndsReadAsLf", nullptr, "VERTEX2 0 0 0 0\r\nVERTEX2 1 3 4 0\r\nEDGE2 0 1 5\r\n", "",
     "0(0,0,0) 1(3,4,0) | 0>1"},
    {"CrLineEndsReadAsLf", nullptr, "VERTEX2 0 0 0 0\rVERTEX2 1 3 4 0\rEDGE2 0 1 5\r", "",
     "0(0,0,0) 1(3,4,0) | 0>1"},
    {"MixedLineEnds", nullptr, "VERTEX2 0 0 0 0\r\nVERTEX2 1 3 4 0\rEDGE2 0 1 5\n", "",
     "0(0,0,0) 1(3,4,0) | 0>1"},
    {"LastLineWithoutLineEndIsRead", nullptr, "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1", "",
     "0(0,0,0) 1(3,4,0) | 0>1"},
    {"EmptyLineIsImproper", nullptr, "VERTEX2 0 0 0 0\n\nVERTEX2 1 1 1 1\n",
     "Improper data line. ()\n", "0(0,0,0) 1(1,1,1) |"},
    {"ImproperLinesReportedAndSkipped", nullptr,
     " VERTEX2 0 0 0 0\nvertex2 0 0 0 0\nVERTEX2\nEDGE2\nVERTEX2 0 x 0 0\nVERTEX2 0 1 2\n"
     "EDGE2 0\nEDGE2 a b\nVERTEX2 0 5 5 5\n",
     "Improper data line. ( VERTEX2 0 0 0 0)\nImproper data line. (vertex2 0 0 0 0)\n"
     "Improper data line. (VERTEX2)\nImproper data line. (EDGE2)\n"
     "Improper VERTEX2 (VERTEX2 0 x 0 0)\nImproper VERTEX2 (VERTEX2 0 1 2)\n"
     "Improper EDGE2 (EDGE2 0)\nImproper EDGE2 (EDGE2 a b)\n"
     "Actual number of vertices read does not match initial count. (1/3)\n"
     "Actual number of edges read does not match initial count. (0/2)\n",
     "0(5,5,5) |"},
    {"MismatchedIdIsReportedAndKept", nullptr, "VERTEX2 3 1.5 2 -4\nVERTEX2 1 0 0 0\nEDGE2 0 1\n",
     "Mismatched vertex id.\n", "3(1.5,2,-4) 1(0,0,0) | 0>1"},
    {"WeightColumnIsNeverRead", nullptr,
     "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1 999\nEDGE2 1 0\n", "",
     "0(0,0,0) 1(3,4,0) | 0>1 1>0"},
    {"EdgeBeforeItsVertices", nullptr, "EDGE2 1 0\nVERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n", "",
     "0(0,0,0) 1(3,4,0) | 1>0"},
    {"LoopAndDuplicatesAccepted", nullptr,
     "VERTEX2 0 0 0 0\nVERTEX2 1 1 1 1\nEDGE2 1 1\nEDGE2 0 1\nEDGE2 0 1\n", "",
     "0(0,0,0) 1(1,1,1) | 1>1 0>1 0>1"},
    {"TextAfterTheFieldsIsIgnored", nullptr,
     "VERTEX2 0 1 2 3 extra\nVERTEX2 1 1 2 3.5x\nEDGE2 0 1junk\n", "", "0(1,2,3) 1(1,2,3.5) | 0>1"},
    {"FieldsReadAsScanfReadsThem", nullptr,
     "VERTEX2 +0 -0.5 1e2 .5\nVERTEX2 1\t2\t3\t4\nVERTEX2 2 1.5 2 3\nEDGE2 -0 +1\n", "",
     "0(-0.5,100,0.5) 1(2,3,4) 2(1.5,2,3) | 0>1"},
    {"EdgeNamingMissingVertex", nullptr,
     "VERTEX2 0 0 0 0\nVERTEX2 1 0 0 0\nEDGE2 0 2\nEDGE2 4294967295 1\n",
     "Vertex ids out of range. From = 0 , To = 2 , Nvertices = 2\n"
     "Vertex ids out of range. From = 4294967295 , To = 1 , Nvertices = 2\n"
     "Actual number of edges read does not match initial count. (0/2)\n",
     "0(0,0,0) 1(0,0,0) |"},
    {"NonFinitePositionsAreImproper", nullptr,
     "VERTEX2 0 nan 0 0\nVERTEX2 0 0 inf 0\nVERTEX2 0 0 0 1e999\nVERTEX2 0 -INFINITY 0 0\nVERTEX2 "
     "0 1 1 1\n",
     "Improper VERTEX2 (VERTEX2 0 nan 0 0)\nImproper VERTEX2 (VERTEX2 0 0 inf 0)\n"
     "Improper VERTEX2 (VERTEX2 0 0 0 1e999)\nImproper VERTEX2 (VERTEX2 0 -INFINITY 0 0)\n"
     "Actual number of vertices read does not match initial count. (1/5)\n",
     "0(1,1,1) |"},
    // An improper vertex line lowers the vertex count after the edges were checked: edges
    // to the vertex that is no longer there go, with the final count in the message.
    {"EdgesToVerticesLostByImproperLinesAreDropped", nullptr,
     "VERTEX2 0 0 0 0\nVERTEX2 1 bad\nVERTEX2 2 1 1 1\nEDGE2 0 2\nEDGE2 0 1\n",
     "Improper VERTEX2 (VERTEX2 1 bad)\nMismatched vertex id.\n"
     "Actual number of vertices read does not match initial count. (2/3)\n"
     "Vertex ids out of range. From = 0 , To = 2 , Nvertices = 2\n"
     "Actual number of edges read does not match initial count. (1/2)\n",
     "0(0,0,0) 2(1,1,1) | 0>1"},
    {"EmptyFileOverGraphEmptiesIt", kTriangle, "",
     "Actual number of vertices read does not match initial count. (0/3)\n"
     "Actual number of edges read does not match initial count. (0/2)\n",
     " |"},
    {"VerticesOnlyOverGraphDropsItsEdges", kTriangle, "VERTEX2 0 7 7 7\n",
     "Actual number of edges read does not match initial count. (0/2)\n", "0(7,7,7) |"},
    // Without vertex lines the edges are checked against the old vertices, which the file
    // then replaces by none: no edge may point past the vertex array.
    {"EdgesOnlyOverGraphLeaveNoDanglingEdge", kTriangle, "EDGE2 0 1\nEDGE2 2 1\n",
     "Actual number of vertices read does not match initial count. (0/3)\n"
     "Vertex ids out of range. From = 0 , To = 1 , Nvertices = 0\n"
     "Vertex ids out of range. From = 2 , To = 1 , Nvertices = 0\n"
     "Actual number of edges read does not match initial count. (0/2)\n",
     " |"},
};

class LoadCases : public testing::TestWithParam<LoadCase> {};

// Each case loads into a fresh graph, or over the triangle with a path set. The load must succeed
// even when lines are rejected, and must always leave the path empty.
TEST_P(LoadCases, ReportsAndStoresWhatTheFileHolds) {
    const LoadCase& c = GetParam();
    TempDir dir;
    Graph graph;
    if (c.before) {
        // Setting the path after the first load gives the second load something to clear.
        ASSERT_TRUE(LoadFile(graph, dir.Write("before.txt", c.before)));
        graph.path = {0, 1};
    }
    bool loaded = false;
    std::string output =
        CaptureOutput([&] { loaded = LoadFile(graph, dir.Write("graph.txt", c.file)); });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(Describe(graph), c.graph);
    EXPECT_TRUE(graph.path.empty());
    ExpectConsistent(graph);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadCases, testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Edge 0 joins (0,0,0) and (3,4,0), so its weight is the distance 5. The loop 2>2 weighs 0. Loaded
// edges carry id -1, unlike generated ones.
TEST(Load, WeightsAndListsFollowTheStoredOrder) {
    TempDir dir;
    Graph graph;
    ASSERT_TRUE(
        LoadFile(graph, dir.Write("g.txt", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nVERTEX2 2 0 0 2\n"
                                           "EDGE2 0 1\nEDGE2 2 2\nEDGE2 1 0\n")));
    ASSERT_EQ(graph.numEdges, 3u);
    EXPECT_EQ(graph.edges[0].weight, 5.0);
    EXPECT_EQ(graph.edges[1].weight, 0.0); // a loop
    EXPECT_EQ(graph.edges[3].weight, 5.0); // reverse of edge 0
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(graph.edges[i].id, -1);
    }
    using List = std::vector<std::uint32_t>;
    // Forward copies first, then reverse copies, each in ascending order.
    EXPECT_EQ(Listed(graph.vertices[0].outEdges), (List{0, 5}));
    EXPECT_EQ(Listed(graph.vertices[0].inEdges), (List{2, 3}));
    EXPECT_EQ(Listed(graph.vertices[1].outEdges), (List{2, 3}));
    EXPECT_EQ(Listed(graph.vertices[1].inEdges), (List{0, 5}));
    // The loop and its reverse both start and end at vertex 2, so edges 1 and 4 appear in both of
    // its lists.
    EXPECT_EQ(Listed(graph.vertices[2].outEdges), (List{1, 4}));
    EXPECT_EQ(Listed(graph.vertices[2].inEdges), (List{1, 4}));
}

TEST(Load, UnreadablePathsLeaveTheGraphAsItWas) {
    TempDir dir;
    Graph graph;
    ASSERT_TRUE(LoadFile(graph, dir.Write("triangle.txt", kTriangle)));
    graph.directed = true;
    graph.path = {0, 2};
    std::string before = Describe(graph);
    // A directory opens but cannot be read; it must not read as an empty file.
    for (std::string path : {dir.Path("missing.txt"), dir.Path(), std::string(""),
                             std::string("triangle.txt\0x", 14)}) {
        // The paths tried are a missing file, the directory itself, an empty path, and a 14-byte
        // name holding a zero byte, which a C string would cut to "triangle.txt". Each must return
        // false.
        std::string output = CaptureOutput([&] { EXPECT_FALSE(LoadFile(graph, path)) << path; });
        // Failure shows in the return value alone: nothing is printed.
        EXPECT_EQ(output, "");
        EXPECT_EQ(Describe(graph), before);
        EXPECT_EQ(graph.path, (std::vector<VERTEX_ID>{0, 2}));
    }
    EXPECT_TRUE(graph.directed);
}

TEST(Load, DirectedFlagSurvivesLoading) {
    TempDir dir;
    Graph graph;
    graph.directed = true;
    ASSERT_TRUE(LoadFile(graph, dir.Write("triangle.txt", kTriangle)));
    EXPECT_TRUE(graph.directed);
}

// The loaded file has a vertex with id 3 in place 0, so a mismatched-id message is printed and
// discarded. Save writes six decimals, so 0.1234567 comes back as 0.123457. Edge 0 runs from
// (1.5,2,-4) to (0.1234567,0,0): sqrt(1.3765² + 2² + 4²) ≈ 4.679196.
TEST(Load, SavedGraphLoadsBackRoundedToSixDecimals) {
    TempDir dir;
    Graph graph;
    CaptureOutput([&] {
        ASSERT_TRUE(
            LoadFile(graph, dir.Write("g.txt", "VERTEX2 3 1.5 2 -4\nVERTEX2 1 0.1234567 0 0\n"
                                               "EDGE2 0 1\nEDGE2 1 1\n")));
    });
    CaptureOutput([&] { graph.Save(dir.Path("saved.txt")); });
    EXPECT_EQ(dir.Read("saved.txt"), "VERTEX2 3 1.500000 2.000000 -4.000000\n"
                                     "VERTEX2 1 0.123457 0.000000 0.000000\n"
                                     "EDGE2 0 1 4.679196\nEDGE2 1 1 0.000000\n");
    Graph reloaded;
    CaptureOutput([&] { ASSERT_TRUE(LoadFile(reloaded, dir.Path("saved.txt"))); });
    EXPECT_EQ(Describe(reloaded), "3(1.5,2,-4) 1(0.123457,0,0) | 0>1 1>1");
    EXPECT_EQ(reloaded.vertices[1].x, 0.123457);
    ExpectConsistent(reloaded);
}

// Write with false lists both copies of each edge. Reloading that listing gives four forward
// edges: the two originals, 0>1 and 1>2, followed by their reverses, 1>0 and 2>1.
TEST(Load, PrintListingGivesEveryConnectionTwice) {
    TempDir dir;
    Graph graph;
    ASSERT_TRUE(LoadFile(graph, dir.Write("triangle.txt", kTriangle)));
    std::FILE* listing = std::fopen(dir.Path("listing.txt").c_str(), "w");
    graph.Write(listing, false);
    std::fclose(listing);
    Graph reloaded;
    ASSERT_TRUE(LoadFile(reloaded, dir.Path("listing.txt")));
    EXPECT_EQ(Describe(reloaded), "0(0,0,0) 1(1,0,0) 2(0,1,0) | 0>1 1>2 1>0 2>1");
    ExpectConsistent(reloaded);
}

// Everything a load leaves in the graph, lists included, for comparisons.
std::string DescribeAll(const Graph& graph) {
    std::ostringstream text;
    text << Describe(graph) << " weights";
    // The bound is computed in 64 bits, so twice a large edge count cannot wrap.
    for (std::uint64_t i = 0; i < 2ull * graph.numEdges; ++i) {
        text << " " << graph.edges[i].from << ">" << graph.edges[i].to << ":"
             << graph.edges[i].weight;
    }
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        text << " out";
        for (std::uint32_t e : graph.vertices[v].outEdges) {
            text << " " << e;
        }
        text << " in";
        for (std::uint32_t e : graph.vertices[v].inEdges) {
            text << " " << e;
        }
    }
    return text.str();
}

// Read in chunks of any size, on both cores, a file gives exactly the messages and the graph
// it gives read as one chunk: records of later chunks move down behind rejected lines, and
// their ids are checked against the places they end in.
TEST(Load, ChunksOfAnySizeGiveWhatOneChunkGives) {
    TempDir dir;
    std::vector<std::pair<std::string, const char*>> files;
    for (const LoadCase& c : kLoadCases) {
        files.emplace_back(c.file, c.before);
    }
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // Generated messy files are added to the table's files, and every third seed loads over
        // the triangle.
        files.emplace_back(MessyFile(seed, 250), seed % 3 == 0 ? kTriangle : nullptr);
    }
    for (const auto& file : files) {
        // Named apart: C++17 lambdas cannot capture the names of a structured binding.
        const std::string& bytes = file.first;
        const char* before = file.second;
        std::string path = dir.Write("graph.txt", bytes);
        std::string wholeOutput;
        std::string wholeGraph;
        // One chunk of 2^30 bytes reads each file whole and sets the reference. Sizes 1, 2 and 5
        // cut through keywords and numbers, while 64 and 700 cut between groups of lines.
        for (std::uint64_t chunkBytes : {std::uint64_t{1} << 30, std::uint64_t{1}, std::uint64_t{2},
                                         std::uint64_t{5}, std::uint64_t{64}, std::uint64_t{700}}) {
            SCOPED_TRACE("chunks of " + std::to_string(chunkBytes) + " bytes, file:\n" + bytes);
            Graph graph;
            if (before) {
                // The earlier graph is loaded with its own chunk size, and its messages are
                // discarded.
                CaptureOutput(
                    [&] { LoadGraph(graph, dir.Write("before.txt", before), "before.txt", 64); });
            }
            bool loaded = false;
            std::string output =
                CaptureOutput([&] { loaded = LoadGraph(graph, path, path, chunkBytes); });
            EXPECT_TRUE(loaded);
            ExpectConsistent(graph);
            // DescribeAll always returns some text, so this branch is taken for the first size
            // only.
            if (wholeOutput.empty() && wholeGraph.empty()) {
                wholeOutput = output;
                wholeGraph = DescribeAll(graph);
                continue;
            }
            EXPECT_EQ(output, wholeOutput);
            EXPECT_EQ(DescribeAll(graph), wholeGraph);
        }
    }
}

// A file that changes between the counting pass and the reading pass gives no more
// records than were counted: lines added behind the counted ones are not read, and a
// rewritten stretch (of the same size) holding more lines of a kind than counted gives
// only those counted.
TEST(Load, RecordsBeyondTheCountedLinesAreNeverStored) {
    struct Case {
        const char* name;
        std::string reread;
        std::string output;
        std::string graph;
    };
    // This file is 48 bytes: two vertex lines and one edge line, 16 bytes each. Counting it sizes
    // the records.
    const std::string counted = "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\nEDGE2 0 1 1.000\n";
    // "Grown" keeps the counted bytes and adds lines after them, and none of the added lines is
    // read. "Rewritten" is also 48 bytes but holds three vertex lines and no edge. Only the 2
    // counted vertices are stored, and the missing edge is reported as (0/1).
    const Case cases[] = {
        {"Grown", counted + "VERTEX2 2 2 0 0\nEDGE2 1 0\nEDGE2 0 0\n", "",
         "0(0,0,0) 1(1,0,0) | 0>1"},
        {"Rewritten", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\nVERTEX2 2 2 0 0\n",
         "Actual number of edges read does not match initial count. (0/1)\n",
         "0(0,0,0) 1(1,0,0) |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        GraphFile countedFile(dir.Write("counted.txt", counted));
        GraphFile rereadFile(dir.Write("reread.txt", c.reread));
        FileLayout layout;
        // The load's steps are run by hand in their required order: count the lines, allocate from
        // the layout, read the other file, then move the records into the graph.
        ASSERT_TRUE(CountLines(countedFile, layout));
        GraphRecords records;
        records.Allocate(layout);
        Graph graph;
        std::string output = CaptureOutput([&] {
            EXPECT_TRUE(records.Read(rereadFile, layout, records.build.vertexSlots));
            records.MoveInto(graph);
        });
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(Describe(graph), c.graph);
        ExpectConsistent(graph);
    }
}

} // namespace
