#pragma once

#include "graph/Graph.h"

#include <cstdint>
#include <memory>
#include <string>

class LineReader;

// Loading reads a graph file twice: the first pass counts the vertex and edge lines, so
// that the second can store every record into arrays of their final size. The graph itself
// changes only once the whole file has been read.
struct LineCounts {
    std::uint64_t vertexLines = 0;
    std::uint64_t edgeLines = 0;
};

LineCounts CountLines(LineReader& reader);

struct GraphRecords {
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<Edge[]> edges;
    std::uint32_t vertexCapacity = 0;
    std::uint32_t edgeCapacity = 0; // forward copies; the edge array holds twice as many
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;

    // Arrays for the counted lines; throws std::bad_alloc when memory runs out.
    void Allocate(const LineCounts& counts);
    // Stores the records of well-formed lines, up to the counted number of each kind (a file
    // that grew after it was counted gives no more), and reports every line it cannot use.
    // Edges must name a vertex below `vertexLimit`.
    void Read(LineReader& reader, std::uint32_t vertexLimit);
    // Replaces what the file held lines of, reconciles the counts with what was read and
    // builds the reverse edges, the weights and the adjacency lists.
    void MoveInto(Graph& graph);
};
