#include "search/PathReport.h"

#include <cstdio>
#include <vector>

// Lines are printed one vertex at a time without flushing: a path can hold millions of
// vertices, and the shell flushes before it reads the next command.
void ReportPath(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    std::printf("\nPrinting path backwards from destination vertex %u to starting vertex %u\n", to,
                from);
    std::vector<VERTEX_ID> backward; // from `to` back to the first vertex without a predecessor
    VERTEX_ID vertex = to;
    while (graph.vertices[vertex].previous != -1) {
        std::printf("%u <- ", vertex);
        backward.push_back(vertex);
        vertex = static_cast<VERTEX_ID>(graph.vertices[vertex].previous);
    }
    std::printf("%u\n", vertex);
    backward.push_back(vertex);
    if (backward.back() != from) {
        std::printf("Error, path does not lead back to the 'from' vertex %u\n", from);
    }

    std::printf("\nPrinting path from vertex %u to vertex %u\n", from, to);
    graph.path.clear();
    double total = 0.0;
    if (backward.size() < 2) {
        std::printf("Error. Vertice %u has no previous vertex. This must be on a different "
                    "subtree.\n",
                    to);
    } else {
        graph.path.reserve(backward.size());
        // The total is summed again from the positions, segment by segment from the start,
        // rather than read from the destination's distance.
        for (std::size_t i = backward.size() - 1; i > 0; --i) {
            VERTEX_ID step = backward[i];
            graph.path.push_back(step);
            total += EdgeLength(graph.vertices[step], graph.vertices[backward[i - 1]]);
            std::printf("%u -> ", step);
        }
        graph.path.push_back(backward[0]);
        std::printf("%u\n", backward[0]);
    }
    std::printf("Total distance is %lf\n", total);
}
