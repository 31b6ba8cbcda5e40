#pragma once

#include <cmath>

// Straight-line distance from point a to point b: anything with doubles x, y and z. Every
// weight and every length the program reports comes from here, so that all of them agree
// to the last bit.
template <typename A, typename B> double Distance(const A& a, const B& b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
