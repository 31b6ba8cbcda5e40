// Writes the benchmarks' four graph files (bench/GraphFiles.h) where they are missing and
// prints one line per file: its path, then the search the benchmarks time on it.
#include "bench/GraphFiles.h"

#include <cstdio>

int main() {
    for (BenchGraph graph : kBenchGraphs) {
        std::printf("%s %u %u\n", BenchGraphFile(graph).c_str(), kBenchFrom, kBenchTo);
    }
    return 0;
}
