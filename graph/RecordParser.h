#pragma once

#include <cstddef>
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
    std::size_t end = 0; // with both fields converted: where sscanf stopped, from the line's start
};

// The weight column of an EDGE2 line, which a load never reads: what "%lf" reads where the
// two ends stop. A column that no number begins is kept as written, up to white space.
struct WeightField {
    enum class Kind : std::uint8_t { Absent, Number, NotANumber };
    Kind kind = Kind::Absent;
    double value = 0.0;
    std::string_view text; // the column, when it is not a number
};

constexpr std::string_view kVertexKeyword = "VERTEX2 ";
constexpr std::string_view kEdgeKeyword = "EDGE2 ";

inline bool IsVertexLine(std::string_view line) {
    return line.substr(0, kVertexKeyword.size()) == kVertexKeyword;
}

inline bool IsEdgeLine(std::string_view line) {
    return line.substr(0, kEdgeKeyword.size()) == kEdgeKeyword;
}

// Both take a line that starts with its keyword and is followed in memory by a NUL byte (as
// the line reader leaves it, or as std::string keeps it), and give what sscanf gives on it
// as a C string, which sscanf reads where it lies, however long. A line goes through three
// tiers, the first that takes it deciding, so large files load fast:
//   1. saved form  | VERTEX2 lines as `save` writes them, %u and six-decimal %lf | word at a time
//   2. plain       | %u of up to 9 digits; [-]digits[.digits] (exact, else from_chars) | per byte
//   3. sscanf      | everything else: +, exponents, hex, inf, nan, overflow, odd blanks | sscanf
VertexFields ParseVertexLine(std::string_view line);
EdgeFields ParseEdgeLine(std::string_view line);

// Reads a plain decimal number at `p`, after white space: [-]digits[.digits], and the
// forms from_chars takes besides (exponents, a leading point), exactly as strtod would read
// it. The number must end its field (white space, a NUL byte or `end` behind it); `p` then
// moves behind it. False for anything else, infinities, NaNs and a plus sign included, with
// `p` past the white space.
bool ReadPlainDouble(const char*& p, const char* end, double& value);

// The weight of an edge line whose fields `fields` (both converted) were read by ParseEdgeLine,
// as sscanf reads a "%lf" behind them: the saved form and the plain tier first, sscanf for
// everything else.
WeightField ParseEdgeWeight(std::string_view line, const EdgeFields& fields);
