// Times the answers about a graph on a generated graph of a million vertices and five
// million edges: `info` whole (printed to /dev/null), the count of its pieces alone, and
// the CSV of `path save` for a path of nearly a million vertices (the chain beyond the first
// 32768 vertices, which the random edges never reach), written to /dev/null.

#include "bench/DiscardedStdout.h"
#include "graph/Graph.h"
#include "graph/GraphComponents.h"
#include "search/PathFile.h"
#include "shell/InfoCommand.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

Graph& MillionVertexGraph() {
    static Graph* graph = [] {
        auto* made = new Graph();
        DiscardedStdout quiet;
        std::srand(1);
        made->Generate(1000000, 5000000);
        made->FindShortestPath(0, 999999);
        if (made->path.size() < 900000) {
            std::fprintf(stderr, "info_bench: the path is shorter than expected\n");
            std::exit(1);
        }
        return made;
    }();
    return *graph;
}

void Info(benchmark::State& state) {
    const Graph& graph = MillionVertexGraph();
    DiscardedStdout quiet;
    for (auto _ : state) {
        PrintGraphInfo(graph);
        std::fflush(stdout);
    }
}
BENCHMARK(Info)->Unit(benchmark::kMillisecond);

void Components(benchmark::State& state) {
    const Graph& graph = MillionVertexGraph();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountComponents(graph));
    }
}
BENCHMARK(Components)->Unit(benchmark::kMillisecond);

void PathCsv(benchmark::State& state) {
    const Graph& graph = MillionVertexGraph();
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        WritePathCsv(graph, sink);
        std::fflush(sink);
    }
    std::fclose(sink);
    state.counters["vertices"] = static_cast<double>(graph.path.size());
}
BENCHMARK(PathCsv)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
