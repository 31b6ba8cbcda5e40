#pragma once

#include "graph/ImportedGraph.h"

#include <cstdint>
#include <string>
#include <vector>

// ReadDimacs (graph/ImportFormats.h) with both files read in chunks of about `chunkBytes`
// bytes, so that tests can put chunk ends anywhere.
void ReadDimacsInChunks(const std::string& path, const std::string& shown, ImportedGraph& graph,
                        std::uint64_t chunkBytes);

// The names to look for the coordinates of the graph file `path` under, in turn: its
// extension made .co in the same case (.CO beside .GR), then .co itself.
std::vector<std::string> CoordinatePaths(const std::string& path);
