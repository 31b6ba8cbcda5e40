#pragma once

#include "graph/LoadCountPass.h"
#include "graph/RecordParser.h"

#include <cstdint>
#include <memory>
#include <vector>

class GraphFile;

// The reading pass of a check (graph/GraphCheck.h): a load's second pass (graph/LoadReadPass.h)
// that keeps, instead of a graph, what the problems of the lines are found from.

// A vertex line that reads well: its position, the id it gives, and its line number (from 1).
struct CheckedVertex {
    double x;
    double y;
    double z;
    std::uint32_t id;
    std::uint32_t line;
};

// What a check finds wrong with an edge, one bit each.
enum EdgeProblem : std::uint8_t {
    kOutOfRange = 1, // it names a vertex beyond those read; nothing else is judged
    kLoop = 2,
    kRepeat = 4,
    kWeightDiffers = 8,
};

// An edge line that reads well: its ends, its line number and its weight column, and once
// judged, its problems.
struct CheckedEdge {
    std::uint32_t from;
    std::uint32_t to;
    std::uint32_t line;
    WeightField::Kind weightKind;
    std::uint8_t problems; // EdgeProblem bits
    double weight;         // a weight that is a number
};

// One chunk of the file as the check read it.
struct CheckedChunk {
    std::uint32_t firstLine = 0; // the number of its first line
    // Where its first vertex and edge lie: while it is read, at the places its counted lines
    // would take if every earlier line read well; once read, at their ranks.
    std::uint32_t vertexBase = 0;
    std::uint32_t edgeBase = 0;
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
    std::vector<std::uint32_t> improperLines; // the numbers of the lines that do not read well
    bool failed = false;
    bool shortened = false; // the file ended before the chunk did
};

// What a check keeps of a file's lines.
struct CheckRecords {
    std::unique_ptr<CheckedVertex[]> vertices; // by rank, once read
    std::unique_ptr<CheckedEdge[]> edges;      // in file order, once read
    std::vector<CheckedChunk> chunks;
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
    bool fileShortened = false; // the file ended before its counted size: it shrank

    // Bytes the records of a file of that layout take at most.
    static std::uint64_t Bytes(const FileLayout& layout);
    // Arrays for the counted lines; throws std::bad_alloc when memory runs out.
    void Allocate(const FileLayout& layout);
    // Reads the chunks on both cores and keeps the records of the lines that read well, each
    // chunk's behind the earlier chunks' once they are read, and the numbers of the others.
    // As a load, each chunk keeps at most as many records as it was counted with. False when
    // a read failed.
    bool Read(const GraphFile& file, const FileLayout& layout);
};
