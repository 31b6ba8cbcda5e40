#pragma once

#include "graph/ImportedGraph.h"

#include <cstdint>
#include <string>
#include <string_view>

// The lines of the DIMACS shortest-path files: the graph (.gr) and its coordinates (.co).
// Each file has comment lines (`c`), one problem line (`p`) that gives its counts, and data
// lines: `a FROM TO WEIGHT` arcs in the graph, `v VERTEX X Y` in the coordinates. Vertices
// count from 1.

enum class DimacsKind { Blank, Comment, Problem, Data, Other };

// What a line is, in a file whose data lines begin with `dataKeyword`.
DimacsKind ClassifyDimacs(std::string_view line, std::string_view dataKeyword);

// The counts of a problem line; false when it is not of the form `p sp VERTICES ARCS`, or
// `p aux sp co VERTICES` (arcs then 0).
bool ReadGraphProblemLine(std::string_view line, std::uint64_t& vertices, std::uint64_t& arcs);
bool ReadCoordinatesProblemLine(std::string_view line, std::uint64_t& vertices);

constexpr const char* kGraphProblemForm = "p sp VERTICES ARCS";
constexpr const char* kCoordinatesProblemForm = "p aux sp co VERTICES";

// Vertex counts beyond any that a problem line can give stand for "not known": then no
// vertex is out of range.
constexpr std::uint64_t kUnknownVertices = UINT64_MAX;

// Reads an arc between vertices 1 to `vertices` into the side it makes; empty when it is
// well formed, otherwise the reason. The weight must be a number, but is not kept.
std::string ReadArc(std::string_view line, std::uint64_t vertices, ImportedSide& side);

// Reads the coordinates of a vertex of 1 to `vertices`: the vertex's index from 0, set once
// it is known to be in range, and its point, at z = 0. Empty when they read, otherwise the
// reason.
std::string ReadCoordinates(std::string_view line, std::uint64_t vertices, VERTEX_ID& vertex,
                            ImportedPoint& point);
