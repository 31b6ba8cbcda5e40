#include "search/PathReport.h"

#include "base/BlockWriter.h"
#include "graph/PackedPoint.h"
#include "search/PathSummary.h"

#include <algorithm>
#include <cstdio>
#include <vector>

void ReportPath(const PackedPoint* points, const std::int32_t* previous, VERTEX_ID from,
                VERTEX_ID to, std::vector<VERTEX_ID>& path) {
    // The walk back from `to` to the first vertex without a predecessor; turned around, it
    // becomes the new path.
    std::vector<VERTEX_ID> route;
    VERTEX_ID vertex = to;
    for (; previous[vertex] != -1; vertex = static_cast<VERTEX_ID>(previous[vertex])) {
        route.push_back(vertex);
    }
    route.push_back(vertex);

    BlockWriter out(stdout);
    out.Text("\nPrinting path backwards from destination vertex ");
    out.Unsigned(to);
    out.Text(" to starting vertex ");
    out.Unsigned(from);
    out.Text("\n");
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        out.Unsigned(route[i]);
        out.Text(" <- ");
    }
    out.Unsigned(route.back());
    out.Text("\n");
    if (route.back() != from) {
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
    if (route.size() < 2) {
        route.clear();
        out.Text("Error. Vertice ");
        out.Unsigned(to);
        out.Text(" has no previous vertex. This must be on a different subtree.\n");
    } else {
        std::reverse(route.begin(), route.end());
        // The total is summed again from the positions, segment by segment from the start,
        // rather than read from the destination's distance.
        total = PathLength(points, route);
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            out.Unsigned(route[i]);
            out.Text(" -> ");
        }
        out.Unsigned(route.back());
        out.Text("\n");
    }
    out.Text("Total distance is ");
    out.Lf(total);
    out.Text("\n");
    path.swap(route);
}
