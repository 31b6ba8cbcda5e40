/*
 * Drops repeated undirected sides and writes the rest into the build's edges in their first order.
 * FindRepeatedSides marks each repeat by setting its `from` to kNoVertex. Both cores then count
 * the kept sides of each block, a running sum gives each block its first edge slot, and a second
 * shared pass writes each block's kept sides from that slot.
 */
#include "graph/DistinctSides.h"

#include "base/BothCores.h"

#include <cassert>
#include <vector>

void PlaceDistinctSides(ImportedSides& sides, std::uint32_t vertexCount, GraphBuild& build) {
    // Side indices and counts are held in 32 bits.
    assert(sides.size() < UINT32_MAX);
    const auto count = static_cast<std::uint32_t>(sides.size());
    auto ends = [&](std::uint32_t i, std::uint32_t& from, std::uint32_t& to) {
        from = sides[i].from;
        to = sides[i].to;
        assert(from < vertexCount && to < vertexCount);
        return true;
    };
    // A repeat is marked once its ends have been read for the last time.
    FindRepeatedSides(count, vertexCount, ends,
                      [&](std::uint32_t repeat, std::uint32_t) { sides[repeat].from = kNoVertex; });
    auto kept = [&](std::uint32_t i) { return sides[i].from != kNoVertex; };

    // Each block's kept sides go to the edges behind the earlier blocks' ones.
    const std::uint64_t blocks = BlockCount(count);
    // Each block writes only its own entry block + 1, and entry 0 stays 0. For kept counts 3, 0,
    // 2, the entries 0, 3, 0, 2 become 0, 3, 3, 5.
    std::vector<std::uint32_t> keptBefore(blocks + 1, 0);
    ShareOut<Nothing>(blocks, [&](Nothing&, std::uint64_t block) {
        std::uint32_t inBlock = 0;
        for (std::uint32_t i = BlockBegin(block); i < BlockEnd(block, count); ++i) {
            inBlock += kept(i);
        }
        keptBefore[block + 1] = inBlock;
    });
    for (std::uint64_t block = 0; block < blocks; ++block) {
        keptBefore[block + 1] += keptBefore[block];
    }
    // The edges are allocated only once the total kept is known.
    build.AllocateEdges(keptBefore[blocks]);
    ShareOut<Nothing>(blocks, [&](Nothing&, std::uint64_t block) {
        std::uint32_t slot = keptBefore[block];
        for (std::uint32_t i = BlockBegin(block); i < BlockEnd(block, count); ++i) {
            if (kept(i)) {
                build.SetEdge(slot++, sides[i].from, sides[i].to);
            }
        }
    });
    // Swapping with an empty vector gives back the memory, which clear() would keep.
    ImportedSides().swap(sides);
}
