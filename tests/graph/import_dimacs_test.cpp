/*
 * Tests importing a DIMACS shortest-path pair: a .gr file of arcs and a .co file of coordinates
 * found beside it. DIMACS ids start at 1 and become places from 0, and arcs given both ways merge
 * into one edge. On success a note says the arc weights are replaced by distances. Any problem in
 * either file is reported as path:line and leaves the previous graph, kGraphBeforeDescribed, in
 * place. Further tests check that reading in chunks gives the same result and how the coordinates'
 * path is formed from the graph's name.
 */
#include "ImportChecks.h"
#include "graph/DimacsReader.h"
#include "graph/Graph.h"
#include "graph/ImportedGraph.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GR and CO in `text` stand for the two files' paths.
std::string WithPaths(const std::string& text, const std::string& gr, const std::string& co) {
    // Both placeholders are replaced with the temporary files' real paths before comparing
    // messages.
    return Substituted(text, {{"GR", gr}, {"CO", co}});
}

// Four crossings joined in a square, each road given as two opposite arcs. "a 1 2 10" becomes edge
// 0>1.
const char kRoadGraph[] =
    "c a square of roads, each both ways\np sp 4 8\n"
    "a 1 2 10\na 2 1 10\na 2 3 7\na 3 2 7\na 3 4 1\na 4 3 1\na 4 1 2\na 1 4 2\n";
const char kRoadCoordinates[] = "c where the crossings are\np aux sp co 4\n"
                                "v 1 0 0\nv 2 3 0\nv 3 3 4\nv 4 0 4\n";
// One edge per road, in the order each road first appears. Coordinates have no z, so it is 0.
const char kRoadDescribed[] = "0(0,0,0) 1(3,0,0) 2(3,4,0) 3(0,4,0) | 0>1 1>2 2>3 3>0";

struct DimacsCase {
    const char* name;
    std::string graph;
    std::string coordinates;
    std::string output; // GR and CO for the paths; the note alone when the import succeeds
    std::string described;
};

const std::string kNote = "The weights of the arcs in GR are not used: every edge weighs the "
                          "distance between its ends.\n";

const DimacsCase kDimacsCases[] = {
    {"ArcsBothWaysAreOneEdge", kRoadGraph, kRoadCoordinates, kNote, kRoadDescribed},
    {"CoordinatesInAnyOrder", "p sp 3 2\na 3 1 5\na 1 2 5\n",
     "p aux sp co 3\nv 3 0 0 \nv 1 1 1\n\nv 2 -2 -73530767\n", kNote,
     "0(1,1,0) 1(-2,-7.35308e+07,0) 2(0,0,0) | 2>0 0>1"},
    {"CommentsBlankLinesAndLineEnds", "c\r\ncomment\r\n\r\np sp 2 1\r\nc x\ra 1 2 3",
     "c\np aux sp co 2\n  \nv 1 0 0\nv\t2\t0\t5\n", kNote, "0(0,0,0) 1(0,5,0) | 0>1"},
    {"WeightsMayBeAnyNumber", "p sp 2 3\na 1 2 0\na 2 1 2.5\na 1 1 1e3\n",
     "p aux sp co 2\nv 1 0 0\nv 2 1 0\n", kNote, "0(0,0,0) 1(1,0,0) | 0>1 0>0"},
    {"EmptyGraph", "p sp 0 0\n", "p aux sp co 0\n", kNote, " |"},

    // Problems, each with its file and line; the graph stays.
    {"ArcsDisagreeWithTheProblemLine", "p sp 2 3\na 1 2 1\na 2 1 1\n",
     "p aux sp co 2\nv 1 0 0\nv 2 1 0\n",
     "GR:1: the problem line says 3 arcs, but the file has 2 arc lines\n", kGraphBeforeDescribed},
    {"VertexCountsDisagree", "p sp 3 1\na 1 2 1\n", "p aux sp co 2\nv 1 0 0\nv 2 1 0\n",
     "CO:1: the problem line says 2 vertices, but GR says 3\n", kGraphBeforeDescribed},
    {"CoordinatesDisagreeWithTheirProblemLine", "p sp 2 1\na 1 2 1\n",
     "p aux sp co 2\nv 1 0 0\nv 2 1 0\nv 2 1 0\n",
     "CO:1: the problem line says 2 vertices, but the file has 3 coordinate lines\n"
     "CO:4: the coordinates of vertex 2 are given again\n",
     kGraphBeforeDescribed},
    {"VertexWithoutCoordinates", "p sp 3 1\na 1 2 1\n",
     "p aux sp co 3\nv 1 0 0\nv 3 1 0\nv 1 2 2\n",
     "CO:4: the coordinates of vertex 1 are given again\nCO:0: vertex 2 has no coordinates\n",
     kGraphBeforeDescribed},
    {"VerticesOutOfRange", "p sp 2 3\na 0 1 1\na 1 3 1\na 99999999999999999999 1 1\n",
     "p aux sp co 2\nv 1 0 0\nv 3 0 0\nv 2 1 0\n",
     "GR:2: vertex 0 is out of range: the graph has 2 vertices\n"
     "GR:3: vertex 3 is out of range: the graph has 2 vertices\n"
     "GR:4: vertex 18446744073709551615 is out of range: the graph has 2 vertices\n"
     "CO:1: the problem line says 2 vertices, but the file has 3 coordinate lines\n"
     "CO:3: vertex 3 is out of range: the graph has 2 vertices\n",
     kGraphBeforeDescribed},
    {"MalformedLines", "p sp 2 6\na 1 2\na 1 2 x\na 1 -2 1\na 1 2 3 4\nx 1 2 3\na1 2 3\n",
     "p aux sp co 2\nv 1 0\nv 2 0 0 0\nv x 0 0\nv 1 0 0\nv 2 0 0\n",
     "GR:1: the problem line says 6 arcs, but the file has 4 arc lines\n"
     "GR:2: an arc reads 'a FROM TO WEIGHT'\nGR:3: an arc reads 'a FROM TO WEIGHT'\n"
     "GR:4: an arc reads 'a FROM TO WEIGHT'\nGR:5: an arc reads 'a FROM TO WEIGHT'\n"
     "GR:6: a line of this file begins with c, p or a\n"
     "GR:7: a line of this file begins with c, p or a\n"
     "CO:1: the problem line says 2 vertices, but the file has 5 coordinate lines\n"
     "CO:2: a coordinate line reads 'v VERTEX X Y'\n"
     "CO:3: a coordinate line reads 'v VERTEX X Y'\n"
     "CO:4: a coordinate line reads 'v VERTEX X Y'\n"
     "CO:5: the coordinates of vertex 1 are given again\n"
     "CO:6: the coordinates of vertex 2 are given again\n",
     kGraphBeforeDescribed},
    {"CoordinatesNotFinite", "p sp 3 1\na 1 2 1\n",
     "p aux sp co 3\nv 1 nan 0\nv 2 0 inf\nv 3 1e400 0\n",
     "CO:2: coordinate 'nan' is not finite\nCO:3: coordinate 'inf' is not finite\n"
     "CO:4: coordinate '1e400' is not finite\n",
     kGraphBeforeDescribed},
    {"ProblemLinesMissingOrWrong", "c none\na 1 2 1\n", "p aux sp 2\nv 1 0 0\nv 2 0 0\n",
     "GR:0: no problem line 'p sp VERTICES ARCS'\n"
     "CO:1: the problem line reads 'p aux sp co VERTICES'\n",
     kGraphBeforeDescribed},
    {"SecondProblemLine", "p sp 2 1\na 1 2 1\np sp 2 1\n", "c\nv 1 0 0\nv 2 0 0\n",
     "GR:3: a second problem line; the first is line 1\n"
     "CO:0: no problem line 'p aux sp co VERTICES'\n",
     kGraphBeforeDescribed},
    {"TruncatedGraph", "p sp 2 2\na 1 2 1\na 2", "p aux sp co 2\nv 1 0 0\nv 2 0 0\n",
     "GR:3: an arc reads 'a FROM TO WEIGHT'\n", kGraphBeforeDescribed},
    {"TruncatedCoordinates", "p sp 2 1\na 1 2 1\n", "p aux sp co 2\nv 1 0 0\nv 2 0",
     "CO:3: a coordinate line reads 'v VERTEX X Y'\n", kGraphBeforeDescribed},
};

class DimacsCases : public testing::TestWithParam<DimacsCase> {};

TEST_P(DimacsCases, ImportsThePairOrSaysWhyNot) {
    const DimacsCase& c = GetParam();
    TempDir dir;
    const std::string gr = dir.Write("roads.gr", c.graph);
    const std::string co = dir.Write("roads.co", c.coordinates);
    std::string output;
    bool imported = false;
    // DescribeAfterImport gives the graph's Describe text after the import, and fills the output
    // and the result flag.
    EXPECT_EQ(DescribeAfterImport(gr, output, imported), c.described);
    // A case that expects the earlier graph is a case whose import must fail.
    EXPECT_EQ(imported, c.described != kGraphBeforeDescribed);
    EXPECT_EQ(output, WithPaths(c.output, gr, co));
}

// Chunks may end anywhere a line does: every size reads the same sides, points and problems.
TEST_P(DimacsCases, ChunksOfAnySizeReadTheSame) {
    const DimacsCase& c = GetParam();
    TempDir dir;
    const std::string gr = dir.Write("roads.gr", c.graph);
    dir.Write("roads.co", c.coordinates);
    ImportedGraph whole;
    // One 2^30-byte chunk reads the pair whole and is the reference. Sizes from 1 to 16 bytes make
    // chunks end inside lines and numbers.
    ReadDimacsInChunks(gr, gr, whole, std::uint64_t{1} << 30);
    for (std::uint64_t chunkBytes : {1, 2, 3, 7, 16}) {
        ImportedGraph chunked;
        ReadDimacsInChunks(gr, gr, chunked, chunkBytes);
        ExpectSameReading(whole, chunked, chunkBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DimacsCases, testing::ValuesIn(kDimacsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The note on the weights is printed when the import succeeds, and only then.
TEST(ImportDimacs, NotesThatWeightsAreNotUsed) {
    TempDir dir;
    const std::string gr = dir.Write("roads.gr", kRoadGraph);
    dir.Write("roads.co", kRoadCoordinates);
    std::string output;
    bool imported = false;
    EXPECT_EQ(DescribeAfterImport(gr, output, imported), kRoadDescribed);
    EXPECT_TRUE(imported);
    // The note names only the graph's path, so CO is replaced by nothing.
    EXPECT_EQ(output, WithPaths(kNote, gr, ""));
}

// Only the last extension is replaced, so a dot in a folder name or an earlier dot in the name
// makes no difference. An all-lower-case .gr gives only .co. Any upper-case letter gives the same
// case first, then .co.
TEST(ImportDimacs, CoordinatesAreLookedForInTheCaseOfTheGraphsName) {
    const struct {
        const char* path;
        std::vector<std::string> paths;
    } cases[] = {
        {"roads.gr", {"roads.co"}},
        {"dir.x/roads.GR", {"dir.x/roads.CO", "dir.x/roads.co"}},
        {"roads.Gr", {"roads.Co", "roads.co"}},
        {"roads.gR", {"roads.cO", "roads.co"}},
        {"a.b.gr", {"a.b.co"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoordinatePaths(c.path), c.paths) << c.path;
    }
}

TEST(ImportDimacs, MissingFilesSayWhy) {
    TempDir dir;
    const struct {
        const char* graph;
        const char* name;
        const char* coordinates; // null: none beside it
        std::string output;
    } cases[] = {
        {"p sp 1 0\n", "alone.gr", nullptr,
         "GR:0: no coordinates: CO cannot be read: No such file or directory\n"},
        // A graph whose coordinates cannot be read is read all the same, for its own problems.
        {"p sp 1 1\na 1 2 1\n", "wrong.gr", nullptr,
         "GR:0: no coordinates: CO cannot be read: No such file or directory\n"
         "GR:2: vertex 2 is out of range: the graph has 1 vertex\n"},
        {"", "missing.gr", nullptr, "GR:0: cannot be read: No such file or directory\n"},
        // Upper case looks for .CO first, and .co then.
        {"p sp 1 0\n", "UPPER.GR", "p aux sp co 1\nv 1 2 3\n", ""},
    };
    for (const auto& c : cases) {
        const std::string gr = dir.Path(c.name);
        // An empty graph text leaves the file unwritten, so the graph itself is missing.
        if (*c.graph != '\0') {
            dir.Write(c.name, c.graph);
        }
        // Messages name the first candidate path.
        const std::string co = CoordinatePaths(gr).front();
        if (c.coordinates != nullptr) {
            // The coordinates are written under the last candidate, UPPER.co for UPPER.GR.
            // Importing it shows that the lower-case name is tried when the upper-case one is
            // missing.
            dir.Write(CoordinatePaths(c.name).back(), c.coordinates);
        }
        std::string output;
        bool imported = false;
        const std::string described = DescribeAfterImport(gr, output, imported);
        EXPECT_EQ(imported, c.output.empty()) << c.name;
        // One vertex at (2,3) gives "0(2,3,0) |" when the import succeeds.
        EXPECT_EQ(described, imported ? "0(2,3,0) |" : kGraphBeforeDescribed) << c.name;
        EXPECT_EQ(output, WithPaths(imported ? kNote : c.output, gr, co)) << c.name;
    }
}

} // namespace
