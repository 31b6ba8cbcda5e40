#pragma once

#include "graph/GraphTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// Neither record is set when it is made: a reader sizes its lists to the counts of a first
// pass and fills them on both cores, so that the pages of millions of records are written
// once, by the cores that fill them, rather than cleared first on one.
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

// What a reader of another format finds in a file: its vertices in file order, every side
// that joins two of them as the file gives it (repeats included: the import keeps each
// undirected side once, as it first appears), and the problems. A file with a problem gives
// no graph. Readers check what the graph relies on: every side names vertices below
// points.size(), and every coordinate is finite.
struct ImportedGraph {
    std::vector<ImportedPoint> points;
    std::vector<ImportedSide> sides;
    std::vector<std::string> problems; // "FILE:WHERE: reason", in the file's order
    // Problems found beyond the first kMostProblemsNoted, which are counted but not noted:
    // a file of millions of wrong lines would otherwise print millions of lines.
    std::uint64_t problemsUnnoted = 0;
    std::vector<std::string> notes; // lines for the report of an import that succeeds
    std::string refusal; // why the graph cannot be held, as the end of a sentence; the reader
                         // stops at once

    // Makes room for that many points and sides as the file gives them, once the graph they
    // make and the import's own lists are known to fit the memory left. Otherwise sets
    // `refusal`, makes none and returns false. Throws std::bad_alloc.
    bool Reserve(std::uint64_t pointCount, std::uint64_t sideCount);

    static constexpr std::size_t kMostProblemsNoted = 100;

    // Notes a problem at line (or byte offset) `where` of the file shown as `file`, or
    // counts it once kMostProblemsNoted are noted.
    void Problem(const std::string& file, std::uint64_t where, const std::string& reason);
};
