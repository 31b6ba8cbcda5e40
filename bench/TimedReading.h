#pragma once

#include "bench/DiscardedStdout.h"
#include "graph/Graph.h"

#include <benchmark/benchmark.h>

// Times read(graph) on a new graph in each iteration, its output discarded; `read` returns
// whether it read the graph whole, and a run that did not is skipped. Releasing the graph
// is not part of reading it, and is not timed.
template <typename Read> void TimeReading(benchmark::State& state, Read read) {
    for (auto _ : state) {
        Graph graph;
        bool whole = false;
        {
            DiscardedStdout quiet;
            whole = read(graph);
        }
        if (!whole) {
            state.SkipWithError("the graph was not read whole");
            break;
        }
        state.PauseTiming();
        graph.FreeVertices();
        graph.FreeEdges();
        state.ResumeTiming();
    }
}
