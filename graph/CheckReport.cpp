#include "graph/CheckReport.h"

#include "base/BlockWriter.h"
#include "base/BothCores.h"
#include "graph/ChunkMessages.h"
#include "graph/Distance.h"
#include "graph/GraphFile.h"
#include "graph/GraphLines.h"
#include "graph/LineReader.h"
#include "graph/RecordParser.h"
#include "graph/RepeatedSides.h"
#include "graph/WeightAgreement.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// What every chunk's judging reads.
struct CheckedFile {
    const CheckRecords& records;
    const GraphFile& file;
    const FileLayout& layout;
    const std::string& name;
    // For each edge, the line of the first edge it repeats, or 0.
    std::unique_ptr<std::uint32_t[]> repeatOf;
};

// Notes, for every edge within the vertices, the line of the first edge that joins the same
// two vertices, when it is not the first itself.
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

// The lines of one chunk read again, forward only: the text that messages show.
class ChunkText {
  public:
    ChunkText(const GraphFile& file, const FileChunk& chunk, std::uint32_t firstLine)
        : file_(file), chunk_(chunk), next_(firstLine) {}

    // Line number `line`, at or after the last one asked for, and where it begins in the file;
    // false when the file no longer holds it.
    bool Line(std::uint32_t line, std::string_view& text, std::uint64_t& offset) {
        if (!reader_) {
            reader_.emplace(file_, chunk_.begin, chunk_.end);
        }
        for (; next_ <= line; ++next_) {
            if (!reader_->Next(text_)) {
                return false;
            }
        }
        text = text_;
        offset = reader_->LineOffset();
        return true;
    }

  private:
    const GraphFile& file_;
    const FileChunk& chunk_;
    std::uint32_t next_; // the number of the line the reader gives next
    std::optional<LineReader> reader_;
    std::string_view text_;
};

// What one chunk's judging found.
struct ChunkTally {
    std::uint32_t outOfRange = 0;
    std::uint64_t problems = 0;
};

// Finds the problems of one chunk's lines and writes their messages in line order: those a
// load gives first, then those it passes over in silence.
class ChunkJudge {
  public:
    ChunkJudge(const CheckedFile& checked, std::size_t chunk, ChunkMessages& messages,
               ChunkTally& tally)
        : checked_(checked), records_(checked.records), chunk_(records_.chunks[chunk]),
          text_(checked.file, checked.layout.chunks[chunk], chunk_.firstLine), messages_(messages),
          tally_(tally) {}

    // The chunk's vertices, edges and improper lines, merged by their line numbers.
    void Run() {
        constexpr std::uint64_t kNoLine = std::uint64_t{1} << 32;
        constexpr std::uint32_t kLookAhead = 16;
        const std::uint32_t vertexCount = records_.verticesRead;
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
                // The ends of an edge a few ahead, anywhere among the vertices, are fetched
                // while the edges before it are judged. (In a function of its own, which
                // has no effect gcc sees, the fetches would be optimised away.)
                if (e + kLookAhead < chunk_.edgesRead) {
                    const CheckedEdge& ahead = edges[e + kLookAhead];
                    if (ahead.from < vertexCount && ahead.to < vertexCount) {
                        __builtin_prefetch(&records_.vertices[ahead.from]);
                        __builtin_prefetch(&records_.vertices[ahead.to]);
                    }
                }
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
            Begin(vertex.line);
            messages_.Append("Mismatched vertex id.");
            End();
        }
    }

    void Edge(const CheckedEdge& edge, std::uint32_t index) {
        const std::uint32_t vertexCount = records_.verticesRead;
        if (edge.from >= vertexCount || edge.to >= vertexCount) {
            ++tally_.outOfRange;
            Begin(edge.line);
            messages_.Append(OutOfRange(edge.from, edge.to, vertexCount));
            End();
            return;
        }
        if (edge.from == edge.to) {
            Begin(edge.line);
            messages_.Append("edge from a vertex to itself");
            End();
        }
        if (checked_.repeatOf[index] != 0) {
            char text[96];
            std::snprintf(text, sizeof text, "edge %u-%u listed again (first on line %u)",
                          edge.from, edge.to, checked_.repeatOf[index]);
            Begin(edge.line);
            messages_.Append(text);
            End();
        }
        if (edge.weightKind == WeightField::Kind::Number) {
            Weight(edge);
        } else if (edge.weightKind == WeightField::Kind::NotANumber) {
            WeightText(edge.line);
        }
    }

    void Weight(const CheckedEdge& edge) {
        const CheckedVertex& a = records_.vertices[edge.from];
        const CheckedVertex& b = records_.vertices[edge.to];
        const double length = Distance(a, b);
        if (WeightAgrees(edge.weight, length, a, b)) {
            return;
        }
        // Large enough for any two numbers "%lf" prints.
        char text[2 * kMaxLfChars + 64];
        std::snprintf(text, sizeof text, "weight %lf differs from the length %lf", edge.weight,
                      length);
        Begin(edge.line);
        messages_.Append(text);
        End();
    }

    // "weight W is not a number", W as the line gives it.
    void WeightText(std::uint32_t line) {
        std::string_view text;
        std::uint64_t offset = 0;
        Begin(line);
        messages_.Append("weight ");
        if (text_.Line(line, text, offset)) {
            const WeightField weight = ParseEdgeWeight(text, ParseEdgeLine(text));
            messages_.AppendLine(
                weight.text, offset + static_cast<std::uint64_t>(weight.text.data() - text.data()));
        }
        messages_.Append(" is not a number");
        End();
    }

    // "WORDS (LINE)", as a load says it.
    void Improper(std::uint32_t line) {
        std::string_view text;
        std::uint64_t offset = 0;
        Begin(line);
        if (text_.Line(line, text, offset)) {
            messages_.Append(ImproperWords(text));
            messages_.Append(" (");
            messages_.AppendLine(text, offset);
            messages_.Append(")");
        }
        End();
    }

    // "NAME:LINE: "
    void Begin(std::uint32_t line) {
        ++tally_.problems;
        char number[16];
        const char* end = std::to_chars(number, number + sizeof number, line).ptr;
        messages_.Append(checked_.name);
        messages_.Append(":");
        messages_.Append(std::string_view(number, static_cast<std::size_t>(end - number)));
        messages_.Append(": ");
    }
    void End() {
        messages_.Append("\n");
        messages_.End(0);
    }

    const CheckedFile& checked_;
    const CheckRecords& records_;
    const CheckedChunk& chunk_;
    ChunkText text_;
    ChunkMessages& messages_;
    ChunkTally& tally_;
};

} // namespace

CheckTally ReportProblems(const CheckRecords& records, const GraphFile& file,
                          const FileLayout& layout, const std::string& name) {
    const CheckedFile checked{records, file, layout, name, FindRepeats(records)};
    const std::size_t chunkCount = records.chunks.size();
    std::unique_ptr<ChunkMessages[]> messages(new ChunkMessages[chunkCount]);
    std::vector<ChunkTally> tallies(chunkCount);
    CheckTally tally;
    std::uint32_t outOfRange = 0;
    BlockWriter out(stdout);
    ShareOutInOrder(
        chunkCount, [&](std::uint64_t i) { ChunkJudge(checked, i, messages[i], tallies[i]).Run(); },
        [&](std::uint64_t i) {
            messages[i].Print(file, out, [](std::uint32_t) {});
            messages[i].Release();
            tally.problems += tallies[i].problems;
            outOfRange += tallies[i].outOfRange;
            return true;
        });
    tally.edgesKept = records.edgesRead - outOfRange;
    return tally;
}

std::uint64_t ReportBytes(const FileLayout& layout) {
    // The line of the first edge each edge repeats, and the search for repeats; a line
    // buffer per core for the text of improper lines.
    return layout.edgeLines * (sizeof(std::uint32_t) + kRepeatSideBytes) +
           (layout.vertexLines + 1) * kRepeatVertexBytes + 2 * LineReader::kDefaultBlockSize;
}
