#pragma once

#include "graph/GraphBuild.h"
#include "graph/LoadCountPass.h"

#include <cstdint>

class GraphFile;

// The second of a load's two passes: the records of a graph file, read into a build whose
// arrays have the sizes that the first pass counted (graph/LoadCountPass.h). The graph
// itself changes only in MoveInto, once the whole file has been read.
struct GraphRecords {
    GraphBuild build; // arrays only for the kinds of line the file holds
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
    std::uint32_t vertexLimit = 0; // every edge read names vertices below it
    bool fileShortened = false;    // the file ended before its counted size: it shrank

    // Arrays for the counted lines; throws std::bad_alloc when memory runs out.
    void Allocate(const FileLayout& layout);
    // Stores the records of well-formed lines and reports every line it cannot use, in file
    // order, reading the chunks on both cores. Each chunk gives at most as many records of
    // each kind as it was counted with, so a file that changed after it was counted never
    // overflows the arrays. Edges must name vertices below `vertexLimitOfEdges`. False when
    // a read failed.
    bool Read(const GraphFile& file, const FileLayout& layout, std::uint32_t vertexLimitOfEdges);
    // Replaces what the file held lines of, reconciles the counts with what was read and
    // completes the graph (graph/GraphBuild.h); all that is built before the graph is
    // touched. Throws std::bad_alloc when memory runs out, leaving the graph as it was.
    void MoveInto(Graph& graph);
};
