#pragma once

#include "graph/Graph.h"
#include "graph/ImportedGraph.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// What the fuzz targets of `import` check, whatever the format: an import either succeeds
// and leaves a graph that holds its invariants, or fails and leaves the graph exactly as it
// was, having printed nothing but lines about the files it read.

// Everything of a graph that an import may change, to tell that a failed one changed
// nothing.
struct GraphSnapshot {
    std::vector<double> numbers; // ids, positions, edge ends, weights and ids, the path
    std::uint32_t numVertices = 0;
    std::uint32_t numEdges = 0;

    static GraphSnapshot Of(const Graph& graph) {
        GraphSnapshot snapshot;
        snapshot.numVertices = graph.numVertices;
        snapshot.numEdges = graph.numEdges;
        for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
            const Vertex& vertex = graph.vertices[v];
            snapshot.numbers.insert(snapshot.numbers.end(),
                                    {double(vertex.id), vertex.x, vertex.y, vertex.z,
                                     double(vertex.outEdges.size()),
                                     double(vertex.inEdges.size())});
        }
        for (std::uint64_t e = 0; e < 2ull * graph.numEdges; ++e) {
            const Edge& edge = graph.edges[e];
            snapshot.numbers.insert(snapshot.numbers.end(), {double(edge.from), double(edge.to),
                                                             edge.weight, double(edge.id)});
        }
        for (VERTEX_ID v : graph.path) {
            snapshot.numbers.push_back(v);
        }
        return snapshot;
    }
    bool operator==(const GraphSnapshot& other) const {
        return numVertices == other.numVertices && numEdges == other.numEdges &&
               numbers == other.numbers;
    }
};

// Imports `path` over `graph` and checks what holds for every format; `notes` is what a
// success prints. A failure prints one refusal, or problems that each name one of `files`
// first, the last perhaps counting those not listed. Whether the import succeeded.
inline bool CheckImport(Graph& graph, const std::string& path,
                        const std::vector<std::string>& files, const std::string& notes) {
    const GraphSnapshot before = GraphSnapshot::Of(graph);
    const bool imported = graph.Import(path);
    const std::string output = TakeOutput();
    if (imported) {
        FUZZ_REQUIRE(output == notes);
        FUZZ_REQUIRE(graph.path.empty());
        CheckGraph(graph);
        return true;
    }
    FUZZ_REQUIRE(GraphSnapshot::Of(graph) == before);
    FUZZ_REQUIRE(!output.empty() && output.back() == '\n');
    const std::vector<std::string> lines = SplitLines(output);
    if (lines.size() == 1 && StartsWith(lines[0], "Cannot import " + path + ": ")) {
        return false;
    }
    bool counted = false;
    for (const std::string& line : lines) {
        FUZZ_REQUIRE(!counted); // the count of unlisted problems comes last
        bool named = false;
        for (const std::string& file : files) {
            named = named || StartsWith(line, file + ":");
        }
        FUZZ_REQUIRE(named);
        counted = StartsWith(line, path + ": ... and ");
    }
    FUZZ_REQUIRE(lines.size() <= ProblemList::kListed + counted &&
                 (!counted || lines.size() == ProblemList::kListed + 1));
    return false;
}

// Both readings of one file found the same.
inline void RequireSameReading(const ImportedGraph& a, const ImportedGraph& b) {
    FUZZ_REQUIRE(a.problems.listed == b.problems.listed &&
                 a.problems.unlisted == b.problems.unlisted);
    FUZZ_REQUIRE(a.refusal == b.refusal && a.notes == b.notes);
    if (!a.problems.empty()) {
        return;
    }
    FUZZ_REQUIRE(a.PointCount() == b.PointCount() && a.sides.size() == b.sides.size());
    for (std::uint32_t i = 0; i < a.PointCount(); ++i) {
        const ImportedPoint p = a.Point(i);
        const ImportedPoint q = b.Point(i);
        FUZZ_REQUIRE(p.x == q.x && p.y == q.y && p.z == q.z);
    }
    for (std::size_t i = 0; i < a.sides.size(); ++i) {
        FUZZ_REQUIRE(a.sides[i].from == b.sides[i].from && a.sides[i].to == b.sides[i].to);
    }
}

// Whether `field` reads whole with strtod as a finite number, into `value`.
inline bool ReadsAsFiniteNumber(const std::string& field, double& value) {
    if (field.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(field.c_str(), &end);
    return end == field.c_str() + field.size() && std::isfinite(value);
}

// The runs of bytes of `line` between those that isBlank(byte) finds blank.
template <typename IsBlank>
std::vector<std::string> SplitAtBlanks(const std::string& line, IsBlank isBlank) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line + " ") {
        if (c == ' ' || isBlank(c)) {
            if (!field.empty()) {
                fields.push_back(field);
            }
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

// The blank-separated fields of `line` (space, tab, vertical tab, form feed).
inline std::vector<std::string> Fields(const std::string& line) {
    return SplitAtBlanks(line, [](char c) { return c == '\t' || c == '\v' || c == '\f'; });
}
