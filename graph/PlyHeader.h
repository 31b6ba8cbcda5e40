#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GraphFile;
struct ImportedGraph;

// What the header of a PLY 1.0 file declares: how its body is encoded, and its elements in
// the order the body holds them, each with its count and its properties.

enum class PlyFormat { Ascii, BinaryLittleEndian, BinaryBigEndian };

enum class PlyType : std::uint8_t { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

// The bytes a value of `type` takes in a binary body.
inline std::size_t PlyTypeBytes(PlyType type) {
    constexpr std::size_t kBytes[] = {1, 1, 2, 2, 4, 4, 4, 8};
    return kBytes[static_cast<int>(type)];
}
inline bool PlyTypeIsInteger(PlyType type) {
    return type != PlyType::Float32 && type != PlyType::Float64;
}
// The sized name, as "uint8" or "float32", whichever name the file used.
const char* PlyTypeName(PlyType type);

// What the import takes from a property; the others are skipped.
enum class PlyRole : std::uint8_t { Skipped, X, Y, Z, VertexIndices, Vertex1, Vertex2 };

struct PlyProperty {
    std::string name;
    bool isList = false;
    PlyType countType = PlyType::UInt8; // of a list
    PlyType type = PlyType::Float32;    // of the value, or of each item of a list
    PlyRole role = PlyRole::Skipped;
};

// What the import makes of the instances of an element.
enum class PlyKind { Skipped, Vertex, Face, Edge };

struct PlyElement {
    std::string name;
    std::uint64_t count = 0;
    std::uint64_t line = 0; // of its `element` line
    PlyKind kind = PlyKind::Skipped;
    std::vector<PlyProperty> properties;

    bool HasLists() const;
    // The bytes of one instance in a binary body, when it holds no list.
    std::uint64_t FixedBytes() const;
};

struct PlyHeader {
    PlyFormat format = PlyFormat::Ascii;
    std::vector<PlyElement> elements;
    std::uint64_t bodyOffset = 0; // the byte after the line end of `end_header`
    std::uint64_t bodyLine = 0;   // the number of the body's first line, from 1
    std::uint64_t vertexCount = 0;
};

// Reads the header at the start of `file`, noting each problem in `graph` with its line
// (from 1) and going on to the end of the header, so that a user sees them all. Lines end
// with LF, or CR LF. False when the header has problems: a body cannot be read by it. Reads
// the header a block at a time, holding one line, never longer than kLongestHeaderLine.
bool ReadPlyHeader(const GraphFile& file, const std::string& shown, PlyHeader& header,
                   ImportedGraph& graph);

constexpr std::size_t kLongestHeaderLine = 1 << 16;
