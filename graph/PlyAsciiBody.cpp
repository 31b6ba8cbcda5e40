#include "base/BothCores.h"
#include "base/LineEnds.h"
#include "graph/GraphFile.h"
#include "graph/ImportedGraph.h"
#include "graph/LineReader.h"
#include "graph/LoadCountPass.h"
#include "graph/PlyAsciiValues.h"
#include "graph/PlyBody.h"
#include "graph/PlyInstance.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The lines that the instances of `element` take: one each, unless it has no properties,
// whose instances have nothing to write, in text as in binary.
std::uint64_t InstanceLines(const PlyElement& element) {
    return element.properties.empty() ? 0 : element.count;
}

// A chunk of the body, whole lines (graph/LoadCountPass.h), and what the passes over it
// find. Every line that is not blank holds one instance.
struct Chunk {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t firstLine = 0;  // the number of its first line in the file
    std::uint64_t firstValue = 0; // how many instances the chunks before it hold
    std::uint64_t values = 0;     // its lines that are not blank
    std::uint64_t sideBegin = 0;  // the first of the graph's sides that it gives
    std::uint64_t sideEnd = 0;
};

// The instance that a line holds, walking the elements in the body's order.
struct InstanceCursor {
    const PlyHeader& header;
    std::size_t element = 0;
    std::uint64_t instance = 0;

    // At the instance of index `value` among all the body's.
    InstanceCursor(const PlyHeader& body, std::uint64_t value) : header(body), instance(value) {}

    // Moves past the elements whose instances have all been met; false past the last.
    bool Settle() {
        while (element < header.elements.size() &&
               instance >= InstanceLines(header.elements[element])) {
            instance -= InstanceLines(header.elements[element]);
            ++element;
        }
        return element < header.elements.size();
    }
    const PlyElement& Element() const { return header.elements[element]; }
};

// How a pass over a chunk's lines ended.
enum class ChunkRead { Whole, Unreadable, Changed };

// Calls take(line, number, cursor) for each line of `chunk` that is not blank, with the
// cursor at the instance it holds.
template <typename Take>
ChunkRead ForEachInstanceLine(const GraphFile& file, const PlyHeader& header, const Chunk& chunk,
                              Take take) {
    LineReader reader(file, chunk.begin, chunk.end);
    InstanceCursor cursor(header, chunk.firstValue);
    std::uint64_t number = chunk.firstLine;
    std::string_view line;
    for (; reader.Next(line); ++number) {
        if (IsBlankLine(line)) {
            continue;
        }
        // The first pass found no more lines than instances: only a file that changed since
        // holds more.
        if (!cursor.Settle()) {
            return ChunkRead::Changed;
        }
        take(line, number, cursor);
        ++cursor.instance;
    }
    return reader.Failed()      ? ChunkRead::Unreadable
           : reader.Shortened() ? ChunkRead::Changed
                                : ChunkRead::Whole;
}

// The sides that a face's line gives, read as ReadPlyInstance reads them: its count of
// vertex indices when that is 2 or more and the values before it can be read; none
// otherwise. The line's problems are for the reading pass to note.
std::uint64_t FaceLineSides(const PlyElement& face, PlyAsciiValues& values) {
    for (const PlyProperty& property : face.properties) {
        if (!property.isList) {
            if (!values.SkipValue(property)) {
                return 0;
            }
            continue;
        }
        double count;
        if (!values.Count(property, count) || count < 0) {
            return 0;
        }
        if (property.role == PlyRole::VertexIndices) {
            return count >= 2 ? static_cast<std::uint64_t>(count) : 0;
        }
        if (!values.SkipItems(property, static_cast<std::uint64_t>(count))) {
            return 0;
        }
    }
    return 0;
}

// How many lines the instances that the header declares take, up to UINT64_MAX.
std::uint64_t DeclaredInstances(const PlyHeader& header) {
    std::uint64_t total = 0;
    for (const PlyElement& element : header.elements) {
        const std::uint64_t lines = InstanceLines(element);
        total = lines > UINT64_MAX - total ? UINT64_MAX : total + lines;
    }
    return total;
}

class AsciiBody {
  public:
    AsciiBody(const GraphFile& file, const PlyHeader& header, const std::string& shown,
              ImportedGraph& graph)
        : file_(file), header_(header), shown_(shown), graph_(graph) {}

    void Read() {
        if (LayOut() && HoldsWhatIsDeclared() && CountSides() &&
            graph_.Reserve(header_.vertexCount, chunks_.empty() ? 0 : chunks_.back().sideEnd)) {
            ReadInstances();
        }
    }

  private:
    // Splits the body into chunks and counts their lines, on both cores.
    bool LayOut() {
        FileLayout layout;
        if (!CountLines(file_, layout, kChunkBytes, header_.bodyOffset) || layout.shortened) {
            graph_.refusal = layout.shortened ? kChangedWhileRead : kUnreadable;
            return false;
        }
        lines_ = header_.bodyLine;
        for (const FileChunk& counted : layout.chunks) {
            Chunk chunk;
            chunk.begin = counted.begin;
            chunk.end = counted.end;
            chunk.firstLine = lines_;
            chunk.firstValue = values_;
            chunk.values = counted.lines - counted.blankLines;
            chunks_.push_back(chunk);
            lines_ += counted.lines;
            values_ += chunk.values;
        }
        return true;
    }

    // Whether the body has a line for every instance the header declares, and no more.
    bool HoldsWhatIsDeclared() {
        const std::uint64_t declared = DeclaredInstances(header_);
        if (values_ < declared) {
            InstanceCursor missing(header_, values_);
            missing.Settle();
            graph_.Problem(shown_, lines_,
                           EndsEarlyProblem(missing.Element(), missing.instance, false));
            return false;
        }
        if (values_ > declared) {
            graph_.Problem(shown_, LineOfInstance(declared),
                           SurplusProblem(values_ - declared, "line"));
            return false;
        }
        return true;
    }

    // The number of the line that holds instance `value` of the body, which has one.
    std::uint64_t LineOfInstance(std::uint64_t value) {
        const Chunk& chunk = *std::find_if(chunks_.begin(), chunks_.end(), [&](const Chunk& c) {
            return value < c.firstValue + c.values;
        });
        LineReader reader(file_, chunk.begin, chunk.end);
        std::uint64_t number = chunk.firstLine;
        std::uint64_t at = chunk.firstValue;
        for (std::string_view line; reader.Next(line); ++number) {
            if (!IsBlankLine(line) && at++ == value) {
                break;
            }
        }
        return number;
    }

    // The sides each chunk gives: its faces' lists, read on both cores, and its edges.
    bool CountSides() {
        std::atomic<bool> unreadable{false};
        std::atomic<bool> changed{false};
        ShareOut<Nothing>(chunks_.size(), [&](Nothing&, std::uint64_t c) {
            Chunk& chunk = chunks_[c];
            if (!HasKind(chunk, PlyKind::Face) && !HasKind(chunk, PlyKind::Edge)) {
                return;
            }
            ProblemList ignored;
            PlyAsciiValues values(shown_, ignored);
            std::uint64_t sides = 0;
            const ChunkRead read = ForEachInstanceLine(
                file_, header_, chunk,
                [&](std::string_view line, std::uint64_t number, const InstanceCursor& at) {
                    const PlyElement& element = at.Element();
                    if (element.kind == PlyKind::Face) {
                        values.place = PlyPlace{&element, at.instance};
                        values.Start(line, number);
                        sides += FaceLineSides(element, values);
                    }
                    sides += element.kind == PlyKind::Edge;
                });
            chunk.sideEnd = sides; // a count until the chunks are laid end to end
            if (read != ChunkRead::Whole) {
                (read == ChunkRead::Unreadable ? unreadable : changed) = true;
            }
        });
        if (unreadable || changed) {
            graph_.refusal = unreadable ? kUnreadable : kChangedWhileRead;
            return false;
        }
        std::uint64_t sides = 0;
        for (Chunk& chunk : chunks_) {
            chunk.sideBegin = sides;
            sides += chunk.sideEnd;
            chunk.sideEnd = sides;
        }
        return true;
    }

    // Whether the chunk holds instances of an element of `kind`.
    bool HasKind(const Chunk& chunk, PlyKind kind) const {
        std::uint64_t first = 0;
        for (const PlyElement& element : header_.elements) {
            if (element.kind == kind && first < chunk.firstValue + chunk.values &&
                chunk.firstValue < first + InstanceLines(element)) {
                return true;
            }
            first += InstanceLines(element);
        }
        return false;
    }

    void ReadInstances() {
        for (const PlyElement& element : header_.elements) {
            quickShapes_.push_back(HasQuickShape(element));
        }
        std::vector<ProblemList> problems(chunks_.size());
        std::atomic<bool> unreadable{false};
        std::atomic<bool> changed{false};
        ShareOut<Nothing>(chunks_.size(), [&](Nothing&, std::uint64_t c) {
            const Chunk& chunk = chunks_[c];
            PlyAsciiValues values(shown_, problems[c]);
            PlyAsciiValues::Quick quick{values};
            PlyTarget target{&graph_, graph_.sides.data() + chunk.sideBegin,
                             graph_.sides.data() + chunk.sideEnd, header_.vertexCount};
            const ChunkRead read = ForEachInstanceLine(
                file_, header_, chunk,
                [&](std::string_view line, std::uint64_t number, const InstanceCursor& at) {
                    const PlyElement& element = at.Element();
                    if (element.kind == PlyKind::Skipped) {
                        return;
                    }
                    values.Start(line, number);
                    if (quickShapes_[at.element] &&
                        QuickPlyInstance(element, at.instance, quick, target, nullptr)) {
                        return;
                    }
                    values.Start(line, number);
                    if (ReadPlyInstance(element, at.instance, values, target)) {
                        values.Finish();
                    }
                });
            if (read != ChunkRead::Whole) {
                (read == ChunkRead::Unreadable ? unreadable : changed) = true;
            }
            if (target.overflowed) {
                changed = true;
            }
        });
        for (const ProblemList& found : problems) {
            graph_.problems.Append(found);
        }
        if (unreadable || changed) {
            graph_.refusal = unreadable ? kUnreadable : kChangedWhileRead;
        }
    }

    const GraphFile& file_;
    const PlyHeader& header_;
    const std::string& shown_;
    ImportedGraph& graph_;
    std::vector<Chunk> chunks_;
    std::vector<bool> quickShapes_; // HasQuickShape, by element
    std::uint64_t lines_ = 0;       // the number of the line after the body
    std::uint64_t values_ = 0;      // the body's lines that are not blank
};

} // namespace

void ReadPlyAsciiBody(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                      ImportedGraph& graph) {
    AsciiBody(file, header, shown, graph).Read();
}
