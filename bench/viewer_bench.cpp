// The viewer's pictures on large graphs, in a real window: needs a display (scripts/bench-viewer
// runs it under its own Xvfb) and verdana.ttf in the working directory for the overlay text.
// Times what the event loop does for one picture (clear, draw, flip) and the processor time
// it takes, on the main thread and in the whole process (a software renderer draws on
// threads of its own).
#include "bench/DiscardedStdout.h"
#include "graph/Graph.h"
#include "tests/support/BuildGraph.h"
#include "viewer/Visualizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

Visualizer* gViewer = nullptr;

// Makes `graph` hold `vertices` points spread evenly over the cube of side 200 that
// generated graphs use, and `edges` edges between random vertices.
void MakeRandomGraph(Graph& graph, std::uint32_t vertices, std::uint32_t edges) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_int_distribution<VERTEX_ID> vertex(0, vertices - 1);
    std::vector<Vec3> points(vertices);
    for (Vec3& point : points) {
        point.x = coordinate(random);
        point.y = coordinate(random);
        point.z = coordinate(random);
    }
    std::vector<Edge> ends(edges);
    for (Edge& end : ends) {
        end.from = vertex(random);
        end.to = vertex(random);
    }
    BuildGraph(graph, points, ends);
}

// Builds the scene without its bounds line, which would break up the benchmark's table.
void BuildSceneQuietly(const Graph& graph) {
    DiscardedStdout quiet;
    gViewer->scene.BuildScene(graph);
}

double CpuSeconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

constexpr std::uint32_t kVertices = 10000;

// Arguments: edges, directed, reduced picture, static vertex buffers.
void BM_ViewerFrame(benchmark::State& state) {
    const auto edges = static_cast<std::uint32_t>(state.range(0));
    const bool directed = state.range(1) != 0;
    const Detail detail = state.range(2) != 0 ? Detail::Reduced : Detail::Full;
    const bool buffers = state.range(3) != 0;
    {
        // The scene keeps all that a picture needs of the graph.
        Graph graph;
        MakeRandomGraph(graph, kVertices, edges);
        graph.directed = directed;
        BuildSceneQuietly(graph);
    }
    if (buffers) {
        gViewer->scene.UploadGeometry();
    } else {
        gViewer->scene.ReleaseVertexBuffers();
    }
    gViewer->view.ResetCameraOffset();
    gViewer->view.PlaceCamera(gViewer->scene.center, gViewer->scene.radius);
    gViewer->moving = MovingPicture{};
    gViewer->sliceEntries = kFirstSliceEntries;
    // The first pictures load the font's glyphs, let the GL driver prepare its shaders and
    // measure the full picture that sizes the reduced one.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        gViewer->ShowFrame();
    }
    gViewer->moving.BuildReducedScene(gViewer->scene);
    gViewer->ShowFrame(detail);

    const double mainBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        gViewer->ShowFrame(detail);
    }
    const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainBefore;
    const double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;

    const bool reduced = detail == Detail::Reduced && gViewer->scene.reduced.edges.entries;
    state.counters["lines"] =
        (reduced ? gViewer->scene.reduced.edges.count : gViewer->scene.nallegro_edges()) / 2;
    state.counters["stride"] = gViewer->scene.reduced.stride;
    state.counters["main_cpu_ms"] =
        benchmark::Counter(1000.0 * mainCpu, benchmark::Counter::kAvgIterations);
    state.counters["process_cpu_ms"] =
        benchmark::Counter(1000.0 * processCpu, benchmark::Counter::kAvgIterations);
    state.SetLabel(
        std::string(directed ? "directed" : "undirected") +
        (detail == Detail::Reduced ? ", reduced" : ", full") +
        (buffers && gViewer->scene.allegro_edges.buffer ? ", vertex buffers" : ", from memory"));
    gViewer->scene.reduced.Release();
    gViewer->scene.ReleaseVertexBuffers();
}

BENCHMARK(BM_ViewerFrame)
    ->ArgNames({"E", "directed", "reduced", "buffers"})
    ->Args({10000, 0, 0, 1})
    ->Args({10000, 0, 1, 1})
    ->Args({100000, 0, 0, 1})
    ->Args({100000, 0, 1, 1})
    ->Args({100000, 1, 0, 1})
    ->Args({100000, 0, 0, 0})
    ->Args({1000000, 0, 0, 1})
    ->Args({1000000, 0, 1, 1})
    ->Args({1000000, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    gViewer = new Visualizer();
    gViewer->Init("verdana.ttf");
    if (!gViewer->window.eventQueue || !gViewer->OpenWindow()) {
        std::puts("The viewer benchmark needs a display (run scripts/bench-viewer).");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gViewer->CloseWindow();
    gViewer->scene.ReleaseGeometry();
    benchmark::Shutdown();
    return 0;
}
