/*
 * Formats the out-of-range edge message declared in graph/GraphLines.h, passing the vertex count
 * to %d as an int.
 */
#include "graph/GraphLines.h"

#include <cstdio>

std::string OutOfRange(std::uint32_t from, std::uint32_t to, std::uint32_t numVertices) {
    char message[128];
    const int length = std::snprintf(
        message, sizeof message, "Vertex ids out of range. From = %u , To = %u , Nvertices = %d",
        from, to, static_cast<int>(numVertices));
    return std::string(message, static_cast<std::size_t>(length));
}
