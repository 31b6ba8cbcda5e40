#pragma once

#include "graph/Graph.h"

#include <cstdint>
#include <memory>
#include <new>

// A graph built beside the current one, which changes only once the new one is complete:
// the records at their final sizes, filled by the caller slot by slot (each slot once, from
// any thread), then completed and installed. Generating, loading, the tests and the
// benchmarks all build graphs through it, so every graph is made by the same code.
struct GraphBuild {
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<PackedPoint[]> points; // beside the vertices, slot for slot
    std::unique_ptr<Edge[]> edges;         // room for the reverse copies behind the forward ones
    std::uint32_t vertexSlots = 0;
    std::uint32_t edgeSlots = 0; // forward copies; the edge array holds twice as many
    GraphIndex index;            // made by Complete

    // Room for `count` vertices, or `count` edges with their reverse copies, not constructed
    // yet. A build without vertices (or edges) installs none and leaves the graph's own.
    // Throw std::bad_alloc when memory runs out.
    void AllocateVertices(std::uint32_t count);
    void AllocateEdges(std::uint32_t count);

    void SetVertex(std::uint32_t slot, VERTEX_ID id, double x, double y, double z) {
        Vertex& vertex = *new (&vertices[slot]) Vertex;
        vertex.id = id;
        vertex.x = x;
        vertex.y = y;
        vertex.z = z;
        points[slot] = PackedPoint{x, y, z};
    }
    void SetEdge(std::uint32_t slot, VERTEX_ID from, VERTEX_ID to) {
        new (&edges[slot]) Edge{-1, 0.0, from, to};
    }

    // Makes a graph of the first `numVertices` vertices and `numEdges` edges set: the
    // weights, the reverse copies numbered as `ids` says, and the index, with the lists in
    // `order`. The slots beyond them get default records. Without vertices of its own the
    // build has no points, and then `numVertices` must be 0. Throws std::bad_alloc, with
    // nothing installed, when memory runs out.
    void Complete(std::uint32_t numVertices, std::uint32_t numEdges, ListingOrder order,
                  EdgeIds ids);

    // Makes `graph` the completed graph: its arrays are replaced by those of the build that
    // has them, its counts set, its path emptied, and its lists pointed into the new index.
    // Cannot fail.
    void Install(Graph& graph);

  private:
    std::uint32_t numVertices_ = 0;
    std::uint32_t numEdges_ = 0;
};
