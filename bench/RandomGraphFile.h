#pragma once

#include "graph/Graph.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

// A random graph file of 1 million vertices and 4 million edges (about 160 MB), shared by
// the benchmarks: positions uniform in the generator's cube, edges between uniformly drawn
// vertices, each edge line with its length as the weight column, as `save` writes it.
// Written once into $TMPDIR (or /tmp) and reused by later runs.
constexpr std::uint32_t kBenchVertices = 1000000;
constexpr std::uint32_t kBenchEdges = 4000000;

inline std::string RandomGraphFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp ? tmp : "/tmp") + "/graph-bench-1M-4M.txt";
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        return path;
    }
    // Written under another name first, so an interrupted run leaves no partial file behind.
    std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", partial.c_str());
        std::exit(1);
    }
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
    std::uniform_int_distribution<std::uint32_t> vertex(0, kBenchVertices - 1);
    std::vector<Vertex> points(kBenchVertices);
    for (std::uint32_t i = 0; i < kBenchVertices; ++i) {
        points[i].x = coordinate(random);
        points[i].y = coordinate(random);
        points[i].z = coordinate(random);
        std::fprintf(file, "VERTEX2 %u %lf %lf %lf\n", i, points[i].x, points[i].y, points[i].z);
    }
    for (std::uint32_t i = 0; i < kBenchEdges; ++i) {
        std::uint32_t a = vertex(random);
        std::uint32_t b = vertex(random);
        std::fprintf(file, "EDGE2 %u %u %lf\n", a, b, EdgeLength(points[a], points[b]));
    }
    if (std::fclose(file) != 0 || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}
