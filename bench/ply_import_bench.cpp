// Importing a mesh against loading the same graph in our own format: a 1000 x 1000 grid of
// vertices, each cell cut into two triangles (1,000,000 vertices, 1,996,002 faces, 2,996,001
// distinct edges), written as binary little-endian PLY, as ascii PLY, and as the graph that
// the import makes, saved by Graph::Save (VERTEX2 and EDGE2 lines). The files are written
// once into $TMPDIR/graph-bench (or /tmp/graph-bench) and reused.
//
// Medians of 5 runs, interleaved (one command line):
//   build/bench/ply_import_bench --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "bench/DiscardedStdout.h"
#include "bench/GraphFiles.h"
#include "bench/TimedReading.h"
#include "graph/Graph.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 1000;
constexpr std::uint32_t kMeshVertices = kSide * kSide;
constexpr std::uint32_t kMeshFaces = 2 * (kSide - 1) * (kSide - 1);
constexpr std::uint32_t kMeshEdges = 2 * kSide * (kSide - 1) + (kSide - 1) * (kSide - 1);

struct Position {
    float x, y, z;
};

// A gently rolling surface, so that the coordinates are not all small whole numbers.
Position MeshPosition(std::uint32_t v) {
    const float i = static_cast<float>(v % kSide);
    const float j = static_cast<float>(v / kSide);
    return Position{i * 0.01f, j * 0.01f,
                    static_cast<float>(0.25 * std::sin(i * 0.05) * std::cos(j * 0.05))};
}

// The two triangles of each cell, corners counter-clockwise, in the order of the cells.
template <typename Take> void ForEachFace(Take take) {
    for (std::uint32_t j = 0; j + 1 < kSide; ++j) {
        for (std::uint32_t i = 0; i + 1 < kSide; ++i) {
            const std::int32_t a = static_cast<std::int32_t>(j * kSide + i);
            const std::int32_t b = a + 1;
            const std::int32_t c = a + static_cast<std::int32_t>(kSide);
            const std::int32_t d = c + 1;
            take(a, b, d);
            take(a, d, c);
        }
    }
}

void WriteHeader(std::FILE* file, const char* format) {
    std::fprintf(file,
                 "ply\nformat %s 1.0\ncomment a triangulated %u x %u grid\n"
                 "element vertex %u\nproperty float x\nproperty float y\nproperty float z\n"
                 "element face %u\nproperty list uchar int vertex_indices\nend_header\n",
                 format, kSide, kSide, kMeshVertices, kMeshFaces);
}

void WriteBinary(std::FILE* file) {
    WriteHeader(file, "binary_little_endian");
    for (std::uint32_t v = 0; v < kMeshVertices; ++v) {
        const Position p = MeshPosition(v);
        std::fwrite(&p, sizeof p, 1, file); // the machine is little-endian, as the file is
    }
    ForEachFace([&](std::int32_t a, std::int32_t b, std::int32_t c) {
        unsigned char face[13] = {3};
        std::memcpy(face + 1, &a, 4);
        std::memcpy(face + 5, &b, 4);
        std::memcpy(face + 9, &c, 4);
        std::fwrite(face, sizeof face, 1, file);
    });
}

void WriteAscii(std::FILE* file) {
    WriteHeader(file, "ascii");
    for (std::uint32_t v = 0; v < kMeshVertices; ++v) {
        const Position p = MeshPosition(v);
        std::fprintf(file, "%.6f %.6f %.6f\n", p.x, p.y, p.z);
    }
    ForEachFace([&](std::int32_t a, std::int32_t b, std::int32_t c) {
        std::fprintf(file, "3 %d %d %d\n", a, b, c);
    });
}

std::string MeshPath(const char* name) {
    return BenchGraphDir() + "/" + name;
}

bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The path of the mesh file `name`, written with `write` unless it is there already.
template <typename Write> std::string Placed(const char* name, Write write) {
    const std::string path = MeshPath(name);
    if (Exists(path)) {
        return path;
    }
    mkdir(BenchGraphDir().c_str(), 0755);
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        bench_files::Fail(partial);
    }
    write(file);
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) {
        bench_files::Fail(path);
    }
    return path;
}

std::string BinaryMesh() {
    return Placed("mesh-1000x1000-le.ply", WriteBinary);
}

std::string AsciiMesh() {
    return Placed("mesh-1000x1000-ascii.ply", WriteAscii);
}

// The graph that importing the mesh makes, as `save` writes it.
std::string SavedMesh() {
    return Placed("mesh-1000x1000.txt", [](std::FILE* file) {
        Graph graph;
        DiscardedStdout quiet;
        if (!graph.Import(BinaryMesh())) {
            bench_files::Fail("the imported mesh");
        }
        graph.Write(file, true);
    });
}

bool WholeMesh(const Graph& graph) {
    return graph.numVertices == kMeshVertices && graph.numEdges == kMeshEdges;
}

void BM_LoadSaved(benchmark::State& state) {
    const std::string path = SavedMesh();
    TimeReading(state, [&](Graph& graph) { return graph.Load(path, path) && WholeMesh(graph); });
}

void ImportMesh(benchmark::State& state, const std::string& path) {
    TimeReading(state, [&](Graph& graph) { return graph.Import(path) && WholeMesh(graph); });
}

void BM_ImportBinaryPly(benchmark::State& state) {
    ImportMesh(state, BinaryMesh());
}

void BM_ImportAsciiPly(benchmark::State& state) {
    ImportMesh(state, AsciiMesh());
}

BENCHMARK(BM_LoadSaved)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ImportBinaryPly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_ImportAsciiPly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
