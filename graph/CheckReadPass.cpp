#include "graph/CheckReadPass.h"

#include "base/BothCores.h"
#include "base/RecordArray.h"
#include "graph/GraphFile.h"
#include "graph/GraphLines.h"
#include "graph/LineReader.h"

#include <cstring>
#include <new>
#include <string_view>

namespace {

// Keeps one chunk's records, numbering its lines from the chunk's first.
struct ChunkCheck {
    const FileChunk& counted;
    CheckRecords& records;
    CheckedChunk& chunk;
    std::uint32_t line; // the number of the line taken next

    void Vertex(const VertexFields& fields) {
        const std::uint32_t at = line++;
        if (chunk.verticesRead == counted.vertexLines) {
            return;
        }
        new (&records.vertices[chunk.vertexBase + chunk.verticesRead++])
            CheckedVertex{fields.x, fields.y, fields.z, fields.id, at};
    }
    void Edge(const EdgeFields& fields, std::string_view text) {
        const std::uint32_t at = line++;
        if (chunk.edgesRead == counted.edgeLines) {
            return;
        }
        const WeightField weight = ParseEdgeWeight(text, fields);
        new (&records.edges[chunk.edgeBase + chunk.edgesRead++])
            CheckedEdge{fields.from, fields.to, at, weight.kind, 0, weight.value};
    }
    void Improper(std::string_view, std::string_view, std::uint64_t) {
        chunk.improperLines.push_back(line++);
    }
};

void ReadChunk(const GraphFile& file, const FileChunk& counted, CheckRecords& records,
               CheckedChunk& chunk) {
    // Every line but those of the counted kinds is improper: room for them at once.
    chunk.improperLines.reserve(counted.lines - counted.vertexLines - counted.edgeLines);
    LineReader reader(file, counted.begin, counted.end);
    ChunkCheck check{counted, records, chunk, chunk.firstLine};
    TakeGraphLines(reader, check);
    chunk.failed = reader.Failed();
    chunk.shortened = reader.Shortened();
}

// Moves a chunk's records to follow those of the chunks before it: only when an earlier
// chunk kept fewer than it counted, which is rare.
void MoveDown(CheckRecords& records, CheckedChunk& chunk) {
    if (chunk.vertexBase == records.verticesRead && chunk.edgeBase == records.edgesRead) {
        return;
    }
    std::memmove(&records.vertices[records.verticesRead], &records.vertices[chunk.vertexBase],
                 chunk.verticesRead * sizeof(CheckedVertex));
    std::memmove(&records.edges[records.edgesRead], &records.edges[chunk.edgeBase],
                 chunk.edgesRead * sizeof(CheckedEdge));
    chunk.vertexBase = records.verticesRead;
    chunk.edgeBase = records.edgesRead;
}

} // namespace

std::uint64_t CheckRecords::Bytes(const FileLayout& layout) {
    // Each line is kept as a record or as the number of an improper line, whose list may
    // have twice the room it uses.
    return layout.vertexLines * sizeof(CheckedVertex) + layout.edgeLines * sizeof(CheckedEdge) +
           layout.lines * 2 * sizeof(std::uint32_t) + layout.chunks.size() * sizeof(CheckedChunk);
}

void CheckRecords::Allocate(const FileLayout& layout) {
    vertices = AllocateRecords<CheckedVertex>(layout.vertexLines);
    edges = AllocateRecords<CheckedEdge>(layout.edgeLines);
    chunks.assign(layout.chunks.size(), CheckedChunk());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const FileChunk& chunk = layout.chunks[i];
        chunks[i].firstLine = static_cast<std::uint32_t>(chunk.linesBefore + 1);
        chunks[i].vertexBase = static_cast<std::uint32_t>(chunk.vertexLinesBefore);
        chunks[i].edgeBase = static_cast<std::uint32_t>(chunk.edgeLinesBefore);
    }
}

bool CheckRecords::Read(const GraphFile& file, const FileLayout& layout) {
    return ShareOutInOrder(
        chunks.size(),
        [&](std::uint64_t i) { ReadChunk(file, layout.chunks[i], *this, chunks[i]); },
        [&](std::uint64_t i) {
            CheckedChunk& chunk = chunks[i];
            fileShortened = fileShortened || chunk.shortened;
            MoveDown(*this, chunk);
            verticesRead += chunk.verticesRead;
            edgesRead += chunk.edgesRead;
            return !chunk.failed;
        });
}
