#pragma once

#include "graph/PackedPoint.h"

#include <cstdint>
#include <cstring>

// How far the search has come with a vertex, kept in the state word of its packed point
// (graph/PackedPoint.h), so that one load reads it with the position.
//
// The word, compared as a signed number, is kUnreached (above every other state) until a
// route is found; then the bits of the length of the best route so far (a double that is
// not negative orders as its bits do); and once the vertex is settled, those bits with the
// sign bit set, below every other state. So a route of length d improves on what a vertex
// has exactly when the bits of d are below its state: never once it is settled.
constexpr std::int64_t kUnreached = PackedPoint::kUnwalked;
constexpr std::int64_t kSettledFlag = INT64_MIN; // set with the distance's bits

// The state of a vertex reached, not settled, at `distance` (at least 0.0).
inline std::int64_t ReachedState(double distance) {
    std::int64_t bits;
    std::memcpy(&bits, &distance, sizeof bits);
    return bits;
}

inline bool Settled(const PackedPoint& point) {
    return point.state < 0;
}

// The length of the best route found, settled or not; -1.0 while unreached.
inline double BestDistance(const PackedPoint& point) {
    if (point.state == kUnreached) {
        return -1.0;
    }
    const std::int64_t bits = point.state & kUnreached; // without the settled flag
    double distance;
    std::memcpy(&distance, &bits, sizeof distance);
    return distance;
}
