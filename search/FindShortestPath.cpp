#include "graph/BothCores.h"
#include "graph/Graph.h"
#include "search/PathReport.h"
#include "search/SearchSpace.h"

#include <cassert>
#include <cstdio>
#include <new>

namespace {

// Arcs this far ahead have their targets fetched early: the targets lie anywhere in
// memory, and waiting for each in turn would leave the loop idle.
constexpr std::uint32_t kLookAhead = 8;

// A search that settles the vertices in the order of their numbers, as along the chains
// that `generate` and many files list vertex after vertex, has the points this far ahead
// fetched early: each step reaches a new point, and the memory's own prefetching, which
// sees the points read back and forth around the walk, does not run far enough ahead.
constexpr std::uint32_t kWalkAhead = 64;

// Dijkstra's algorithm from `from`, whose vertex is already settled at distance 0, until
// `to` is settled or nothing unsettled is reachable. Leaves the state and predecessor of
// every vertex it reached in `space`.
//
// While the queue is empty, the first vertex that the current one reaches is held aside
// rather than queued: when no other is reached, it is the one the queue would hand out
// next, and along a path of vertices each step then goes by without the queue.
void Settle(SearchSpace& space, const EdgeLists& lists, VERTEX_ID from, VERTEX_ID to) {
    SearchPoint* points = space.points.get();
    std::int32_t* previous = space.previous.get();
    const std::uint32_t* first = lists.first.get();
    const VERTEX_ID* target = lists.outTarget.get();
    VertexQueue& queue = space.queue;
    VERTEX_ID current = from;
    double currentDistance = 0.0;
    VERTEX_ID settled = from; // the vertex settled last
    for (;;) {
        // A copy: the loop writes the states of other points, which the compiler would have
        // to assume might be this one's position.
        const SearchPoint here{points[current].x, points[current].y, points[current].z};
        const std::uint32_t begin = first[current];
        const std::uint32_t end = first[current + 1];
        for (std::uint32_t arc = begin; arc < end && arc < begin + kLookAhead; ++arc) {
            __builtin_prefetch(&points[target[arc]]);
        }
        bool holding = queue.Empty();
        VERTEX_ID held = kNoVertex;
        double heldDistance = 0.0;
        for (std::uint32_t arc = begin; arc < end; ++arc) {
            if (arc + kLookAhead < end) {
                __builtin_prefetch(&points[target[arc + kLookAhead]]);
            }
            const VERTEX_ID next = target[arc];
            SearchPoint& there = points[next];
            // While the queue is empty the search is walking a path, and there a settled
            // neighbour is mostly the vertex it came from: passing it over before its
            // distance is computed saves a square root a step, on a branch as regular as
            // the path. Elsewhere the one branch below decides alone.
            if (holding && there.Settled()) {
                continue;
            }
            const double distance = currentDistance + Distance(here, there);
            // Only a strictly shorter route replaces the predecessor: among equally short
            // routes the first one found stays. A settled vertex has none: one branch
            // decides both, where a branch on being settled first would be mispredicted
            // as often as vertices around a dense part come to be settled.
            const std::int64_t reached = SearchPoint::StateOf(distance);
            if (reached >= there.state) {
                continue;
            }
            there.state = reached;
            previous[next] = static_cast<std::int32_t>(current);
            if (holding) {
                if (held == kNoVertex) {
                    held = next;
                    heldDistance = distance;
                    continue;
                }
                queue.Update(held, heldDistance);
                holding = false;
            }
            queue.Update(next, distance);
        }
        if (holding && held != kNoVertex) {
            current = held;
            currentDistance = heldDistance;
        } else if (queue.Empty()) {
            return;
        } else {
            const QueueEntry nearest = queue.Pop();
            current = nearest.vertex;
            currentDistance = nearest.distance;
        }
        if (current == settled + 1 && current + kWalkAhead < space.vertexCount) {
            __builtin_prefetch(&points[current + kWalkAhead]);
        }
        settled = current;
        points[current].state |= SearchPoint::kSettled;
        if (current == to) {
            return;
        }
        __builtin_prefetch(&target[first[current]]);
    }
}

// Copies the search's results for the vertices of one block into their records, when
// `vertices` is given, and makes the block ready for the next search.
void KeepBlock(SearchSpace& space, Vertex* vertices, std::uint64_t block) {
    SearchPoint* points = space.points.get();
    std::int32_t* previous = space.previous.get();
    const std::uint32_t end = BlockEnd(block, space.vertexCount);
    for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
        if (vertices != nullptr) {
            const SearchPoint& point = points[v];
            Vertex& vertex = vertices[v];
            vertex.visited = point.Settled();
            vertex.previous = point.state == SearchPoint::kUnreached ? -1 : previous[v];
            vertex.distance = point.BestDistance();
        }
        points[v].state = SearchPoint::kUnreached;
    }
}

void KeepResults(SearchSpace& space, Vertex* vertices) {
    ShareOut<Nothing>(BlockCount(space.vertexCount),
                      [&](Nothing&, std::uint64_t block) { KeepBlock(space, vertices, block); });
    space.queue.Clear();
}

} // namespace

void KeepSearchResults(Graph& graph) {
    KeepResults(*graph.search, graph.vertices.get());
}

void SettleSearch(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    // A vertex with edges has lists, and lists come with the search's arrays.
    assert(graph.search && graph.search->vertexCount == graph.numVertices &&
           graph.lists.vertexCount == graph.numVertices && from < graph.numVertices &&
           to < graph.numVertices);
    SearchSpace& space = *graph.search;
    space.points[from].state = SearchPoint::StateOf(0.0) | SearchPoint::kSettled;
    // The walk back from the destination stops at the first vertex without a predecessor:
    // the start, or the destination itself when it is not reached.
    space.previous[from] = -1;
    space.previous[to] = -1;
    Settle(space, graph.lists, from, to);
}

namespace {

// Makes the search arrays ready for the next search after one that could not finish,
// keeping nothing of it: the vertices keep the results of the search before.
void ForgetSearch(SearchSpace& space) {
    KeepResults(space, nullptr);
}

} // namespace

void Graph::FindShortestPath(VERTEX_ID from, VERTEX_ID to) {
    // Without a vertex array there is nothing to reset either.
    if (!vertices) {
        std::printf("Graph::FindShortestPath - No vertices to process.\n");
        return;
    }
    bool fromOutOfRange = from >= numVertices;
    if (fromOutOfRange) {
        std::printf("Graph::FindShortestPath - VERTEX_ID 'from' out of range.\n");
    }
    bool toOutOfRange = to >= numVertices;
    if (toOutOfRange) {
        std::printf("Graph::FindShortestPath - VERTEX_ID 'to' out of range.\n");
    }
    if (fromOutOfRange || toOutOfRange || vertices[to].inEdges.empty()) {
        ResetSearch();
        if (!fromOutOfRange && !toOutOfRange) {
            Vertex& start = vertices[from];
            start.visited = true;
            start.distance = 0.0;
            start.previous = -1;
            std::printf("Vertex %u has no incoming edges! There can be no path to this vertice.\n",
                        to);
        }
        return;
    }
    // The queue grows as the search goes and the report gathers the path before printing
    // it: either may find no memory, and then nothing of this search is kept.
    try {
        SettleSearch(*this, from, to);
        ReportPath(*search, from, to, path);
    } catch (const std::bad_alloc&) {
        ForgetSearch(*search);
        std::printf("Graph::FindShortestPath - not enough memory for the search. The previous "
                    "path is kept.\n");
        return;
    }
    KeepSearchResults(*this);
}
