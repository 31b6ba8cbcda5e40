#pragma once

#include "search/VertexQueue.h"

#include <cstdint>
#include <memory>

struct Graph;

// What one search keeps beside the graph's packed points while it runs: each vertex's
// predecessor and the frontier. A vertex's predecessor means something only once the
// vertex is reached (the start and the destination have theirs set to none when a search
// begins), so the predecessors are never filled in advance.
//
// The edges' weights are not read from the edge records: each is the distance between its
// end points, computed from the packed points by the same code as when the graph was
// built, so it is the stored weight to the last bit, read from memory that the search
// visits anyway.
struct SearchSpace {
    std::unique_ptr<std::int32_t[]> previous; // -1 for none
    VertexQueue queue;

    // Room for a search over `vertexCount` vertices; throws std::bad_alloc.
    explicit SearchSpace(std::uint32_t vertexCount);
};

// Dijkstra's algorithm over the graph's index from `from` until `to` is settled, or until
// nothing more can be reached, leaving its results in the state words of the graph's
// packed points and in `space`. This is what Graph::FindShortestPath does between its
// checks and its report: both vertices exist, and the graph's index is built. Throws
// std::bad_alloc when the queue cannot grow.
void SettleSearch(Graph& graph, SearchSpace& space, VERTEX_ID from, VERTEX_ID to);

// Copies the results of the search just settled into every vertex's search fields, where
// they stay until the next search, and leaves the packed points ready for that search.
void KeepSearchResults(Graph& graph, const SearchSpace& space);

// Leaves the packed points ready for the next search after one that could not finish,
// keeping nothing of it: the vertices keep the results of the search before.
void ForgetSearch(Graph& graph);
