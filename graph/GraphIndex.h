#pragma once

#include "graph/EdgeLists.h"
#include "graph/PackedPoint.h"

#include <memory>

// Flat arrays that every building operation makes from the records, in the same passes,
// and that go with them: the storage behind the vertices' edge lists with the targets of
// the out-lists beside it, and the positions packed for walks. Together they are the
// graph in the form a fast walk reads: a vertex's neighbours side by side, and each
// neighbour's position and walk state in one place. Empty until the graph is first built.
struct GraphIndex {
    EdgeLists lists;
    std::unique_ptr<PackedPoint[]> points; // lists.vertexCount of them

    bool Built() const { return lists.Built(); }
};
