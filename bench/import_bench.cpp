// Importing a mesh, against loading the same graph from a file of our own format: a
// triangulated grid of 1000 x 1000 vertices (1,996,002 triangles, 2,996,001 edges once
// each side is kept once), written as Wavefront OBJ, imported once and saved with `save`.
// Both are timed whole (Graph::Import, Graph::Load), their output discarded. Each runs
// five times, the runs of both interleaved at random, and the medians are reported:
//   build/bench/import_bench
#include "bench/DiscardedStdout.h"
#include "bench/GraphFiles.h"
#include "bench/TimedReading.h"
#include "graph/Graph.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 1000;
constexpr std::uint32_t kMeshVertices = kSide * kSide;
constexpr std::uint32_t kMeshEdges = 3 * (kSide - 1) * (kSide - 1) + 2 * (kSide - 1);

bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The grid as an exporter writes it: six decimals, a gentle relief in z, and each square
// cut into two triangles.
void WriteMesh(const std::string& path) {
    if (mkdir(BenchGraphDir().c_str(), 0755) != 0 && errno != EEXIST) {
        bench_files::Fail(BenchGraphDir());
    }
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) {
        bench_files::Fail(partial);
    }
    std::fprintf(file, "# grid of %u x %u vertices\no grid\n", kSide, kSide);
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x) {
            std::fprintf(file, "v %lf %lf %lf\n", x * 0.5, y * 0.5,
                         ((x * 7 + y * 13) % 100) / 50.0);
        }
    }
    for (std::uint32_t y = 0; y + 1 < kSide; ++y) {
        for (std::uint32_t x = 0; x + 1 < kSide; ++x) {
            const std::uint32_t corner = y * kSide + x + 1; // OBJ counts from 1
            std::fprintf(file, "f %u %u %u\nf %u %u %u\n", corner, corner + 1, corner + kSide + 1,
                         corner, corner + kSide + 1, corner + kSide);
        }
    }
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) {
        bench_files::Fail(path);
    }
}

std::string MeshPath() {
    return BenchGraphDir() + "/grid-mesh-1000x1000.obj";
}

std::string SavedMeshPath() {
    return BenchGraphDir() + "/grid-mesh-1000x1000.txt";
}

// Both files, written first where they are not there yet.
void MakeFiles() {
    if (!Exists(MeshPath())) {
        WriteMesh(MeshPath());
    }
    if (!Exists(SavedMeshPath())) {
        DiscardedStdout quiet;
        Graph graph;
        if (!graph.Import(MeshPath())) {
            bench_files::Fail(SavedMeshPath());
        }
        graph.Save(SavedMeshPath());
    }
}

bool WholeMesh(const Graph& graph) {
    return graph.numVertices == kMeshVertices && graph.numEdges == kMeshEdges;
}

void BM_ImportObj(benchmark::State& state) {
    TimeReading(state, [](Graph& graph) { return graph.Import(MeshPath()) && WholeMesh(graph); });
}

void BM_LoadSaved(benchmark::State& state) {
    TimeReading(state, [](Graph& graph) {
        return graph.Load(SavedMeshPath(), SavedMeshPath()) && WholeMesh(graph);
    });
}

BENCHMARK(BM_ImportObj)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_LoadSaved)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

// Five runs of each, interleaved, medians reported, unless the command line says otherwise.
int main(int argc, char** argv) {
    MakeFiles();
    std::vector<char*> arguments{argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.end(), {repetitions, interleaving, aggregates});
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
