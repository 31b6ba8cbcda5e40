#include "graph/LoadReadPass.h"

#include "base/BlockWriter.h"
#include "base/BothCores.h"
#include "base/EchoLine.h"
#include "graph/GraphFile.h"
#include "graph/GraphLines.h"
#include "graph/LineReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A line this long or shorter is echoed from a copy kept with its chunk's messages; a
// longer one is echoed from the file itself when its message is printed, a block at a
// time, so that a line of gigabytes is never copied.
constexpr std::size_t kCopiedLineBytes = 4096;
constexpr std::size_t kEchoBlock = 1 << 16;

// A string that message text is gathered in.
struct TextSink {
    std::string& text;
    void Text(std::string_view part) { text.append(part); }
};

// What reading one chunk found. Its records were stored from the places its counted lines
// would take if every earlier line were well-formed; the messages wait until every earlier
// chunk's have been printed.
struct ChunkReport {
    std::uint32_t vertexBase = 0; // where the chunk's first vertex was stored
    std::uint32_t edgeBase = 0;
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
    // The text of every message but "Mismatched vertex id.", and for each message where
    // its text ends and how many of the chunk's vertices had been read before it. A long
    // line a message echoes is not in the text: it is echoed from the file at `echoAt`.
    std::string text;
    struct Message {
        std::uint32_t verticesBefore;
        std::size_t textEnd;
        std::size_t echoAt = 0;
        std::uint64_t lineOffset = 0; // the line in the file; lineLength 0: none
        std::uint64_t lineLength = 0;
    };
    std::vector<Message> messages;
    // The chunk's vertices whose id differs from their index, with the chunk's vertices
    // indexed from vertexBase.
    std::vector<std::uint32_t> mismatched;
    bool failed = false;
    bool shortened = false; // the file ended before the chunk did

    void Add(std::string_view message) {
        text.append(message);
        messages.push_back(Message{verticesRead, text.size()});
    }
    // "KIND (LINE)": the line as the console shows it (base/EchoLine.h); `lineOffset` is
    // where the line begins in the file.
    void AddImproper(std::string_view kind, std::string_view line, std::uint64_t lineOffset) {
        text.append(kind).append(" (");
        Message message{verticesRead, 0, text.size()};
        if (line.size() <= kCopiedLineBytes) {
            TextSink sink{text};
            EchoLine(sink, line, StandardOutputIsTerminal());
            message.echoAt = text.size();
        } else {
            message.lineOffset = lineOffset;
            message.lineLength = line.size();
        }
        text.append(")\n");
        message.textEnd = text.size();
        messages.push_back(message);
    }
    // Gives back the memory of messages that have been printed.
    void ReleaseMessages() {
        std::string().swap(text);
        std::vector<Message>().swap(messages);
        std::vector<std::uint32_t>().swap(mismatched);
    }
};

// Stores one chunk's records, read as the whole file's would be from the chunk's first line
// on, and notes its messages.
struct ChunkLoad {
    const FileChunk& chunk;
    std::uint32_t vertexLimit;
    GraphBuild& build;
    ChunkReport& report;

    void Vertex(const VertexFields& fields) {
        if (report.verticesRead == chunk.vertexLines) {
            return;
        }
        if (fields.id != report.vertexBase + report.verticesRead) {
            report.mismatched.push_back(report.verticesRead);
        }
        build.SetVertex(report.vertexBase + report.verticesRead++, fields.id, fields.x, fields.y,
                        fields.z);
    }
    void Edge(const EdgeFields& fields, std::string_view) {
        if (report.edgesRead == chunk.edgeLines) {
            return;
        }
        if (fields.from >= vertexLimit || fields.to >= vertexLimit) {
            report.Add(OutOfRange(fields.from, fields.to, vertexLimit) + "\n");
            return;
        }
        build.SetEdge(report.edgeBase + report.edgesRead++, fields.from, fields.to);
    }
    void Improper(std::string_view words, std::string_view line, std::uint64_t lineOffset) {
        report.AddImproper(words, line, lineOffset);
    }
};

void ReadChunk(const GraphFile& file, const FileChunk& chunk, std::uint32_t vertexLimit,
               GraphBuild& build, ChunkReport& report) {
    LineReader reader(file, chunk.begin, chunk.end);
    ChunkLoad load{chunk, vertexLimit, build, report};
    TakeGraphLines(reader, load);
    report.failed = reader.Failed();
    report.shortened = reader.Shortened();
}

// Echoes `length` bytes of `file` from `offset` as the console shows a line, a block at a
// time. A file that no longer holds them (it shrank) gives what it still has; the load
// then finds it changed.
void EchoFromFile(const GraphFile& file, std::uint64_t offset, std::uint64_t length,
                  BlockWriter& out) {
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(length, kEchoBlock)));
    const bool toTerminal = StandardOutputIsTerminal();
    for (std::uint64_t done = 0; done < length;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(length - done, block.size()));
        const std::int64_t count = file.ReadAt(offset + done, block.data(), wanted);
        if (count <= 0 ||
            !EchoLine(out, std::string_view(block.data(), static_cast<std::size_t>(count)),
                      toTerminal)) {
            return;
        }
        done += static_cast<std::uint64_t>(count);
    }
}

// Prints a chunk's messages in the order its lines came, "Mismatched vertex id." in its
// place among the others.
void PrintMessages(const ChunkReport& report, const GraphFile& file, BlockWriter& out) {
    std::size_t mismatch = 0;
    std::size_t textBegin = 0;
    auto printMismatchesBefore = [&](std::uint32_t vertex) {
        for (; mismatch < report.mismatched.size() && report.mismatched[mismatch] < vertex;
             ++mismatch) {
            out.Text("Mismatched vertex id.\n");
        }
    };
    const std::string_view text = report.text;
    for (const ChunkReport::Message& message : report.messages) {
        printMismatchesBefore(message.verticesBefore);
        if (message.lineLength == 0) {
            out.Text(text.substr(textBegin, message.textEnd - textBegin));
        } else {
            out.Text(text.substr(textBegin, message.echoAt - textBegin));
            EchoFromFile(file, message.lineOffset, message.lineLength, out);
            out.Text(text.substr(message.echoAt, message.textEnd - message.echoAt));
        }
        textBegin = message.textEnd;
    }
    printMismatchesBefore(report.verticesRead);
}

// Drops, in file order, every edge that names a vertex the graph no longer has (its vertex
// count fell after improper vertex lines, or the file had none); returns how many remain.
std::uint32_t DropEdgesBeyondVertices(Edge* edges, std::uint32_t count, std::uint32_t numVertices) {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (edges[i].from >= numVertices || edges[i].to >= numVertices) {
            std::printf("%s\n", OutOfRange(edges[i].from, edges[i].to, numVertices).c_str());
            continue;
        }
        edges[kept++] = edges[i];
    }
    return kept;
}

// The second pass over the chunks. They are read in any order on both cores, and finished
// in file order (ShareOutInOrder, base/BothCores.h): each chunk's records move down behind the
// previous chunk's when earlier lines were rejected (their ids are then checked against their
// final places), and its messages are printed.
class ChunkedRead {
  public:
    ChunkedRead(GraphRecords& records, const GraphFile& file, const FileLayout& layout)
        : records_(records), file_(file), layout_(layout), chunkCount_(layout.chunks.size()),
          reports_(new ChunkReport[chunkCount_]), out_(stdout) {}

    // False when a read failed.
    bool Run() {
        PlaceChunks();
        return ShareOutInOrder(
            chunkCount_,
            [&](std::uint64_t i) {
                ReadChunk(file_, layout_.chunks[i], records_.vertexLimit, records_.build,
                          reports_[i]);
            },
            [&](std::uint64_t i) { return FinishChunk(reports_[i]); });
    }

  private:
    // Each chunk stores its records from the places its counted lines would take if every
    // earlier line were well-formed.
    void PlaceChunks() {
        for (std::size_t i = 0; i < chunkCount_; ++i) {
            const FileChunk& chunk = layout_.chunks[i];
            reports_[i].vertexBase = static_cast<std::uint32_t>(chunk.vertexLinesBefore);
            reports_[i].edgeBase = static_cast<std::uint32_t>(chunk.edgeLinesBefore);
        }
    }

    // Finishes a chunk once every earlier one is; false when its read failed.
    bool FinishChunk(ChunkReport& report) {
        records_.fileShortened = records_.fileShortened || report.shortened;
        MoveDown(report);
        records_.verticesRead += report.verticesRead;
        records_.edgesRead += report.edgesRead;
        PrintMessages(report, file_, out_);
        report.ReleaseMessages();
        return !report.failed;
    }

    // Moves a chunk's records to follow those of the chunks before it.
    void MoveDown(ChunkReport& report) {
        GraphBuild& build = records_.build;
        const std::uint32_t verticesRead = records_.verticesRead;
        const std::uint32_t edgesRead = records_.edgesRead;
        if (report.vertexBase != verticesRead) {
            report.mismatched.clear();
            for (std::uint32_t j = 0; j < report.verticesRead; ++j) {
                if (build.vertices[report.vertexBase + j].id != verticesRead + j) {
                    report.mismatched.push_back(j);
                }
            }
            std::memmove(&build.vertices[verticesRead], &build.vertices[report.vertexBase],
                         report.verticesRead * sizeof(Vertex));
            std::memmove(&build.points[verticesRead], &build.points[report.vertexBase],
                         report.verticesRead * sizeof(PackedPoint));
        }
        if (report.edgeBase != edgesRead) {
            std::memmove(&build.edges[edgesRead], &build.edges[report.edgeBase],
                         report.edgesRead * sizeof(Edge));
        }
    }

    GraphRecords& records_;
    const GraphFile& file_;
    const FileLayout& layout_;
    const std::size_t chunkCount_;
    std::unique_ptr<ChunkReport[]> reports_;
    BlockWriter out_;
};

} // namespace

void GraphRecords::Allocate(const FileLayout& layout) {
    // Reading constructs the records of the lines read, and completing the rest.
    if (layout.vertexLines != 0) {
        build.AllocateVertices(static_cast<std::uint32_t>(layout.vertexLines));
    }
    if (layout.edgeLines != 0) {
        build.AllocateEdges(static_cast<std::uint32_t>(layout.edgeLines));
    }
}

bool GraphRecords::Read(const GraphFile& file, const FileLayout& layout,
                        std::uint32_t vertexLimitOfEdges) {
    vertexLimit = vertexLimitOfEdges;
    return ChunkedRead(*this, file, layout).Run();
}

void GraphRecords::MoveInto(Graph& graph) {
    // The counts end at the numbers of records read; a kind of line the file does not hold
    // leaves the graph's array in place, with its count reconciled to none.
    const std::uint32_t countedVertices =
        build.vertexSlots != 0 ? build.vertexSlots : graph.numVertices;
    if (verticesRead != countedVertices) {
        std::printf("Actual number of vertices read does not match initial count. (%u/%u)\n",
                    verticesRead, countedVertices);
    }
    const std::uint32_t numVertices = verticesRead;
    // Edges were read against `vertexLimit`: only fewer vertices can leave one dangling.
    const std::uint32_t numEdges =
        numVertices >= vertexLimit
            ? edgesRead
            : DropEdgesBeyondVertices(build.edges.get(), edgesRead, numVertices);
    const std::uint32_t countedEdges = build.edgeSlots != 0 ? build.edgeSlots : graph.numEdges;
    if (numEdges != countedEdges) {
        std::printf("Actual number of edges read does not match initial count. (%u/%u)\n", numEdges,
                    countedEdges);
    }
    // Without vertex lines no vertex is left, and so no edge.
    build.Complete(numVertices, numEdges, ListingOrder::StoredOrder, EdgeIds::Unnumbered);
    build.Install(graph);
}
