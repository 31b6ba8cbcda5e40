#include "graph/GraphLoad.h"

#include "graph/Capacity.h"
#include "graph/GraphFile.h"
#include "graph/LoadCountPass.h"
#include "graph/LoadReadPass.h"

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
        if (file.SizeUnknown() && !file.ReadWhole()) {
            return false;
        }
        FileLayout layout;
        if (!CountLines(file, layout, chunkBytes)) {
            return false;
        }
        if (layout.shortened) {
            ReportRefusal("load", shownName.c_str(), kChangedWhileRead);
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
        const std::uint32_t vertexLimit =
            layout.vertexLines != 0 ? records.build.vertexSlots : graph.numVertices;
        if (!records.Read(file, layout, vertexLimit)) {
            return false;
        }
        // A file that shrank, or was replaced or rewritten, since it was counted would give
        // a graph of neither its old content nor its new.
        if (records.fileShortened || file.ChangedSinceOpened(filePath)) {
            ReportRefusal("load", shownName.c_str(), kChangedWhileRead);
            return false;
        }
        records.MoveInto(graph);
    } catch (const std::bad_alloc&) {
        ReportRefusal("load", shownName.c_str(), kNotEnoughMemory);
        return false;
    }
    return true;
}

bool Graph::Load(const std::string& filePath, const std::string& shownName) {
    return LoadGraph(*this, filePath, shownName, kChunkBytes);
}
