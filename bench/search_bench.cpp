// Times the search of Graph::FindShortestPath (SettleSearch and KeepSearchResults) against
// the Boost Graph Library's dijkstra_shortest_paths on a compressed_sparse_row_graph, on the
// four benchmark graphs (bench/GraphFiles.h), loaded with Graph::Load and searched from
// their first vertex to their last. Boost gets the same stored edges (each connection in
// both directions) with the same weights, and stops as soon as the destination is settled,
// as our search does. Before timing, each graph is searched once by both, and the path
// lengths must agree; otherwise the program stops with a message and exit status 1.
//
// Our figures include making the search's own arrays, copying the results into the vertex
// records and making the packed points ready for the next search (OurSettle leaves those
// out); Boost's include setting up
// its distance and predecessor maps. The path report is timed on its own (to /dev/null), beside the
// same report printed with one printf per vertex.

#include "bench/DiscardedStdout.h"
#include "bench/GraphFiles.h"
#include "graph/Distance.h"
#include "graph/Graph.h"
#include "search/PathReport.h"
#include "search/SearchSpace.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct EdgeWeight {
    double weight = 0.0;
};
using CsrGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property,
                                                    EdgeWeight, boost::no_property, VERTEX_ID>;

void Fail(const char* what) {
    std::fprintf(stderr, "search_bench: %s\n", what);
    std::exit(1);
}

struct ReachedDestination {}; // thrown to end Boost's search once the destination is settled

struct StopAtDestination : boost::default_dijkstra_visitor {
    VERTEX_ID destination;
    explicit StopAtDestination(VERTEX_ID to) : destination(to) {}
    template <typename Vertex, typename BoostGraph>
    void examine_vertex(Vertex u, const BoostGraph&) {
        if (u == destination) {
            throw ReachedDestination{};
        }
    }
};

// One graph as our search and Boost see it.
struct Workload {
    Graph graph;
    std::unique_ptr<CsrGraph> csr;
    std::vector<double> boostDistance;
    std::vector<VERTEX_ID> boostPrevious;
};

void RunBoost(Workload& work) {
    try {
        boost::dijkstra_shortest_paths(
            *work.csr, kBenchFrom,
            boost::weight_map(get(&EdgeWeight::weight, *work.csr))
                .distance_map(boost::make_iterator_property_map(
                    work.boostDistance.begin(), get(boost::vertex_index, *work.csr)))
                .predecessor_map(boost::make_iterator_property_map(
                    work.boostPrevious.begin(), get(boost::vertex_index, *work.csr)))
                .visitor(StopAtDestination(kBenchTo)));
    } catch (const ReachedDestination&) {
    }
}

// What Graph::FindShortestPath does between its checks and its report.
void RunOurs(Workload& work) {
    SearchSpace space(work.graph.numVertices);
    SettleSearch(work.graph, space, kBenchFrom, kBenchTo);
    KeepSearchResults(work.graph, space);
}

// The path report as it was printed before: one printf per vertex.
void PrintfReport(const Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    std::printf("\nPrinting path backwards from destination vertex %u to starting vertex %u\n", to,
                from);
    std::vector<VERTEX_ID> backward;
    VERTEX_ID vertex = to;
    while (graph.vertices[vertex].previous != -1) {
        std::printf("%u <- ", vertex);
        backward.push_back(vertex);
        vertex = static_cast<VERTEX_ID>(graph.vertices[vertex].previous);
    }
    std::printf("%u\n", vertex);
    backward.push_back(vertex);
    std::printf("\nPrinting path from vertex %u to vertex %u\n", from, to);
    double total = 0.0;
    for (std::size_t i = backward.size() - 1; i > 0; --i) {
        total += Distance(graph.vertices[backward[i]], graph.vertices[backward[i - 1]]);
        std::printf("%u -> ", backward[i]);
    }
    std::printf("%u\n", backward[0]);
    std::printf("Total distance is %lf\n", total);
}

Workload& WorkloadFor(BenchGraph which) {
    static std::map<BenchGraph, std::unique_ptr<Workload>> made;
    std::unique_ptr<Workload>& work = made[which];
    if (work) {
        return *work;
    }
    work = std::make_unique<Workload>();
    Graph& graph = work->graph;
    {
        DiscardedStdout quiet;
        const std::string path = BenchGraphFile(which);
        if (!graph.Load(path, path)) {
            Fail("a benchmark graph did not load");
        }
    }
    // The same stored edges as ours, in the same order.
    std::vector<std::pair<VERTEX_ID, VERTEX_ID>> ends;
    std::vector<EdgeWeight> weights;
    for (std::uint64_t k = 0; k < 2ull * graph.numEdges; ++k) {
        ends.emplace_back(graph.edges[k].from, graph.edges[k].to);
        weights.push_back(EdgeWeight{graph.edges[k].weight});
    }
    work->csr = std::make_unique<CsrGraph>(boost::edges_are_unsorted_multi_pass, ends.begin(),
                                           ends.end(), weights.begin(), graph.numVertices);
    work->boostDistance.resize(graph.numVertices);
    work->boostPrevious.resize(graph.numVertices);

    {
        DiscardedStdout quiet;
        graph.FindShortestPath(kBenchFrom, kBenchTo);
    }
    RunBoost(*work);
    double ours = 0.0;
    for (std::size_t i = 1; i < graph.path.size(); ++i) {
        ours += Distance(graph.vertices[graph.path[i - 1]], graph.vertices[graph.path[i]]);
    }
    double boost = work->boostDistance[kBenchTo];
    std::fprintf(stderr, "search_bench: %s: %zu vertices on the path, length %.9f (Boost %.9f)\n",
                 BenchGraphName(which), graph.path.size(), ours, boost);
    if (graph.path.empty() || std::fabs(ours - boost) > 1e-9 * std::max(1.0, boost)) {
        Fail("path lengths differ between our search and Boost");
    }
    return *work;
}

void OurSearch(benchmark::State& state, BenchGraph which) {
    Workload& work = WorkloadFor(which);
    for (auto _ : state) {
        RunOurs(work);
    }
}

// The search alone, without copying its results into the vertex records: that copy, and
// making the working state ready for the next search, run outside the timing. It shows
// what the copy costs, most of all on the chain, where it writes a million records.
void OurSettle(benchmark::State& state, BenchGraph which) {
    Workload& work = WorkloadFor(which);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<SearchSpace> space(std::in_place, work.graph.numVertices);
        state.ResumeTiming();
        SettleSearch(work.graph, *space, kBenchFrom, kBenchTo);
        state.PauseTiming();
        KeepSearchResults(work.graph, *space);
        space.reset();
        state.ResumeTiming();
    }
}

void OurReport(benchmark::State& state, BenchGraph which) {
    Workload& work = WorkloadFor(which);
    Graph& graph = work.graph;
    SearchSpace space(graph.numVertices);
    SettleSearch(graph, space, kBenchFrom, kBenchTo);
    DiscardedStdout quiet;
    for (auto _ : state) {
        ReportPath(graph.index.points.get(), space.previous.get(), kBenchFrom, kBenchTo,
                   graph.path);
        std::fflush(stdout);
    }
    KeepSearchResults(graph, space);
}

void PrintfPathReport(benchmark::State& state, BenchGraph which) {
    Workload& work = WorkloadFor(which);
    DiscardedStdout quiet;
    for (auto _ : state) {
        PrintfReport(work.graph, kBenchFrom, kBenchTo);
        std::fflush(stdout);
    }
}

void BoostCompressedSparseRow(benchmark::State& state, BenchGraph which) {
    Workload& work = WorkloadFor(which);
    for (auto _ : state) {
        RunBoost(work);
        benchmark::DoNotOptimize(work.boostDistance[kBenchTo]);
    }
}

} // namespace

// The two searches of each graph are registered one after the other, so that they run
// side by side, then our search without its copy; then the two reports of the long paths.
int main(int argc, char** argv) {
    for (BenchGraph which : kBenchGraphs) {
        std::string name = BenchGraphName(which);
        benchmark::RegisterBenchmark(("OurSearch/" + name).c_str(), OurSearch, which)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BoostCompressedSparseRow/" + name).c_str(),
                                     BoostCompressedSparseRow, which)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("OurSettle/" + name).c_str(), OurSettle, which)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (BenchGraph which : {BenchGraph::Generated, BenchGraph::Chain}) {
        std::string name = BenchGraphName(which);
        benchmark::RegisterBenchmark(("PathReport/" + name).c_str(), OurReport, which)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("PrintfPathReport/" + name).c_str(), PrintfPathReport, which)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
