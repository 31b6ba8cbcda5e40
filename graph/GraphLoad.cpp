#include "graph/Capacity.h"
#include "graph/FileLayout.h"
#include "graph/Graph.h"
#include "graph/GraphFile.h"
#include "graph/GraphRecords.h"

#include <new>

bool LoadGraph(Graph& graph, const std::string& filePath, const std::string& shownName,
               std::uint64_t chunkBytes) {
    GraphFile file(filePath);
    if (!file.IsOpen()) {
        return false;
    }
    // Everything new is built before the graph changes (MoveInto), so a failed allocation
    // anywhere leaves the graph as it was.
    try {
        FileLayout layout;
        if (!CountLines(file, layout, chunkBytes)) {
            return false;
        }
        std::string problem = CapacityProblem(GraphShape{layout.vertexLines, layout.edgeLines});
        if (!problem.empty()) {
            ReportRefusal("load", shownName.c_str(), problem.c_str());
            return false;
        }
        GraphRecords records;
        records.Allocate(layout);
        // Without vertex lines the file's edges refer to the vertices the graph has now.
        if (!records.Read(file, layout,
                          records.vertexCapacity != 0 ? records.vertexCapacity
                                                      : graph.numVertices)) {
            return false;
        }
        records.MoveInto(graph);
    } catch (const std::bad_alloc&) {
        ReportRefusal("load", shownName.c_str(), kNotEnoughMemory);
        return false;
    }
    return true;
}

bool Graph::Load(const std::string& filePath) {
    return Load(filePath, filePath);
}

bool Graph::Load(const std::string& filePath, const std::string& shownName) {
    return LoadGraph(*this, filePath, shownName, kChunkBytes);
}
