#pragma once

#include "graph/LoadCountPass.h"

#include <cstdint>
#include <string>

// Reads a graph file as a load reads it, without touching any graph, and prints every
// problem of its lines as "NAME:LINE: message", NAME being `shownName` and lines counted
// from 1, in the order of the lines. A line gets the message a load prints for it, if any,
// then those of the problems a load passes over in silence:
//   "edge from a vertex to itself";
//   "edge A-B listed again (first on line N)": the same two vertices as an earlier edge, in
//     either direction (every edge is stored both ways);
//   "weight W differs from the length L": a weight column that is a number and disagrees
//     with the distance of the edge's ends, beyond what `save`'s rounding explains
//     (graph/WeightAgreement.h);
//   "weight W is not a number": a weight column that no number begins.
// An edge that names a vertex beyond those the file gives is reported as out of range, as a
// load drops it, and nothing else is said of it. Last comes the summary "NAME: V vertices,
// E edges, P problems", with the vertices and edges a load would keep.
//
// A file that cannot be read gets one line, "NAME: cannot be read: CAUSE", and one that
// cannot be checked whole (too large for the memory left, or changed while it was read)
// "NAME: cannot be checked: REASON"; neither gets a summary. False then. The file is read in
// chunks of about `chunkBytes` bytes, on both cores, by the passes of a load.
bool CheckGraphFile(const std::string& path, const std::string& shownName,
                    std::uint64_t chunkBytes = kChunkBytes);
