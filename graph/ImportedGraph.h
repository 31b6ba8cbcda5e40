#pragma once

#include "base/RecordArray.h"
#include "graph/GraphBuild.h"
#include "graph/GraphTypes.h"
#include "graph/ProblemList.h"

#include <cstdint>
#include <string>
#include <vector>

// A vertex as a reader finds it; its record is set when it is made.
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

// A reader sizes this list to the counts of a first pass and fills it on both cores: a
// resize leaves it unwritten (base/RecordArray.h), so that the pages of millions of
// records are written once, by the cores that fill them, rather than cleared first on one.
using ImportedSides = std::vector<ImportedSide, UnwrittenAllocator<ImportedSide>>;

// What a reader of another format finds in a file: its vertices in file order, every side
// that joins two of them as the file gives it (repeats included: the import keeps each
// undirected side once, as it first appears), and the problems. A file with a problem gives
// no graph. Readers check what the graph relies on: every side names vertices below
// PointCount(), and every coordinate is finite.
struct ImportedGraph {
    // The vertices go straight into the records of the graph that the import builds, as a
    // load's do: one write of each, by the core that reads it.
    GraphBuild build;
    ImportedSides sides;
    ProblemList problems; // "FILE:WHERE: reason", in the file's order; a hundred listed at most
    std::vector<std::string> notes; // lines for the report of an import that succeeds
    std::string refusal; // why the graph cannot be held, as the end of a sentence; the reader
                         // stops at once

    // Makes room for that many points and sides as the file gives them, unwritten, once the
    // graph they make and the import's own lists are known to fit the memory left. Otherwise
    // sets `refusal`, makes none and returns false. Throws std::bad_alloc.
    bool Reserve(std::uint64_t pointCount, std::uint64_t sideCount);

    // Lets go of the room that Reserve made, for a reader that reads the file again.
    void Release() {
        build = GraphBuild();
        sides = ImportedSides();
    }

    // Sets the point of vertex `index`, below PointCount(); each once, from any thread.
    void SetPoint(std::uint32_t index, const ImportedPoint& point) {
        build.SetVertex(index, index, point.x, point.y, point.z);
    }
    std::uint32_t PointCount() const { return build.vertexSlots; }
    // A point that SetPoint set.
    ImportedPoint Point(std::uint32_t index) const {
        const Vertex& vertex = build.vertices[index];
        return ImportedPoint(vertex.x, vertex.y, vertex.z);
    }

    // Notes a problem at line (or byte offset) `where` of the file shown as `file`, or
    // counts it once ProblemList::kListed are noted.
    void Problem(const std::string& file, std::uint64_t where, const std::string& reason);
};
