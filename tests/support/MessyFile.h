#pragma once

#include <cstdint>
#include <random>
#include <string>

// A graph file of `lines` lines of every kind, with every kind of line end: vertex lines
// (some with an id off their rank, some improper, some not finite), edge lines (loops,
// repeats, ends beyond the vertices, weights right, wrong and not numbers, some improper),
// long lines of other text and empty lines. The positions lie on a small grid, so that some
// weights agree with their lengths.
inline std::string MessyFile(std::uint32_t seed, int lines) {
    std::mt19937 random(seed);
    const char* const ends[] = {"\n", "\n", "\n", "\r\n", "\r"};
    const char* const weights[] = {"", " 1", " 2.000000", " x", " 0", " 1.414214"};
    std::string file;
    std::uint32_t vertices = 0;
    for (int line = 0; line < lines; ++line) {
        const int kind = static_cast<int>(random() % 100);
        const std::uint32_t id = kind < 5 ? vertices + 1 : vertices;
        if (kind < 35) {
            file += "VERTEX2 " + std::to_string(id) + " " + std::to_string(random() % 5) + " " +
                    std::to_string(random() % 5) + " 0";
            ++vertices;
        } else if (kind < 38) {
            file += "VERTEX2 " + std::to_string(id) + " bad";
        } else if (kind < 40) {
            file += "VERTEX2 " + std::to_string(id) + " 1 nan 2";
        } else if (kind < 85) {
            const std::uint32_t from = random() % 120;
            const std::uint32_t to = kind < 45 ? from : random() % 120;
            file +=
                "EDGE2 " + std::to_string(from) + " " + std::to_string(to) + weights[random() % 6];
        } else if (kind < 90) {
            file += "EDGE2 x 1";
        } else if (kind < 95) {
            file += std::string(random() % 300, 'j');
        }
        file += ends[random() % 5];
    }
    return file;
}
