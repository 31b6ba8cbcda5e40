#pragma once

#include <cstdio>
#include <string>

struct Graph;

// Writes the graph's last path as CSV: the header "step,vertex,x,y,z,distance", then one row
// per vertex from the start: its step from 0, its index, its position and the length so
// far, reals with six decimals. The last row's length is the total the search printed.
void WritePathCsv(const Graph& graph, std::FILE* stream);

// `path save FILE`: saves the CSV as the graph is saved (base/SaveFile.h), so that a failure
// keeps the old file, and says how it went. Without a path, says so and writes nothing.
void SavePath(const Graph& graph, const std::string& file);
