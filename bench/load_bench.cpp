// Loading a large graph file, against a plain fgets-and-sscanf loop over the same file:
// the random benchmark graph, 1 million VERTEX2 lines and 5 million EDGE2 lines
// (bench/GraphFiles.h).
#include "bench/FgetsSscanfLoop.h"
#include "bench/GraphFiles.h"
#include "graph/Capacity.h"
#include "graph/Graph.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Resident memory of this process, in bytes.
double ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0;
}

void BM_GraphLoad(benchmark::State& state) {
    std::string path = BenchGraphFile(BenchGraph::Random);
    double arrays = 0, resident = 0;
    for (auto _ : state) {
        Graph graph;
        double before = ResidentBytes();
        if (!graph.Load(path, path) || graph.numVertices != kBenchVertices ||
            graph.numEdges != kBenchRandomEdges + kBenchVertices - 1) {
            state.SkipWithError("the file did not load whole");
            break;
        }
        resident = ResidentBytes() - before;
        arrays = static_cast<double>(GraphBytes(graph.numVertices, graph.numEdges));
        state.PauseTiming(); // releasing the graph is not part of loading it
        graph.FreeVertices();
        graph.FreeEdges();
        state.ResumeTiming();
    }
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["arrays_MB"] = arrays / 1e6;
}

// The yardstick: read every line with fgets and convert its fields with sscanf.
void BM_FgetsSscanf(benchmark::State& state) {
    std::string path = BenchGraphFile(BenchGraph::Random);
    for (auto _ : state) {
        LoopCounts counts = FgetsSscanfLoop(path.c_str());
        benchmark::DoNotOptimize(counts.sum);
        if (counts.vertexLines != kBenchVertices ||
            counts.edgeLines != kBenchRandomEdges + kBenchVertices - 1) {
            state.SkipWithError("the file did not read whole");
            break;
        }
    }
}

BENCHMARK(BM_GraphLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FgetsSscanf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
