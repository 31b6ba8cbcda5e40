/*
 * Checks OBJ import against a table of file texts, each paired with the problems it should print
 * and the graph it should leave. Each case is written to a temporary file and imported through
 * DescribeAfterImport, and is then read again by ReadObjInChunks at several chunk sizes to show
 * that chunk boundaries change nothing. Further tests cover files that cannot be opened, the cap
 * on listed problems, and saving an imported graph then loading it back. Expected output uses FILE
 * in place of the temporary path, which differs from run to run.
 */
#include "ImportChecks.h"
#include "graph/Graph.h"
#include "graph/ImportedGraph.h"
#include "graph/ObjReader.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

// FILE in `text` stands for the imported file's path.
std::string WithPath(const std::string& text, const std::string& path) {
    // Fills in the real path only when comparing, so the case table stays the same whichever
    // temporary directory a run gets.
    return Substituted(text, {{"FILE", path}});
}

// One table row. An empty output means the import must succeed. A row that expects problems also
// expects the graph described as kGraphBeforeDescribed.
struct ObjCase {
    const char* name;
    std::string file;
    std::string output; // the problems printed, FILE for the path; empty: the import succeeds
    std::string graph;  // Describe() after the import
};

const char kSquare[] = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

// Graphs are described as zero-based vertices with coordinates, then sides as from>to. For
// example, in NegativeIndicesCountBackFromTheLine, "l -2 -1" after two vertices joins 0 and 1. The
// later "l -1 -3 -2 -1" after three vertices names 2, 0, 1, 2. Of those sides, 2>0 and 1>2 are
// new, while 0>1 was already kept.
const ObjCase kObjCases[] = {
    // What a graph is made of.
    {"TriangleSidesGoRound", "v 0 0 0\nv 3 0 0\nv 3 4 0\nf 1 2 3\n", "",
     "0(0,0,0) 1(3,0,0) 2(3,4,0) | 0>1 1>2 2>0"},
    {"EveryIndexForm", std::string(kSquare) + "vt 0 0\nvn 0 0 1\nf 1 2/1 3//1 4/1/1\n", "",
     "0(0,0,0) 1(1,0,0) 2(1,1,0) 3(0,1,0) | 0>1 1>2 2>3 3>0"},
    {"NegativeIndicesCountBackFromTheLine",
     "v 0 0 0\nv 1 0 0\nl -2 -1\nv 2 0 0\nl -1 -3/1 -2//1 -1/1/1\n", "",
     "0(0,0,0) 1(1,0,0) 2(2,0,0) | 0>1 2>0 1>2"},
    {"QuadsAndNGons", std::string(kSquare) + "v 2 0 0\nf 1 2 3 4\nf 2 5 3 4 1\n", "",
     "0(0,0,0) 1(1,0,0) 2(1,1,0) 3(0,1,0) 4(2,0,0) | 0>1 1>2 2>3 3>0 1>4 4>2"},
    {"PolylinesJoinNeighboursOnly", std::string(kSquare) + "l 1 2 3 4\n", "",
     "0(0,0,0) 1(1,0,0) 2(1,1,0) 3(0,1,0) | 0>1 1>2 2>3"},
    {"TwoVertexFaceIsOneSide", std::string(kSquare) + "f 1 2\nf 4 3\n", "",
     "0(0,0,0) 1(1,0,0) 2(1,1,0) 3(0,1,0) | 0>1 3>2"},
    {"SideMetAgainKeptOnceAsFirstSeen", std::string(kSquare) + "f 1 2 3\nf 3 2 4\nl 1 2 1 3\n", "",
     "0(0,0,0) 1(1,0,0) 2(1,1,0) 3(0,1,0) | 0>1 1>2 2>0 1>3 3>2"},
    {"ForwardReferencesNameLaterVertices", "f 1 2 3\nv 0 0 0\nv 1 0 0\nv 0 1 0\n", "",
     "0(0,0,0) 1(1,0,0) 2(0,1,0) | 0>1 1>2 2>0"},
    {"LoopsAreKept", "v 0 0 0\nv 1 0 0\nf 1 1 2\n", "", "0(0,0,0) 1(1,0,0) | 0>0 0>1"},
    {"VerticesWithoutSides", "v 1 2 3\nv 4 5 6\n", "", "0(1,2,3) 1(4,5,6) |"},
    {"EmptyFileIsAnEmptyGraph", "", "", " |"},
    {"FurtherComponentsIgnored", "v 1 2 3 1.0\nv 4 5 6 0.5 0.25 0.125\nv 7 8 9 anything\nl 1 2 3\n",
     "", "0(1,2,3) 1(4,5,6) 2(7,8,9) | 0>1 1>2"},
    {"OtherStatementsSkipped",
     "# a comment\nmtllib a.mtl\no object\ng group\ns 1\nusemtl red\n\n   \nvp 0.5\n"
     "vt 0 0\nvn 0 1 0\ncstype bezier\nv 0 0 0\n  v\t1 0 0\nvx 9\nfo 1\nf 1 2\nlx 1\n",
     "", "0(0,0,0) 1(1,0,0) | 0>1"},
    {"CommentsEndStatements", "v 0 0 0 # origin\nv 1 0 0\t#\tafter a tab\nv 0 1 0\nf 1 2 # 3\n", "",
     "0(0,0,0) 1(1,0,0) 2(0,1,0) | 0>1"},
    {"LineEndsOfEveryKind", "v 0 0 0\r\nv 1 0 0\rv 0 1 0\nf 1 2 3\r\n", "",
     "0(0,0,0) 1(1,0,0) 2(0,1,0) | 0>1 1>2 2>0"},
    {"LastLineWithoutLineEnd", "v 0 0 0\nv 1 0 0\nl 1 2", "", "0(0,0,0) 1(1,0,0) | 0>1"},
    {"BackslashCarriesOnToTheNextLine",
     "v 0 0 \\\n 0\nv 1 0 0\nv 0 1 0\nf 1\\\r\n 2 \\\n3\nl 3\\\n1", "",
     "0(0,0,0) 1(1,0,0) 2(0,1,0) | 0>1 1>2 2>0"},
    {"NumbersReadAsStrtodReadsThem", "v +1 -0.5 1e2\nv .25 0x1p3 1E-2\nl 1 2\n", "",
     "0(1,-0.5,100) 1(0.25,8,0.01) | 0>1"},
    {"BlanksOfEveryKind", "v\t0\v0\f0\nv 1 0 0\nf\t1  2\t\n", "", "0(0,0,0) 1(1,0,0) | 0>1"},

    // Problems: each names its line; the graph stays.
    {"IndexZero", std::string(kSquare) + "f 1 0 2\n",
     "FILE:5: vertex index 0: indices count from 1\n", kGraphBeforeDescribed},
    {"IndexBeyondTheLastVertex", std::string(kSquare) + "f 1 2 5\nl 1 99999999999999999999\n",
     "FILE:5: vertex index 5 is out of range: the file has 4 vertices\n"
     "FILE:6: vertex index 9223372036854775807 is out of range: the file has 4 vertices\n",
     kGraphBeforeDescribed},
    {"NegativeIndexBeyondTheStart", "v 0 0 0\nf -1 -2 1\nv 1 0 0\nl -3 1\n",
     "FILE:2: vertex index -2 reaches before the first vertex: 1 comes before this line\n"
     "FILE:4: vertex index -3 reaches before the first vertex: 2 come before this line\n",
     kGraphBeforeDescribed},
    {"FacesAndLinesOfFewerThanTwoVertices", std::string(kSquare) + "f 1\nf\nl 2\nl # none\n",
     "FILE:5: a face needs at least 2 vertices; this one has 1\n"
     "FILE:6: a face needs at least 2 vertices; this one has 0\n"
     "FILE:7: a line needs at least 2 vertices; this one has 1\n"
     "FILE:8: a line needs at least 2 vertices; this one has 0\n",
     kGraphBeforeDescribed},
    {"ReferencesOfNoForm",
     std::string(kSquare) + "f 1/x 2 3\nf 1// 2 3\nf 1/2/3/4 2 3\nf a 2 3\n"
                            "f 1 2 3/\nf 1 2 -\n",
     "FILE:5: '1/x' is not a vertex reference (i, i/t, i//n or i/t/n)\n"
     "FILE:6: '1//' is not a vertex reference (i, i/t, i//n or i/t/n)\n"
     "FILE:7: '1/2/3/4' is not a vertex reference (i, i/t, i//n or i/t/n)\n"
     "FILE:8: 'a' is not a vertex reference (i, i/t, i//n or i/t/n)\n"
     "FILE:9: '3/' is not a vertex reference (i, i/t, i//n or i/t/n)\n"
     "FILE:10: '-' is not a vertex reference (i, i/t, i//n or i/t/n)\n",
     kGraphBeforeDescribed},
    {"CoordinatesNotFinite", "v nan 0 0\nv 0 inf 0\nv 0 0 -1e999\nv 0 0 -INFINITY\nv 1 1 1\n",
     "FILE:1: coordinate 'nan' is not finite\nFILE:2: coordinate 'inf' is not finite\n"
     "FILE:3: coordinate '-1e999' is not finite\nFILE:4: coordinate '-INFINITY' is not finite\n",
     kGraphBeforeDescribed},
    {"CoordinatesNotNumbers", "v x 0 0\nv 0 1,5 0\nv 0 0 1e\nv 1 1 \x1b[2J\n",
     "FILE:1: coordinate 'x' is not a number\nFILE:2: coordinate '1,5' is not a number\n"
     "FILE:3: coordinate '1e' is not a number\n"
     "FILE:4: coordinate '\\x1b[2J' is not a number\n",
     kGraphBeforeDescribed},
    {"FewerThanThreeCoordinates", "v\nv 1\nv 1 2\nv 1 2 # 3\n",
     "FILE:1: a vertex needs x, y and z; this one has 0 coordinates\n"
     "FILE:2: a vertex needs x, y and z; this one has 1 coordinate\n"
     "FILE:3: a vertex needs x, y and z; this one has 2 coordinates\n"
     "FILE:4: a vertex needs x, y and z; this one has 2 coordinates\n",
     kGraphBeforeDescribed},
    {"TruncatedInTheLastLine", std::string(kSquare) + "f 1 2 3\nv 1 2",
     "FILE:6: a vertex needs x, y and z; this one has 2 coordinates\n", kGraphBeforeDescribed},
    {"ProblemOfAJoinedStatementNamesItsFirstLine", "v 0 0 0\nf 1 \\\n 2 \\\n 7\nv 1 1 1\n",
     "FILE:2: vertex index 7 is out of range: the file has 2 vertices\n", kGraphBeforeDescribed},
    {"LongFieldsAreCut", "v 0 0 " + std::string(100, '7') + "x\n",
     "FILE:1: coordinate '" + std::string(32, '7') + "...' is not a number\n",
     kGraphBeforeDescribed},
};

// Runs each kObjCases row through both tests below.
class ObjCases : public testing::TestWithParam<ObjCase> {};

TEST_P(ObjCases, ImportsWhatTheFileHoldsOrSaysWhyNot) {
    const ObjCase& c = GetParam();
    TempDir dir;
    // Every row gets a fresh directory, so no file from an earlier case can be read.
    const std::string path = dir.Write("mesh.obj", c.file);
    std::string output;
    bool imported = false;
    // For a failing row this also checks that the graph still matches kGraphBeforeDescribed.
    EXPECT_EQ(DescribeAfterImport(path, output, imported), c.graph);
    // The import must report success exactly when the row lists no problems, so a warning cannot
    // count as success.
    EXPECT_EQ(imported, c.output.empty());
    EXPECT_EQ(output, WithPath(c.output, path));
}

// Chunks may end anywhere a statement does: every chunk size reads the same vertices, sides
// and problems as one chunk does.
TEST_P(ObjCases, ChunksOfAnySizeReadTheSame) {
    const ObjCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write("mesh.obj", c.file);
    ImportedGraph whole;
    // A chunk of 1 << 30 bytes holds any file in the table whole. That reading is the reference
    // the chunked readings must equal.
    ReadObjInChunks(path, "mesh.obj", whole, std::uint64_t{1} << 30);
    // Small sizes, 1 byte included, put chunk edges inside numbers, comments, CR LF pairs and
    // backslash joins.
    for (std::uint64_t chunkBytes : {1, 2, 3, 5, 8, 13, 64}) {
        ImportedGraph chunked;
        ReadObjInChunks(path, "mesh.obj", chunked, chunkBytes);
        // Compares vertices, sides and problems for this chunk size.
        ExpectSameReading(whole, chunked, chunkBytes);
    }
}

// Names each instance after its row, so a failure names the case. The names must stay letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Files, ObjCases, testing::ValuesIn(kObjCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImportObj, FilesThatCannotBeReadSayWhy) {
    TempDir dir;
    // A directory and a FIFO with the .obj ending show that the ending alone does not make a path
    // readable.
    mkdir(dir.Path("folder.obj").c_str(), 0755);
    mkfifo(dir.Path("pipe.obj").c_str(), 0600);
    const struct {
        std::string path;
        std::string output;
    } cases[] = {
        {dir.Path("missing.obj"), "FILE:0: cannot be read: No such file or directory\n"},
        {dir.Path("folder.obj"), "FILE:0: cannot be read: Is a directory\n"},
        {dir.Path("pipe.obj"), "FILE:0: cannot be read: Not a regular file\n"},
    };
    // Each path is imported on its own, with imported preset to true so that the check for false
    // means something.
    for (const auto& c : cases) {
        std::string output;
        bool imported = true;
        EXPECT_EQ(DescribeAfterImport(c.path, output, imported), kGraphBeforeDescribed);
        EXPECT_FALSE(imported);
        EXPECT_EQ(output, WithPath(c.output, c.path));
    }
}

// A file of wrong lines shows its first hundred problems and counts the rest in one line.
TEST(ImportObj, ProblemsBeyondAHundredAreCounted) {
    TempDir dir;
    std::string file;
    std::string expected;
    for (int line = 1; line <= 250; ++line) {
        file += "f 0 0\n";
        if (line <= 100) {
            expected += "FILE:" + std::to_string(line) + ": vertex index 0: indices count from 1\n";
        }
    }
    // This count line has no line number after FILE:.
    expected += "FILE: ... and 150 more problems\n";
    const std::string path = dir.Write("wrong.obj", file);
    std::string output;
    bool imported = true;
    EXPECT_EQ(DescribeAfterImport(path, output, imported), kGraphBeforeDescribed);
    EXPECT_FALSE(imported);
    EXPECT_EQ(output, WithPath(expected, path));
    // The same, read in chunks that each find some of them.
    ImportedGraph chunked;
    // The 7-byte chunks do not match the 6-byte lines, so lines fall across chunk edges. The count
    // must come out the same as a whole reading, with the listed problems capped at kListed.
    ReadObjInChunks(path, path, chunked, 7);
    EXPECT_EQ(chunked.problems.listed.size(), ProblemList::kListed);
    EXPECT_EQ(chunked.problems.unlisted, 150u);
}

// What `save` writes of an imported graph is the usual format, and loads back the same.
TEST(ImportObj, SavedImportLoadsBackTheSameGraph) {
    TempDir dir;
    Graph imported;
    // The quad gives sides 0>1 1>2 2>3 3>0. The triangle adds only 0>2, since 2>3 and 3>0 are kept
    // once, as first met.
    ASSERT_TRUE(imported.Import(
        dir.Write("quad.obj", "v 0 0 0\nv 1.5 0 0\nv 1.5 2 0\nv 0 2 -1\nf 1 2 3 4\nf 1 3 4\n")));
    imported.Save(dir.Path("quad.txt"));
    // Each EDGE2 carries the side's length. For 2>3, from (1.5,2,0) to (0,2,-1), that is sqrt(2.25
    // + 1) = 1.802776. For 0>2 it is sqrt(2.25 + 4) = 2.5.
    EXPECT_EQ(dir.Read("quad.txt"),
              "VERTEX2 0 0.000000 0.000000 0.000000\nVERTEX2 1 1.500000 0.000000 0.000000\n"
              "VERTEX2 2 1.500000 2.000000 0.000000\nVERTEX2 3 0.000000 2.000000 -1.000000\n"
              "EDGE2 0 1 1.500000\nEDGE2 1 2 2.000000\nEDGE2 2 3 1.802776\n"
              "EDGE2 3 0 2.236068\nEDGE2 0 2 2.500000\n");
    Graph loaded;
    // Loading the saved file uses the ordinary loader, so it checks that the saved text is in the
    // usual format.
    ASSERT_TRUE(LoadFile(loaded, dir.Path("quad.txt")));
    EXPECT_EQ(Describe(loaded), Describe(imported));
    // Checks the loaded graph's internal state beyond what Describe shows.
    ExpectConsistent(loaded);
}

} // namespace
