#pragma once

#include "graph/LineReader.h"
#include "graph/RecordParser.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// The words that begin the message about an improper line, by its keyword.
constexpr std::string_view kImproperVertex = "Improper VERTEX2";
constexpr std::string_view kImproperEdge = "Improper EDGE2";
constexpr std::string_view kImproperData = "Improper data line.";

inline std::string_view ImproperWords(std::string_view line) {
    return IsVertexLine(line) ? kImproperVertex : IsEdgeLine(line) ? kImproperEdge : kImproperData;
}

// The message about an edge that names a vertex at or beyond `numVertices`, without a
// line end.
std::string OutOfRange(std::uint32_t from, std::uint32_t to, std::uint32_t numVertices);

// Hands each line that `reader` gives to `take`, in order, as what it is:
//   take.Vertex(fields)                 a vertex line with four fields and a finite position,
//   take.Edge(fields, line)             an edge line with both ends,
//   take.Improper(words, line, offset)  any other line, with the words its message begins
//                                       with and where the line begins in the file.
// A load and a check both read their lines through here, so they find the same lines
// improper.
template <typename Take> void TakeGraphLines(LineReader& reader, Take& take) {
    std::string_view line;
    while (reader.Next(line)) {
        if (IsVertexLine(line)) {
            const VertexFields fields = ParseVertexLine(line);
            // Positions that are not finite would poison every distance and the view.
            if (fields.count == 4 && std::isfinite(fields.x) && std::isfinite(fields.y) &&
                std::isfinite(fields.z)) {
                take.Vertex(fields);
                continue;
            }
        } else if (IsEdgeLine(line)) {
            const EdgeFields fields = ParseEdgeLine(line);
            if (fields.count == 2) {
                take.Edge(fields, line);
                continue;
            }
        }
        take.Improper(ImproperWords(line), line, reader.LineOffset());
    }
}
