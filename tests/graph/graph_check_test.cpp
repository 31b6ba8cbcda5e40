#include "GraphChecks.h"
#include "graph/Graph.h"
#include "graph/GraphCheck.h"
#include "support/BuildGraph.h"
#include "support/LoadFile.h"
#include "support/MessyFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace std::string_literals;

// Checks `path`, naming it "g.txt" in the messages; what it printed.
std::string CheckOutput(const std::string& path, std::uint64_t chunkBytes = kChunkBytes) {
    return CaptureOutput([&] { EXPECT_TRUE(CheckGraphFile(path, "g.txt", chunkBytes)); });
}

struct CheckCase {
    const char* name;
    std::string file;
    std::string output;
};

const CheckCase kCheckCases[] = {
    // Vertex 2 is the fifth VERTEX2 line's: the ranks count the lines that read well.
    {"EveryKindOfProblem",
     "VERTEX2 0 0 0 0\nVERTEX2 5 3 4 0\n\nvertex2 2 0 0 0\nVERTEX2 2 x\nVERTEX2 2 0 0 nan\n"
     "EDGE2 0 1 5.000000\nEDGE2 0 1 7\nEDGE2 1 0\nEDGE2 1 1 0\nEDGE2 0 7\nEDGE2 1\n"
     "EDGE2 0 2 1\nVERTEX2 2 0 0 1\nEDGE2 2 1 abc\nEDGE2 2 2 nan\nEDGE2 2 2 x1\nEDGE2 0 3 1e999\n",
     "g.txt:2: Mismatched vertex id.\n"
     "g.txt:3: Improper data line. ()\n"
     "g.txt:4: Improper data line. (vertex2 2 0 0 0)\n"
     "g.txt:5: Improper VERTEX2 (VERTEX2 2 x)\n"
     "g.txt:6: Improper VERTEX2 (VERTEX2 2 0 0 nan)\n"
     "g.txt:8: edge 0-1 listed again (first on line 7)\n"
     "g.txt:8: weight 7.000000 differs from the length 5.000000\n"
     "g.txt:9: edge 1-0 listed again (first on line 7)\n"
     "g.txt:10: edge from a vertex to itself\n"
     "g.txt:11: Vertex ids out of range. From = 0 , To = 7 , Nvertices = 3\n"
     "g.txt:12: Improper EDGE2 (EDGE2 1)\n"
     "g.txt:15: weight abc is not a number\n"
     "g.txt:16: edge from a vertex to itself\n"
     "g.txt:16: weight nan differs from the length 0.000000\n"
     "g.txt:17: edge from a vertex to itself\n"
     "g.txt:17: edge 2-2 listed again (first on line 16)\n"
     "g.txt:17: weight x1 is not a number\n"
     "g.txt:18: Vertex ids out of range. From = 0 , To = 3 , Nvertices = 3\n"
     "g.txt: 3 vertices, 8 edges, 18 problems\n"},
    {"SavedFormHasNoProblems",
     "VERTEX2 0 0.000000 0.000000 0.000000\nVERTEX2 1 3.000000 4.000000 0.000000\n"
     "EDGE2 0 1 5.000000\n",
     "g.txt: 2 vertices, 1 edges, 0 problems\n"},
    {"EmptyFile", "", "g.txt: 0 vertices, 0 edges, 0 problems\n"},
    {"CrLfLineEndsCountOnce", "VERTEX2 0 0 0 0\r\nVERTEX2 1 3 4 0\r\n\r\nEDGE2 0 1 6\r\n",
     "g.txt:3: Improper data line. ()\ng.txt:4: weight 6.000000 differs from the length "
     "5.000000\ng.txt: 2 vertices, 1 edges, 2 problems\n"},
    {"CrLineEnds", "VERTEX2 0 0 0 0\rVERTEX2 1 3 4 0\r\rEDGE2 0 1 6\r",
     "g.txt:3: Improper data line. ()\ng.txt:4: weight 6.000000 differs from the length "
     "5.000000\ng.txt: 2 vertices, 1 edges, 2 problems\n"},
    // LF CR is two line ends, with an empty line between them.
    {"MixedLineEnds", "VERTEX2 0 0 0 0\r\nVERTEX2 1 3 4 0\rEDGE2 0 1 5\n\rEDGE2 1 0 6",
     "g.txt:4: Improper data line. ()\ng.txt:5: edge 1-0 listed again (first on line 3)\n"
     "g.txt:5: weight 6.000000 differs from the length 5.000000\n"
     "g.txt: 2 vertices, 2 edges, 3 problems\n"},
    {"EdgeBeforeItsVertices", "EDGE2 1 0 5\nVERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n",
     "g.txt: 2 vertices, 1 edges, 0 problems\n"},
    // Without vertex lines no vertex is left, and so no edge.
    {"EdgesWithoutVertices", "EDGE2 0 1\nEDGE2 2 1 3\n",
     "g.txt:1: Vertex ids out of range. From = 0 , To = 1 , Nvertices = 0\n"
     "g.txt:2: Vertex ids out of range. From = 2 , To = 1 , Nvertices = 0\n"
     "g.txt: 0 vertices, 0 edges, 2 problems\n"},
    {"IdsCheckedAgainstRanksAfterImproperLines",
     "VERTEX2 0 0 0 0\nVERTEX2 1 bad\nVERTEX2 2 1 1 1\nVERTEX2 2 1 1 1\n",
     "g.txt:2: Improper VERTEX2 (VERTEX2 1 bad)\ng.txt:3: Mismatched vertex id.\n"
     "g.txt: 3 vertices, 0 edges, 2 problems\n"},
    {"FieldsReadAsScanfReadsThem",
     "VERTEX2 +0 0 0 0\nVERTEX2 1\t3e0\t4\t0 extra\nEDGE2 -0 +1 0x1.4p2\nEDGE2 1 0junk\n"
     "EDGE2 0 1 5 six\nEDGE2 1 0 -5\nEDGE2 0 1 5,5\n",
     "g.txt:4: edge 1-0 listed again (first on line 3)\ng.txt:4: weight junk is not a number\n"
     "g.txt:5: edge 0-1 listed again (first on line 3)\n"
     "g.txt:6: edge 1-0 listed again (first on line 3)\n"
     "g.txt:6: weight -5.000000 differs from the length 5.000000\n"
     "g.txt:7: edge 0-1 listed again (first on line 3)\n"
     "g.txt: 2 vertices, 5 edges, 6 problems\n"},
    // sscanf, and so a load, sees a line up to its first NUL byte, as the messages show it.
    {"NulEndsWhatALineSays", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\nEDGE2 0 1 \0 9\nab\0c\n"s,
     "g.txt:4: Improper data line. (ab)\ng.txt: 2 vertices, 1 edges, 1 problems\n"},
    {"LongImproperLineEchoedWhole", "VERTEX2 0 0 0 0\n" + std::string(10000, 'j') + "\n",
     "g.txt:2: Improper data line. (" + std::string(10000, 'j') +
         ")\ng.txt: 1 vertices, 0 edges, 1 problems\n"},
    {"LongWeightEchoedWhole",
     "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\nEDGE2 0 1 " + std::string(10000, 'w') + " 1\n",
     "g.txt:3: weight " + std::string(10000, 'w') +
         " is not a number\ng.txt: 2 vertices, 1 edges, 1 problems\n"},
};

class CheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCases, ReportsEveryProblemByLine) {
    const CheckCase& c = GetParam();
    TempDir dir;
    EXPECT_EQ(CheckOutput(dir.Write("graph.txt", c.file)), c.output);
}

INSTANTIATE_TEST_SUITE_P(Files, CheckCases, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Weights against the length of an edge: within what `save`'s rounding of the weight and of
// both ends explains they agree, beyond it they do not; the margin grows with the numbers.
struct WeightCase {
    const char* name;
    const char* ends; // the two vertex lines
    const char* weight;
    bool agrees;
};

const WeightCase kWeightCases[] = {
    {"Exact", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n", "5.000000", true},
    {"RoundedBothWays", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\n", "1.000002", true},
    {"BelowTheLength", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\n", "0.999998", true},
    {"BeyondTheRounding", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\n", "1.0000023", false},
    {"BeyondTheRoundingBelow", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\n", "0.9999977", false},
    {"OneInTheSixthDecimalsLast", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\n", "1.000010", false},
    {"LargeCoordinates", "VERTEX2 0 1000000000 0 0\nVERTEX2 1 1000000001 0 0\n", "1.000010", true},
    {"LargeCoordinatesFarOff", "VERTEX2 0 1000000000 0 0\nVERTEX2 1 1000000001 0 0\n", "1.000100",
     false},
    {"Negative", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n", "-5", false},
    {"Infinite", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n", "inf", false},
    {"Overflowing", "VERTEX2 0 1e300 0 0\nVERTEX2 1 -1e300 0 0\n", "1e999", false},
    {"NotANumber", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n", "nan", false},
    {"Exponent", "VERTEX2 0 0 0 0\nVERTEX2 1 3 4 0\n", "5e0", true},
};

class WeightCases : public testing::TestWithParam<WeightCase> {};

TEST_P(WeightCases, AgreeWithinTheRoundingOfASave) {
    const WeightCase& c = GetParam();
    TempDir dir;
    const std::string output =
        CheckOutput(dir.Write("graph.txt", std::string(c.ends) + "EDGE2 0 1 " + c.weight + "\n"));
    const std::string summary = "g.txt: 2 vertices, 1 edges, ";
    if (c.agrees) {
        EXPECT_EQ(output, summary + "0 problems\n");
    } else {
        EXPECT_EQ(output.rfind("g.txt:3: weight ", 0), 0u) << output;
        EXPECT_NE(output.find(" differs from the length "), std::string::npos) << output;
        EXPECT_NE(output.find(summary + "1 problems\n"), std::string::npos) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, WeightCases, testing::ValuesIn(kWeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Read in chunks of any size, on both cores, a file gives exactly what it gives read as one
// chunk: line numbers carry on from chunk to chunk, ranks too, and repeats reach back across
// chunks.
TEST(Check, ChunksOfAnySizeGiveWhatOneChunkGives) {
    TempDir dir;
    std::vector<std::string> files;
    for (const CheckCase& c : kCheckCases) {
        files.push_back(c.file);
    }
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        files.push_back(MessyFile(seed, 300));
    }
    for (const std::string& file : files) {
        const std::string path = dir.Write("graph.txt", file);
        const std::string whole = CheckOutput(path, std::uint64_t{1} << 30);
        for (std::uint64_t chunkBytes : {1, 2, 5, 64, 700}) {
            SCOPED_TRACE("chunks of " + std::to_string(chunkBytes) + " bytes, file:\n" + file);
            EXPECT_EQ(CheckOutput(path, chunkBytes), whole);
        }
    }
}

// The lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A check says of every line what a load says of it, and sums up the graph a load keeps.
// A load reports an edge to a vertex that improper lines took away only at its end (with
// the final count), where a check reports it on its line: the edges out of range are
// compared as a set.
TEST(Check, SaysWhatALoadSaysOfEachLine) {
    TempDir dir;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const std::string file = MessyFile(seed, 300);
        SCOPED_TRACE(file);
        const std::string path = dir.Write("graph.txt", file);
        Graph graph;
        const std::string loaded = CaptureOutput([&] { ASSERT_TRUE(LoadFile(graph, path)); });
        std::vector<std::string> loadLines;
        std::multiset<std::string> loadOutOfRange;
        for (const std::string& line : Lines(loaded)) {
            if (line.rfind("Vertex ids out of range.", 0) == 0) {
                loadOutOfRange.insert(line.substr(0, line.find(" , Nvertices")));
            } else if (line.rfind("Actual number", 0) != 0) {
                loadLines.push_back(line);
            }
        }
        std::vector<std::string> checkLines;
        std::multiset<std::string> checkOutOfRange;
        const std::vector<std::string> checked = Lines(CheckOutput(path));
        for (std::size_t i = 0; i + 1 < checked.size(); ++i) {
            const std::string& line = checked[i];
            const std::string message = line.substr(line.find(": ") + 2);
            if (message.rfind("Vertex ids out of range.", 0) == 0) {
                EXPECT_NE(message.find(" , Nvertices = " + std::to_string(graph.numVertices)),
                          std::string::npos);
                checkOutOfRange.insert(message.substr(0, message.find(" , Nvertices")));
            } else if (message.rfind("Improper", 0) == 0 || message.rfind("Mismatched", 0) == 0) {
                checkLines.push_back(message);
            }
        }
        EXPECT_EQ(checkLines, loadLines);
        EXPECT_EQ(checkOutOfRange, loadOutOfRange);
        EXPECT_EQ(checked.back().substr(0, checked.back().find(" edges")),
                  "g.txt: " + std::to_string(graph.numVertices) + " vertices, " +
                      std::to_string(graph.numEdges));
    }
}

// Every problem line names the line it is about, and the lines come in order.
TEST(Check, ProblemsComeInTheOrderOfTheLines) {
    TempDir dir;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const std::vector<std::string> checked =
            Lines(CheckOutput(dir.Write("graph.txt", MessyFile(seed, 300)), 64));
        ASSERT_FALSE(checked.empty());
        unsigned last = 0;
        for (std::size_t i = 0; i + 1 < checked.size(); ++i) {
            ASSERT_EQ(checked[i].rfind("g.txt:", 0), 0u) << checked[i];
            const unsigned line = static_cast<unsigned>(std::stoul(checked[i].substr(6)));
            EXPECT_GE(line, last) << checked[i];
            EXPECT_LE(line, 300u);
            last = line;
        }
    }
}

// What `save` writes has no problems: weights and positions rounded to six decimals agree.
TEST(Check, SavedGraphsHaveNoProblems) {
    TempDir dir;
    Graph generated;
    std::srand(5);
    CaptureOutput([&] { generated.Generate(3000, 0); }); // the chain alone: no loop, no repeat
    generated.Save(dir.Path("generated.txt"));
    EXPECT_EQ(CheckOutput(dir.Path("generated.txt")),
              "g.txt: 3000 vertices, 2999 edges, 0 problems\n");

    // Coordinates from a thousandth to a trillion, with every digit taken: beyond a billion a
    // double holds fewer than six decimals, and the length no more than its own precision.
    struct Point {
        double x, y, z;
    };
    struct Ends {
        VERTEX_ID from, to;
    };
    std::mt19937_64 random(8);
    std::vector<Point> points;
    std::vector<Ends> ends;
    for (std::uint32_t i = 0; i < 2000; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(i % 16) - 3.0);
        std::uniform_real_distribution<double> coordinate(-scale, scale);
        points.push_back(Point{coordinate(random), coordinate(random), coordinate(random)});
        if (i > 0) {
            ends.push_back(Ends{i - 1, i});
        }
    }
    Graph built;
    BuildGraph(built, points, ends);
    built.Save(dir.Path("built.txt"));
    EXPECT_EQ(CheckOutput(dir.Path("built.txt")), "g.txt: 2000 vertices, 1999 edges, 0 problems\n");
}

// A generated graph's random edges may be loops or repeats, and a `print` listing gives
// every edge both ways: those are all a check finds in them, never a weight.
TEST(Check, ListingsOfGeneratedGraphsHaveOnlyLoopsAndRepeats) {
    TempDir dir;
    Graph graph;
    std::srand(9);
    CaptureOutput([&] { graph.Generate(50, 400); });
    std::FILE* listing = std::fopen(dir.Path("listing.txt").c_str(), "w");
    graph.Write(listing, false);
    std::fclose(listing);
    const std::vector<std::string> checked = Lines(CheckOutput(dir.Path("listing.txt")));
    std::size_t repeats = 0;
    for (std::size_t i = 0; i + 1 < checked.size(); ++i) {
        const bool loop = checked[i].find(": edge from a vertex to itself") != std::string::npos;
        const bool repeat = checked[i].find(" listed again (first on line ") != std::string::npos;
        EXPECT_TRUE(loop || repeat) << checked[i];
        repeats += repeat;
    }
    // Each reverse copy repeats its forward one, at least.
    EXPECT_GE(repeats, std::size_t{graph.numEdges});
    EXPECT_EQ(checked.back().substr(0, checked.back().find(" problems")),
              "g.txt: 50 vertices, " + std::to_string(2 * graph.numEdges) + " edges, " +
                  std::to_string(checked.size() - 1));
}

// A check reads its file, and leaves the graph as it was.
TEST(Check, LeavesTheGraphAsItWas) {
    TempDir dir;
    Graph graph;
    ASSERT_TRUE(
        LoadFile(graph, dir.Write("triangle.txt", "VERTEX2 0 0 0 0\nVERTEX2 1 1 0 0\n"
                                                  "VERTEX2 2 0 1 0\nEDGE2 0 1\nEDGE2 1 2\n")));
    CaptureOutput([&] { graph.FindShortestPath(0, 2); });
    graph.directed = true;
    const std::string before = Describe(graph);
    const std::vector<VERTEX_ID> path = graph.path;
    CheckOutput(dir.Write("other.txt", MessyFile(3, 300)));
    EXPECT_EQ(Describe(graph), before);
    EXPECT_EQ(graph.path, path);
    EXPECT_TRUE(graph.directed);
    ExpectConsistent(graph);
}

TEST(Check, FilesThatCannotBeReadSayWhy) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    struct Unreadable {
        std::string path;
        std::string output;
    };
    const Unreadable cases[] = {
        {dir.Path("missing.txt"), ": cannot be read: No such file or directory\n"},
        {dir.Path(), ": cannot be read: Is a directory\n"},
        {dir.Path("fifo"), ": cannot be read: Not a regular file\n"},
        {std::string("g.txt\0x", 7), ": cannot be read: The name holds a null character\n"},
    };
    for (const Unreadable& c : cases) {
        bool checked = true;
        const std::string output = CaptureOutput([&] { checked = CheckGraphFile(c.path, c.path); });
        EXPECT_FALSE(checked);
        EXPECT_EQ(output, c.path.c_str() + c.output);
    }
}

// A file that tells no size is read whole first, as a load reads it: every line of it.
TEST(Check, FilesWithoutASizeAreCheckedWhole) {
    const char* path = "/proc/self/status";
    bool checked = false;
    const std::vector<std::string> lines =
        Lines(CaptureOutput([&] { checked = CheckGraphFile(path, path); }));
    EXPECT_TRUE(checked);
    ASSERT_GT(lines.size(), 10u);
    const std::size_t fileLines = lines.size() - 1;
    for (std::size_t i = 0; i < fileLines; ++i) {
        EXPECT_EQ(lines[i].rfind(std::string(path) + ":" + std::to_string(i + 1) +
                                     ": Improper data line. (",
                                 0),
                  0u)
            << lines[i];
    }
    EXPECT_EQ(lines.back(), std::string(path) + ": 0 vertices, 0 edges, " +
                                std::to_string(fileLines) + " problems");
}

} // namespace
