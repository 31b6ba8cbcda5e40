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

// Dijkstra's algorithm from `from`, whose vertex is already settled at distance 0, until
// `to` is settled or nothing unsettled is reachable. Leaves the distance, predecessor and
// settled flag of every vertex it reached in `space`.
void Settle(SearchSpace& space, const EdgeLists& lists, VERTEX_ID from, VERTEX_ID to) {
    SearchPoint* points = space.points.get();
    std::int32_t* previous = space.previous.get();
    bool* settled = space.settled.get();
    const std::uint32_t* first = lists.first.get();
    const VERTEX_ID* target = lists.outTarget.get();
    VertexQueue& queue = space.queue;
    VERTEX_ID current = from;
    double currentDistance = 0.0;
    for (;;) {
        const SearchPoint here = points[current];
        const std::uint32_t begin = first[current];
        const std::uint32_t end = first[current + 1];
        for (std::uint32_t arc = begin; arc < end && arc < begin + kLookAhead; ++arc) {
            __builtin_prefetch(&points[target[arc]]);
        }
        for (std::uint32_t arc = begin; arc < end; ++arc) {
            if (arc + kLookAhead < end) {
                __builtin_prefetch(&points[target[arc + kLookAhead]]);
            }
            const VERTEX_ID next = target[arc];
            if (settled[next]) {
                continue;
            }
            SearchPoint& there = points[next];
            double distance = currentDistance + Distance(here, there);
            // Only a strictly shorter route replaces the predecessor: among equally short
            // routes the first one found stays.
            if (there.distance > distance || there.distance < 0.0) {
                there.distance = distance;
                previous[next] = static_cast<std::int32_t>(current);
                queue.Update(next, distance);
            }
        }
        if (queue.Empty()) {
            return;
        }
        current = queue.Pop().vertex;
        settled[current] = true;
        if (current == to) {
            return;
        }
        // The vertex after this one is most likely the one now first in the queue.
        if (!queue.Empty()) {
            const VERTEX_ID likelyNext = queue.Top();
            __builtin_prefetch(&first[likelyNext]);
            __builtin_prefetch(&points[likelyNext]);
        }
        currentDistance = points[current].distance;
        __builtin_prefetch(&target[first[current]]);
    }
}

} // namespace

void KeepSearchResults(Graph& graph) {
    SearchSpace& space = *graph.search;
    ShareOut<Nothing>(BlockCount(graph.numVertices), [&](Nothing&, std::uint64_t block) {
        const std::uint32_t end = BlockEnd(block, graph.numVertices);
        for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
            Vertex& vertex = graph.vertices[v];
            vertex.visited = space.settled[v];
            vertex.previous = space.previous[v];
            vertex.distance = space.points[v].distance;
            space.settled[v] = false;
            space.previous[v] = -1;
            space.points[v].distance = -1.0;
        }
    });
    space.queue.Clear();
}

void SettleSearch(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    // A vertex with edges has lists, and lists come with the search's arrays.
    assert(graph.search && graph.search->vertexCount == graph.numVertices &&
           graph.lists.vertexCount == graph.numVertices && from < graph.numVertices &&
           to < graph.numVertices);
    SearchSpace& space = *graph.search;
    space.points[from].distance = 0.0;
    space.settled[from] = true;
    Settle(space, graph.lists, from, to);
}

namespace {

// Makes the search arrays ready for the next search after one that could not finish,
// keeping nothing of it: the vertices keep the results of the search before.
void ForgetSearch(SearchSpace& space) {
    ShareOut<Nothing>(BlockCount(space.vertexCount), [&](Nothing&, std::uint64_t block) {
        const std::uint32_t end = BlockEnd(block, space.vertexCount);
        for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
            space.settled[v] = false;
            space.previous[v] = -1;
            space.points[v].distance = -1.0;
        }
    });
    space.queue.Clear();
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
