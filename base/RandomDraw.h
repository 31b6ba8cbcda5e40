#pragma once

#include <cstdlib>

// How many values a draw can take: 0 to 32767.
constexpr int kRandomDraws = 32768;
constexpr double kLargestRandomDraw = 32767.0;

// One draw of the program's pseudo-random sequence, an integer from 0 to 32767. The
// sequence is seeded once, at start-up, with std::srand.
inline int RandomDraw() {
    return std::rand() % kRandomDraws;
}
