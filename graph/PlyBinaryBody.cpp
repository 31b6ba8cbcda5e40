#include "base/BothCores.h"
#include "graph/GraphFile.h"
#include "graph/ImportedGraph.h"
#include "graph/PlyBinaryValues.h"
#include "graph/PlyBody.h"
#include "graph/PlyInstance.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// A run of up to kBlockItems instances of a vertex, face or edge element, which one core
// reads on its own: where its bytes lie, and which of the graph's sides it writes.
struct Block {
    std::size_t element = 0;
    std::uint64_t first = 0; // its first instance
    std::uint64_t count = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t sideBegin = 0;
    std::uint64_t sideEnd = 0;
    const double* counts = nullptr; // when the layout was guessed: each list's count, by property
};

// How a step over one instance of an element with lists ended.
enum class Step { Done, FileEnds, NegativeCount, ListPastEnd };

// What the walk found at the list where a step ended.
struct ListFound {
    const PlyProperty* property = nullptr;
    std::uint64_t at = 0; // the offset of its count
    double count = 0;
};

// Steps over one instance, reading only its lists' counts (into counts[property], when
// given), and adds the sides that its list of vertex indices gives.
template <bool kBigEndian>
Step StepOver(const PlyElement& element, PlyBytes& bytes, std::uint64_t& sides, ListFound& list,
              double* counts = nullptr) {
    for (const PlyProperty& property : element.properties) {
        if (!property.isList) {
            if (!bytes.Skip(PlyTypeBytes(property.type))) {
                return Step::FileEnds;
            }
            continue;
        }
        const std::size_t countBytes = PlyTypeBytes(property.countType);
        if (!bytes.Have(countBytes)) {
            return Step::FileEnds;
        }
        list = ListFound{&property, bytes.Offset(),
                         DecodePlyValue<kBigEndian>(property.countType, bytes.Here())};
        bytes.Advance(countBytes);
        if (list.count < 0) {
            return Step::NegativeCount;
        }
        if (counts != nullptr) {
            counts[&property - element.properties.data()] = list.count;
        }
        // At most 2^32 items of at most 8 bytes: no overflow.
        const auto items = static_cast<std::uint64_t>(list.count);
        if (!bytes.Skip(items * PlyTypeBytes(property.type))) {
            return Step::ListPastEnd;
        }
        if (property.role == PlyRole::VertexIndices && items >= 2) {
            sides += items;
        }
    }
    return Step::Done;
}

// Where each element and each block of a binary body lies, and how many sides the faces
// and edges give, all checked against the file's size before anything is kept.
//
// Writers of meshes mostly write faces of one size (triangles, or quads), and then the
// faces lie at known offsets, and both cores can read them at once. So the layout is
// guessed first from each element's first instance, which the file's size confirms or
// refutes, and the reading checks every instance against it. Where that fails, the body
// is walked instance by instance, which also finds where it breaks.
template <bool kBigEndian> class BodyLayout {
  public:
    BodyLayout(const GraphFile& file, const PlyHeader& header, const std::string& shown,
               ImportedGraph& graph)
        : file_(file), header_(header), shown_(shown), graph_(graph),
          firstCounts_(header.elements.size()) {}

    // Lays the body out on the guess that every instance of an element has the lists of
    // its first instance, which fits the file's size exactly. Notes no problem.
    bool Guess() {
        Restart();
        for (std::size_t e = 0; e < header_.elements.size(); ++e) {
            const PlyElement& element = header_.elements[e];
            if (!element.HasLists()) {
                if (!LayStrided(e, element.FixedBytes(), element.kind == PlyKind::Edge, false)) {
                    return false;
                }
                continue;
            }
            // Instances of a skipped element are not read, and so cannot refute a guess:
            // they are walked.
            if (element.kind == PlyKind::Skipped) {
                if (!WalkListed(e, false)) {
                    return false;
                }
                continue;
            }
            if (element.count == 0) {
                continue;
            }
            std::vector<double>& counts = firstCounts_[e];
            counts.assign(element.properties.size(), 0.0);
            PlyBytes bytes(file_, offset_, file_.Size());
            std::uint64_t sidesEach = element.kind == PlyKind::Edge;
            ListFound list;
            if (StepOver<kBigEndian>(element, bytes, sidesEach, list, counts.data()) !=
                    Step::Done ||
                !LayStrided(e, bytes.Offset() - offset_, sidesEach, false)) {
                return false;
            }
            for (std::size_t b = blocks.size(); b-- > 0 && blocks[b].element == e;) {
                blocks[b].counts = counts.data();
            }
        }
        return offset_ == file_.Size();
    }

    // Lays the body out by stepping over every instance of each element with lists. False
    // when the body does not hold what the header declares (a problem), or cannot be read
    // (a refusal).
    bool Walk() {
        Restart();
        for (std::size_t e = 0; e < header_.elements.size(); ++e) {
            const PlyElement& element = header_.elements[e];
            if (!(element.HasLists()
                      ? WalkListed(e, true)
                      : LayStrided(e, element.FixedBytes(), element.kind == PlyKind::Edge, true))) {
                return false;
            }
        }
        if (offset_ != file_.Size()) {
            graph_.Problem(shown_, offset_, SurplusProblem(file_.Size() - offset_, "byte"));
            return false;
        }
        return true;
    }

    std::vector<Block> blocks;
    std::uint64_t sides = 0;

  private:
    void Restart() {
        blocks.clear();
        sides = 0;
        offset_ = header_.bodyOffset;
    }

    // Lays out the instances of element `e` `bytes` apart, each giving `sidesEach` sides;
    // false, and a problem when `noted`, where the file is too short for them.
    bool LayStrided(std::size_t e, std::uint64_t bytes, std::uint64_t sidesEach, bool noted) {
        const PlyElement& element = header_.elements[e];
        const std::uint64_t room = file_.Size() - offset_;
        if (bytes != 0 && element.count > room / bytes) {
            if (noted) {
                graph_.Problem(shown_, file_.Size(),
                               EndsEarlyProblem(element, room / bytes, room % bytes != 0));
            }
            return false;
        }
        for (std::uint64_t first = 0; element.kind != PlyKind::Skipped && first < element.count;
             first += kBlockItems) {
            const std::uint64_t count = std::min<std::uint64_t>(kBlockItems, element.count - first);
            blocks.push_back(Block{e, first, count, offset_ + first * bytes,
                                   offset_ + (first + count) * bytes, sides + first * sidesEach,
                                   sides + (first + count) * sidesEach});
        }
        sides += element.count * sidesEach;
        offset_ += element.count * bytes;
        return true;
    }

    // An element with lists: each instance's size is known only once its counts are read.
    // False, and a problem when `noted`, where the body breaks off.
    bool WalkListed(std::size_t e, bool noted) {
        const PlyElement& element = header_.elements[e];
        PlyBytes bytes(file_, offset_, file_.Size());
        const bool kept = element.kind != PlyKind::Skipped;
        for (std::uint64_t i = 0; i < element.count; ++i) {
            if (kept && i % kBlockItems == 0) {
                CloseBlock(bytes.Offset());
                blocks.push_back(Block{e, i, 0, bytes.Offset(), 0, sides, 0});
            }
            const std::uint64_t start = bytes.Offset();
            ListFound list;
            const Step step = StepOver<kBigEndian>(element, bytes, sides, list);
            if (step != Step::Done) {
                if (noted) {
                    Stop(step, element, i, start, bytes, list);
                }
                return false;
            }
            sides += element.kind == PlyKind::Edge;
            if (kept) {
                ++blocks.back().count;
            }
        }
        if (kept) {
            CloseBlock(bytes.Offset());
        }
        offset_ = bytes.Offset();
        return true;
    }

    // The last block laid out ends here, if it is still open.
    void CloseBlock(std::uint64_t end) {
        if (!blocks.empty() && blocks.back().end == 0 && blocks.back().count != 0) {
            blocks.back().end = end;
            blocks.back().sideEnd = sides;
        }
    }

    void Stop(Step step, const PlyElement& element, std::uint64_t instance, std::uint64_t start,
              const PlyBytes& bytes, const ListFound& list) {
        if (bytes.Failed()) {
            graph_.refusal = kUnreadable;
            return;
        }
        const std::string place = element.name + " " + std::to_string(instance) + ": ";
        switch (step) {
        case Step::NegativeCount:
            graph_.Problem(shown_, list.at,
                           place + NegativeCountProblem(*list.property, list.count));
            break;
        case Step::ListPastEnd:
            graph_.Problem(shown_, list.at,
                           place + "list " + list.property->name + " of " +
                               ply_instance::Whole(list.count) +
                               " items runs past the end of the file");
            break;
        default:
            graph_.Problem(shown_, file_.Size(),
                           EndsEarlyProblem(element, instance, start != file_.Size()));
            break;
        }
    }

    const GraphFile& file_;
    const PlyHeader& header_;
    const std::string& shown_;
    ImportedGraph& graph_;
    std::uint64_t offset_ = 0;                     // where the next element begins
    std::vector<std::vector<double>> firstCounts_; // a guessed element's lists' counts
};

// How reading the blocks ended.
enum class BlocksRead { Whole, Unreadable, Changed, GuessRefuted };

// Reads the blocks on both cores into the graph's points and sides, which have room for
// them, and notes their problems in the file's order, unless the guess was refuted.
template <bool kBigEndian>
BlocksRead ReadBlocks(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                      const std::vector<Block>& blocks, ImportedGraph& graph) {
    std::vector<ProblemList> problems(blocks.size());
    std::atomic<bool> unreadable{false};
    std::atomic<bool> changed{false};
    std::atomic<bool> refuted{false};
    ShareOut<Nothing>(blocks.size(), [&](Nothing&, std::uint64_t b) {
        const Block& block = blocks[b];
        const PlyElement& element = header.elements[block.element];
        PlyBytes bytes(file, block.begin, block.end);
        PlyBinaryValues<kBigEndian> values(bytes, shown, problems[b], block.counts);
        PlyTarget target{graph.points.data(), graph.sides.data() + block.sideBegin,
                         graph.sides.data() + block.sideEnd, header.vertexCount};
        const bool quickly = HasQuickShape(element);
        PlyBinaryQuick<kBigEndian> quick{bytes};
        for (std::uint64_t i = block.first; i < block.first + block.count && !refuted; ++i) {
            if (quickly) {
                bytes.Mark();
                if (QuickPlyInstance(element, i, quick, target, block.counts)) {
                    continue;
                }
                bytes.Rewind();
            }
            if (!ReadPlyInstance(element, i, values, target)) {
                (values.Refuted() ? refuted : bytes.Failed() ? unreadable : changed) = true;
                break;
            }
        }
        if (target.overflowed) {
            changed = true;
        }
    });
    if (refuted) {
        return BlocksRead::GuessRefuted;
    }
    for (const ProblemList& found : problems) {
        graph.problems.Append(found);
    }
    return unreadable ? BlocksRead::Unreadable : changed ? BlocksRead::Changed : BlocksRead::Whole;
}

template <bool kBigEndian>
void ReadBody(const GraphFile& file, const PlyHeader& header, const std::string& shown,
              ImportedGraph& graph) {
    BodyLayout<kBigEndian> layout(file, header, shown, graph);
    if (!layout.Guess() && !layout.Walk()) {
        return;
    }
    for (;;) {
        if (!MakeRoom(graph, header.vertexCount, layout.sides)) {
            return;
        }
        switch (ReadBlocks<kBigEndian>(file, header, shown, layout.blocks, graph)) {
        case BlocksRead::Whole:
            return;
        case BlocksRead::Unreadable:
            graph.refusal = kUnreadable;
            return;
        case BlocksRead::Changed:
            graph.refusal = kChangedWhileRead;
            return;
        case BlocksRead::GuessRefuted:
            // Instances of other sizes: walk the body, and read it again.
            graph.points = {};
            graph.sides = {};
            if (!layout.Walk()) {
                return;
            }
            break;
        }
    }
}

} // namespace

void ReadPlyBinaryBody(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                       ImportedGraph& graph) {
    if (header.format == PlyFormat::BinaryBigEndian) {
        ReadBody<true>(file, header, shown, graph);
    } else {
        ReadBody<false>(file, header, shown, graph);
    }
}
