#pragma once

#include "graph/ImportedGraph.h"

#include <string>

// The readers of the formats that `import` takes. Each reads the file at `path`, naming it
// `shown` in its problems ("SHOWN:LINE: reason", or the byte offset in a binary body), into
// `graph`: it calls graph.Reserve before it keeps anything, and stops at a refusal. Vertex k
// of the file is vertex k of the graph. Throw std::bad_alloc when memory runs out.

// Wavefront OBJ: `v x y z` vertices (further components ignored); `f` faces of any size,
// with the forms i, i/t, i//n and i/t/n and negative (relative) indices, whose sides are
// (v1,v2), (v2,v3), ..., (vn,v1); `l` polylines, whose sides are consecutive pairs. Other
// statements are skipped. A positive index may name a vertex that comes later in the file;
// a '#' where a field begins starts a comment, and a backslash at the end of a line carries
// its statement on to the next line.
void ReadObj(const std::string& path, const std::string& shown, ImportedGraph& graph);

// PLY 1.0, ascii, binary_little_endian or binary_big_endian: `element vertex` with x, y, z
// of any scalar type (other properties skipped); `element face` with a `vertex_indices` (or
// `vertex_index`) list of any list types, whose sides are as an OBJ face's; `element edge`
// with vertex1 and vertex2. Other elements skipped. Elements may come in any order: vertex
// indices are checked against the count the header declares. An ascii instance is a line,
// and blank lines are none; an element without properties takes no line and no byte. A body
// that holds more or fewer instances than the header declares is a problem, and is read no
// further (graph/PlyBody.h).
void ReadPly(const std::string& path, const std::string& shown, ImportedGraph& graph);

// The DIMACS shortest-path pair: `a u v w` arcs of the .gr file, vertex k being index k - 1,
// and the coordinates of the .co file of the same name beside it (`v id x y`, z = 0). The
// arcs' own weights are not used, and a note says so.
void ReadDimacs(const std::string& path, const std::string& shown, ImportedGraph& graph);
