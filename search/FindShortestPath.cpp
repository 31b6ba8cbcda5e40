#include "graph/Graph.h"
#include "search/PathReport.h"
#include "search/SearchSpace.h"

#include <cstdio>
#include <new>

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
    // The search's own arrays, the queue as it grows and the report's gathering of the path
    // may each find no memory, and then nothing of this search is kept.
    try {
        SearchSpace space(numVertices);
        try {
            SettleSearch(*this, space, from, to);
            ReportPath(index.points.get(), space.previous.get(), from, to, path);
        } catch (const std::bad_alloc&) {
            ForgetSearch(*this);
            throw;
        }
        KeepSearchResults(*this, space);
    } catch (const std::bad_alloc&) {
        std::printf("Graph::FindShortestPath - not enough memory for the search. The previous "
                    "path is kept.\n");
    }
}
