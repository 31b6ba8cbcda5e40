#include "graph/CheckReport.h"

#include "base/BlockWriter.h"
#include "base/BothCores.h"
#include "base/EchoLine.h"
#include "graph/Distance.h"
#include "graph/GraphFile.h"
#include "graph/GraphLines.h"
#include "graph/LineReader.h"
#include "graph/RecordParser.h"
#include "graph/RepeatedSides.h"
#include "graph/WeightAgreement.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// For every edge within the vertices that joins the same two vertices as an earlier one,
// the line of the earliest; 0 for the others.
std::unique_ptr<std::uint32_t[]> FindRepeats(const CheckRecords& records) {
    const CheckedEdge* edges = records.edges.get();
    const std::uint32_t vertexCount = records.verticesRead;
    std::unique_ptr<std::uint32_t[]> repeatOf(new std::uint32_t[records.edgesRead]());
    FindRepeatedSides(
        records.edgesRead, vertexCount,
        [&](std::uint32_t i, std::uint32_t& from, std::uint32_t& to) {
            from = edges[i].from;
            to = edges[i].to;
            return from < vertexCount && to < vertexCount;
        },
        [&](std::uint32_t repeat, std::uint32_t first) { repeatOf[repeat] = edges[first].line; });
    return repeatOf;
}

// Notes the problems of one chunk's edges in their records.
void JudgeEdges(CheckRecords& records, const CheckedChunk& chunk, const std::uint32_t* repeatOf) {
    constexpr std::uint32_t kLookAhead = 16;
    const std::uint32_t vertexCount = records.verticesRead;
    const CheckedVertex* vertices = records.vertices.get();
    CheckedEdge* edges = records.edges.get() + chunk.edgeBase;
    for (std::uint32_t e = 0; e < chunk.edgesRead; ++e) {
        // The ends of an edge a few ahead, anywhere among the vertices, are fetched while the
        // edges before it are judged.
        if (e + kLookAhead < chunk.edgesRead) {
            const CheckedEdge& ahead = edges[e + kLookAhead];
            if (ahead.from < vertexCount && ahead.to < vertexCount) {
                __builtin_prefetch(&vertices[ahead.from]);
                __builtin_prefetch(&vertices[ahead.to]);
            }
        }
        CheckedEdge& edge = edges[e];
        if (edge.from >= vertexCount || edge.to >= vertexCount) {
            edge.problems = kOutOfRange;
            continue;
        }
        const CheckedVertex& a = vertices[edge.from];
        const CheckedVertex& b = vertices[edge.to];
        const bool differs = edge.weightKind == WeightField::Kind::Number &&
                             !WeightAgrees(edge.weight, Distance(a, b), a, b);
        edge.problems = static_cast<std::uint8_t>(
            (edge.from == edge.to ? kLoop : 0) | (repeatOf[chunk.edgeBase + e] != 0 ? kRepeat : 0) |
            (differs ? kWeightDiffers : 0));
    }
}

// The lines of one chunk read again, forward only: the text that messages show.
class ChunkText {
  public:
    ChunkText(const GraphFile& file, const FileChunk& chunk, std::uint32_t firstLine)
        : file_(file), chunk_(chunk), next_(firstLine) {}

    // Line number `line`, at or after the last one asked for; empty when the file no longer
    // holds it.
    std::string_view Line(std::uint32_t line) {
        if (!reader_) {
            reader_.emplace(file_, chunk_.begin, chunk_.end);
        }
        for (; next_ <= line; ++next_) {
            if (!reader_->Next(text_)) {
                text_ = std::string_view();
                break;
            }
        }
        return text_;
    }

  private:
    const GraphFile& file_;
    const FileChunk& chunk_;
    std::uint32_t next_; // the number of the line the reader gives next
    std::optional<LineReader> reader_;
    std::string_view text_;
};

// What the printing of every chunk adds up.
struct PrintedTally {
    std::uint32_t outOfRange = 0;
    std::uint64_t problems = 0;
};

// Prints the problems of one judged chunk's lines in line order: those a load reports
// first, then those it passes over. Each message is begun only once everything it needs is
// at hand, so that one whose line cannot be read again for want of memory is not begun.
class ChunkPrinter {
  public:
    ChunkPrinter(const CheckRecords& records, const GraphFile& file, const FileLayout& layout,
                 std::size_t chunk, const std::uint32_t* repeatOf, std::string_view name,
                 BlockWriter& out, PrintedTally& tally)
        : records_(records), chunk_(records.chunks[chunk]),
          text_(file, layout.chunks[chunk], chunk_.firstLine), repeatOf_(repeatOf), name_(name),
          out_(out), tally_(tally), toTerminal_(StandardOutputIsTerminal()) {}

    // The chunk's vertices, edges and improper lines, merged by their line numbers.
    void Run() {
        constexpr std::uint64_t kNoLine = std::uint64_t{1} << 32;
        const CheckedVertex* vertices = records_.vertices.get() + chunk_.vertexBase;
        const CheckedEdge* edges = records_.edges.get() + chunk_.edgeBase;
        const std::vector<std::uint32_t>& improper = chunk_.improperLines;
        std::uint32_t v = 0;
        std::uint32_t e = 0;
        std::size_t k = 0;
        for (;;) {
            const std::uint64_t vertexLine = v < chunk_.verticesRead ? vertices[v].line : kNoLine;
            const std::uint64_t edgeLine = e < chunk_.edgesRead ? edges[e].line : kNoLine;
            const std::uint64_t improperLine = k < improper.size() ? improper[k] : kNoLine;
            if (vertexLine < edgeLine && vertexLine < improperLine) {
                Vertex(vertices[v], chunk_.vertexBase + v);
                ++v;
            } else if (edgeLine < improperLine) {
                Edge(edges[e], chunk_.edgeBase + e);
                ++e;
            } else if (improperLine != kNoLine) {
                Improper(improper[k++]);
            } else {
                return;
            }
        }
    }

  private:
    void Vertex(const CheckedVertex& vertex, std::uint32_t rank) {
        if (vertex.id != rank) {
            Message(vertex.line, "Mismatched vertex id.");
        }
    }

    void Edge(const CheckedEdge& edge, std::uint32_t index) {
        if (edge.problems & kOutOfRange) {
            ++tally_.outOfRange;
            Message(edge.line, OutOfRange(edge.from, edge.to, records_.verticesRead));
            return;
        }
        char text[2 * kMaxLfChars + 64]; // room for two numbers as "%lf" prints them
        if (edge.problems & kLoop) {
            Message(edge.line, "edge from a vertex to itself");
        }
        if (edge.problems & kRepeat) {
            std::snprintf(text, sizeof text, "edge %u-%u listed again (first on line %u)",
                          edge.from, edge.to, repeatOf_[index]);
            Message(edge.line, text);
        }
        if (edge.problems & kWeightDiffers) {
            std::snprintf(text, sizeof text, "weight %lf differs from the length %lf", edge.weight,
                          Distance(records_.vertices[edge.from], records_.vertices[edge.to]));
            Message(edge.line, text);
        }
        if (edge.weightKind == WeightField::Kind::NotANumber) {
            const std::string_view line = text_.Line(edge.line);
            const WeightField weight = ParseEdgeWeight(line, ParseEdgeLine(line));
            Begin(edge.line);
            out_.Text("weight ");
            EchoLine(out_, weight.text, toTerminal_);
            out_.Text(" is not a number\n");
        }
    }

    // "WORDS (LINE)", as a load says it.
    void Improper(std::uint32_t number) {
        const std::string_view line = text_.Line(number);
        Begin(number);
        out_.Text(ImproperWords(line));
        out_.Text(" (");
        EchoLine(out_, line, toTerminal_);
        out_.Text(")\n");
    }

    // "NAME:LINE: "
    void Begin(std::uint32_t line) {
        ++tally_.problems;
        out_.Text(name_);
        out_.Text(":");
        out_.Unsigned(line);
        out_.Text(": ");
    }
    void Message(std::uint32_t line, std::string_view message) {
        Begin(line);
        out_.Text(message);
        out_.Text("\n");
    }

    const CheckRecords& records_;
    const CheckedChunk& chunk_;
    ChunkText text_;
    const std::uint32_t* repeatOf_;
    std::string_view name_;
    BlockWriter& out_;
    PrintedTally& tally_;
    const bool toTerminal_;
};

} // namespace

CheckTally ReportProblems(CheckRecords& records, const GraphFile& file, const FileLayout& layout,
                          std::string_view name) {
    const std::unique_ptr<std::uint32_t[]> repeatOf = FindRepeats(records);
    PrintedTally printed;
    BlockWriter out(stdout);
    ShareOutInOrder(
        records.chunks.size(),
        [&](std::uint64_t i) { JudgeEdges(records, records.chunks[i], repeatOf.get()); },
        [&](std::uint64_t i) {
            ChunkPrinter(records, file, layout, i, repeatOf.get(), name, out, printed).Run();
            return true;
        });
    return CheckTally{records.edgesRead - printed.outOfRange, printed.problems};
}

std::uint64_t ReportBytes(const FileLayout& layout) {
    // The line of the first edge each edge repeats, and the search for repeats; the line
    // buffers, one a core while the file is read (more than printing takes).
    return layout.edgeLines * (sizeof(std::uint32_t) + kRepeatSideBytes) +
           (layout.vertexLines + 1) * kRepeatVertexBytes + 2 * LineReader::kDefaultBlockSize;
}
