// Imports fuzzed bytes as a DIMACS graph (.gr) and its coordinates (.co) over an existing
// graph. Either the import succeeds, and the graph holds its invariants with vertex k where
// the coordinate line of vertex k + 1 puts it, as a plain model reads them with strtod; or it
// fails, the graph is exactly as before, and it printed only problems of the two files. Both
// files read in small chunks must give the same as read whole.
//
// Input: one byte that picks the graph imported over (its low six bits), the size of the
// small chunks (bit 6) and whether the coordinates are there at all (bit 7); one byte that
// splits the rest between the two files, in 255ths; then the files.

#include "graph/DimacsReader.h"
#include "graph/Graph.h"
#include "tests/fuzz/FuzzImport.h"
#include "tests/fuzz/FuzzSandbox.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string gSandbox;

// The points that the coordinate lines give, by vertex number from 1: the lines of four
// fields, `v`, a number of digits and two finite numbers.
std::map<std::uint64_t, std::pair<double, double>> ModelCoordinates(const std::string& file) {
    std::map<std::uint64_t, std::pair<double, double>> points;
    for (const std::string& line : SplitLines(file)) {
        const std::vector<std::string> fields = Fields(line);
        double x = 0.0;
        double y = 0.0;
        if (fields.size() == 4 && fields[0] == "v" &&
            fields[1].find_first_not_of("0123456789") == std::string::npos &&
            fields[1].size() < 10 && ReadsAsFiniteNumber(fields[2], x) &&
            ReadsAsFiniteNumber(fields[3], y)) {
            points[std::stoull(fields[1])] = {x, y};
        }
    }
    return points;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSandbox = SandboxTakingOutput("dimacs-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    Graph graph;
    MakeStartingGraph(graph, data[0] & 63);
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t split = rest.size() * data[1] / 255;
    const std::string gr = gSandbox + "/roads.gr";
    const std::string co = gSandbox + "/roads.co";
    const bool withCoordinates = (data[0] & 128) == 0;
    WriteFile(gr, rest.substr(0, split));
    if (withCoordinates) {
        WriteFile(co, rest.substr(split));
    } else {
        unlink(co.c_str());
    }

    const std::string note = "The weights of the arcs in " + gr +
                             " are not used: every edge weighs the distance between its ends.\n";
    if (CheckImport(graph, gr, {gr, co}, note)) {
        FUZZ_REQUIRE(withCoordinates);
        const auto model = ModelCoordinates(rest.substr(split));
        FUZZ_REQUIRE(model.size() == graph.numVertices);
        for (std::uint32_t k = 0; k < graph.numVertices; ++k) {
            const Vertex& vertex = graph.vertices[k];
            const auto point = model.find(k + 1ull);
            FUZZ_REQUIRE(point != model.end() && vertex.id == k);
            FUZZ_REQUIRE(vertex.x == point->second.first && vertex.y == point->second.second &&
                         vertex.z == 0.0);
        }
    }

    ImportedGraph whole;
    ReadDimacsInChunks(gr, gr, whole, std::uint64_t{1} << 30);
    ImportedGraph chunked;
    ReadDimacsInChunks(gr, gr, chunked, (data[0] & 64) != 0 ? 1 : 5);
    RequireSameReading(whole, chunked);
    FUZZ_REQUIRE(HoldsOnly(gSandbox, {"output", "roads.gr", "roads.co"}));
    return 0;
}
