#pragma once

#include "graph/Graph.h"

#include <cstdint>
#include <string>

// Graph::Load with the file read in chunks of about `chunkBytes` bytes; a refusal names the
// file `shownName`. A load counts the lines of each kind first (graph/LoadCountPass.h), then
// reads them into arrays of those sizes (graph/LoadReadPass.h).
bool LoadGraph(Graph& graph, const std::string& path, const std::string& shownName,
               std::uint64_t chunkBytes);
