#pragma once

#include "graph/PlyHeader.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// PLY files written by the tests, in every encoding, so that what one file says can be
// checked in all three.

constexpr PlyType kAllPlyTypes[] = {PlyType::Int8,    PlyType::UInt8,  PlyType::Int16,
                                    PlyType::UInt16,  PlyType::Int32,  PlyType::UInt32,
                                    PlyType::Float32, PlyType::Float64};
constexpr PlyType kIntegerPlyTypes[] = {PlyType::Int8,   PlyType::UInt8, PlyType::Int16,
                                        PlyType::UInt16, PlyType::Int32, PlyType::UInt32};
constexpr PlyFormat kAllPlyFormats[] = {PlyFormat::Ascii, PlyFormat::BinaryLittleEndian,
                                        PlyFormat::BinaryBigEndian};

inline const char* PlyFormatName(PlyFormat format) {
    return format == PlyFormat::Ascii                ? "ascii"
           : format == PlyFormat::BinaryLittleEndian ? "binary_little_endian"
                                                     : "binary_big_endian";
}

// The header of a PLY file of `format` with these declarations (element and property lines).
inline std::string PlyHeaderText(PlyFormat format, const std::string& declarations) {
    return std::string("ply\nformat ") + PlyFormatName(format) + " 1.0\n" + declarations +
           "end_header\n";
}

// A body written value by value: in an ascii body each instance is a line of numbers, in a
// binary body each value takes its type's size in the file's byte order.
class PlyBodyWriter {
  public:
    explicit PlyBodyWriter(PlyFormat format) : format_(format) {}

    PlyBodyWriter& Value(PlyType type, double value) {
        if (format_ == PlyFormat::Ascii) {
            if (!startOfLine_) {
                bytes_ += ' ';
            }
            bytes_ += Text(type, value);
            startOfLine_ = false;
        } else {
            Pack(type, value);
        }
        return *this;
    }
    PlyBodyWriter& List(PlyType countType, PlyType itemType, const std::vector<double>& items) {
        Value(countType, static_cast<double>(items.size()));
        for (double item : items) {
            Value(itemType, item);
        }
        return *this;
    }
    // Ends an instance: its line, in an ascii body.
    PlyBodyWriter& End() {
        if (format_ == PlyFormat::Ascii) {
            bytes_ += '\n';
        }
        startOfLine_ = true;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    static std::string Text(PlyType type, double value) {
        char text[64];
        if (PlyTypeIsInteger(type)) {
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        } else {
            std::snprintf(text, sizeof text, "%.17g", value);
        }
        return text;
    }

    void Pack(PlyType type, double value) {
        unsigned char bytes[8];
        std::size_t size = PlyTypeBytes(type);
        std::uint64_t bits = 0;
        switch (type) {
        case PlyType::Float32: {
            const float single = static_cast<float>(value);
            std::uint32_t word;
            std::memcpy(&word, &single, 4);
            bits = word;
            break;
        }
        case PlyType::Float64:
            std::memcpy(&bits, &value, 8);
            break;
        case PlyType::UInt32:
            bits = static_cast<std::uint32_t>(value);
            break;
        default:
            bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
            break;
        }
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t shift =
                8 * (format_ == PlyFormat::BinaryBigEndian ? size - 1 - i : i);
            bytes[i] = static_cast<unsigned char>(bits >> shift);
        }
        bytes_.append(reinterpret_cast<const char*>(bytes), size);
    }

    PlyFormat format_;
    std::string bytes_;
    bool startOfLine_ = true;
};

// The faces of a mesh, each its vertices' indices.
using PlyFaces = std::vector<std::vector<std::uint32_t>>;

// A mesh of `side` x `side` vertices on a grid, vertex j * side + i at (i, j, 0), with these
// faces (lists of uchar counts and int items), in `format`.
inline std::string GridPlyFile(PlyFormat format, std::uint32_t side, const PlyFaces& faces) {
    PlyBodyWriter body(format);
    for (std::uint32_t v = 0; v < side * side; ++v) {
        body.Value(PlyType::Float32, v % side).Value(PlyType::Float32, v / side);
        body.Value(PlyType::Float32, 0).End();
    }
    for (const auto& face : faces) {
        body.List(PlyType::UInt8, PlyType::Int32, std::vector<double>(face.begin(), face.end()));
        body.End();
    }
    return PlyHeaderText(format, "element vertex " + std::to_string(side * side) +
                                     "\nproperty float x\nproperty float y\nproperty float z\n"
                                     "element face " +
                                     std::to_string(faces.size()) +
                                     "\nproperty list uchar int vertex_indices\n") +
           body.Bytes();
}
