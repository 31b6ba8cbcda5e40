#include "graph/Graph.h"

#include <cstdio>

void Graph::Write(std::FILE* stream, bool forwardOnly) const {
    if (stream == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < numVertices; ++i) {
        const Vertex& vertex = vertices[i];
        std::fprintf(stream, "VERTEX2 %u %lf %lf %lf\n", vertex.id, vertex.x, vertex.y, vertex.z);
    }
    const std::uint64_t count = forwardOnly ? numEdges : 2ull * numEdges;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Edge& edge = edges[i];
        std::fprintf(stream, "EDGE2 %u %u %lf\n", edge.from, edge.to, edge.weight);
    }
}

void Graph::Save(const std::string& filePath) const {
    std::FILE* file =
        filePath.find('\0') == std::string::npos ? std::fopen(filePath.c_str(), "w") : nullptr;
    if (file == nullptr) {
        std::printf("Failed to open %s for writing.\nWriting to cout :\n", filePath.c_str());
        Write(stdout, true);
        return;
    }
    Write(file, true);
    // A full disk shows only here; the user must not believe the graph was saved.
    bool failed = std::ferror(file) != 0;
    failed = std::fclose(file) != 0 || failed;
    if (failed) {
        std::printf("Failed to write %s: the file is incomplete.\n", filePath.c_str());
    }
}
