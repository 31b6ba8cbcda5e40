#include "graph/Distance.h"
#include "graph/Graph.h"
#include "search/SearchSpace.h"
#include "search/SearchState.h"

#include <cassert>

namespace {

// Arcs this far ahead have their targets fetched early: the targets lie anywhere in
// memory, and waiting for each in turn would leave the loop idle.
constexpr std::uint32_t kLookAhead = 8;

// A search that settles the vertices in the order of their numbers, as along the chains
// that `generate` and many files list vertex after vertex, has the points this far ahead
// fetched early: each step reaches a new point, and the memory's own prefetching, which
// sees the points read back and forth around the walk, does not run far enough ahead.
constexpr std::uint32_t kWalkAhead = 64;

// What the search reads and writes, as plain pointers for its inner loop.
struct Walk {
    PackedPoint* points;
    std::int32_t* previous;
    const std::uint32_t* first;
    const VERTEX_ID* target;
    std::uint32_t vertexCount;
};

// A vertex reached while the queue was empty and held aside rather than queued (see
// Settle); none when `vertex` is kNoVertex.
struct Held {
    VERTEX_ID vertex = kNoVertex;
    double distance = 0.0;
};

// Offers every neighbour of `current`, settled at `currentDistance`, the route through it.
// A neighbour whose best route this improves takes `current` as its predecessor and is
// queued, unless the queue was empty and it is the only one: then it comes back held.
Held ReachNeighbours(const Walk& walk, VertexQueue& queue, VERTEX_ID current,
                     double currentDistance) {
    PackedPoint* points = walk.points;
    const VERTEX_ID* target = walk.target;
    // A copy: the loop writes the states of other points, which the compiler would have
    // to assume might be this one's position.
    const PackedPoint here{points[current].x, points[current].y, points[current].z};
    const std::uint32_t begin = walk.first[current];
    const std::uint32_t end = walk.first[current + 1];
    for (std::uint32_t arc = begin; arc < end && arc < begin + kLookAhead; ++arc) {
        __builtin_prefetch(&points[target[arc]]);
    }
    bool holding = queue.Empty();
    Held held;
    for (std::uint32_t arc = begin; arc < end; ++arc) {
        if (arc + kLookAhead < end) {
            __builtin_prefetch(&points[target[arc + kLookAhead]]);
        }
        const VERTEX_ID next = target[arc];
        PackedPoint& there = points[next];
        // While the queue is empty the search is walking a path, and there a settled
        // neighbour is mostly the vertex it came from: passing it over before its
        // distance is computed saves a square root a step, on a branch as regular as
        // the path. Elsewhere the one branch below decides alone.
        if (holding && Settled(there)) {
            continue;
        }
        const double distance = currentDistance + Distance(here, there);
        // Only a strictly shorter route replaces the predecessor: among equally short
        // routes the first one found stays. A settled vertex has none: one branch
        // decides both, where a branch on being settled first would be mispredicted
        // as often as vertices around a dense part come to be settled.
        const std::int64_t reached = ReachedState(distance);
        if (reached >= there.state) {
            continue;
        }
        there.state = reached;
        walk.previous[next] = static_cast<std::int32_t>(current);
        if (holding) {
            if (held.vertex == kNoVertex) {
                held = Held{next, distance};
                continue;
            }
            queue.Update(held.vertex, held.distance);
            holding = false;
        }
        queue.Update(next, distance);
    }
    return holding ? held : Held{};
}

// Dijkstra's algorithm from `from`, whose vertex is already settled at distance 0, until
// `to` is settled or nothing unsettled is reachable. Leaves the state of every vertex it
// reached in its packed point, and its predecessor in `previous`.
//
// While the queue is empty, the first vertex that the current one reaches is held aside
// rather than queued: when no other is reached, it is the one the queue would hand out
// next, and along a path of vertices each step then goes by without the queue.
void Settle(const Walk& walk, VertexQueue& queue, VERTEX_ID from, VERTEX_ID to) {
    VERTEX_ID current = from;
    double currentDistance = 0.0;
    for (;;) {
        const VERTEX_ID settledLast = current;
        const Held held = ReachNeighbours(walk, queue, current, currentDistance);
        // The nearest vertex not settled yet: the one held, or the queue's first.
        if (held.vertex != kNoVertex) {
            current = held.vertex;
            currentDistance = held.distance;
        } else if (queue.Empty()) {
            return;
        } else {
            const QueueEntry nearest = queue.Pop();
            current = nearest.vertex;
            currentDistance = nearest.distance;
        }
        if (current == settledLast + 1 && current + kWalkAhead < walk.vertexCount) {
            __builtin_prefetch(&walk.points[current + kWalkAhead]);
        }
        walk.points[current].state |= kSettledFlag;
        if (current == to) {
            return;
        }
        __builtin_prefetch(&walk.target[walk.first[current]]);
    }
}

} // namespace

void SettleSearch(Graph& graph, SearchSpace& space, VERTEX_ID from, VERTEX_ID to) {
    const GraphIndex& index = graph.index;
    // A vertex with edges has lists, and lists come with the packed points.
    assert(index.Built() && index.lists.vertexCount == graph.numVertices &&
           from < graph.numVertices && to < graph.numVertices);
    const Walk walk{index.points.get(), space.previous.get(), index.lists.first.get(),
                    index.lists.outTarget.get(), index.lists.vertexCount};
    walk.points[from].state = ReachedState(0.0) | kSettledFlag;
    // The walk back from the destination stops at the first vertex without a predecessor:
    // the start, or the destination itself when it is not reached.
    walk.previous[from] = -1;
    walk.previous[to] = -1;
    Settle(walk, space.queue, from, to);
}
