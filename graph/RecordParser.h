#pragma once

#include <cstdint>
#include <string_view>

// The fields of a VERTEX2 or EDGE2 line, read as sscanf reads them with
// "VERTEX2 %u %lf %lf %lf" and "EDGE2 %u %u"; the count says how many were converted
// (sscanf's result, so it may be -1 when the line ends before the first field).
struct VertexFields {
    int count = 0;
    std::uint32_t id = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct EdgeFields {
    int count = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

constexpr std::string_view kVertexKeyword = "VERTEX2 ";
constexpr std::string_view kEdgeKeyword = "EDGE2 ";

inline bool IsVertexLine(std::string_view line) {
    return line.substr(0, kVertexKeyword.size()) == kVertexKeyword;
}

inline bool IsEdgeLine(std::string_view line) {
    return line.substr(0, kEdgeKeyword.size()) == kEdgeKeyword;
}

// Both take a line that starts with its keyword. Plain numbers are converted directly,
// which makes loading large files fast; anything unusual goes through sscanf itself, so
// the result is always the one sscanf gives.
VertexFields ParseVertexLine(std::string_view line);
EdgeFields ParseEdgeLine(std::string_view line);
