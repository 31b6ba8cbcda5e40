/*
 * Reads a Wavefront OBJ file into an ImportedGraph in two passes over the same chunks, each pass
 * spread over both cores. The first pass counts each chunk's vertex statements and side slots, and
 * a running total gives each chunk the place where its records start. The graph then reserves room
 * for the totals. The second pass resolves references and writes points and sides to those places,
 * never beyond a chunk's counts. Problems go to the graph in file order, and any chunk whose read
 * totals differ from its counted ones is passed on as a difference in counts.
 */
#include "graph/ObjReader.h"

#include "base/BothCores.h"
#include "graph/GraphFile.h"
#include "graph/ImportFormats.h"
#include "graph/LoadCountPass.h"
#include "graph/ObjStatements.h"
#include "graph/TextChunks.h"

#include <vector>

namespace {

// OBJ carries a statement on to the next line with a backslash at the end of a line.
constexpr bool kJoinsLines = true;

// Totals of vertex statements and side slots. The same type holds what a chunk counted, what the
// chunks before it counted, and what it read.
struct ObjCounts {
    std::uint64_t vertices = 0;
    std::uint64_t sides = 0;

    bool operator!=(const ObjCounts& other) const {
        return vertices != other.vertices || sides != other.sides;
    }
};

// One chunk's share of both passes.
struct ObjChunk {
    ObjCounts counted;
    ObjCounts before; // what the chunks before it counted: where its own go
    ObjCounts read;
    ChunkProblems problems;
};

// Counts every vertex statement, well formed or not. For faces and polylines it counts fields
// rather than resolving them, so the second pass can give a malformed statement the same slots.
// The chunk's line count is kept for NumberLines.
void CountChunk(const GraphFile& file, TextChunk& chunk, ObjChunk& work, ChunkReading& reading) {
    StatementReader reader(file, chunk, kJoinsLines);
    std::string_view text;
    while (reader.Next(text)) {
        const ObjStatement statement = ClassifyObj(text);
        if (statement.kind == ObjKind::Vertex) {
            ++work.counted.vertices;
        } else if (statement.kind != ObjKind::Other) {
            work.counted.sides += SidesOf(statement.kind, CountReferences(statement.fields));
        }
    }
    chunk.lines = reader.LinesRead();
    reading.Take(reader);
}

// The second pass over one chunk: its vertices and sides go to the places the first pass
// gave them, and never beyond its counts, whatever the file holds by now.
class ChunkReader {
  public:
    ChunkReader(ImportedGraph& graph, std::uint64_t totalVertices, ObjChunk& work)
        : graph_(graph), totalVertices_(totalVertices), work_(work) {}

    void Read(const GraphFile& file, const TextChunk& chunk, ChunkReading& reading) {
        StatementReader reader(file, chunk, kJoinsLines);
        std::string_view text;
        while (reader.Next(text)) {
            const ObjStatement statement = ClassifyObj(text);
            if (statement.kind == ObjKind::Vertex) {
                ReadVertexStatement(statement.fields, reader.Line());
            } else if (statement.kind != ObjKind::Other) {
                ReadSides(statement, reader.Line());
            }
        }
        reading.Take(reader);
    }

  private:
    // A malformed vertex still counts as read, so every later vertex keeps the place and the
    // relative index that the first pass gave it; only its own slot goes unwritten. Example:
    // before.vertices 10 with 2 already read puts this point at 12.
    void ReadVertexStatement(FieldCursor fields, std::uint64_t line) {
        ImportedPoint point;
        std::string problem = ReadVertex(fields, point);
        if (!problem.empty()) {
            work_.problems.Add(line, std::move(problem));
        } else if (work_.read.vertices < work_.counted.vertices) {
            graph_.SetPoint(static_cast<std::uint32_t>(work_.before.vertices + work_.read.vertices),
                            point);
        }
        ++work_.read.vertices;
    }

    void ReadSides(const ObjStatement& statement, std::uint64_t line) {
        // The vertex statements above this line in the file, which negative indices count back
        // from.
        const std::uint64_t vertexBefore = work_.before.vertices + work_.read.vertices;
        std::string problem = ReadReferences(statement.fields, vertexBefore);
        // A statement with a problem takes the slots the first pass counted for it all the same.
        const std::uint64_t slots =
            SidesOf(statement.kind,
                    problem.empty() ? references_.size() : CountReferences(statement.fields));
        // Slots are taken before any problem is noted, so the chunks' places stay in step.
        // Example: 'f 1 2 3' takes 3 slots and writes sides 0-1, 1-2 and 2-0; 'l 1 2 3' takes 2
        // and leaves out the closing side.
        const std::uint64_t first = work_.read.sides;
        work_.read.sides += slots;
        // Fewer than 2 references take no slots in either pass; here that is reported instead of
        // being dropped.
        if (problem.empty() && slots == 0) {
            problem = TooFewReferences(statement.kind, references_.size());
        }
        if (!problem.empty()) {
            work_.problems.Add(line, std::move(problem));
            return;
        }
        // The file now gives this chunk more sides than it was counted with, so nothing is written
        // beyond the chunk's range; the excess shows in the counts compared at the end.
        if (work_.read.sides > work_.counted.sides) {
            return;
        }
        ImportedSide* side = &graph_.sides[work_.before.sides + first];
        for (std::size_t i = 0; i + 1 < references_.size(); ++i) {
            *side++ = ImportedSide{references_[i], references_[i + 1]};
        }
        if (statement.kind == ObjKind::Face) {
            *side = ImportedSide{references_.back(), references_.front()};
        }
    }

    // The vertices that the references name, in references_; empty when each names one,
    // otherwise the first one's problem.
    std::string ReadReferences(FieldCursor fields, std::uint64_t vertexBefore) {
        references_.clear();
        std::int64_t index = 0;
        std::string_view field;
        while (!AtStatementEnd(fields)) {
            if (!ReadReference(fields, index, field)) {
                return "'" + Shown(field) + "' is not a vertex reference (i, i/t, i//n or i/t/n)";
            }
            VERTEX_ID vertex = 0;
            // Positive indices may name any vertex up to the file's total, even one below this
            // line; negative ones reach only the vertices above it.
            if (!ResolveIndex(index, vertexBefore, totalVertices_, vertex)) {
                return IndexProblem(index, vertexBefore, totalVertices_);
            }
            references_.push_back(vertex);
        }
        return std::string();
    }

    ImportedGraph& graph_;
    const std::uint64_t totalVertices_;
    ObjChunk& work_;
    std::vector<VERTEX_ID> references_; // of the statement being read, kept for its room
};

} // namespace

void ReadObjInChunks(const std::string& path, const std::string& shown, ImportedGraph& graph,
                     std::uint64_t chunkBytes) {
    GraphFile file(path);
    const std::string cause = ReadyToRead(file);
    if (!cause.empty()) {
        graph.Problem(shown, 0, "cannot be read: " + cause);
        return;
    }
    std::vector<TextChunk> chunks;
    if (!SplitIntoChunks(file, chunkBytes, kJoinsLines, chunks)) {
        NoteTroubleReading({ChunkReading{true}}, false, file, path, shown, graph);
        return;
    }
    std::vector<ObjChunk> work(chunks.size());
    std::vector<ChunkReading> readings(chunks.size());
    ShareOut<Nothing>(chunks.size(), [&](Nothing&, std::uint64_t i) {
        CountChunk(file, chunks[i], work[i], readings[i]);
    });
    if (NoteTroubleReading(readings, false, file, path, shown, graph)) {
        return;
    }
    NumberLines(chunks);
    // Example: chunks counting 4, 0 and 7 vertices start theirs at 0, 4 and 4. The total of 11
    // both sizes the graph and bounds positive indices.
    ObjCounts total;
    for (ObjChunk& chunk : work) {
        chunk.before = total;
        total.vertices += chunk.counted.vertices;
        total.sides += chunk.counted.sides;
    }
    if (!graph.Reserve(total.vertices, total.sides)) {
        return;
    }
    ShareOut<Nothing>(chunks.size(), [&](Nothing&, std::uint64_t i) {
        // Each chunk writes only its own range of points and sides, counted from its before
        // totals, so the chunks never write to the same place.
        ChunkReader(graph, total.vertices, work[i]).Read(file, chunks[i], readings[i]);
    });
    bool countsDiffer = false;
    // Problems are handed over chunk by chunk after both passes, so they come out in file order
    // whichever core read the chunk.
    for (ObjChunk& chunk : work) {
        chunk.problems.MoveInto(graph, shown);
        countsDiffer = countsDiffer || chunk.read != chunk.counted;
    }
    NoteTroubleReading(readings, countsDiffer, file, path, shown, graph);
}

void ReadObj(const std::string& path, const std::string& shown, ImportedGraph& graph) {
    ReadObjInChunks(path, shown, graph, kChunkBytes);
}
