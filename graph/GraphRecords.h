#pragma once

#include "graph/FileLayout.h"
#include "graph/Graph.h"

#include <cstdint>
#include <memory>
#include <string>

class GraphFile;
struct SearchSpace;

// The records of a graph file, read by the second pass of a load into arrays of the sizes
// that the first pass counted (graph/FileLayout.h). The graph itself changes only in
// MoveInto, once the whole file has been read.
struct GraphRecords {
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<Edge[]> edges;
    // The search's arrays for the vertices, whose positions are stored as they are read.
    std::unique_ptr<SearchSpace> search;
    std::uint32_t vertexCapacity = 0;
    std::uint32_t edgeCapacity = 0; // forward copies; the edge array holds twice as many
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
    std::uint32_t vertexLimit = 0; // every edge read names vertices below it

    GraphRecords();
    ~GraphRecords();

    // Arrays for the counted lines; throws std::bad_alloc when memory runs out.
    void Allocate(const FileLayout& layout);
    // Stores the records of well-formed lines and reports every line it cannot use, in file
    // order, reading the chunks on both cores. Each chunk gives at most as many records of
    // each kind as it was counted with, so a file that changed after it was counted never
    // overflows the arrays. Edges must name vertices below `vertexLimitOfEdges`. False when
    // a read failed.
    bool Read(const GraphFile& file, const FileLayout& layout, std::uint32_t vertexLimitOfEdges);
    // Replaces what the file held lines of, reconciles the counts with what was read and
    // builds the reverse edges, the weights, the edge lists and the search's arrays; all
    // that is built before the graph is touched. Throws std::bad_alloc when memory runs
    // out, leaving the graph as it was.
    void MoveInto(Graph& graph);
};

// Graph::Load with the file read in chunks of about `chunkBytes` bytes; a refusal names the
// file `shownName`.
bool LoadGraph(Graph& graph, const std::string& path, const std::string& shownName,
               std::uint64_t chunkBytes);
