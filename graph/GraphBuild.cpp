/*
 * Allocates a build's record arrays, completes them into weighted edges and an index, and moves
 * them into a Graph. Calls go in order: allocate, set slots, Complete, then Install. Only the
 * arrays the build allocated replace the graph's own.
 */
#include "graph/GraphBuild.h"

#include "base/RecordArray.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

void GraphBuild::AllocateVertices(std::uint32_t count) {
    vertices = AllocateRecords<Vertex>(count);
    points = AllocateRecords<PackedPoint>(count);
    vertexSlots = count;
}

void GraphBuild::AllocateEdges(std::uint32_t count) {
    // The count is doubled so that the reverse of forward slot i can be made at count + i by
    // CompleteEdges.
    edges = AllocateRecords<Edge>(2ull * count);
    edgeSlots = count;
}

void GraphBuild::Complete(std::uint32_t numVertices, std::uint32_t numEdges, ListingOrder order,
                          EdgeIds ids) {
    assert(numVertices <= vertexSlots || (!vertices && numVertices == 0));
    assert(numEdges <= edgeSlots);
    // A build without vertices has no points, and numVertices is 0 then, so an empty array serves.
    if (!points) {
        points = AllocateRecords<PackedPoint>(numVertices);
    }
    index.lists = CompleteEdges(points.get(), edges.get(), numEdges, numVertices, order, ids);
    index.points = std::move(points);
    // Slots that no record took lie outside the graph, but every record of an array is
    // made before the graph owns it.
    std::uninitialized_fill(vertices.get() + numVertices, vertices.get() + vertexSlots, Vertex());
    std::uninitialized_fill(edges.get() + 2ull * numEdges, edges.get() + 2ull * edgeSlots, Edge());
    numVertices_ = numVertices;
    numEdges_ = numEdges;
}

void GraphBuild::Install(Graph& graph) {
    assert(index.Built());
    if (vertices) {
        graph.FreeVertices();
        graph.vertices = std::move(vertices);
    }
    if (edges) {
        graph.FreeEdges();
        graph.edges = std::move(edges);
    }
    graph.numVertices = numVertices_;
    graph.numEdges = numEdges_;
    graph.path.clear();
    // The index is attached last, once the new arrays and counts are in place, because it writes
    // into graph.vertices.
    graph.AttachIndex(std::move(index));
}
