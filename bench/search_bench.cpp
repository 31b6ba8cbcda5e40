// Times Graph::FindShortestPath against the Boost Graph Library's dijkstra_shortest_paths on
// the same graphs, start and destination:
//   - a random graph of 1,000,000 vertices and 4,000,000 edges, written as a graph file to
//     $TMPDIR or /tmp (bench/RandomGraphFile.h) and read back with Graph::Load;
//   - graphs made by Graph::Generate, searched from vertex 0 to the last vertex.
// Before timing, each graph is searched once by both, and the path lengths must agree;
// otherwise the program stops with a message and exit status 1.
//
// The path report goes to /dev/null while a search is timed; its cost stays in the figures.
// Boost stops as soon as the destination is settled, as our search does, and gets the same
// stored edges (each connection in both directions) with the same weights, once as an
// adjacency_list (its most common graph type) and once as a compressed_sparse_row_graph.

#include "bench/RandomGraphFile.h"
#include "graph/Graph.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using AdjacencyGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                          boost::property<boost::edge_weight_t, double>>;
struct EdgeWeight {
    double weight = 0.0;
};
using CsrGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property,
                                                    EdgeWeight, boost::no_property, VERTEX_ID>;

void Fail(const char* what) {
    std::fprintf(stderr, "search_bench: %s\n", what);
    std::exit(1);
}

// Sends standard output to /dev/null for as long as it lives.
class DiscardedStdout {
  public:
    DiscardedStdout() {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~DiscardedStdout() {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
    DiscardedStdout(const DiscardedStdout&) = delete;
    DiscardedStdout& operator=(const DiscardedStdout&) = delete;

  private:
    int saved = -1;
};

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

// One graph as our search and both Boost graph types see it, with the search to time.
struct Workload {
    Graph graph;
    std::unique_ptr<AdjacencyGraph> adjacency;
    std::unique_ptr<CsrGraph> csr;
    VERTEX_ID from = 0;
    VERTEX_ID to = 0;
    std::vector<double> boostDistance;
    std::vector<std::size_t> boostPrevious;
};

// The same stored edges as ours, in the same order.
void BuildBoostGraphs(Workload& work) {
    const Graph& graph = work.graph;
    std::uint64_t stored = 2ull * graph.numEdges;
    work.adjacency = std::make_unique<AdjacencyGraph>(graph.numVertices);
    std::vector<std::pair<VERTEX_ID, VERTEX_ID>> ends;
    std::vector<EdgeWeight> weights;
    ends.reserve(stored);
    weights.reserve(stored);
    for (std::uint64_t k = 0; k < stored; ++k) {
        const Edge& edge = graph.edges[k];
        boost::add_edge(edge.from, edge.to, edge.weight, *work.adjacency);
        ends.emplace_back(edge.from, edge.to);
        weights.push_back(EdgeWeight{edge.weight});
    }
    work.csr = std::make_unique<CsrGraph>(boost::edges_are_unsorted_multi_pass, ends.begin(),
                                          ends.end(), weights.begin(), graph.numVertices);
    work.boostDistance.resize(graph.numVertices);
    work.boostPrevious.resize(graph.numVertices);
}

template <typename BoostGraph, typename WeightMap>
void RunBoost(Workload& work, const BoostGraph& boostGraph, WeightMap weights, VERTEX_ID to) {
    try {
        boost::dijkstra_shortest_paths(
            boostGraph, work.from,
            boost::weight_map(weights)
                .distance_map(boost::make_iterator_property_map(
                    work.boostDistance.begin(), get(boost::vertex_index, boostGraph)))
                .predecessor_map(boost::make_iterator_property_map(
                    work.boostPrevious.begin(), get(boost::vertex_index, boostGraph)))
                .visitor(StopAtDestination(to)));
    } catch (const ReachedDestination&) {
    }
}

void RunAdjacency(Workload& work) {
    RunBoost(work, *work.adjacency, get(boost::edge_weight, *work.adjacency), work.to);
}

void RunCsr(Workload& work) {
    RunBoost(work, *work.csr, get(&EdgeWeight::weight, *work.csr), work.to);
}

double PathLength(const Graph& graph) {
    double total = 0.0;
    for (std::size_t i = 1; i < graph.path.size(); ++i) {
        total += EdgeLength(graph.vertices[graph.path[i - 1]], graph.vertices[graph.path[i]]);
    }
    return total;
}

bool SameLength(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// Searches once with each and stops the program unless all find paths of the same length.
void CheckAgreement(Workload& work) {
    {
        DiscardedStdout quiet;
        work.graph.FindShortestPath(work.from, work.to);
    }
    const Graph& graph = work.graph;
    if (graph.path.empty() || graph.path.front() != work.from || graph.path.back() != work.to) {
        Fail("our search found no path between the benchmark's vertices");
    }
    double ours = PathLength(graph);
    RunAdjacency(work);
    double adjacency = work.boostDistance[work.to];
    RunCsr(work);
    double csr = work.boostDistance[work.to];
    std::fprintf(stderr,
                 "search_bench: %u vertices, %u edges, %u -> %u: %zu vertices on the path, "
                 "length %.9f (Boost adjacency_list %.9f, compressed_sparse_row %.9f)\n",
                 graph.numVertices, graph.numEdges, work.from, work.to, graph.path.size(), ours,
                 adjacency, csr);
    if (!SameLength(ours, adjacency) || !SameLength(ours, csr) ||
        !SameLength(ours, graph.vertices[work.to].distance)) {
        Fail("path lengths differ between our search and Boost");
    }
}

// The vertex farthest from `from` along shortest paths: searching for it settles the whole
// component, the hardest search the graph offers.
VERTEX_ID FarthestVertex(Workload& work) {
    RunBoost(work, *work.csr, get(&EdgeWeight::weight, *work.csr), kNoVertex);
    VERTEX_ID farthest = work.from;
    for (VERTEX_ID v = 0; v < work.graph.numVertices; ++v) {
        double d = work.boostDistance[v];
        if (d != std::numeric_limits<double>::max() && d > work.boostDistance[farthest]) {
            farthest = v;
        }
    }
    return farthest;
}

// The shared random graph file of kBenchVertices and kBenchEdges, from vertex 0 to the
// vertex farthest from it.
Workload& RandomFileWorkload() {
    static std::unique_ptr<Workload> work;
    if (!work) {
        work = std::make_unique<Workload>();
        if (!work->graph.Load(RandomGraphFile()) || work->graph.numVertices != kBenchVertices ||
            work->graph.numEdges != kBenchEdges) {
            Fail("the random graph file did not load completely");
        }
        BuildBoostGraphs(*work);
        work->from = 0;
        work->to = FarthestVertex(*work);
        CheckAgreement(*work);
    }
    return *work;
}

Workload& GeneratedWorkload(std::uint32_t vertexCount, std::uint32_t edgeCount) {
    static std::map<std::pair<std::uint32_t, std::uint32_t>, std::unique_ptr<Workload>> made;
    std::unique_ptr<Workload>& work = made[{vertexCount, edgeCount}];
    if (!work) {
        work = std::make_unique<Workload>();
        std::srand(1); // the same graph on every run
        work->graph.Generate(vertexCount, edgeCount);
        if (work->graph.numVertices != vertexCount) {
            Fail("Graph::Generate did not make the graph");
        }
        BuildBoostGraphs(*work);
        work->from = 0;
        work->to = vertexCount - 1;
        CheckAgreement(*work);
    }
    return *work;
}

Workload& WorkloadFor(const benchmark::State& state) {
    auto vertexCount = static_cast<std::uint32_t>(state.range(0));
    auto edgeCount = static_cast<std::uint32_t>(state.range(1));
    if (state.range(2) == 0) {
        return RandomFileWorkload();
    }
    return GeneratedWorkload(vertexCount, edgeCount);
}

void OurSearch(benchmark::State& state) {
    Workload& work = WorkloadFor(state);
    for (auto _ : state) {
        DiscardedStdout quiet;
        work.graph.FindShortestPath(work.from, work.to);
    }
    state.counters["pathVertices"] = static_cast<double>(work.graph.path.size());
}

void BoostAdjacencyList(benchmark::State& state) {
    Workload& work = WorkloadFor(state);
    for (auto _ : state) {
        RunAdjacency(work);
        benchmark::DoNotOptimize(work.boostDistance[work.to]);
    }
}

void BoostCompressedSparseRow(benchmark::State& state) {
    Workload& work = WorkloadFor(state);
    for (auto _ : state) {
        RunCsr(work);
        benchmark::DoNotOptimize(work.boostDistance[work.to]);
    }
}

// Arguments: vertex and edge count, and 0 for the random graph file (whose counts are
// fixed), 1 for `generate V E`.
void Graphs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"V", "E", "generated"});
    bench->Args({1000000, 4000000, 0});
    bench->Args({200000, 600000, 1});
    bench->Args({1000000, 4000000, 1});
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(OurSearch)->Apply(Graphs);
BENCHMARK(BoostAdjacencyList)->Apply(Graphs);
BENCHMARK(BoostCompressedSparseRow)->Apply(Graphs);

} // namespace

BENCHMARK_MAIN();
