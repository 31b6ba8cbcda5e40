#pragma once

#include "base/RecordArray.h"
#include "graph/GraphTypes.h"
#include "graph/ProblemList.h"

#include <cstdint>
#include <string>
#include <vector>

// Neither record is set when it is made (see ImportedPoints below).
struct ImportedPoint {
    double x;
    double y;
    double z;

    ImportedPoint() {}
    ImportedPoint(double x, double y, double z) : x(x), y(y), z(z) {}
};

// Two vertices that a face, a polyline or an arc of a file joins, by their index in the
// file's order of vertices, from 0.
struct ImportedSide {
    VERTEX_ID from;
    VERTEX_ID to;

    ImportedSide() {}
    ImportedSide(VERTEX_ID from, VERTEX_ID to) : from(from), to(to) {}
};

// A reader sizes these lists to the counts of a first pass and fills them on both cores: a
// resize leaves them unwritten (base/RecordArray.h), so that the pages of millions of
// records are written once, by the cores that fill them, rather than cleared first on one.
using ImportedPoints = std::vector<ImportedPoint, UnwrittenAllocator<ImportedPoint>>;
using ImportedSides = std::vector<ImportedSide, UnwrittenAllocator<ImportedSide>>;

// What a reader of another format finds in a file: its vertices in file order, every side
// that joins two of them as the file gives it (repeats included: the import keeps each
// undirected side once, as it first appears), and the problems. A file with a problem gives
// no graph. Readers check what the graph relies on: every side names vertices below
// points.size(), and every coordinate is finite.
struct ImportedGraph {
    ImportedPoints points;
    ImportedSides sides;
    ProblemList problems; // "FILE:WHERE: reason", in the file's order; a hundred listed at most
    std::vector<std::string> notes; // lines for the report of an import that succeeds
    std::string refusal; // why the graph cannot be held, as the end of a sentence; the reader
                         // stops at once

    // Makes room for that many points and sides as the file gives them, once the graph they
    // make and the import's own lists are known to fit the memory left. Otherwise sets
    // `refusal`, makes none and returns false. Throws std::bad_alloc.
    bool Reserve(std::uint64_t pointCount, std::uint64_t sideCount);

    // Notes a problem at line (or byte offset) `where` of the file shown as `file`, or
    // counts it once ProblemList::kListed are noted.
    void Problem(const std::string& file, std::uint64_t where, const std::string& reason);
};
