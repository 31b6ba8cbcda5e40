/*
 * Lays out a binary PLY body: where each element's instances lie, which blocks the reader will
 * take, and how many sides faces and edges give. Guess assumes every instance of a list element is
 * as long as its first, lays strided blocks, and holds only if they end exactly at the file's end.
 * Walk steps over each instance with StepOver, cutting blocks every kBlockItems instances. Both
 * begin with Restart and move offset_ element by element while appending to blocks and sides. Only
 * Walk notes problems, through Stop.
 */
#include "graph/PlyBinaryLayout.h"

#include "base/BothCores.h"
#include "graph/GraphFile.h"
#include "graph/ImportedGraph.h"
#include "graph/PlyBinaryValues.h"
#include "graph/PlyBody.h"
#include "graph/PlyBytes.h"
#include "graph/PlyInstance.h"

#include <algorithm>

namespace {

// Steps over one instance, reading only its lists' counts (into counts[property], when
// given), and adds the sides that its list of vertex indices gives.
PlyStep StepOver(const PlyElement& element, PlyBytes& bytes, bool bigEndian, std::uint64_t& sides,
                 PlyListFound& list, double* counts = nullptr) {
    // A scalar is skipped by its size; a list's count is decoded and then its items are skipped.
    for (const PlyProperty& property : element.properties) {
        if (!property.isList) {
            if (!bytes.Skip(PlyTypeBytes(property.type))) {
                return PlyStep::FileEnds;
            }
            continue;
        }
        const std::size_t countBytes = PlyTypeBytes(property.countType);
        if (!bytes.Have(countBytes)) {
            return PlyStep::FileEnds;
        }
        // This records where the list's count lies, so Stop can name it after the step returns.
        list = PlyListFound{&property, bytes.Offset(),
                            bigEndian ? DecodePlyValue<true>(property.countType, bytes.Here())
                                      : DecodePlyValue<false>(property.countType, bytes.Here())};
        bytes.Advance(countBytes);
        // Only a signed count type can give this, such as an int8 count of -1.
        if (list.count < 0) {
            return PlyStep::NegativeCount;
        }
        if (counts != nullptr) {
            // The pointer difference gives the property's index in the element.
            counts[&property - element.properties.data()] = list.count;
        }
        // At most 2^32 items of at most 8 bytes: no overflow.
        const auto items = static_cast<std::uint64_t>(list.count);
        if (!bytes.Skip(items * PlyTypeBytes(property.type))) {
            return PlyStep::ListPastEnd;
        }
        // A list of n vertex indices gives n sides, so a triangle gives 3; fewer than two indices
        // give none.
        if (property.role == PlyRole::VertexIndices && items >= 2) {
            sides += items;
        }
    }
    return PlyStep::Done;
}

} // namespace

PlyBinaryLayout::PlyBinaryLayout(const GraphFile& file, const PlyHeader& header,
                                 const std::string& shown, ImportedGraph& graph)
    : file_(file), header_(header), shown_(shown), graph_(graph),
      bigEndian_(header.format == PlyFormat::BinaryBigEndian),
      firstCounts_(header.elements.size()) {}

bool PlyBinaryLayout::Guess() {
    // Restart clears any earlier layout, so a Walk after a failed Guess starts clean.
    Restart();
    for (std::size_t e = 0; e < header_.elements.size(); ++e) {
        const PlyElement& element = header_.elements[e];
        if (!element.HasLists()) {
            // The bool gives one side for each edge instance.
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
        // With no instances there is no first one to guess from, so there are no blocks and the
        // offset stays the same.
        if (element.count == 0) {
            continue;
        }
        std::vector<double>& counts = firstCounts_[e];
        // Blocks point into this vector's data, so it must outlive them and not be reassigned
        // afterwards.
        counts.assign(element.properties.size(), 0.0);
        PlyBytes bytes(file_, offset_, file_.Size());
        std::uint64_t sidesEach = element.kind == PlyKind::Edge;
        PlyListFound list;
        // The first instance's size is the stride for all of them. A uchar count of 3 and three
        // int32 indices make 13 bytes, so 1000 faces take 13000 bytes and give 3000 sides.
        if (StepOver(element, bytes, bigEndian_, sidesEach, list, counts.data()) != PlyStep::Done ||
            !LayStrided(e, bytes.Offset() - offset_, sidesEach, false)) {
            return false;
        }
        // This element's blocks are the trailing ones, so the loop walks back until it meets
        // another element's block.
        for (std::size_t b = blocks.size(); b-- > 0 && blocks[b].element == e;) {
            blocks[b].counts = counts.data();
        }
    }
    return offset_ == file_.Size();
}

bool PlyBinaryLayout::Walk() {
    Restart();
    for (std::size_t e = 0; e < header_.elements.size(); ++e) {
        const PlyElement& element = header_.elements[e];
        if (!(element.HasLists()
                  ? WalkListed(e, true)
                  : LayStrided(e, element.FixedBytes(), element.kind == PlyKind::Edge, true))) {
            return false;
        }
    }
    // Bytes left after the last element are a problem, so the read stops here.
    if (offset_ != file_.Size()) {
        graph_.Problem(shown_, offset_, SurplusProblem(file_.Size() - offset_, "byte"));
        return false;
    }
    return true;
}

void PlyBinaryLayout::Restart() {
    blocks.clear();
    sides = 0;
    offset_ = header_.bodyOffset;
}

bool PlyBinaryLayout::LayStrided(std::size_t e, std::uint64_t bytes, std::uint64_t sidesEach,
                                 bool noted) {
    const PlyElement& element = header_.elements[e];
    const std::uint64_t room = file_.Size() - offset_;
    // Dividing avoids overflowing count times bytes. With room 100 and bytes 12, 8 instances fit
    // and 4 bytes remain, which marks a partial instance. Zero-byte instances always fit.
    if (bytes != 0 && element.count > room / bytes) {
        if (noted) {
            graph_.Problem(shown_, file_.Size(),
                           EndsEarlyProblem(element, room / bytes, room % bytes != 0));
        }
        return false;
    }
    // A skipped element only moves the offset. Other elements are cut into blocks of kBlockItems
    // instances each, with the last one shorter.
    for (std::uint64_t first = 0; element.kind != PlyKind::Skipped && first < element.count;
         first += kBlockItems) {
        const std::uint64_t count = std::min<std::uint64_t>(kBlockItems, element.count - first);
        blocks.push_back(PlyBlock{e, first, count, offset_ + first * bytes,
                                  offset_ + (first + count) * bytes, sides + first * sidesEach,
                                  sides + (first + count) * sidesEach});
    }
    sides += element.count * sidesEach;
    offset_ += element.count * bytes;
    return true;
}

bool PlyBinaryLayout::WalkListed(std::size_t e, bool noted) {
    const PlyElement& element = header_.elements[e];
    PlyBytes bytes(file_, offset_, file_.Size());
    const bool kept = element.kind != PlyKind::Skipped;
    for (std::uint64_t i = 0; i < element.count; ++i) {
        // A new block starts every kBlockItems instances, and the previous one is closed where it
        // starts.
        if (kept && i % kBlockItems == 0) {
            CloseBlock(bytes.Offset());
            blocks.push_back(PlyBlock{e, i, 0, bytes.Offset(), 0, sides, 0});
        }
        const std::uint64_t start = bytes.Offset();
        PlyListFound list;
        // StepOver adds the list's sides straight into `sides`, which CloseBlock then records as
        // sideEnd.
        const PlyStep step = StepOver(element, bytes, bigEndian_, sides, list);
        if (step != PlyStep::Done) {
            if (noted) {
                Stop(step, element, i, start, bytes, list);
            }
            return false;
        }
        // An edge instance gives one side besides those of its list.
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

void PlyBinaryLayout::CloseBlock(std::uint64_t end) {
    // An end of 0 marks a block that is still open.
    if (!blocks.empty() && blocks.back().end == 0 && blocks.back().count != 0) {
        blocks.back().end = end;
        blocks.back().sideEnd = sides;
    }
}

void PlyBinaryLayout::Stop(PlyStep step, const PlyElement& element, std::uint64_t instance,
                           std::uint64_t start, const PlyBytes& bytes, const PlyListFound& list) {
    // A failed read is a refusal, not a problem in the file.
    if (bytes.Failed()) {
        graph_.refusal = kUnreadable;
        return;
    }
    const std::string place = element.name + " " + std::to_string(instance) + ": ";
    switch (step) {
    case PlyStep::NegativeCount:
        graph_.Problem(shown_, list.at, place + NegativeCountProblem(*list.property, list.count));
        break;
    case PlyStep::ListPastEnd:
        graph_.Problem(shown_, list.at,
                       place + "list " + list.property->name + " of " +
                           ply_instance::Whole(list.count) +
                           " items runs past the end of the file");
        break;
    // FileEnds: start != Size says whether part of the instance is present.
    default:
        graph_.Problem(shown_, file_.Size(),
                       EndsEarlyProblem(element, instance, start != file_.Size()));
        break;
    }
}
