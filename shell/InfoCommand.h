#pragma once

struct Graph;

// `info`: the size of `graph`, its pieces, bounds and memory, how the viewer shows it, and
// its last path, one line each. The first three lines are
// "Vertices: %u", "Edges: %u" and "Components: %u, the largest with %u vertices".
void PrintGraphInfo(const Graph& graph);
