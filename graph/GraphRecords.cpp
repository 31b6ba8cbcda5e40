#include "graph/GraphRecords.h"

#include "graph/BlockWriter.h"
#include "graph/BothCores.h"
#include "graph/EchoLine.h"
#include "graph/GraphFile.h"
#include "graph/LineReader.h"
#include "graph/RecordArray.h"
#include "graph/RecordParser.h"
#include "search/SearchSpace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The message for an edge that names a vertex the graph does not have.
std::string OutOfRange(std::uint32_t from, std::uint32_t to, std::uint32_t numVertices) {
    char message[128];
    int length = std::snprintf(message, sizeof message,
                               "Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n",
                               from, to, static_cast<int>(numVertices));
    return std::string(message, static_cast<std::size_t>(length));
}

// What a message shows of a line: the line as the console echoes it (graph/EchoLine.h),
// up to the first NUL byte left in it, where "%s" would stop.
std::string AsPrinted(std::string_view line) {
    std::string echoed = EchoLine(std::string(line));
    echoed.resize(std::min(echoed.size(), echoed.find('\0')));
    return echoed;
}

// What reading one chunk found. Its records were stored from the places its counted lines
// would take if every earlier line were well-formed; the messages wait until every earlier
// chunk's have been printed.
struct ChunkReport {
    std::uint32_t vertexBase = 0; // where the chunk's first vertex was stored
    std::uint32_t edgeBase = 0;
    std::uint32_t verticesRead = 0;
    std::uint32_t edgesRead = 0;
    // The text of every message but "Mismatched vertex id.", and for each message where
    // its text ends and how many of the chunk's vertices had been read before it.
    std::string text;
    struct Message {
        std::uint32_t verticesBefore;
        std::size_t textEnd;
    };
    std::vector<Message> messages;
    // The chunk's vertices whose id differs from their index, with the chunk's vertices
    // indexed from vertexBase.
    std::vector<std::uint32_t> mismatched;
    bool failed = false;
    std::atomic<bool> done{false};

    void Add(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        text.append(a).append(b).append(c);
        messages.push_back(Message{verticesRead, text.size()});
    }
    // Gives back the memory of messages that have been printed.
    void ReleaseMessages() {
        std::string().swap(text);
        std::vector<Message>().swap(messages);
        std::vector<std::uint32_t>().swap(mismatched);
    }
};

// One chunk's lines, read as the whole file's would be from the chunk's first line on.
void ReadChunk(const GraphFile& file, const FileChunk& chunk, std::uint32_t vertexLimit,
               Vertex* vertices, SearchPoint* points, Edge* edges, ChunkReport& report) {
    LineReader reader(file, chunk.begin, chunk.end);
    std::string_view line;
    while (reader.Next(line)) {
        if (IsVertexLine(line)) {
            VertexFields fields = ParseVertexLine(line);
            // Positions that are not finite would poison every distance and the view.
            if (fields.count != 4 || !std::isfinite(fields.x) || !std::isfinite(fields.y) ||
                !std::isfinite(fields.z)) {
                report.Add("Improper VERTEX2 (", AsPrinted(line), ")\n");
                continue;
            }
            if (report.verticesRead == chunk.vertexLines) {
                continue;
            }
            if (fields.id != report.vertexBase + report.verticesRead) {
                report.mismatched.push_back(report.verticesRead);
            }
            const std::uint32_t slot = report.vertexBase + report.verticesRead++;
            Vertex& vertex = *new (&vertices[slot]) Vertex;
            vertex.id = fields.id;
            vertex.x = fields.x;
            vertex.y = fields.y;
            vertex.z = fields.z;
            points[slot] = SearchPoint{fields.x, fields.y, fields.z};
        } else if (IsEdgeLine(line)) {
            EdgeFields fields = ParseEdgeLine(line);
            if (fields.count != 2) {
                report.Add("Improper EDGE2 (", AsPrinted(line), ")\n");
                continue;
            }
            if (report.edgesRead == chunk.edgeLines) {
                continue;
            }
            if (fields.from >= vertexLimit || fields.to >= vertexLimit) {
                report.Add(OutOfRange(fields.from, fields.to, vertexLimit));
                continue;
            }
            new (&edges[report.edgeBase + report.edgesRead++])
                Edge{-1, 0.0, fields.from, fields.to};
        } else {
            report.Add("Improper data line. (", AsPrinted(line), ")\n");
        }
    }
    report.failed = reader.Failed();
}

// Prints a chunk's messages in the order its lines came, "Mismatched vertex id." in its
// place among the others.
void PrintMessages(const ChunkReport& report, BlockWriter& out) {
    std::size_t mismatch = 0;
    std::size_t textBegin = 0;
    auto printMismatchesBefore = [&](std::uint32_t vertex) {
        for (; mismatch < report.mismatched.size() && report.mismatched[mismatch] < vertex;
             ++mismatch) {
            out.Text("Mismatched vertex id.\n");
        }
    };
    for (const ChunkReport::Message& message : report.messages) {
        printMismatchesBefore(message.verticesBefore);
        out.Text(std::string_view(report.text).substr(textBegin, message.textEnd - textBegin));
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
            std::fputs(OutOfRange(edges[i].from, edges[i].to, numVertices).c_str(), stdout);
            continue;
        }
        edges[kept++] = edges[i];
    }
    return kept;
}

} // namespace

GraphRecords::GraphRecords() = default;
GraphRecords::~GraphRecords() = default;

void GraphRecords::Allocate(const FileLayout& layout) {
    vertexCapacity = static_cast<std::uint32_t>(layout.vertexLines);
    edgeCapacity = static_cast<std::uint32_t>(layout.edgeLines);
    // Reading constructs the records of the lines read, and the rest once it is done.
    if (vertexCapacity != 0) {
        vertices = AllocateRecords<Vertex>(vertexCapacity);
        search = std::make_unique<SearchSpace>(vertexCapacity);
    }
    if (edgeCapacity != 0) {
        edges = AllocateRecords<Edge>(2ull * edgeCapacity);
    }
}

bool GraphRecords::Read(const GraphFile& file, const FileLayout& layout,
                        std::uint32_t vertexLimitOfEdges) {
    vertexLimit = vertexLimitOfEdges;
    const std::size_t chunkCount = layout.chunks.size();
    std::unique_ptr<ChunkReport[]> reports(new ChunkReport[chunkCount]);
    std::uint32_t vertexBase = 0;
    std::uint32_t edgeBase = 0;
    for (std::size_t i = 0; i < chunkCount; ++i) {
        reports[i].vertexBase = vertexBase;
        reports[i].edgeBase = edgeBase;
        vertexBase += layout.chunks[i].vertexLines;
        edgeBase += layout.chunks[i].edgeLines;
    }

    // Chunks are read in any order on both cores, and finished in file order here: each
    // chunk's records move down behind the previous chunk's when earlier lines were
    // rejected (their ids are then checked against their final places), and its messages
    // are printed.
    BlockWriter out(stdout);
    std::size_t finished = 0;
    bool failed = false;
    auto finishReadChunks = [&] {
        for (; finished < chunkCount && !failed && reports[finished].done.load(); ++finished) {
            ChunkReport& report = reports[finished];
            failed = report.failed;
            if (report.vertexBase != verticesRead) {
                report.mismatched.clear();
                for (std::uint32_t j = 0; j < report.verticesRead; ++j) {
                    if (vertices[report.vertexBase + j].id != verticesRead + j) {
                        report.mismatched.push_back(j);
                    }
                }
                std::memmove(&vertices[verticesRead], &vertices[report.vertexBase],
                             report.verticesRead * sizeof(Vertex));
                std::memmove(&search->points[verticesRead], &search->points[report.vertexBase],
                             report.verticesRead * sizeof(SearchPoint));
            }
            if (report.edgeBase != edgesRead) {
                std::memmove(&edges[edgesRead], &edges[report.edgeBase],
                             report.edgesRead * sizeof(Edge));
            }
            verticesRead += report.verticesRead;
            edgesRead += report.edgesRead;
            PrintMessages(report, out);
            report.ReleaseMessages();
        }
    };
    std::atomic<std::size_t> nextChunk{0};
    auto readChunks = [&](bool finishing) {
        for (std::size_t i = nextChunk++; i < chunkCount; i = nextChunk++) {
            ReadChunk(file, layout.chunks[i], vertexLimit, vertices.get(),
                      search ? search->points.get() : nullptr, edges.get(), reports[i]);
            reports[i].done = true;
            if (finishing) {
                finishReadChunks();
            }
        }
    };
    RunOnBothCores([&] { readChunks(true); }, [&] { readChunks(false); });
    finishReadChunks();
    // The slots no line filled (or that records moved down from) lie outside the graph.
    std::uninitialized_fill(vertices.get() + verticesRead, vertices.get() + vertexCapacity,
                            Vertex());
    std::uninitialized_fill(edges.get() + edgesRead, edges.get() + edgeCapacity, Edge());
    return !failed;
}

void GraphRecords::MoveInto(Graph& graph) {
    // The counts end at the numbers of records read; a kind of line the file does not hold
    // leaves the graph's array in place, with its count reconciled to none.
    const std::uint32_t countedVertices = vertexCapacity != 0 ? vertexCapacity : graph.numVertices;
    if (verticesRead != countedVertices) {
        std::printf("Actual number of vertices read does not match initial count. (%u/%u)\n",
                    verticesRead, countedVertices);
    }
    const std::uint32_t numVertices = verticesRead;
    // Edges were read against `vertexLimit`: only fewer vertices can leave one dangling.
    const std::uint32_t numEdges =
        numVertices >= vertexLimit ? edgesRead
                                   : DropEdgesBeyondVertices(edges.get(), edgesRead, numVertices);
    const std::uint32_t countedEdges = edgeCapacity != 0 ? edgeCapacity : graph.numEdges;
    if (numEdges != countedEdges) {
        std::printf("Actual number of edges read does not match initial count. (%u/%u)\n", numEdges,
                    countedEdges);
    }

    // Without vertex lines no vertex is left, and so no edge.
    if (vertexCapacity == 0) {
        search = BuildSearchSpace(graph.vertices.get(), numVertices);
    }
    search->vertexCount = numVertices;
    EdgeLists lists = CompleteEdges(search->points.get(), edges.get(), numEdges, numVertices,
                                    ListingOrder::StoredOrder, EdgeIds::Unnumbered);
    // The slots behind the reverse copies lie outside the graph.
    std::uninitialized_fill(edges.get() + std::max<std::uint64_t>(edgeCapacity, 2ull * numEdges),
                            edges.get() + 2ull * edgeCapacity, Edge());

    if (vertexCapacity != 0) {
        graph.FreeVertices();
        graph.vertices = std::move(vertices);
    }
    if (edgeCapacity != 0) {
        graph.FreeEdges();
        graph.edges = std::move(edges);
    }
    graph.numVertices = numVertices;
    graph.numEdges = numEdges;
    graph.path.clear();
    graph.AttachLists(std::move(lists), std::move(search));
}
