#include "graph/Adjacency.h"
#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "graph/LineReader.h"
#include "graph/RecordParser.h"

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LineCounts {
    std::uint64_t vertexLines = 0;
    std::uint64_t edgeLines = 0;
};

// What the second pass read, kept apart from the graph until the whole file was read.
struct Records {
    std::unique_ptr<Vertex[]> vertices;
    std::unique_ptr<Edge[]> edges;
    std::uint32_t vertexCapacity = 0;
    std::uint32_t edgeCapacity = 0; // forward copies; the array holds twice as many
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
};

// Opens a regular file only: a directory, a pipe or a device cannot be read twice, and
// opening a pipe would wait for a writer.
std::FILE* OpenGraphFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return nullptr;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

LineCounts CountLines(LineReader& reader, std::string& line) {
    LineCounts counts;
    while (reader.ReadLine(line)) {
        if (IsVertexLine(line)) {
            ++counts.vertexLines;
        } else if (IsEdgeLine(line)) {
            ++counts.edgeLines;
        }
    }
    return counts;
}

void ReadVertexLine(const std::string& line, Records& records) {
    VertexFields fields = ParseVertexLine(line);
    bool finite = std::isfinite(fields.x) && std::isfinite(fields.y) && std::isfinite(fields.z);
    if (fields.count != 4 || !finite) {
        std::printf("Improper VERTEX2 (%s)\n", line.c_str());
        return;
    }
    if (records.verticesRead == records.vertexCapacity) {
        return; // the file grew after it was counted
    }
    if (fields.id != records.verticesRead) {
        std::printf("Mismatched vertex id.\n");
    }
    Vertex& vertex = records.vertices[records.verticesRead++];
    vertex.id = fields.id;
    vertex.x = fields.x;
    vertex.y = fields.y;
    vertex.z = fields.z;
}

void ReadEdgeLine(const std::string& line, std::uint32_t vertexLimit, Records& records) {
    EdgeFields fields = ParseEdgeLine(line);
    if (fields.count != 2) {
        std::printf("Improper EDGE2 (%s)\n", line.c_str());
        return;
    }
    if (records.edgesRead == records.edgeCapacity) {
        return; // the file grew after it was counted
    }
    if (fields.from >= vertexLimit || fields.to >= vertexLimit) {
        std::printf("Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n", fields.from,
                    fields.to, static_cast<int>(vertexLimit));
        return;
    }
    Edge& edge = records.edges[records.edgesRead++];
    edge.from = fields.from;
    edge.to = fields.to;
}

// Stores the records of the counted lines and reports every line it cannot use. Edges are
// checked against the vertex count the graph will have while the file is read: the file's
// own when it has vertex lines, the current one otherwise.
void ReadRecords(LineReader& reader, std::string& line, std::uint32_t vertexLimit,
                 Records& records) {
    while (reader.ReadLine(line)) {
        if (IsVertexLine(line)) {
            ReadVertexLine(line, records);
        } else if (IsEdgeLine(line)) {
            ReadEdgeLine(line, vertexLimit, records);
        } else {
            std::printf("Improper data line. (%s)\n", line.c_str());
        }
    }
}

// Drops, in file order, every accepted edge that names a vertex the graph no longer has
// (its vertex count fell after improper vertex lines, or the file had none); returns how
// many edges remain.
std::uint32_t DropEdgesBeyondVertices(Edge* edges, std::uint32_t count, std::uint32_t numVertices) {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (edges[i].from >= numVertices || edges[i].to >= numVertices) {
            std::printf("Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n",
                        edges[i].from, edges[i].to, static_cast<int>(numVertices));
            continue;
        }
        edges[kept++] = edges[i];
    }
    return kept;
}

} // namespace

bool Graph::Load(const std::string& filePath) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenGraphFile(filePath));
    if (!file) {
        return false;
    }
    LineReader reader(file.get());
    std::string line;
    LineCounts counts = CountLines(reader, line);
    if (reader.Failed()) {
        return false;
    }
    std::string problem = CapacityProblem(counts.vertexLines, counts.edgeLines);
    if (!problem.empty()) {
        std::printf("Cannot load %s: %s The current graph is kept.\n", filePath.c_str(),
                    problem.c_str());
        return false;
    }

    Records records;
    try {
        records.vertexCapacity = static_cast<std::uint32_t>(counts.vertexLines);
        records.edgeCapacity = static_cast<std::uint32_t>(counts.edgeLines);
        if (records.vertexCapacity != 0) {
            records.vertices = std::make_unique<Vertex[]>(records.vertexCapacity);
        }
        if (records.edgeCapacity != 0) {
            records.edges = std::make_unique<Edge[]>(2ull * records.edgeCapacity);
        }
    } catch (const std::bad_alloc&) {
        std::printf("Cannot load %s: out of memory. The current graph is kept.\n",
                    filePath.c_str());
        return false;
    }
    if (!reader.Rewind()) {
        return false;
    }
    std::uint32_t vertexLimit = records.vertexCapacity != 0 ? records.vertexCapacity : numVertices;
    ReadRecords(reader, line, vertexLimit, records);
    if (reader.Failed()) {
        return false;
    }

    // The whole file was read: replace what it holds lines of.
    if (records.vertexCapacity != 0) {
        FreeVertices();
        vertices = std::move(records.vertices);
        numVertices = records.vertexCapacity;
    }
    if (records.edgeCapacity != 0) {
        FreeEdges();
        edges = std::move(records.edges);
        numEdges = records.edgeCapacity;
    }
    path.clear();

    if (records.verticesRead != numVertices) {
        std::printf("Actual number of vertices read does not match initial count. (%u/%u)\n",
                    records.verticesRead, numVertices);
        numVertices = records.verticesRead;
    }
    std::uint32_t edgesKept =
        records.edgesRead == 0
            ? 0
            : DropEdgesBeyondVertices(edges.get(), records.edgesRead, numVertices);
    if (edgesKept != numEdges) {
        std::printf("Actual number of edges read does not match initial count. (%u/%u)\n",
                    edgesKept, numEdges);
        numEdges = edgesKept;
    }

    for (std::uint32_t i = 0; i < numEdges; ++i) {
        Edge& reverse = edges[numEdges + i];
        reverse = Edge();
        reverse.from = edges[i].to;
        reverse.to = edges[i].from;
    }
    ComputeWeights(*this);
    ReserveAdjacency(*this);
    const std::uint64_t slots = 2ull * numEdges;
    for (std::uint64_t i = 0; i < slots; ++i) {
        const Edge& edge = edges[i];
        vertices[edge.from].outEdges.push_back(static_cast<std::uint32_t>(i));
        vertices[edge.to].inEdges.push_back(static_cast<std::uint32_t>(i));
    }
    return true;
}
