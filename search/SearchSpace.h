#pragma once

#include "search/VertexQueue.h"

#include <cstdint>
#include <memory>

struct Graph;
struct Vertex;

// What the search knows of one vertex, packed for the inner loop: its position, from which
// the weight of every edge that reaches it is computed (Distance, graph/Graph.h), and the
// length of the best route to it found so far, -1.0 while it is unreached.
struct SearchPoint {
    double x;
    double y;
    double z;
    double distance;
};

// The search's working state in flat arrays, one entry per vertex, built with the graph so
// that a search allocates nothing in proportion to it. Between searches every vertex is
// unreached, without a predecessor and unsettled, and the queue is empty.
//
// The edges' weights are not kept beside their targets: each is the distance between its
// end points, computed here from the same numbers by the same code as when the graph was
// built, so it is the stored weight to the last bit, and the graph is spared an array of
// eight bytes per stored edge.
struct SearchSpace {
    std::uint32_t vertexCount = 0;
    std::unique_ptr<SearchPoint[]> points;
    std::unique_ptr<std::int32_t[]> previous; // -1 for none
    std::unique_ptr<bool[]> settled;
    VertexQueue queue;

    // Arrays for that many vertices, every one unreached, without a predecessor and
    // unsettled; the points' positions are for the builder to fill.
    explicit SearchSpace(std::uint32_t vertexCount);
};

// Working state for the vertices 0 .. vertexCount - 1 of `vertices` as they now stand;
// throws std::bad_alloc when memory runs out.
std::unique_ptr<SearchSpace> BuildSearchSpace(const Vertex* vertices, std::uint32_t vertexCount);

// Dijkstra's algorithm over the graph's lists from `from` until `to` is settled, or until
// nothing more can be reached, leaving its results in the graph's search arrays. This is
// what Graph::FindShortestPath does between its checks and its report, with
// KeepSearchResults: both vertices exist, and the graph's lists and search arrays are built.
void SettleSearch(Graph& graph, VERTEX_ID from, VERTEX_ID to);

// Copies the results of the search just settled into every vertex's search fields, where
// they stay until the next search, and makes the search arrays ready for that search.
void KeepSearchResults(Graph& graph);
