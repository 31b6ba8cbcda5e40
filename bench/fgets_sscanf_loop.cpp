// The yardstick for loading (scripts/bench-peer): a plain loop that reads every line of a
// graph file with fgets and converts its fields with sscanf, storing nothing.
//
//   fgets_sscanf_loop FILE
#include <cstdio>

int main(int argc, char** argv) {
    std::FILE* file = argc == 2 ? std::fopen(argv[1], "r") : nullptr;
    if (file == nullptr) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    char line[512];
    unsigned long vertices = 0, edges = 0;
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
    std::printf("%lu vertex lines, %lu edge lines (checksum %g)\n", vertices, edges, sum);
    return 0;
}
