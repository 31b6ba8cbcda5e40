/*
 * Sums a path's segment lengths from the packed points and, from that sum, prints the one-line
 * summary of the graph's last path.
 */
#include "search/PathSummary.h"

#include "graph/Distance.h"
#include "graph/Graph.h"

#include <cstdio>

double PathLength(const PackedPoint* points, const std::vector<VERTEX_ID>& path) {
    double total = 0.0;
    // The bound i + 1 < size keeps an empty or one-vertex path at 0 without the unsigned size - 1
    // wrapping round.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        total += Distance(points[path[i]], points[path[i + 1]]);
    }
    return total;
}

void PrintPathLine(const Graph& graph) {
    if (graph.path.empty()) {
        std::printf("No path\n");
        return;
    }
    std::printf("Path from %u to %u: %u vertices, length %lf\n", graph.path.front(),
                graph.path.back(), static_cast<unsigned>(graph.path.size()),
                PathLength(graph.index.points.get(), graph.path));
}
