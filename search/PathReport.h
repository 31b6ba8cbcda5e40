#pragma once

#include "graph/GraphTypes.h"

#include <cstdint>
#include <vector>

struct PackedPoint;

// Prints the path that the search just settled left in the predecessor links `previous`,
// from `to` back to `from` and then from `from` to `to` with its total length, the sum of
// the distances between its `points`, and stores it in `path` (left empty when `to` was
// not reached or is `from` itself). The path is gathered before anything is printed: when
// it cannot be held, throws std::bad_alloc having printed nothing, and `path` stays as it
// was.
void ReportPath(const PackedPoint* points, const std::int32_t* previous, VERTEX_ID from,
                VERTEX_ID to, std::vector<VERTEX_ID>& path);
