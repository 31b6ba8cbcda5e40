#pragma once

#include "graph/Graph.h"

#include <vector>

struct SearchSpace;

// Prints the path that the search just settled left in the predecessor links of `space`,
// from `to` back to `from` and then from `from` to `to` with its total length, and stores
// it in `path` (left empty when `to` was not reached or is `from` itself). The path is
// gathered before anything is printed: when it cannot be held, throws std::bad_alloc
// having printed nothing, and `path` stays as it was.
void ReportPath(const SearchSpace& space, VERTEX_ID from, VERTEX_ID to,
                std::vector<VERTEX_ID>& path);
