// Loading a large graph file, against a plain fgets-and-sscanf loop over the same file.
//
// The file has 1 million VERTEX2 lines and 4 million EDGE2 lines (about 160 MB); it is
// written once into $TMPDIR (or /tmp) and reused by later runs.
#include "graph/Graph.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>

namespace {

constexpr unsigned kVertices = 1000000;
constexpr unsigned kEdges = 4000000;

std::string BenchFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp ? tmp : "/tmp") + "/graph-load-bench-1M-4M.txt";
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && status.st_size > 100000000) {
        return path;
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_int_distribution<unsigned> vertex(0, kVertices - 1);
    for (unsigned i = 0; i < kVertices; ++i) {
        std::fprintf(file, "VERTEX2 %u %lf %lf %lf\n", i, coordinate(random), coordinate(random),
                     coordinate(random));
    }
    for (unsigned i = 0; i < kEdges; ++i) {
        std::fprintf(file, "EDGE2 %u %u %lf\n", vertex(random), vertex(random),
                     coordinate(random) + 100.0);
    }
    std::fclose(file);
    return path;
}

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
    std::string path = BenchFile();
    double arrays = 0, resident = 0;
    for (auto _ : state) {
        Graph graph;
        double before = ResidentBytes();
        if (!graph.Load(path) || graph.numVertices != kVertices || graph.numEdges != kEdges) {
            state.SkipWithError("the file did not load whole");
            break;
        }
        resident = ResidentBytes() - before;
        arrays = graph.numVertices * double(sizeof(Vertex)) + 2.0 * graph.numEdges * sizeof(Edge) +
                 4.0 * graph.numEdges * sizeof(std::uint32_t);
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
    std::string path = BenchFile();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "r");
        char line[512];
        unsigned vertices = 0, edges = 0;
        double sum = 0;
        while (std::fgets(line, sizeof line, file)) {
            unsigned id = 0, from = 0, to = 0;
            double x = 0, y = 0, z = 0;
            if (std::sscanf(line, "VERTEX2 %u %lf %lf %lf", &id, &x, &y, &z) == 4) {
                ++vertices;
                sum += x + y + z;
            } else if (std::sscanf(line, "EDGE2 %u %u", &from, &to) == 2) {
                ++edges;
                sum += from + to;
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
        if (vertices != kVertices || edges != kEdges) {
            state.SkipWithError("the file did not read whole");
            break;
        }
    }
}

BENCHMARK(BM_GraphLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FgetsSscanf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
