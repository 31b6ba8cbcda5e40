#include "graph/Capacity.h"
#include "graph/FileLayout.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/GraphRecords.h"

#include <cstdio>
#include <new>

bool Graph::Load(const std::string& filePath) {
    GraphFile file(filePath);
    if (!file.IsOpen()) {
        return false;
    }
    FileLayout layout;
    if (!CountLines(file, layout)) {
        return false;
    }
    std::string problem = CapacityProblem(layout.vertexLines, layout.edgeLines);
    if (!problem.empty()) {
        std::printf("Cannot load %s: %s The current graph is kept.\n", filePath.c_str(),
                    problem.c_str());
        return false;
    }
    GraphRecords records;
    try {
        records.Allocate(layout);
    } catch (const std::bad_alloc&) {
        std::printf("Cannot load %s: out of memory. The current graph is kept.\n",
                    filePath.c_str());
        return false;
    }
    // Without vertex lines the file's edges refer to the vertices the graph has now.
    if (!records.Read(file, layout,
                      records.vertexCapacity != 0 ? records.vertexCapacity : numVertices)) {
        return false;
    }
    records.MoveInto(*this);
    return true;
}
