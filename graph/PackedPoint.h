#pragma once

#include <cstdint>

// A vertex's position packed with one word of state, 32 bytes: what a walk over the graph
// (the search) reads of each vertex it reaches, in one load, instead of the vertex's record
// of 80 bytes. Building the graph fills the positions and sets every word to kUnwalked; a
// walk keeps its own state in the words and leaves every one kUnwalked again when it ends.
struct PackedPoint {
    double x;
    double y;
    double z;
    std::int64_t state;

    // The largest word: a walk can make "not reached yet" the top of its order for free.
    static constexpr std::int64_t kUnwalked = INT64_MAX;

    PackedPoint() = default;
    // A point at (x, y, z) that no walk has reached.
    PackedPoint(double px, double py, double pz) : x(px), y(py), z(pz), state(kUnwalked) {}
};
