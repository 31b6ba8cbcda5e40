#pragma once

#include <cstdint>
#include <vector>

class GraphFile;

// The first of a load's two passes: how the file splits into chunks, and how many lines of
// each kind every chunk holds. The second pass (graph/LoadReadPass.h) reads the chunks
// into arrays of exactly those sizes.

// One stretch of a graph file that both passes of a load treat as a unit: whole lines,
// with the number of vertex and edge lines among them. Chunks let both cores read one file
// while every line still counts, and is reported, in file order.
struct FileChunk {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t lines = 0; // of every kind
    std::uint32_t vertexLines = 0;
    std::uint32_t edgeLines = 0;
    // The lines of the chunks before: the chunk's first line is the next, and its records
    // are stored from the places its counted lines would take if every earlier line read well.
    std::uint64_t linesBefore = 0;
    std::uint64_t vertexLinesBefore = 0;
    std::uint64_t edgeLinesBefore = 0;
    std::uint64_t blankLines = 0; // lines that IsBlankLine (base/LineEnds.h) finds blank
};

struct FileLayout {
    std::vector<FileChunk> chunks; // in file order, together covering the whole file
    std::uint64_t lines = 0;
    std::uint64_t vertexLines = 0;
    std::uint64_t edgeLines = 0;
    bool shortened = false; // the file ended before its size said: it shrank while counted
};

// Bytes of the file per chunk, before the chunk is stretched to end with a whole line.
constexpr std::uint64_t kChunkBytes = std::uint64_t{4} << 20;

// The first pass of a load: splits the file from byte `begin` on (where a line begins)
// into chunks of about `chunkBytes` and counts the lines of each, and those that begin with
// "VERTEX2 " and "EDGE2 ", on both cores. False when a read failed.
bool CountLines(const GraphFile& file, FileLayout& layout, std::uint64_t chunkBytes = kChunkBytes,
                std::uint64_t begin = 0);
