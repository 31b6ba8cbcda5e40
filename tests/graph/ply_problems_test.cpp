/*
 * Feeds malformed PLY files to Graph::Import and checks four things: the import fails, every
 * problem is printed as the path, a colon, then "WHERE: reason", and the graph and its path stay
 * as they were. Header problems and ascii body problems are placed by line number. Binary body
 * problems are placed by byte offset from the file's start. HeaderProblems, AsciiBodyProblems and
 * BinaryBodyProblems build the cases, and AllProblemCases prefixes each name with its group so
 * that one parameterized test runs them all. Two more tests check the cap of a hundred listed
 * problems and paths that cannot be opened at all.
 */
#include "GraphChecks.h"
#include "PlyFiles.h"
#include "graph/Graph.h"
#include "support/TestFiles.h"
#include "support/TestGraph.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A file that cannot be imported, and the problems the import must print, each as
// "WHERE: reason" behind the file's name and a colon.
struct BadFile {
    // Joined behind a group prefix to name the test instance, so gtest needs it to hold only
    // letters, digits and underscores.
    std::string name;
    // The whole file as written to disk, so it may hold NULs, be empty or lack a final newline.
    std::string bytes;
    // Expected in exactly this order; the test puts the path and a colon before each and a newline
    // after it.
    std::vector<std::string> problems;
};

// The header of three vertices of float x, y and z, then `faces` faces whose list has
// counts of `countType`, after which `more` declares what it declares. Without `more`,
// its last line is line 9, so that an ascii body begins at line 10.
std::string TriangleHeader(PlyFormat format, int faces = 1, const std::string& countType = "uchar",
                           const std::string& more = "") {
    // The lines run as follows: 1 is ply, 2 the format, 3 to 6 the vertex element and its three
    // properties, 7 the face element with `faces` as its count, and 8 the list with `countType`.
    // `more` follows these lines.
    return PlyHeaderText(format, "element vertex 3\nproperty float x\nproperty float y\n"
                                 "property float z\nelement face " +
                                     std::to_string(faces) + "\nproperty list " + countType +
                                     " int vertex_indices\n" + more);
}

// A header of these lines after `ply` and the format line: its problems are on line 3 on.
std::string AsciiHeader(const std::string& lines) {
    return PlyHeaderText(PlyFormat::Ascii, lines);
}

// `where` is a line number for header and ascii problems and a byte offset for binary ones; At(7,
// "x") gives "7: x".
std::string At(std::uint64_t where, const std::string& reason) {
    return std::to_string(where) + ": " + reason;
}

std::vector<BadFile> HeaderProblems() {
    const std::string vertex = "element vertex 1\nproperty float x\nproperty float y\n"
                               "property float z\n";
    return {
        {"Empty", "", {At(1, "not a PLY file: its first line is not 'ply'")}},
        {"FirstLineNotPly",
         "plyfile\nformat ascii 1.0\nend_header\n",
         {At(1, "not a PLY file: its first line is not 'ply'")}},
        {"LongFirstLine",
         std::string(200000, 'p'),
         {At(1, "not a PLY file: its first line is not 'ply'")}},
        {"LongHeaderLine",
         "ply\ncomment " + std::string(70000, 'c') + "\n",
         {At(2, "a header line is longer than 65536 bytes")}},
        {"NoEndHeader",
         "ply\nformat ascii 1.0\n" + vertex,
         {At(6, "the header has no line 'end_header'")}},
        {"UnknownFormat",
         "ply\nformat binary_middle_endian 1.0\n" + vertex + "end_header\n",
         {At(2, "unknown format 'binary_middle_endian': the formats are ascii, "
                "binary_little_endian and binary_big_endian")}},
        {"UnknownVersion",
         "ply\nformat ascii 2.0\n" + vertex + "end_header\n",
         {At(2, "unknown version '2.0': only PLY 1.0 is read")}},
        {"MalformedFormatLine",
         "ply\nformat ascii\n" + vertex + "end_header\n",
         {At(2, "a format line is 'format ascii 1.0', 'format binary_little_endian 1.0' or "
                "'format binary_big_endian 1.0'")}},
        {"SecondFormatLine",
         "ply\nformat ascii 1.0\nformat ascii 1.0\n" + vertex + "end_header\n",
         {At(3, "a second format line")}},
        {"NoFormatLine",
         "ply\n" + vertex + "end_header\n",
         {At(6, "the header has no format line")}},
        {"UnknownLine",
         AsciiHeader(vertex + "propery float w\n"),
         {At(7, "unknown header line 'propery'")}},
        {"ExtraWordsAfterEndHeader",
         "ply\nformat ascii 1.0\n" + vertex + "end_header now\n",
         {At(7, "'end_header' stands alone on its line")}},
        {"UnknownTypes",
         AsciiHeader(vertex + "property int64 w\nelement face 0\nproperty list uchar long "
                              "vertex_indices\n"),
         {At(7, "unknown type 'int64'"), At(9, "unknown type 'long'")}},
        {"ListCountOfFloatType",
         AsciiHeader(vertex + "element face 0\nproperty list float int vertex_indices\n"),
         {At(8, "the count of list vertex_indices must be of an integer type, not float32")}},
        {"IndicesOfFloatType",
         AsciiHeader(vertex + "element face 0\nproperty list uchar double vertex_indices\n"
                              "element edge 0\nproperty float vertex1\nproperty int vertex2\n"),
         {At(8, "vertex_indices must be of an integer type, not float64"),
          At(10, "vertex1 must be of an integer type, not float32")}},
        {"ShapesOfProperties",
         AsciiHeader("element vertex 1\nproperty list uchar float x\nproperty float y\n"
                     "property float z\nelement face 0\nproperty int vertex_indices\n"),
         {At(4, "x must not be a list"), At(8, "vertex_indices must be a list")}},
        {"PropertyBeforeAnyElement",
         AsciiHeader("property float x\n" + vertex),
         {At(3, "a property outside any element")}},
        {"MalformedLines",
         AsciiHeader("element vertex\n" + vertex + "property float\nproperty list int a\n"),
         {At(3, "an element line is 'element NAME COUNT'"),
          At(8, "a property line is 'property TYPE NAME' or 'property list COUNTTYPE ITEMTYPE "
                "NAME'"),
          At(9, "a property line is 'property TYPE NAME' or 'property list COUNTTYPE ITEMTYPE "
                "NAME'")}},
        {"CountNotAWholeNumber",
         AsciiHeader("element vertex -1\nproperty float x\nproperty float y\nproperty float "
                     "z\nelement thing 1e3\nelement other 99999999999999999999\n"),
         {At(3, "the count of element vertex is not a whole number: '-1'"),
          At(7, "the count of element thing is not a whole number: '1e3'"),
          At(8, "the count of element other is not a whole number: '99999999999999999999'")}},
        {"MissingPropertiesNamedAtTheirElement",
         AsciiHeader("element vertex 1\nproperty float x\nproperty float z\nelement face 0\n"
                     "property list uchar int indices\nelement edge 0\nproperty int vertex1\n"),
         {At(3, "element vertex has no property y"),
          At(6, "element face has no list vertex_indices (or vertex_index)"),
          At(8, "element edge has no property vertex2")}},
        {"NoVertexElement",
         AsciiHeader("element face 0\nproperty list uchar int vertex_index\n"),
         {At(5, "the header declares no element vertex")}},
        {"SecondElementsAndProperties",
         AsciiHeader(vertex + "property double x\nelement vertex 2\nelement face 0\n"
                              "property list uchar int vertex_indices\n"
                              "property list uchar int vertex_index\n"),
         {At(7, "a second property x in element vertex"), At(8, "a second element vertex"),
          At(11, "a second list of vertex indices in element face")}},
    };
}

std::vector<BadFile> AsciiBodyProblems() {
    const std::string triangle = TriangleHeader(PlyFormat::Ascii);
    const std::string vertices = "0 0 0\n1 0 0\n0 1 0\n";
    return {
        {"BodyEndsBeforeADeclaredInstance",
         triangle + "0 0 0\n1 0 0\n3 0 1 2\n",
         {At(13, "the file ends before face 0, of the 1 that the header declares")}},
        {"BodyGoesOnAfterTheLastInstance",
         triangle + vertices + "3 0 1 2\n\n3 0 1 2\n1 1 1\n",
         {At(15, "2 lines follow the last element that the header declares")}},
        {"HeaderClaimsBillionsOfVertices",
         PlyHeaderText(PlyFormat::Ascii, "element vertex 4000000000\nproperty float x\n"
                                         "property float y\nproperty float z\n") +
             vertices,
         {At(11, "the file ends before vertex 3, of the 4000000000 that the header declares")}},
        {"LineEndsBeforeAProperty",
         triangle + "0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
         {At(10, "vertex 0: the line ends before property z")}},
        {"LineEndsWithinAList",
         triangle + vertices + "3 0 1\n",
         {At(13, "face 0: the line ends within list vertex_indices")}},
        {"BlankLinesHoldNoInstance",
         triangle + vertices + "   \t\n\n",
         {At(15, "the file ends before face 0, of the 1 that the header declares")}},
        {"LineEndsBeforeAList",
         PlyHeaderText(PlyFormat::Ascii,
                       "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                       "element face 1\nproperty uchar flags\n"
                       "property list uchar int vertex_indices\n") +
             vertices + "7\n",
         {At(14, "face 0: the line ends before list vertex_indices")}},
        {"ValuesBeyondTheProperties",
         triangle + "0 0 0 1\n1 0 0\n0 1 0\n3 0 1 2 0 0\n",
         {At(10, "vertex 0: the line has 1 value beyond the element's properties"),
          At(13, "face 0: the line has 2 values beyond the element's properties")}},
        {"ValuesNotOfTheirType",
         triangle + "0 abc 0\n1 0x1 0\n0 1 0\n300 0 1 2\n",
         {At(10, "vertex 0: 'abc' is not a value of type float32 for property y"),
          At(11, "vertex 1: '0x1' is not a value of type float32 for property y"),
          At(13, "face 0: '300' is not a value of type uint8 for list vertex_indices")}},
        // A NUL is no blank: it neither ends a number nor parts two.
        {"NulInsideANumber",
         triangle + "0 0 0\n1 0 0\n0 1 0\n3 0 1" + std::string(1, '\0') + "2\n",
         {At(13, "face 0: '1?2' is not a value of type int32 for list vertex_indices")}},
        {"FractionsAndOverflowsForIntegers",
         TriangleHeader(PlyFormat::Ascii, 3) + vertices + "3 0 1.5 2\n3 0 1 2147483648\n3. 0 1 2\n",
         {At(13, "face 0: '1.5' is not a value of type int32 for list vertex_indices"),
          At(14, "face 1: '2147483648' is not a value of type int32 for list vertex_indices"),
          At(15, "face 2: '3.' is not a value of type uint8 for list vertex_indices")}},
        {"VertexIndicesOutOfRange",
         TriangleHeader(PlyFormat::Ascii, 2, "uchar",
                        "element edge 1\nproperty int vertex1\nproperty uint vertex2\n") +
             vertices + "3 0 -1 2\n3 3 1 2\n2 4294967295\n",
         {At(16, "face 0: vertex index -1 is negative"),
          At(17, "face 1: vertex index 3 is out of range: the file has 3 vertices"),
          At(18, "edge 0: vertex index 4294967295 is out of range: the file has 3 vertices")}},
        {"FacesOfFewerThanTwoVertices",
         TriangleHeader(PlyFormat::Ascii, 3, "char") + vertices + "1 2\n0\n-1 0\n",
         {At(13, "face 0: 1 vertex index, where a face needs at least 2"),
          At(14, "face 1: 0 vertex indices, where a face needs at least 2"),
          At(15, "face 2: list vertex_indices has a negative count (-1)")}},
        {"CoordinatesThatAreNotFinite",
         triangle + "nan 0 0\n0 inf 0\n0 0 -1e39\n3 0 1 2\n",
         {At(10, "vertex 0: x is nan, not a finite number"),
          At(11, "vertex 1: y is inf, not a finite number"),
          At(12, "vertex 2: z is -inf, not a finite number")}},
    };
}

// The same triangle, in binary: three vertices of 12 bytes, then a face of 13 bytes.
std::string BinaryTriangle(PlyFormat format, const std::vector<double>& face, double y1 = 0,
                           PlyType countType = PlyType::UInt8) {
    // Each vertex takes 12 bytes, so vertex 1 starts at byte 12, its y (set by `y1`) at byte 16,
    // and the face at byte 36.
    PlyBodyWriter body(format);
    body.Value(PlyType::Float32, 0).Value(PlyType::Float32, 0).Value(PlyType::Float32, 0);
    body.Value(PlyType::Float32, 1).Value(PlyType::Float32, y1).Value(PlyType::Float32, 0);
    body.Value(PlyType::Float32, 0).Value(PlyType::Float32, 1).Value(PlyType::Float32, 0);
    // The items are int32, so a face of three items takes 1 + 12 = 13 bytes and the body ends at
    // byte 49.
    body.List(countType, PlyType::Int32, face);
    return body.Bytes();
}

// The offsets are traced on the 49-byte body. A cut at 30 falls inside vertex 2, which spans bytes
// 24 to 36, and is reported at the cut. A list cut at 45 is reported at its count byte, 36. In
// IndexOutOfRange the third index sits at 36 + 1 + 2 × 4 = 45. With four billion vertices
// declared, the 49 bytes hold four whole vertices (48 bytes) and one byte of vertex 4.
std::vector<BadFile> BinaryBodyProblems(PlyFormat format) {
    const std::string header = TriangleHeader(format);
    const std::string body = BinaryTriangle(format, {0, 1, 2});
    // Computed per format, since "binary_little_endian" and "binary_big_endian" differ in length
    // and so shift every offset.
    const std::uint64_t start = header.size(); // offsets count from the file's start
    const std::string billions =
        PlyHeaderText(format, "element vertex 4000000000\nproperty float x\nproperty float y\n"
                              "property float z\n");
    // With a char count, the count byte 0xfe reads as -2; as uchar it would read as 254.
    const std::string charCount = TriangleHeader(format, 1, "char");
    // Element material sits between the vertices and the face. In the body built below, material 0
    // (a count of 1 and one int, 5 bytes) spans bytes 36 to 41. Material 1's count of 200 sits at
    // byte 41, and only 4 + 13 = 17 bytes remain where 800 are needed.
    const std::string skipped = PlyHeaderText(
        format, "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                "element material 2\nproperty list uchar int ids\nelement face 1\n"
                "property list uchar int vertex_indices\n");
    return {
        {"EndsWithinAVertex",
         header + body.substr(0, 30),
         {At(start + 30, "the file ends within vertex 2, of the 3 that the header declares")}},
        {"EndsBeforeAFace",
         header + body.substr(0, 36),
         {At(start + 36, "the file ends before face 0, of the 1 that the header declares")}},
        {"ListRunsPastTheEnd",
         header + body.substr(0, 45),
         {At(start + 36, "face 0: list vertex_indices of 3 items runs past the end of the file")}},
        {"BytesAfterTheLastInstance",
         header + body + "extra",
         {At(start + 49, "5 bytes follow the last element that the header declares")}},
        {"HeaderClaimsBillionsOfVertices",
         billions + body,
         {At(billions.size() + 49,
             "the file ends within vertex 4, of the 4000000000 that the header declares")}},
        // Laid out by its first instance, the file would fit: only a walk over the skipped
        // element finds its second list running past the end.
        {"SkippedElementListPastTheEnd",
         skipped + body.substr(0, 36) +
             PlyBodyWriter(format)
                 .List(PlyType::UInt8, PlyType::Int32, {7})
                 .Value(PlyType::UInt8, 200)
                 .Value(PlyType::Int32, 0)
                 .Bytes() +
             body.substr(36),
         {At(skipped.size() + 41,
             "material 1: list ids of 200 items runs past the end of the file")}},
        {"NegativeCount",
         charCount + BinaryTriangle(format, {}, 0, PlyType::Int8).substr(0, 36) +
             std::string(1, '\xfe'),
         {At(charCount.size() + 36, "face 0: list vertex_indices has a negative count (-2)")}},
        {"IndexOutOfRange",
         header + BinaryTriangle(format, {0, 1, 7}),
         {At(start + 45, "face 0: vertex index 7 is out of range: the file has 3 vertices")}},
        {"FaceOfOneVertex",
         header + BinaryTriangle(format, {2}),
         {At(start + 36, "face 0: 1 vertex index, where a face needs at least 2")}},
        {"CoordinateNotFinite",
         header + BinaryTriangle(format, {0, 1, 2}, std::numeric_limits<double>::quiet_NaN()),
         {At(start + 16, "vertex 1: y is nan, not a finite number")}},
    };
}

// Pairs the group-prefixed instance name with the file it tests.
struct ProblemCase {
    std::string name;
    BadFile file;
};

// Each group's files are copied under a prefix. The binary cases appear twice with the same names,
// yet stay distinct: LittleEndianEndsWithinAVertex and BigEndianEndsWithinAVertex.
std::vector<ProblemCase> AllProblemCases() {
    std::vector<ProblemCase> cases;
    auto add = [&](const std::string& group, const std::vector<BadFile>& files) {
        for (const BadFile& file : files) {
            cases.push_back({group + file.name, file});
        }
    };
    add("Header", HeaderProblems());
    add("Ascii", AsciiBodyProblems());
    add("LittleEndian", BinaryBodyProblems(PlyFormat::BinaryLittleEndian));
    add("BigEndian", BinaryBodyProblems(PlyFormat::BinaryBigEndian));
    return cases;
}

// Its parameters come from AllProblemCases through INSTANTIATE_TEST_SUITE_P below.
class PlyProblems : public testing::TestWithParam<ProblemCase> {};

// Each problem is printed as "FILE:WHERE: reason", in the file's order, and the graph stays
// exactly as it was: its vertices, edges and last path.
TEST_P(PlyProblems, ArePrintedAndKeepTheGraph) {
    const BadFile& file = GetParam().file;
    TempDir dir;
    Graph graph;
    // Two vertices joined by one edge, with a path over both: the state a failed import must leave
    // untouched.
    MakeGraph(graph, {{0, 0, 0}, {3, 4, 0}}, {{0, 1}});
    graph.path = {0, 1};
    const std::string before = Describe(graph);
    const std::string path = dir.Write("bad.ply", file.bytes);
    // Starts true, so the check below passes only if Import returned false.
    bool imported = true;
    // All that Import prints during the call is captured and compared whole, so an extra line or a
    // missing newline fails.
    const std::string output = CaptureOutput([&] { imported = graph.Import(path); });
    std::string expected;
    for (const std::string& problem : file.problems) {
        // Each line reads "PATH:WHERE: reason", for example the path, then ":7: unknown header
        // line 'propery'".
        expected += path + ":" + problem + "\n";
    }
    EXPECT_FALSE(imported);
    EXPECT_EQ(output, expected);
    EXPECT_EQ(Describe(graph), before);
    EXPECT_EQ(graph.path, (std::vector<VERTEX_ID>{0, 1}));
    ExpectConsistent(graph);
}

// The name generator uses ProblemCase::name, so an instance reads as
// Files/PlyProblems.ArePrintedAndKeepTheGraph/HeaderEmpty.
INSTANTIATE_TEST_SUITE_P(Files, PlyProblems, testing::ValuesIn(AllProblemCases()),
                         [](const auto& info) { return info.param.name; });

// A file of many problems lists the first hundred, in the file's order, and counts the
// others; the problems of a body read on both cores come in the file's order too.
TEST(PlyProblemList, AHundredListedAndTheRestCounted) {
    TempDir dir;
    for (PlyFormat format : kAllPlyFormats) {
        SCOPED_TRACE(PlyFormatName(format));
        constexpr int kFaces = 200000;
        std::string header = PlyHeaderText(
            format, "element vertex 2\nproperty float x\nproperty float y\nproperty float z\n"
                    "element face " +
                        std::to_string(kFaces) + "\nproperty list uchar int vertex_indices\n");
        PlyBodyWriter body(format);
        body.Value(PlyType::Float32, 0).Value(PlyType::Float32, 0).Value(PlyType::Float32, 0).End();
        body.Value(PlyType::Float32, 1).Value(PlyType::Float32, 0).Value(PlyType::Float32, 0).End();
        // Faces f = 0, 3, 6, … name vertex 5 of 2. That gives (200000 + 2) / 3 = 66667 problems:
        // 100 listed and 66567 counted.
        for (int f = 0; f < kFaces; ++f) {
            body.List(PlyType::UInt8, PlyType::Int32, {0, f % 3 == 0 ? 5.0 : 1.0}).End();
        }
        Graph graph;
        const std::string path = dir.Write("many.ply", header + body.Bytes());
        bool imported = true;
        const std::string output = CaptureOutput([&] { imported = graph.Import(path); });
        EXPECT_FALSE(imported);
        std::vector<std::string> lines;
        // Splits the output at each newline. Text after the last newline is dropped, so each of
        // the 101 expected lines must end in one.
        for (std::size_t begin = 0, end; (end = output.find('\n', begin)) != std::string::npos;
             begin = end + 1) {
            lines.push_back(output.substr(begin, end - begin));
        }
        // A hundred problem lines and the closing count line.
        ASSERT_EQ(lines.size(), 101u);
        for (int i = 0; i < 100; ++i) {
            const std::uint64_t face = 3 * static_cast<std::uint64_t>(i);
            const std::uint64_t where =
                format == PlyFormat::Ascii ? 12 + face : header.size() + 24 + 9 * face + 5;
            EXPECT_EQ(lines[i], path + ":" + std::to_string(where) + ": face " +
                                    std::to_string(face) +
                                    ": vertex index 5 is out of range: the file has 2 vertices");
        }
        // The count line carries the path but no offset or line.
        EXPECT_EQ(lines[100],
                  path + ": ... and " + std::to_string((kFaces + 2) / 3 - 100) + " more problems");
    }
}

// A missing file and a directory give the same one-line message, and neither changes the graph.
TEST(PlyImport, PathsThatCannotBeReadKeepTheGraph) {
    TempDir dir;
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {3, 4, 0}}, {{0, 1}});
    const std::string before = Describe(graph);
    for (const std::string& path : {dir.Path("missing.ply"), dir.Path("folder.ply")}) {
        // The directory is made just before its own pass, so missing.ply is never created.
        if (path == dir.Path("folder.ply")) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        }
        bool imported = true;
        EXPECT_EQ(CaptureOutput([&] { imported = graph.Import(path); }),
                  "Cannot import " + path +
                      ": it cannot be opened, or is not a regular file. The current graph is "
                      "kept.\n");
        EXPECT_FALSE(imported);
        EXPECT_EQ(Describe(graph), before);
    }
}

} // namespace
