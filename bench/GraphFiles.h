#pragma once

// The four graph files every benchmark and the peer comparison use, written as `save`
// writes them ("VERTEX2 %u %lf %lf %lf", "EDGE2 %u %u %lf" with the length as the weight
// column). Each is written once into $TMPDIR/graph-bench (or /tmp/graph-bench), from fixed
// seeds, and reused by later runs; each is searched from vertex 0 to its last vertex.

#include "graph/Distance.h"
#include "graph/Graph.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

enum class BenchGraph {
    Random,    // 1M vertices uniform in the cube, 4M edges between uniform vertices, the chain
    Generated, // shaped like `generate 1000000 4000000`: random edges among the first 32,768
               // vertices, then the chain, so the path crosses most of the million vertices
    Grid,      // 1000 x 1000 unit grid in the plane z = 0: many equally short routes
    Chain,     // 1M vertices uniform in the cube joined in a chain
};

constexpr BenchGraph kBenchGraphs[] = {BenchGraph::Random, BenchGraph::Generated, BenchGraph::Grid,
                                       BenchGraph::Chain};

inline const char* BenchGraphName(BenchGraph graph) {
    switch (graph) {
    case BenchGraph::Random:
        return "random-1M-4M";
    case BenchGraph::Generated:
        return "generated-1M-4M";
    case BenchGraph::Grid:
        return "grid-1000x1000";
    case BenchGraph::Chain:
        return "chain-1M";
    }
    return "";
}

constexpr std::uint32_t kBenchVertices = 1000000;
constexpr std::uint32_t kBenchRandomEdges = 4000000;

// The search every benchmark times: from vertex 0 to the last vertex.
constexpr VERTEX_ID kBenchFrom = 0;
constexpr VERTEX_ID kBenchTo = kBenchVertices - 1;

inline std::string BenchGraphDir() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/graph-bench";
}

inline std::string BenchGraphPath(BenchGraph graph) {
    return BenchGraphDir() + "/" + BenchGraphName(graph) + ".txt";
}

namespace bench_files {

struct Point {
    double x, y, z;
};

inline void Fail(const std::string& what) {
    std::fprintf(stderr, "cannot write %s\n", what.c_str());
    std::exit(1);
}

inline void WriteVertices(std::FILE* file, const std::vector<Point>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::fprintf(file, "VERTEX2 %zu %lf %lf %lf\n", i, points[i].x, points[i].y, points[i].z);
    }
}

inline void WriteEdge(std::FILE* file, const std::vector<Point>& points, std::uint32_t a,
                      std::uint32_t b) {
    std::fprintf(file, "EDGE2 %u %u %lf\n", a, b, Distance(points[a], points[b]));
}

inline void WriteChain(std::FILE* file, const std::vector<Point>& points) {
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        WriteEdge(file, points, i, i + 1);
    }
}

inline void Write(BenchGraph graph, std::FILE* file) {
    std::mt19937_64 random(20240611 + static_cast<int>(graph));
    std::vector<Point> points(kBenchVertices);
    if (graph == BenchGraph::Grid) {
        for (std::uint32_t v = 0; v < kBenchVertices; ++v) {
            points[v] = Point{static_cast<double>(v % 1000), static_cast<double>(v / 1000), 0.0};
        }
        WriteVertices(file, points);
        for (std::uint32_t v = 0; v < kBenchVertices; ++v) {
            if (v % 1000 != 999) {
                WriteEdge(file, points, v, v + 1);
            }
            if (v / 1000 != 999) {
                WriteEdge(file, points, v, v + 1000);
            }
        }
        return;
    }
    if (graph == BenchGraph::Generated) {
        // Draws of 0 .. 32767, as the program's generator makes them.
        auto draw = [&] { return static_cast<std::uint32_t>(random() % 32768); };
        for (Point& p : points) {
            p.x = draw() / 32767.0 * 200.0 - 100.0;
            p.y = draw() / 32767.0 * 200.0 - 100.0;
            p.z = draw() / 32767.0 * 200.0 - 100.0;
        }
        WriteVertices(file, points);
        for (std::uint32_t k = 0; k < kBenchRandomEdges; ++k) {
            std::uint32_t a = draw() % kBenchVertices;
            std::uint32_t b = draw() % kBenchVertices;
            WriteEdge(file, points, a, b);
        }
        WriteChain(file, points);
        return;
    }
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    for (Point& p : points) {
        p = Point{coordinate(random), coordinate(random), coordinate(random)};
    }
    WriteVertices(file, points);
    if (graph == BenchGraph::Random) {
        std::uniform_int_distribution<std::uint32_t> vertex(0, kBenchVertices - 1);
        for (std::uint32_t k = 0; k < kBenchRandomEdges; ++k) {
            std::uint32_t a = vertex(random);
            std::uint32_t b = vertex(random);
            WriteEdge(file, points, a, b);
        }
    }
    WriteChain(file, points);
}

} // namespace bench_files

// The path of the file, written first if it is not there yet.
inline std::string BenchGraphFile(BenchGraph graph) {
    std::string path = BenchGraphPath(graph);
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        return path;
    }
    if (mkdir(BenchGraphDir().c_str(), 0755) != 0 && errno != EEXIST) {
        bench_files::Fail(BenchGraphDir());
    }
    // Written under another name first, so an interrupted run leaves no partial file behind.
    std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) {
        bench_files::Fail(partial);
    }
    bench_files::Write(graph, file);
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) {
        bench_files::Fail(path);
    }
    return path;
}
