#pragma once

#include "graph/Graph.h"

#include <string>

// Loads `path` as the command `load PATH` does: a refusal names the file by that path.
inline bool LoadFile(Graph& graph, const std::string& path) {
    return graph.Load(path, path);
}
