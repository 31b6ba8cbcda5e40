/*
 * Reads a binary PLY body into an ImportedGraph. ReadPlyBinaryBody fixes the byte order as a
 * template argument. ReadBody gets a layout, guessed if possible and otherwise walked, reserves
 * the graph for the vertices and sides it gives, and has ReadBlocks read the layout's blocks. Each
 * block writes its own slice of sides and its own ProblemList, and these lists are appended in
 * block order once every block is done. When a list count contradicts a guessed layout, everything
 * read is released, the body is walked, and it is read again.
 */
#include "base/BothCores.h"
#include "graph/GraphFile.h"
#include "graph/ImportedGraph.h"
#include "graph/PlyBinaryLayout.h"
#include "graph/PlyBinaryValues.h"
#include "graph/PlyBody.h"
#include "graph/PlyInstance.h"

#include <atomic>
#include <vector>

namespace {

// How reading the blocks ended.
enum class BlocksRead { Whole, Unreadable, Changed, GuessRefuted };

// Reads the blocks on both cores into the graph's points and sides, which have room for
// them, and notes their problems in the file's order, unless the guess was refuted.
template <bool kBigEndian>
BlocksRead ReadBlocks(const GraphFile& file, const PlyHeader& header, const std::string& shown,
                      const std::vector<PlyBlock>& blocks, ImportedGraph& graph) {
    // There is one list per block, so blocks read at once share no list, and appending them by
    // index keeps the file's order.
    std::vector<ProblemList> problems(blocks.size());
    // These flags are atomic because whichever block meets the condition sets them.
    std::atomic<bool> unreadable{false};
    std::atomic<bool> changed{false};
    std::atomic<bool> refuted{false};
    ShareOut<Nothing>(blocks.size(), [&](Nothing&, std::uint64_t b) {
        const PlyBlock& block = blocks[b];
        const PlyElement& element = header.elements[block.element];
        PlyBytes bytes(file, block.begin, block.end);
        PlyBinaryValues<kBigEndian> values(bytes, shown, problems[b], block.counts);
        // The target covers only this block's sides, from sideBegin to sideEnd, as the layout
        // counted them.
        PlyTarget target{&graph, graph.sides.data() + block.sideBegin,
                         graph.sides.data() + block.sideEnd, header.vertexCount};
        // Mark lets Rewind return to the instance's start, so the full reader can retry an
        // instance that the quick path rejects.
        const bool quickly = HasQuickShape(element);
        PlyBinaryQuick<kBigEndian> quick{bytes};
        // Once any block refutes the guess, the others stop early, since the whole body will be
        // read again.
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
        // More sides than the layout counted means the file differs from what the layout saw.
        if (target.overflowed) {
            changed = true;
        }
    });
    // The problems found are dropped, since the second reading notes them again.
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
    PlyBinaryLayout layout(file, header, shown, graph);
    // Walk runs only when Guess fails, and only Walk notes a problem or refusal.
    if (!layout.Guess() && !layout.Walk()) {
        return;
    }
    for (;;) {
        if (!graph.Reserve(header.vertexCount, layout.sides)) {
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
            graph.Release();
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
