// The yardstick for loading as a whole process (scripts/bench-peer): a plain loop that reads
// every line of a graph file with fgets and converts its fields with sscanf, storing
// nothing.
//
//   fgets_sscanf_loop FILE
#include "bench/FgetsSscanfLoop.h"

#include <cstdio>

int main(int argc, char** argv) {
    LoopCounts counts;
    if (argc == 2) {
        counts = FgetsSscanfLoop(argv[1]);
    }
    if (!counts.opened) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::printf("%lu vertex lines, %lu edge lines (checksum %g)\n", counts.vertexLines,
                counts.edgeLines, counts.sum);
    return 0;
}
