#pragma once

#include <cstdint>
#include <memory>

struct Edge;
struct PackedPoint;

// The order in which a building operation lists stored edges in its vertices' lists.
enum class ListingOrder {
    // Slot by slot: every forward copy, then every reverse copy (loaded graphs).
    StoredOrder,
    // Pair by pair: forward copy s, then its reverse numEdges + s (generated graphs).
    PairOrder,
};

// How the edges of a graph are numbered: loaded edges keep the default id -1, generated
// ones carry their slot index.
enum class EdgeIds { Unnumbered, SlotIndex };

// The flat storage behind every vertex's `outEdges` and `inEdges`. Vertex v's lists are
// the runs first[v] .. first[v + 1] of `out` and of `in`: every stored edge is listed once
// in each. Each connection is stored in both directions, so a vertex has as many edges
// out as in, and one table of offsets serves both.
//
// `outTarget` is the adjacency a walk reads: outTarget[j] is the `to` of edge out[j], so a
// vertex's neighbours lie side by side and a walk never visits the edge records.
struct EdgeLists {
    std::uint32_t vertexCount = 0;
    std::unique_ptr<std::uint32_t[]> first; // vertexCount + 1 offsets
    std::unique_ptr<std::uint32_t[]> out;
    std::unique_ptr<std::uint32_t[]> in;
    std::unique_ptr<std::uint32_t[]> outTarget;

    bool Built() const { return first != nullptr; }
};

// Listing sorts the stored edges by vertex in about 2^9 groups of consecutive vertices,
// 2^ListingGroupShift(vertexCount) vertices each, so that each group's work fits the cache.
unsigned ListingGroupShift(std::uint64_t vertexCount);

// Completes an edge array whose forward copies 0 .. numEdges - 1 name their end points and
// whose slots numEdges .. 2 numEdges - 1 are not constructed yet: each forward copy gets its
// weight, the distance between its end points (read from the packed `points`, closer
// together than the vertex records), and the reverse copy at numEdges + i is made with the
// same weight. Then lists the stored edges in the given order, with the edges read once for
// both. Throws std::bad_alloc when memory runs out. Uses both cores.
EdgeLists CompleteEdges(const PackedPoint* points, Edge* edges, std::uint32_t numEdges,
                        std::uint32_t vertexCount, ListingOrder order, EdgeIds ids);
