#pragma once

#include "graph/Graph.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A vertex waiting in the search's frontier, with its tentative distance from the start.
struct QueueEntry {
    VERTEX_ID vertex = kNoVertex;
    double distance = 0.0;
};

// The frontier of the shortest-path search: an indexed 4-ary min-heap.
//
// Entries are ordered by (distance, placement number). Every placement, whether it queues
// a new vertex or gives a queued one a new distance, takes the next placement number, so
// among equal distances the vertex placed earliest comes out first and a vertex placed
// anew becomes the newest of its distance. That order decides which of several equally
// short paths the search reports, so it must not depend on the heap's layout.
//
// The heap slot of every queued vertex is kept in a flat array indexed by vertex, so a
// vertex is found in O(1); Update and Pop cost O(log n) and allocate only when the heap
// grows past its largest size so far. Four children per node keep the heap shallow, and
// a node's children share one cache line.
class VertexQueue {
  public:
    // A queue for the vertices 0 .. vertexCount - 1.
    explicit VertexQueue(std::uint32_t vertexCount);

    bool Empty() const { return heap.empty(); }
    std::size_t Size() const { return heap.size(); }

    // Queues `vertex` with `distance`, or gives an already queued vertex that distance.
    // Either way the vertex becomes the newest entry of its distance, whether its distance
    // fell, rose or stayed. `vertex` must be below the queue's vertex count; a queue takes
    // fewer than 2^32 placements between two Clear calls (a search places a vertex at most
    // once per stored edge, and a graph stores fewer than 2^32 edges).
    void Update(VERTEX_ID vertex, double distance);

    // Removes and returns the entry with the smallest distance, the earliest placed among
    // equals. The queue must not be empty.
    QueueEntry Pop();
    // The vertex Pop would return now. The queue must not be empty.
    VERTEX_ID Top() const { return heap.front().vertex; }

    // Empties the queue and restarts its placement numbers, in time proportional to the
    // entries it held.
    void Clear();

  private:
    struct Slot {
        double distance;
        std::uint32_t placement;
        VERTEX_ID vertex;
    };
    static constexpr std::uint32_t kNotQueued = 0xFFFFFFFFu;
    static constexpr std::size_t kArity = 4;

    static bool Before(const Slot& a, const Slot& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.placement < b.placement);
    }
    std::size_t FirstChild(std::size_t index, std::size_t size) const;
    void MoveUp(std::size_t index, Slot slot);
    void MoveDown(std::size_t index, Slot slot);

    std::vector<Slot> heap;               // heap[0] comes out next
    std::vector<std::uint32_t> heapIndex; // per vertex: its index in `heap`, or kNotQueued
    std::uint32_t nextPlacement = 0;
};
