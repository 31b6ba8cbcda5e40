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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string gSandbox;
const CaughtOutput* gOutput = nullptr;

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
        const ModelLine read = ReadModelLine(line);
        if (read.kind == ModelLine::Kind::Vertex) {
            if (read.id != model.vertices.size()) {
                Appendf(model.output, "Mismatched vertex id.\n");
            }
            model.vertices.push_back(ModelVertex{read.id, read.x, read.y, read.z});
        } else if (read.kind == ModelLine::Kind::Edge) {
            if (read.from >= vertexLimit || read.to >= vertexLimit) {
                Appendf(model.output,
                        "Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n",
                        read.from, read.to, static_cast<int>(vertexLimit));
            } else {
                edgesRead.push_back(ModelEdge{read.from, read.to});
            }
        } else {
            Appendf(model.output, "%s (%s)\n", read.words, line.c_str());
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
    gOutput->Forget();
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
    FUZZ_REQUIRE(gOutput->Take().empty());
    graph.Write(stdout, true);
    std::string listing = gOutput->Take();
    FUZZ_REQUIRE(ReadFile(saved) == listing);

    Graph reloaded;
    FUZZ_REQUIRE(LoadFile(reloaded, saved));
    gOutput->Forget();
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
    gSandbox = MakeSandbox("load-fuzz");
    gOutput = &CatchOutputIn(gSandbox);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // The graph loaded over: up to 5 vertices and a few edges, with a path found on it.
    std::srand(1);
    Graph graph;
    std::uint32_t oldVertices = (data[0] & 63) % 6;
    if (oldVertices != 0) {
        graph.Generate(oldVertices, (data[0] & 63) / 6 % 4);
        graph.FindShortestPath(0, oldVertices - 1);
    }
    gOutput->Forget();
    const std::uint32_t oldEdges = graph.numEdges;

    std::string file = PaddedAcross(kBlockBoundaries[data[0] >> 6],
                                    std::string(reinterpret_cast<const char*>(data) + 3, size - 3));
    std::string path = gSandbox + "/graph.txt";
    WriteFile(path, file);
    ModelGraph model = ModelLoad(file, graph.numVertices, oldEdges);
    FUZZ_REQUIRE(LoadFile(graph, path));
    std::string output = gOutput->Take();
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
