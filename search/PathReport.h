#pragma once

#include "graph/Graph.h"

// Prints the path that the finished search left in the vertices' `previous` links, from
// `to` back to `from` and then from `from` to `to` with its total length, and stores it in
// `graph.path` (left empty when `to` was not reached or is `from` itself).
void ReportPath(Graph& graph, VERTEX_ID from, VERTEX_ID to);
