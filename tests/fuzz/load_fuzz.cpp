// Loads a fuzzed file over an existing graph and checks the result against a plain model
// of the loader that reads every line with sscanf: the same messages, byte for byte, and
// the same vertices and edges. Then the graph must hold its invariants, a search must find
// the shortest path that a Bellman-Ford pass finds, and a save must load back the same.
//
// Input: one byte that picks the graph loaded over (its low six bits) and a block
// boundary for the file to cross (its top two bits), two that pick the search's ends, then
// the file.

#include "graph/Distance.h"
#include "graph/Graph.h"
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzSandbox.h"
#include "tests/support/LoadFile.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string gSandbox;
std::string gOutputPath;

void Appendf(std::string& text, const char* format, ...) {
    char buffer[8192];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    FUZZ_REQUIRE(length >= 0 && static_cast<std::size_t>(length) < sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(length));
}

struct ModelVertex {
    std::uint32_t id;
    double x, y, z;
};

struct ModelEdge {
    std::uint32_t from, to;
};

struct ModelGraph {
    std::string output; // every message the load prints
    std::vector<ModelVertex> vertices;
    std::vector<ModelEdge> edges;
};

// Readers read files in blocks; the fuzzed bytes are small, so without help they would
// never meet a block's end. A long first line puts the middle of the fuzzed bytes on the
// boundary: 4 KiB, 64 KiB, or 256 KiB (the line reader's block today). It names no vertex
// that can exist, so it only adds its own message and counts as an edge line.
constexpr std::size_t kBlockBoundaries[] = {0, 1 << 12, 1 << 16, 1 << 18};

std::string PaddedAcross(std::size_t boundary, const std::string& fuzzed) {
    std::string padding = "EDGE2 4294967295 4294967295";
    if (boundary < padding.size() + fuzzed.size() / 2 + 1) {
        return fuzzed;
    }
    padding.resize(boundary - fuzzed.size() / 2 - 1, ' ');
    return padding + "\n" + fuzzed;
}

// The file's lines: LF, CR and CR LF end a line; a last line without an end is a line.
std::vector<std::string> SplitLines(const std::string& file) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < file.size(); ++i) {
        char c = file[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            ++i;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

bool StartsWith(const std::string& line, const char* keyword) {
    return line.compare(0, std::strlen(keyword), keyword) == 0;
}

// What loading `file` over a graph of `oldVertices` vertices and `oldEdges` edges must do.
ModelGraph ModelLoad(const std::string& file, std::uint32_t oldVertices, std::uint32_t oldEdges) {
    std::vector<std::string> lines = SplitLines(file);
    std::uint32_t vertexLines = 0;
    std::uint32_t edgeLines = 0;
    for (const std::string& line : lines) {
        vertexLines += StartsWith(line, "VERTEX2 ");
        edgeLines += StartsWith(line, "EDGE2 ");
    }
    // Without vertex lines the edges name the vertices the graph has.
    const std::uint32_t vertexLimit = vertexLines != 0 ? vertexLines : oldVertices;
    ModelGraph model;
    std::vector<ModelEdge> edgesRead;
    for (const std::string& line : lines) {
        const char* text = line.c_str(); // sscanf and %s both stop at a NUL byte
        if (StartsWith(line, "VERTEX2 ")) {
            ModelVertex v{};
            if (std::sscanf(text, "VERTEX2 %u %lf %lf %lf", &v.id, &v.x, &v.y, &v.z) != 4 ||
                !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
                Appendf(model.output, "Improper VERTEX2 (%s)\n", text);
                continue;
            }
            if (v.id != model.vertices.size()) {
                Appendf(model.output, "Mismatched vertex id.\n");
            }
            model.vertices.push_back(v);
        } else if (StartsWith(line, "EDGE2 ")) {
            ModelEdge e{};
            if (std::sscanf(text, "EDGE2 %u %u", &e.from, &e.to) != 2) {
                Appendf(model.output, "Improper EDGE2 (%s)\n", text);
            } else if (e.from >= vertexLimit || e.to >= vertexLimit) {
                Appendf(model.output,
                        "Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n", e.from,
                        e.to, static_cast<int>(vertexLimit));
            } else {
                edgesRead.push_back(e);
            }
        } else {
            Appendf(model.output, "Improper data line. (%s)\n", text);
        }
    }
    const std::uint32_t vertexCount = vertexLines != 0 ? vertexLines : oldVertices;
    const auto verticesRead = static_cast<std::uint32_t>(model.vertices.size());
    if (verticesRead != vertexCount) {
        Appendf(model.output,
                "Actual number of vertices read does not match initial count. (%u/%u)\n",
                verticesRead, vertexCount);
    }
    // Edges that name a vertex the graph no longer has go, in file order.
    for (const ModelEdge& e : edgesRead) {
        if (e.from >= verticesRead || e.to >= verticesRead) {
            Appendf(model.output, "Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n",
                    e.from, e.to, static_cast<int>(verticesRead));
        } else {
            model.edges.push_back(e);
        }
    }
    const std::uint32_t edgeCount = edgeLines != 0 ? edgeLines : oldEdges;
    if (model.edges.size() != edgeCount) {
        Appendf(model.output, "Actual number of edges read does not match initial count. (%u/%u)\n",
                static_cast<std::uint32_t>(model.edges.size()), edgeCount);
    }
    return model;
}

void CheckAgainstModel(const Graph& graph, const ModelGraph& model) {
    FUZZ_REQUIRE(graph.numVertices == model.vertices.size());
    for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
        const Vertex& v = graph.vertices[i];
        const ModelVertex& m = model.vertices[i];
        FUZZ_REQUIRE(v.id == m.id);
        FUZZ_REQUIRE(v.x == m.x && v.y == m.y && v.z == m.z);
        FUZZ_REQUIRE(std::signbit(v.x) == std::signbit(m.x) &&
                     std::signbit(v.y) == std::signbit(m.y) &&
                     std::signbit(v.z) == std::signbit(m.z));
    }
    FUZZ_REQUIRE(graph.numEdges == model.edges.size());
    for (std::uint32_t i = 0; i < graph.numEdges; ++i) {
        FUZZ_REQUIRE(graph.edges[i].from == model.edges[i].from);
        FUZZ_REQUIRE(graph.edges[i].to == model.edges[i].to);
        FUZZ_REQUIRE(graph.edges[i].id == -1);
    }
    FUZZ_REQUIRE(graph.path.empty());
}

// Shortest distances from `from` over every stored edge, by relaxing all edges until
// nothing changes; -1 where `from` does not reach.
std::vector<double> ReferenceDistances(const Graph& graph, VERTEX_ID from) {
    std::vector<double> distance(graph.numVertices, -1.0);
    distance[from] = 0.0;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::uint64_t k = 0; k < 2ull * graph.numEdges; ++k) {
            const Edge& edge = graph.edges[k];
            if (distance[edge.from] < 0.0) {
                continue;
            }
            double through = distance[edge.from] + edge.weight;
            if (distance[edge.to] < 0.0 || through < distance[edge.to]) {
                distance[edge.to] = through;
                changed = true;
            }
        }
    }
    return distance;
}

void CheckSearch(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    std::vector<VERTEX_ID> before = graph.path;
    graph.FindShortestPath(from, to);
    ForgetOutput();
    CheckGraph(graph);
    if (from >= graph.numVertices || to >= graph.numVertices ||
        graph.vertices[to].inEdges.size() == 0) {
        FUZZ_REQUIRE(graph.path == before); // refused before any search
        return;
    }
    std::vector<double> reference = ReferenceDistances(graph, from);
    if (from == to || reference[to] < 0.0) {
        FUZZ_REQUIRE(graph.path.empty());
        return;
    }
    FUZZ_REQUIRE(graph.path.size() >= 2 && graph.path.front() == from && graph.path.back() == to);
    FUZZ_REQUIRE(graph.vertices[to].distance == reference[to]);
    double along = 0.0;
    for (std::size_t i = 1; i < graph.path.size(); ++i) {
        along += Distance(graph.vertices[graph.path[i - 1]], graph.vertices[graph.path[i]]);
    }
    FUZZ_REQUIRE(along == reference[to]);
}

// A save writes the forward edges in the listing form; loading it gives the same graph,
// with positions rounded to six decimals.
void CheckSaveRoundTrip(const Graph& graph) {
    std::string saved = gSandbox + "/saved.txt";
    graph.Save(saved);
    FUZZ_REQUIRE(TakeOutput(gOutputPath).empty());
    graph.Write(stdout, true);
    std::string listing = TakeOutput(gOutputPath);
    FUZZ_REQUIRE(ReadFile(saved) == listing);

    Graph reloaded;
    FUZZ_REQUIRE(LoadFile(reloaded, saved));
    ForgetOutput();
    CheckGraph(reloaded);
    FUZZ_REQUIRE(reloaded.numVertices == graph.numVertices);
    FUZZ_REQUIRE(reloaded.numEdges == graph.numEdges);
    for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
        const Vertex& a = graph.vertices[i];
        const Vertex& b = reloaded.vertices[i];
        char text[1200];
        std::snprintf(text, sizeof text, "%lf %lf %lf", a.x, a.y, a.z);
        double x, y, z;
        FUZZ_REQUIRE(std::sscanf(text, "%lf %lf %lf", &x, &y, &z) == 3);
        FUZZ_REQUIRE(b.id == a.id && b.x == x && b.y == y && b.z == z);
    }
    for (std::uint32_t i = 0; i < graph.numEdges; ++i) {
        FUZZ_REQUIRE(reloaded.edges[i].from == graph.edges[i].from);
        FUZZ_REQUIRE(reloaded.edges[i].to == graph.edges[i].to);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gSandbox = MakeSandboxWithOutput("load-fuzz", gOutputPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    Graph graph;
    MakeGraphReadOver(graph, data[0] & 63);
    const std::uint32_t oldEdges = graph.numEdges;

    std::string file = PaddedAcross(kBlockBoundaries[data[0] >> 6],
                                    std::string(reinterpret_cast<const char*>(data) + 3, size - 3));
    std::string path = gSandbox + "/graph.txt";
    WriteFile(path, file);
    ModelGraph model = ModelLoad(file, graph.numVertices, oldEdges);
    FUZZ_REQUIRE(LoadFile(graph, path));
    std::string output = TakeOutput(gOutputPath);
    if (output != model.output) {
        std::fprintf(stderr, "--- printed\n%s--- expected\n%s", output.c_str(),
                     model.output.c_str());
        FUZZ_REQUIRE(output == model.output);
    }
    CheckAgainstModel(graph, model);
    CheckGraph(graph);

    // The search's ends: one past the last vertex is out of range.
    CheckSearch(graph, data[1] % (graph.numVertices + 1), data[2] % (graph.numVertices + 1));
    CheckSaveRoundTrip(graph);
    FUZZ_REQUIRE(HoldsOnly(gSandbox, {"output", "graph.txt", "saved.txt"}));
    return 0;
}
