#include "search/PathReport.h"

#include "graph/BlockWriter.h"
#include "search/SearchSpace.h"

#include <algorithm>
#include <cstdio>
#include <vector>

void ReportPath(const SearchSpace& space, VERTEX_ID from, VERTEX_ID to,
                std::vector<VERTEX_ID>& path) {
    const std::int32_t* previous = space.previous.get();
    const SearchPoint* points = space.points.get();
    BlockWriter out(stdout);
    out.Text("\nPrinting path backwards from destination vertex ");
    out.Unsigned(to);
    out.Text(" to starting vertex ");
    out.Unsigned(from);
    out.Text("\n");

    // The walk back from `to` to the first vertex without a predecessor, kept in `path`
    // until it is turned around.
    path.clear();
    VERTEX_ID vertex = to;
    while (previous[vertex] != -1) {
        out.Unsigned(vertex);
        out.Text(" <- ");
        path.push_back(vertex);
        vertex = static_cast<VERTEX_ID>(previous[vertex]);
    }
    out.Unsigned(vertex);
    out.Text("\n");
    path.push_back(vertex);
    if (path.back() != from) {
        out.Text("Error, path does not lead back to the 'from' vertex ");
        out.Unsigned(from);
        out.Text("\n");
    }

    out.Text("\nPrinting path from vertex ");
    out.Unsigned(from);
    out.Text(" to vertex ");
    out.Unsigned(to);
    out.Text("\n");
    double total = 0.0;
    if (path.size() < 2) {
        path.clear();
        out.Text("Error. Vertice ");
        out.Unsigned(to);
        out.Text(" has no previous vertex. This must be on a different subtree.\n");
    } else {
        std::reverse(path.begin(), path.end());
        // The total is summed again from the positions, segment by segment from the start,
        // rather than read from the destination's distance.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            total += Distance(points[path[i]], points[path[i + 1]]);
            out.Unsigned(path[i]);
            out.Text(" -> ");
        }
        out.Unsigned(path.back());
        out.Text("\n");
    }
    out.Text("Total distance is ");
    out.Lf(total);
    out.Text("\n");
}
