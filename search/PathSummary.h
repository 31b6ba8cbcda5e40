#pragma once

#include "graph/GraphTypes.h"

#include <vector>

struct Graph;
struct PackedPoint;

// The length of `path` over the positions `points`: the distances between consecutive
// vertices summed from the start, in the order the search's report sums its total, so that
// the two agree to the last bit. 0 for a path of fewer than two vertices.
double PathLength(const PackedPoint* points, const std::vector<VERTEX_ID>& path);

// Prints the graph's last path in one line, "Path from A to B: N vertices, length L", or
// "No path" when there is none.
void PrintPathLine(const Graph& graph);
