#include "GraphChecks.h"
#include "PlyFiles.h"
#include "graph/Graph.h"
#include "graph/LoadCountPass.h"
#include "support/LoadFile.h"
#include "support/TestFiles.h"
#include "support/TestGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

struct ImportResult {
    bool imported = false;
    std::string output;
};

ImportResult ImportInto(Graph& graph, const std::string& path) {
    ImportResult result;
    result.output = CaptureOutput([&] { result.imported = graph.Import(path); });
    return result;
}

// The mesh that every encoding is checked with: faces of 3, 4, 2 and 5 vertices, and edges
// that only repeat sides already met, some of them the other way round.
using Values = std::vector<double>;
const std::vector<Values> kMeshPositions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 1, 3}};
const std::vector<Values> kMeshFaces = {{0, 1, 2}, {2, 3, 0, 4}, {4, 1}, {0, 1, 2, 3, 4}};
const std::vector<Values> kMeshEdges = {{3, 4}, {4, 3}, {1, 0}};
// Each side once, where it first appears and oriented as it is there.
const char kMeshGraph[] =
    "0(0,0,0) 1(1,0,0) 2(1,1,0) 3(0,1,0) 4(2,1,3) | 0>1 1>2 2>0 2>3 3>0 0>4 4>2 4>1 3>4";

struct MeshTypes {
    PlyType coordinate = PlyType::Float32;
    PlyType count = PlyType::UInt8;
    PlyType item = PlyType::Int32;
    // Properties and elements that the import skips: scalars and lists in every element
    // (lists of varying length), and elements of other names before and after the faces,
    // one of them without properties, which takes no line and no byte.
    bool extras = false;
};

std::string MeshFile(PlyFormat format, const MeshTypes& types) {
    const std::string coordinate = PlyTypeName(types.coordinate);
    const std::string list = std::string(PlyTypeName(types.count)) + " " + PlyTypeName(types.item);
    std::string header;
    header += "comment the mesh of the tests\nobj_info made by hand\n";
    header += "element vertex 5\n";
    header += types.extras ? "property uchar red\n" : "";
    header += "property " + coordinate + " x\nproperty " + coordinate + " y\n";
    header += types.extras ? "property list uchar float normal\n" : "";
    header += "property " + coordinate + " z\n";
    header += types.extras ? "property double quality\n"
                             "element material 2\nproperty list int int ids\n"
                             "property float shine\nelement marker 3\n"
                           : "";
    header += "element face 4\n";
    header += types.extras ? "property list uchar float texcoord\n" : "";
    header += "property list " + list + " vertex_indices\n";
    header += types.extras ? "property uchar flags\n" : "";
    header += "element edge 3\nproperty " + std::string(PlyTypeName(types.item)) + " vertex1\n";
    header += types.extras ? "property uchar color\n" : "";
    header += "property " + std::string(PlyTypeName(types.item)) + " vertex2\n";
    header += types.extras ? "element tail 1\nproperty short t\n" : "";

    PlyBodyWriter body(format);
    for (std::size_t v = 0; v < kMeshPositions.size(); ++v) {
        const Values& p = kMeshPositions[v];
        if (types.extras) {
            body.Value(PlyType::UInt8, 200);
        }
        body.Value(types.coordinate, p[0]).Value(types.coordinate, p[1]);
        if (types.extras) {
            body.List(PlyType::UInt8, PlyType::Float32, Values(v % 3, 0.5));
        }
        body.Value(types.coordinate, p[2]);
        if (types.extras) {
            body.Value(PlyType::Float64, -7.25);
        }
        body.End();
    }
    if (types.extras) {
        body.List(PlyType::Int32, PlyType::Int32, {9}).Value(PlyType::Float32, 1).End();
        body.List(PlyType::Int32, PlyType::Int32, {1, 2, 3}).Value(PlyType::Float32, 2).End();
    }
    for (std::size_t f = 0; f < kMeshFaces.size(); ++f) {
        if (types.extras) {
            body.List(PlyType::UInt8, PlyType::Float32, Values(2 * (f % 2), 0.25));
        }
        body.List(types.count, types.item, kMeshFaces[f]);
        if (types.extras) {
            body.Value(PlyType::UInt8, 1);
        }
        body.End();
    }
    for (const Values& edge : kMeshEdges) {
        body.Value(types.item, edge[0]);
        if (types.extras) {
            body.Value(PlyType::UInt8, 3);
        }
        body.Value(types.item, edge[1]).End();
    }
    if (types.extras) {
        body.Value(PlyType::Int16, -1).End();
    }
    return PlyHeaderText(format, header) + body.Bytes();
}

// Every encoding gives the same graph, with every pair of list types, and with coordinates
// of every type with and without what the import skips: vertex k of the file is vertex k,
// and each side is kept once, where it first appears.
TEST(PlyImport, EveryEncodingAndTypeGivesTheMesh) {
    std::vector<MeshTypes> variants;
    for (PlyType count : kIntegerPlyTypes) {
        for (PlyType item : kIntegerPlyTypes) {
            variants.push_back(MeshTypes{PlyType::Float32, count, item, false});
        }
    }
    for (PlyType coordinate : kAllPlyTypes) {
        for (bool extras : {false, true}) {
            variants.push_back(MeshTypes{coordinate, PlyType::UInt8, PlyType::Int32, extras});
        }
    }
    TempDir dir;
    for (PlyFormat format : kAllPlyFormats) {
        for (const MeshTypes& types : variants) {
            SCOPED_TRACE(std::string(PlyFormatName(format)) + " " + PlyTypeName(types.coordinate) +
                         ", list " + PlyTypeName(types.count) + " " + PlyTypeName(types.item) +
                         (types.extras ? ", with extras" : ""));
            Graph graph;
            const ImportResult result =
                ImportInto(graph, dir.Write("mesh.ply", MeshFile(format, types)));
            EXPECT_TRUE(result.imported);
            EXPECT_EQ(result.output, "");
            EXPECT_EQ(Describe(graph), kMeshGraph);
            ExpectConsistent(graph);
        }
    }
}

// The ends of each type's range, and fractions that a float holds only roughly, come out the
// same from every encoding: a float property's value is the float nearest to the text.
TEST(PlyImport, EachTypesRangeReadExactly) {
    struct Extremes {
        PlyType type;
        double x, y, z;
    };
    const Extremes cases[] = {
        {PlyType::Int8, -128, 127, 0},
        {PlyType::UInt8, 0, 255, 7},
        {PlyType::Int16, -32768, 32767, -1},
        {PlyType::UInt16, 0, 65535, 256},
        {PlyType::Int32, -2147483648.0, 2147483647.0, -65536},
        {PlyType::UInt32, 0, 4294967295.0, 16777217},
        {PlyType::Float32, static_cast<float>(-1.5e-7), static_cast<float>(3.25e30),
         static_cast<float>(0.1)},
        {PlyType::Float64, -1e300, 4.9e-324, 0.1},
    };
    TempDir dir;
    for (PlyFormat format : kAllPlyFormats) {
        for (const Extremes& c : cases) {
            SCOPED_TRACE(std::string(PlyFormatName(format)) + " " + PlyTypeName(c.type));
            const std::string type = PlyTypeName(c.type);
            const std::string header = "element vertex 1\nproperty " + type + " x\nproperty " +
                                       type + " y\nproperty " + type + " z\n";
            PlyBodyWriter body(format);
            body.Value(c.type, c.x).Value(c.type, c.y).Value(c.type, c.z).End();
            Graph graph;
            const ImportResult result = ImportInto(
                graph, dir.Write("one.ply", PlyHeaderText(format, header) + body.Bytes()));
            ASSERT_TRUE(result.imported) << result.output;
            ASSERT_EQ(graph.numVertices, 1u);
            EXPECT_EQ(graph.vertices[0].x, c.x);
            EXPECT_EQ(graph.vertices[0].y, c.y);
            EXPECT_EQ(graph.vertices[0].z, c.z);
        }
    }
}

// What writers of text do that the reader takes: tabs and runs of blanks, blank lines, CR
// LF line ends, a '+', exponents, a point with no digits on one side, comments anywhere in
// the header, and elements in any order.
TEST(PlyImport, AsciiTextAsWritersWriteIt) {
    const std::string file = "ply\r\n"
                             "comment made by hand\r\n"
                             "format ascii 1.0\r\n"
                             "element face 2\r\n"
                             "property list uchar uint vertex_index\r\n"
                             "comment between elements\r\n"
                             "element vertex 3\r\n"
                             "property double x\r\n"
                             "property float   y\r\n"
                             "property\tint z\r\n"
                             "end_header\r\n"
                             "  3 0\t1  2  \r\n"
                             "\r\n"
                             "2 2 0\r\n"
                             "+1.5 .5 -3\r\n"
                             "   \r\n"
                             "2. 1e1 +0\r\n"
                             "-0.25 2.5E-1 7\r\n"
                             "\r\n";
    TempDir dir;
    Graph graph;
    const ImportResult result = ImportInto(graph, dir.Write("text.ply", file));
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(Describe(graph), "0(1.5,0.5,-3) 1(2,10,0) 2(-0.25,0.25,7) | 0>1 1>2 2>0");
}

// A header whose last line ends the file, and elements of no instances, give an empty graph.
TEST(PlyImport, EmptyMeshEmptiesTheGraph) {
    TempDir dir;
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {1, 1, 1}}, {{0, 1}});
    for (PlyFormat format : kAllPlyFormats) {
        std::string file = PlyHeaderText(format, "element vertex 0\nproperty float x\nproperty "
                                                 "float y\nproperty float z\nelement face 0\n"
                                                 "property list uchar int vertex_indices\n");
        file.pop_back(); // no line end after end_header
        const ImportResult result = ImportInto(graph, dir.Write("empty.ply", file));
        EXPECT_TRUE(result.imported) << result.output;
        EXPECT_EQ(Describe(graph), " |");
    }
}

// The sides a mesh gives, each once, where it first appears: what the import must keep.
std::vector<std::pair<std::uint32_t, std::uint32_t>> DistinctSidesOf(const PlyFaces& faces) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kept;
    for (const auto& face : faces) {
        for (std::size_t i = 0; i < face.size(); ++i) {
            const std::uint32_t from = face[i];
            const std::uint32_t to = face[(i + 1) % face.size()];
            if (seen.insert({std::min(from, to), std::max(from, to)}).second) {
                kept.push_back({from, to});
            }
        }
    }
    return kept;
}

// Meshes large enough that the binary reader splits them into several blocks and the ascii
// reader into several chunks: triangles only, whose layout the binary reader can guess;
// triangles mixed with quads, whose size refutes the guess; and triangles with a quad
// before each block's first face and a two-vertex face as that first face, which take as
// many bytes as two triangles, so that only the faces' counts refute the guess.
TEST(PlyImport, LargeMeshesAcrossBlocksAndChunks) {
    constexpr std::uint32_t kSide = 320; // 102,400 vertices, about 200,000 faces
    PlyFaces triangles;
    PlyFaces mixed;
    PlyFaces balanced;
    for (std::uint32_t j = 0; j + 1 < kSide; ++j) {
        for (std::uint32_t i = 0; i + 1 < kSide; ++i) {
            const std::uint32_t a = j * kSide + i, b = a + 1, c = a + kSide, d = c + 1;
            triangles.push_back({a, b, d});
            triangles.push_back({a, d, c});
            if ((i + j) % 7 == 0) {
                mixed.push_back({a, b, d, c});
            } else {
                mixed.push_back({a, b, d});
                mixed.push_back({a, d, c});
            }
        }
    }
    balanced = triangles;
    for (std::size_t blockStart : {std::size_t{1} << 16, std::size_t{2} << 16}) {
        const std::uint32_t a = balanced[blockStart][0];
        balanced[blockStart - 1] = {a, a + 1, a + kSide + 1, a + kSide};
        balanced[blockStart] = {a, a + 1};
    }
    const std::pair<const PlyFaces*, const char*> meshes[] = {
        {&triangles, "triangles"}, {&mixed, "quads first"}, {&balanced, "quads of the same size"}};
    TempDir dir;
    for (const auto& [faces, name] : meshes) {
        const auto expected = DistinctSidesOf(*faces);
        for (PlyFormat format : kAllPlyFormats) {
            SCOPED_TRACE(std::string(PlyFormatName(format)) + " " + name);
            const std::string file = GridPlyFile(format, kSide, *faces);
            if (format == PlyFormat::Ascii) {
                ASSERT_GT(file.size(), kChunkBytes); // read in two chunks at least
            }
            Graph graph;
            const ImportResult result = ImportInto(graph, dir.Write("large.ply", file));
            ASSERT_TRUE(result.imported) << result.output;
            ASSERT_EQ(graph.numVertices, kSide * kSide);
            for (std::uint32_t v : {0u, 65535u, 65536u, kSide * kSide - 1}) {
                EXPECT_EQ(graph.vertices[v].x, v % kSide);
                EXPECT_EQ(graph.vertices[v].y, v / kSide);
            }
            ASSERT_EQ(graph.numEdges, expected.size());
            std::size_t differing = 0;
            for (std::uint32_t e = 0; e < graph.numEdges; ++e) {
                differing += graph.edges[e].from != expected[e].first ||
                             graph.edges[e].to != expected[e].second;
            }
            EXPECT_EQ(differing, 0u);
        }
    }
}

// What `save` writes after an import loads back as the same graph.
TEST(PlyImport, SavedImportLoadsBackTheSame) {
    TempDir dir;
    for (PlyFormat format : kAllPlyFormats) {
        Graph imported;
        ASSERT_TRUE(ImportInto(imported, dir.Write("mesh.ply", MeshFile(format, {}))).imported);
        CaptureOutput([&] { imported.Save(dir.Path("saved.txt")); });
        EXPECT_EQ(dir.Read("saved.txt"),
                  "VERTEX2 0 0.000000 0.000000 0.000000\nVERTEX2 1 1.000000 0.000000 0.000000\n"
                  "VERTEX2 2 1.000000 1.000000 0.000000\nVERTEX2 3 0.000000 1.000000 0.000000\n"
                  "VERTEX2 4 2.000000 1.000000 3.000000\n"
                  "EDGE2 0 1 1.000000\nEDGE2 1 2 1.000000\nEDGE2 2 0 1.414214\n"
                  "EDGE2 2 3 1.000000\nEDGE2 3 0 1.000000\nEDGE2 0 4 3.741657\n"
                  "EDGE2 4 2 3.162278\nEDGE2 4 1 3.316625\nEDGE2 3 4 3.605551\n");
        Graph loaded;
        EXPECT_EQ(CaptureOutput([&] { EXPECT_TRUE(LoadFile(loaded, dir.Path("saved.txt"))); }), "");
        EXPECT_EQ(Describe(loaded), Describe(imported));
        ExpectConsistent(loaded);
    }
}

} // namespace
