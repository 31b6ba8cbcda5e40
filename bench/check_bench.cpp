// Checking a graph file against loading it, on each benchmark graph (bench/GraphFiles.h): both
// read the file by the same two passes on both cores; a check then judges every line where
// a load builds the graph's weights and lists. Beside the times, the most resident memory
// each added (peak_MB), timing included.
#include "bench/DiscardedStdout.h"
#include "bench/GraphFiles.h"
#include "bench/TimedReading.h"
#include "graph/Graph.h"
#include "graph/GraphCheck.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Resident memory of this process in bytes, now ("VmRSS") or at its peak ("VmHWM").
double StatusBytes(const char* field) {
    long kib = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, field, std::strlen(field)) == 0) {
                std::sscanf(line + std::strlen(field), ": %ld", &kib);
            }
        }
        std::fclose(status);
    }
    return static_cast<double>(kib) * 1024.0;
}

// Starts the peak of resident memory afresh at what is resident now.
void ResetPeak() {
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
}

// The most resident memory that `operation` added, in MB.
template <typename Operation> double PeakAddedMB(Operation&& operation) {
    ResetPeak();
    const double before = StatusBytes("VmRSS");
    operation();
    return (StatusBytes("VmHWM") - before) / 1e6;
}

void BM_Load(benchmark::State& state, BenchGraph which) {
    const std::string path = BenchGraphFile(which);
    double peak = 0;
    TimeReading(state, [&](Graph& graph) {
        bool loaded = false;
        peak = PeakAddedMB([&] { loaded = graph.Load(path, path); });
        return loaded && graph.numVertices == kBenchVertices;
    });
    state.counters["peak_MB"] = peak;
}

void BM_Check(benchmark::State& state, BenchGraph which) {
    const std::string path = BenchGraphFile(which);
    double peak = 0;
    for (auto _ : state) {
        DiscardedStdout quiet; // the random graphs repeat some of their edges
        bool checked = false;
        peak = PeakAddedMB([&] { checked = CheckGraphFile(path, path); });
        if (!checked) {
            state.SkipWithError("the file was not checked whole");
            break;
        }
    }
    state.counters["peak_MB"] = peak;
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
