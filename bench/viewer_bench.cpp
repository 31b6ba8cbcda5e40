// Frames per second of the viewer on a large graph, in a real window: needs a display
// (scripts/bench-viewer runs it under its own Xvfb) and verdana.ttf in the working directory
// for the overlay text. Times what every redraw of the event loop does: clear, draw, flip.
#include "graph/Graph.h"
#include "shell/Globals.h"
#include "viewer/Visualizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

Visualizer* gViewer = nullptr;

// Puts into the global graph `vertices` points spread evenly over the cube of side 200
// that generated graphs use, and `edges` edges between random vertices, stored both ways.
// The viewer reads positions and edge ends only.
void MakeRandomGraph(std::uint32_t vertices, std::uint32_t edges) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_int_distribution<VERTEX_ID> vertex(0, vertices - 1);
    gGraph.FreeVertices();
    gGraph.FreeEdges();
    gGraph.vertices.reset(new Vertex[vertices]);
    for (std::uint32_t v = 0; v < vertices; ++v) {
        gGraph.vertices[v].x = coordinate(random);
        gGraph.vertices[v].y = coordinate(random);
        gGraph.vertices[v].z = coordinate(random);
    }
    gGraph.edges.reset(new Edge[2 * static_cast<std::size_t>(edges)]);
    for (std::uint32_t i = 0; i < edges; ++i) {
        const VERTEX_ID from = vertex(random);
        const VERTEX_ID to = vertex(random);
        gGraph.edges[i].from = gGraph.edges[edges + i].to = from;
        gGraph.edges[i].to = gGraph.edges[edges + i].from = to;
    }
    gGraph.numVertices = vertices;
    gGraph.numEdges = edges;
    gGraph.path.clear();
}

void BM_ViewerFrame(benchmark::State& state) {
    const auto vertices = static_cast<std::uint32_t>(state.range(0));
    const auto edges = static_cast<std::uint32_t>(state.range(1));
    const bool directed = state.range(2) != 0;
    MakeRandomGraph(vertices, edges);
    gGraph.directed = directed;
    gViewer->BuildScene();
    gViewer->ResetCameraOffset();
    gViewer->PlaceCamera();
    // The first frames load the font's glyphs and let the GL driver prepare its shaders.
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        gViewer->ShowFrame();
    }

    for (auto _ : state) {
        gViewer->ShowFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lines"] = gViewer->nallegro_edges / 2;
    state.SetLabel(directed ? "directed: forward copies" : "undirected: both copies");
}

BENCHMARK(BM_ViewerFrame)
    ->ArgNames({"V", "E", "directed"})
    ->Args({10000, 100000, 0})
    ->Args({10000, 100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    gViewer = new Visualizer();
    gViewer->Init();
    if (!gViewer->eventQueue || !gViewer->OpenWindow()) {
        std::puts("The viewer benchmark needs a display (run scripts/bench-viewer).");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gViewer->CloseWindow();
    gViewer->ReleaseGeometry();
    benchmark::Shutdown();
    return 0;
}
