// Checking a graph file against loading it, on each benchmark graph (bench/GraphFiles.h): both
// read the file by the same two passes on both cores; a check then judges every line where
// a load builds the graph's weights and lists.
#include "bench/DiscardedStdout.h"
#include "bench/GraphFiles.h"
#include "graph/Graph.h"
#include "graph/GraphCheck.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_Load(benchmark::State& state, BenchGraph which) {
    const std::string path = BenchGraphFile(which);
    for (auto _ : state) {
        Graph graph;
        DiscardedStdout quiet;
        if (!graph.Load(path, path) || graph.numVertices != kBenchVertices) {
            state.SkipWithError("the file did not load whole");
            break;
        }
        state.PauseTiming(); // releasing the graph is not part of loading it
        graph.FreeVertices();
        graph.FreeEdges();
        state.ResumeTiming();
    }
}

void BM_Check(benchmark::State& state, BenchGraph which) {
    const std::string path = BenchGraphFile(which);
    for (auto _ : state) {
        DiscardedStdout quiet; // the random graphs repeat some of their edges
        if (!CheckGraphFile(path, path)) {
            state.SkipWithError("the file was not checked whole");
            break;
        }
    }
}

// Each is timed once per repetition; the table gives the median of five.
#define GRAPH_BENCHMARKS(name, graph)                                                              \
    BENCHMARK_CAPTURE(BM_Load, name, graph)                                                        \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true);                                                              \
    BENCHMARK_CAPTURE(BM_Check, name, graph)                                                       \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(1)                                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)

GRAPH_BENCHMARKS(random_1M_4M, BenchGraph::Random);
GRAPH_BENCHMARKS(generated_1M_4M, BenchGraph::Generated);
GRAPH_BENCHMARKS(grid_1000x1000, BenchGraph::Grid);
GRAPH_BENCHMARKS(chain_1M, BenchGraph::Chain);

} // namespace

BENCHMARK_MAIN();
