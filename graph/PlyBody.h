#pragma once

#include "graph/PlyHeader.h"

#include <cstdint>
#include <string>

class GraphFile;
struct ImportedGraph;

// The readers of a PLY body, once its header is read. Each first checks that the body holds
// exactly what the header declares, without keeping anything: a header that declares more
// than the body holds, or less, is a problem, and then the body is read no further (every
// instance after the first one missing or too many would be taken for another's). Only then
// does it make room, with graph.Reserve for the vertices and the exact number of sides, and
// read the instances, on both cores.
void ReadPlyBinaryBody(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                       ImportedGraph& graph);
void ReadPlyAsciiBody(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                      ImportedGraph& graph);

// What the body readers share.

// The file ends before instance `instance` of `element`, or `within` it.
std::string EndsEarlyProblem(const PlyElement& element, std::uint64_t instance, bool within);
// `count` bytes or lines follow the last element.
std::string SurplusProblem(std::uint64_t count, const char* unit);
