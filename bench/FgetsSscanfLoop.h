#pragma once

#include <cstdio>

// The yardstick for loading: every line of a graph file read with fgets and its fields
// converted with sscanf, nothing stored. The sum of the fields keeps the conversions from
// being optimised away.
struct LoopCounts {
    bool opened = false;
    unsigned long vertexLines = 0;
    unsigned long edgeLines = 0;
    double sum = 0;
};

inline LoopCounts FgetsSscanfLoop(const char* path) {
    LoopCounts counts;
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return counts;
    }
    counts.opened = true;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        unsigned id = 0, from = 0, to = 0;
        double x = 0, y = 0, z = 0;
        if (std::sscanf(line, "VERTEX2 %u %lf %lf %lf", &id, &x, &y, &z) == 4) {
            ++counts.vertexLines;
            counts.sum += x + y + z;
        } else if (std::sscanf(line, "EDGE2 %u %u", &from, &to) == 2) {
            ++counts.edgeLines;
            counts.sum += from + to;
        }
    }
    std::fclose(file);
    return counts;
}
