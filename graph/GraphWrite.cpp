/*
 * Prints the graph as text: a VERTEX2 line for each vertex, then an EDGE2 line for each edge.
 */
#include "graph/Graph.h"

#include <cstdio>

void Graph::Write(std::FILE* stream, bool forwardOnly) const {
    // A null stream writes nothing.
    if (stream == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < numVertices; ++i) {
        const Vertex& vertex = vertices[i];
        std::fprintf(stream, "VERTEX2 %u %lf %lf %lf\n", vertex.id, vertex.x, vertex.y, vertex.z);
    }
    // Forward-only writes the first numEdges edges; otherwise both stored copies of each edge,
    // counted in 64 bits.
    const std::uint64_t count = forwardOnly ? numEdges : 2ull * numEdges;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Edge& edge = edges[i];
        std::fprintf(stream, "EDGE2 %u %u %lf\n", edge.from, edge.to, edge.weight);
    }
}
