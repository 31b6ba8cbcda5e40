// Imports fuzzed bytes as a Wavefront OBJ file over an existing graph. Either the import
// succeeds, and the graph holds its invariants with vertex k at the file's k-th vertex
// statement, as a plain model reads them with strtod; or it fails, the graph is exactly as
// before, and it printed only problems of the file. The file read in small chunks must give
// the same vertices, sides and problems as read whole.
//
// Input: one byte that picks the graph imported over (its low six bits) and the size of the
// small chunks (its top two bits), then the file.

#include "graph/Graph.h"
#include "graph/ObjReader.h"
#include "tests/fuzz/FuzzImport.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string gSandbox;

constexpr std::uint64_t kSmallChunks[] = {1, 3, 16, 100};

// The statements of the file: its lines, each with those that a backslash at its end
// carries it on to, the backslash made a blank.
std::vector<std::string> Statements(const std::string& file) {
    std::vector<std::string> statements;
    std::string statement;
    bool carried = false;
    for (const std::string& line : SplitLines(file)) {
        statement += line;
        carried = !line.empty() && line.back() == '\\';
        if (carried) {
            statement.back() = ' ';
            continue;
        }
        statements.push_back(statement);
        statement.clear();
    }
    if (carried) {
        statements.push_back(statement);
    }
    return statements;
}

// The vertices of the file, and whether each reads as three finite numbers.
struct ModelVertices {
    std::vector<std::array<double, 3>> points;
    bool allRead = true;
};

ModelVertices ModelObj(const std::string& file) {
    ModelVertices model;
    for (const std::string& statement : Statements(file)) {
        std::vector<std::string> fields = Fields(statement);
        if (fields.empty() || fields[0] != "v") {
            continue;
        }
        std::array<double, 3> point{};
        for (std::size_t i = 0; i < 3; ++i) {
            const bool present = i + 1 < fields.size() && fields[i + 1][0] != '#';
            model.allRead =
                model.allRead && present && ReadsAsFiniteNumber(fields[i + 1], point[i]);
            if (!model.allRead) {
                break;
            }
        }
        model.points.push_back(point);
    }
    return model;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSandbox = SandboxTakingOutput("obj-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    Graph graph;
    MakeStartingGraph(graph, data[0] & 63);
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = gSandbox + "/mesh.obj";
    WriteFile(path, file);

    const ModelVertices model = ModelObj(file);
    if (CheckImport(graph, path, {path}, "")) {
        FUZZ_REQUIRE(model.allRead && graph.numVertices == model.points.size());
        for (std::uint32_t k = 0; k < graph.numVertices; ++k) {
            const Vertex& vertex = graph.vertices[k];
            FUZZ_REQUIRE(vertex.id == k);
            FUZZ_REQUIRE(vertex.x == model.points[k][0] && vertex.y == model.points[k][1] &&
                         vertex.z == model.points[k][2]);
            FUZZ_REQUIRE(std::signbit(vertex.x) == std::signbit(model.points[k][0]) &&
                         std::signbit(vertex.y) == std::signbit(model.points[k][1]) &&
                         std::signbit(vertex.z) == std::signbit(model.points[k][2]));
        }
    }

    ImportedGraph whole;
    ReadObjInChunks(path, path, whole, std::uint64_t{1} << 30);
    ImportedGraph chunked;
    ReadObjInChunks(path, path, chunked, kSmallChunks[data[0] >> 6]);
    RequireSameReading(whole, chunked);
    // Every vertex statement has its place, whatever the problems.
    FUZZ_REQUIRE(whole.PointCount() == model.points.size());
    FUZZ_REQUIRE(HoldsOnly(gSandbox, {"output", "mesh.obj"}));
    return 0;
}
