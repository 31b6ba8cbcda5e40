/*
 * SavePath hands WritePathCsv to SaveFile as the writer of its stream, then prints one line on how
 * the save ended. WritePathCsv walks the graph's path once, reading each vertex's position from
 * the packed points and adding each segment's distance as it goes.
 */
#include "search/PathFile.h"

#include "base/BlockWriter.h"
#include "base/SaveFile.h"
#include "graph/Distance.h"
#include "graph/Graph.h"

void WritePathCsv(const Graph& graph, std::FILE* stream) {
    const PackedPoint* points = graph.index.points.get();
    BlockWriter out(stream);
    out.Text("step,vertex,x,y,z,distance\n");
    double length = 0.0;
    for (std::size_t step = 0; step < graph.path.size(); ++step) {
        const VERTEX_ID vertex = graph.path[step];
        // Summed in the order of the search's report, so that the last row is its total.
        if (step > 0) {
            // For a path 3, 7, 9 the rows carry 0, d(3,7) and d(3,7) + d(7,9): the first row's
            // length stays 0.
            length += Distance(points[graph.path[step - 1]], points[vertex]);
        }
        const PackedPoint& point = points[vertex];
        out.Unsigned(static_cast<std::uint32_t>(step));
        out.Text(",");
        out.Unsigned(vertex);
        out.Text(",");
        out.Lf(point.x);
        out.Text(",");
        out.Lf(point.y);
        out.Text(",");
        out.Lf(point.z);
        out.Text(",");
        out.Lf(length);
        out.Text("\n");
    }
}

void SavePath(const Graph& graph, const std::string& file) {
    if (graph.path.empty()) {
        std::printf("No path\n");
        return;
    }
    const SaveOutcome outcome =
        SaveFile(file, [&graph](std::FILE* stream) { WritePathCsv(graph, stream); });
    if (outcome.result == SaveOutcome::Result::Saved) {
        std::printf("Saved path of %u vertices to %s\n", static_cast<unsigned>(graph.path.size()),
                    file.c_str());
    } else {
        std::printf("Failed to write %s: %s\n", file.c_str(), FailureText(outcome).c_str());
    }
}
