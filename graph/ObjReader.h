#pragma once

#include "graph/ImportedGraph.h"

#include <cstdint>
#include <string>

// ReadObj (graph/ImportFormats.h) with the file read in chunks of about `chunkBytes`
// bytes, so that tests can put chunk ends anywhere.
void ReadObjInChunks(const std::string& path, const std::string& shown, ImportedGraph& graph,
                     std::uint64_t chunkBytes);
