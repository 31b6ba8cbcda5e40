#pragma once

#include "search/VertexQueue.h"

#include <cstdint>
#include <cstring>
#include <memory>

struct Graph;
struct Vertex;

// What the search knows of one vertex, packed for the inner loop: its position, from which
// the weight of every edge that reaches it is computed (Distance, graph/Graph.h), and how
// far the search has come with it, in one word read with the position.
//
// `state`, compared as a signed number, is kUnreached (above every other state) until a
// route is found; then the bits of the length of the best route so far (a double that is
// not negative orders as its bits do); and once the vertex is settled, those bits with the
// sign bit set, below every other state. So a route of length d improves on what a vertex
// has exactly when the bits of d are below its state: never once it is settled.
struct SearchPoint {
    double x;
    double y;
    double z;
    std::int64_t state;

    static constexpr std::int64_t kUnreached = INT64_MAX;
    static constexpr std::int64_t kSettled = INT64_MIN; // the flag, with the distance's bits

    SearchPoint() = default;
    // A point at (x, y, z) that no search has reached.
    SearchPoint(double px, double py, double pz) : x(px), y(py), z(pz), state(kUnreached) {}

    // The state of a vertex reached, not settled, at `distance` (at least 0.0).
    static std::int64_t StateOf(double distance) {
        std::int64_t bits;
        std::memcpy(&bits, &distance, sizeof bits);
        return bits;
    }
    bool Settled() const { return state < 0; }
    // The length of the best route found, settled or not; -1.0 while unreached.
    double BestDistance() const {
        if (state == kUnreached) {
            return -1.0;
        }
        const std::int64_t bits = state & kUnreached; // without the settled flag
        double distance;
        std::memcpy(&distance, &bits, sizeof distance);
        return distance;
    }
};

// The search's working state in flat arrays, one entry per vertex, built with the graph so
// that a search allocates nothing in proportion to it. Between searches every vertex is
// unreached and the queue is empty. A vertex's predecessor means something only once the
// vertex is reached (the start and the destination have theirs set to none when a search
// begins), so the predecessors are neither filled when made nor reset between searches.
//
// The edges' weights are not kept beside their targets: each is the distance between its
// end points, computed here from the same numbers by the same code as when the graph was
// built, so it is the stored weight to the last bit, and the graph is spared an array of
// eight bytes per stored edge.
struct SearchSpace {
    std::uint32_t vertexCount = 0;
    std::unique_ptr<SearchPoint[]> points;
    std::unique_ptr<std::int32_t[]> previous; // -1 for none
    VertexQueue queue;

    // Arrays for that many vertices, every one unreached; the points' positions are for
    // the builder to fill.
    explicit SearchSpace(std::uint32_t vertexCount);
};

// Working state for the vertices 0 .. vertexCount - 1 of `vertices` as they now stand;
// throws std::bad_alloc when memory runs out.
std::unique_ptr<SearchSpace> BuildSearchSpace(const Vertex* vertices, std::uint32_t vertexCount);

// Dijkstra's algorithm over the graph's lists from `from` until `to` is settled, or until
// nothing more can be reached, leaving its results in the graph's search arrays. This is
// what Graph::FindShortestPath does between its checks and its report, with
// KeepSearchResults: both vertices exist, and the graph's lists and search arrays are built.
// Throws std::bad_alloc when the queue cannot grow.
void SettleSearch(Graph& graph, VERTEX_ID from, VERTEX_ID to);

// Copies the results of the search just settled into every vertex's search fields, where
// they stay until the next search, and makes the search arrays ready for that search.
void KeepSearchResults(Graph& graph);
