#include "shell/InfoCommand.h"

#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "graph/GraphComponents.h"
#include "search/PathSummary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

void PrintBounds(const Graph& graph) {
    if (graph.numVertices == 0) {
        std::printf("Bounds: none, the graph has no vertices\n");
        return;
    }
    const Vertex& first = graph.vertices[0];
    double low[3] = {first.x, first.y, first.z};
    double high[3] = {first.x, first.y, first.z};
    for (std::uint32_t v = 1; v < graph.numVertices; ++v) {
        const Vertex& vertex = graph.vertices[v];
        const double position[3] = {vertex.x, vertex.y, vertex.z};
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], position[axis]);
            high[axis] = std::max(high[axis], position[axis]);
        }
    }
    std::printf("Bounds: x from %lf to %lf, y from %lf to %lf, z from %lf to %lf\n", low[0],
                high[0], low[1], high[1], low[2], high[2]);
}

// In the largest unit that keeps a whole number before the point, and in bytes.
void PrintMemory(std::uint64_t bytes) {
    const char* unit = "KiB";
    double shown = static_cast<double>(bytes) / 1024;
    if (bytes >= (std::uint64_t{1} << 30)) {
        unit = "GiB";
        shown = static_cast<double>(bytes) / (1 << 30);
    } else if (bytes >= (1 << 20)) {
        unit = "MiB";
        shown = static_cast<double>(bytes) / (1 << 20);
    }
    std::printf("Memory: %.1f %s (%" PRIu64 " bytes)\n", shown, unit, bytes);
}

} // namespace

void PrintGraphInfo(const Graph& graph) {
    // The one step that needs memory comes first, so that a shortage prints nothing.
    const Components components = CountComponents(graph);
    std::printf("Vertices: %u\n", graph.numVertices);
    std::printf("Edges: %u\n", graph.numEdges);
    if (graph.numVertices == 0) {
        std::printf("Components: none\n");
    } else {
        std::printf("Components: %u, the largest with %u vertices\n", components.count,
                    components.largest);
    }
    PrintBounds(graph);
    // The arrays of the graph and its path, as the graph's size decides them; not the spare
    // room the allocator or the path's storage may keep besides.
    PrintMemory(GraphBytes(graph.numVertices, graph.numEdges) +
                graph.path.size() * sizeof(VERTEX_ID));
    std::printf("Viewer: %s\n", graph.directed
                                    ? "directed, each edge drawn once from its start to its end"
                                    : "undirected, each edge drawn both ways");
    PrintPathLine(graph);
}
