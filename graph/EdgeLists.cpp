#include "graph/EdgeLists.h"

#include "graph/BothCores.h"
#include "graph/Graph.h"
#include "search/SearchSpace.h"

#include <cassert>
#include <new>
#include <vector>

namespace {

// The end points of the edges this far ahead are fetched early when the edges are weighed:
// the vertices lie anywhere in memory, and waiting for each in turn would stall the loop.
constexpr std::uint32_t kLookAhead = 16;

// The listing is dealt out in two halves, one per core. In stored order the first half is
// every forward copy and the second every reverse copy; in pair order each forward copy is
// followed by its reverse, and the halves split the pairs.
struct Halves {
    std::uint32_t n;
    ListingOrder order;

    std::uint32_t PairsBegin(int half) const { return half == 0 ? 0 : n / 2; }
    std::uint32_t PairsEnd(int half) const { return half == 0 ? n / 2 : n; }

    // Calls emit(near, slot, far) for the stored edges of one half in listing order: `near`
    // is the end whose out-list holds the slot, `far` the other end. Slot n + i is the
    // reverse of slot i.
    template <typename Emit> void Each(const Edge* edges, int half, Emit emit) const {
        if (order == ListingOrder::StoredOrder) {
            for (std::uint32_t i = 0; i < n; ++i) {
                if (half == 0) {
                    emit(edges[i].from, i, edges[i].to);
                } else {
                    emit(edges[i].to, n + i, edges[i].from);
                }
            }
        } else {
            for (std::uint32_t i = PairsBegin(half); i < PairsEnd(half); ++i) {
                emit(edges[i].from, i, edges[i].to);
                emit(edges[i].to, n + i, edges[i].from);
            }
        }
    }
};

// Vertices in groups of 2^shift by index, and for each group the number of listed slots
// each half of the listing gives it.
struct Groups {
    unsigned shift = 0;
    std::uint32_t count = 0;
    std::vector<std::uint32_t> slots[2];

    explicit Groups(std::uint32_t vertexCount) : shift(ListingGroupShift(vertexCount)) {
        count = (vertexCount >> shift) + 1;
        slots[0].assign(count, 0);
        slots[1].assign(count, 0);
    }
};

Groups CountGroups(const Edge* edges, std::uint32_t vertexCount, const Halves& halves) {
    Groups groups(vertexCount);
    auto countHalf = [&](int half) {
        std::uint32_t* slots = groups.slots[half].data();
        halves.Each(edges, half, [&](VERTEX_ID near, std::uint32_t, VERTEX_ID) {
            ++slots[near >> groups.shift];
        });
    };
    RunOnBothCores([&] { countHalf(0); }, [&] { countHalf(1); });
    return groups;
}

// Weighs the forward copies begin .. end - 1, makes their reverse copies, and counts the
// slots each group of vertices gets from them, by each end.
void WeighAndCount(const SearchPoint* points, Edge* edges, std::uint32_t n, EdgeIds ids,
                   std::uint32_t begin, std::uint32_t end, unsigned shift, std::uint32_t* byFrom,
                   std::uint32_t* byTo) {
    for (std::uint32_t i = begin; i < end; ++i) {
        if (i + kLookAhead < end) {
            __builtin_prefetch(&points[edges[i + kLookAhead].from]);
            __builtin_prefetch(&points[edges[i + kLookAhead].to]);
        }
        Edge& forward = edges[i];
        forward.weight = Distance(points[forward.from], points[forward.to]);
        const bool numbered = ids == EdgeIds::SlotIndex;
        forward.id = numbered ? static_cast<std::int32_t>(i) : -1;
        new (&edges[n + i]) Edge{numbered ? static_cast<std::int32_t>(n + i) : -1, forward.weight,
                                 forward.to, forward.from};
        ++byFrom[forward.from >> shift];
        ++byTo[forward.to >> shift];
    }
}

// The out-lists are a stable counting sort of the listed slots by their near end, done in
// steps that each touch memory in order. With the slots counted per group of vertices,
// they are dealt out to their groups, both halves of the listing at once, with their ends
// beside them (in `in`, not yet used, and in `outTarget`); each group is then counted and
// sorted by vertex within its own stretch. Every step is stable, so each vertex's slots
// keep the listing order.
//
// The in-lists need no sort of their own: every connection is stored both ways, so the
// slots that enter a vertex are those that leave it, each exchanged for its other copy.
// In stored order a vertex's out-list holds its forward copies, then the reverse copies of
// its entering edges, and its in-list holds the same two groups the other way round; in
// pair order the in-list follows the out-list entry for entry (a loop lists both its
// copies in both lists).
EdgeLists ListCounted(const Edge* edges, std::uint32_t vertexCount, const Halves& halves,
                      Groups& groups) {
    const std::uint32_t n = halves.n;
    const std::uint64_t stored = 2ull * n;
    assert(stored <= 0xFFFFFFFFull);
    EdgeLists lists;
    lists.vertexCount = vertexCount;
    lists.first.reset(new std::uint32_t[vertexCount + 1ull]);
    lists.out.reset(new std::uint32_t[stored]);
    lists.in.reset(new std::uint32_t[stored]);
    lists.outTarget.reset(new std::uint32_t[stored]);
    std::uint32_t* first = lists.first.get();
    std::uint32_t* out = lists.out.get();
    std::uint32_t* in = lists.in.get();
    std::uint32_t* target = lists.outTarget.get();

    const unsigned shift = groups.shift;
    auto groupBegin = [&](std::uint32_t group) {
        std::uint64_t vertex = std::uint64_t{group} << shift;
        return vertex < vertexCount ? static_cast<std::uint32_t>(vertex) : vertexCount;
    };
    // A group's stretch holds the slots of the first half, then those of the second; the
    // counts become the places where each half deals its next slot.
    std::vector<std::uint32_t> groupStart(groups.count + 1ull);
    std::uint32_t total = 0;
    for (std::uint32_t group = 0; group < groups.count; ++group) {
        groupStart[group] = total;
        const std::uint32_t firstHalf = groups.slots[0][group];
        const std::uint32_t secondHalf = groups.slots[1][group];
        groups.slots[0][group] = total;
        groups.slots[1][group] = total + firstHalf;
        total += firstHalf + secondHalf;
    }
    groupStart[groups.count] = total;
    assert(total == stored);

    auto dealHalf = [&](int half) {
        std::uint32_t* place = groups.slots[half].data();
        halves.Each(edges, half, [&](VERTEX_ID near, std::uint32_t slot, VERTEX_ID far) {
            assert(near < vertexCount && far < vertexCount);
            std::uint32_t at = place[near >> shift]++;
            out[at] = slot;
            in[at] = near;
            target[at] = far;
        });
    };
    RunOnBothCores([&] { dealHalf(0); }, [&] { dealHalf(1); });

    struct Listed {
        std::uint32_t slot;
        VERTEX_ID near;
        VERTEX_ID far;
    };
    struct Scratch {
        std::vector<Listed> held;
        std::vector<std::uint32_t> cursor;
    };
    ShareOut<Scratch>(groups.count, [&](Scratch& scratch, std::uint32_t group) {
        const VERTEX_ID firstVertex = groupBegin(group);
        const VERTEX_ID endVertex = groupBegin(group + 1);
        const std::uint32_t begin = groupStart[group];
        const std::uint32_t end = groupStart[group + 1];
        std::vector<std::uint32_t>& cursor = scratch.cursor;
        cursor.assign(endVertex - firstVertex + 1ull, 0);
        for (std::uint32_t at = begin; at < end; ++at) {
            ++cursor[in[at] - firstVertex + 1ull];
        }
        cursor[0] = begin;
        for (VERTEX_ID v = firstVertex; v < endVertex; ++v) {
            cursor[v - firstVertex + 1ull] += cursor[v - firstVertex];
            first[v] = cursor[v - firstVertex];
        }
        std::vector<Listed>& held = scratch.held;
        held.resize(end - begin);
        for (std::uint32_t at = begin; at < end; ++at) {
            held[at - begin] = Listed{out[at], in[at], target[at]};
        }
        for (const Listed& listed : held) {
            std::uint32_t at = cursor[listed.near - firstVertex]++;
            out[at] = listed.slot;
            target[at] = listed.far;
        }
    });
    first[vertexCount] = static_cast<std::uint32_t>(stored);

    ShareOut<Nothing>(groups.count, [&](Nothing&, std::uint32_t group) {
        for (VERTEX_ID v = groupBegin(group); v < groupBegin(group + 1); ++v) {
            const std::uint32_t begin = first[v];
            const std::uint32_t end = first[v + 1];
            if (halves.order == ListingOrder::StoredOrder) {
                // The forward copies lead the out-list and close the in-list.
                std::uint32_t forward = begin;
                while (forward < end && out[forward] < n) {
                    ++forward;
                }
                std::uint32_t at = begin;
                for (std::uint32_t k = forward; k < end; ++k) {
                    in[at++] = out[k] - n;
                }
                for (std::uint32_t k = begin; k < forward; ++k) {
                    in[at++] = out[k] + n;
                }
            } else {
                for (std::uint32_t k = begin; k < end; ++k) {
                    const std::uint32_t slot = out[k];
                    in[k] = target[k] == v ? slot : (slot < n ? slot + n : slot - n);
                }
            }
        }
    });
    return lists;
}

} // namespace

unsigned ListingGroupShift(std::uint64_t vertexCount) {
    // Sorting into groups first makes each pass write into few places at a time.
    constexpr unsigned kGroupBits = 9;
    unsigned shift = 0;
    while (shift + kGroupBits < 63 && (std::uint64_t{1} << (shift + kGroupBits)) < vertexCount) {
        ++shift;
    }
    return shift;
}

EdgeLists BuildEdgeLists(const Edge* edges, std::uint32_t numEdges, std::uint32_t vertexCount,
                         ListingOrder order) {
    const Halves halves{numEdges, order};
    Groups groups = CountGroups(edges, vertexCount, halves);
    return ListCounted(edges, vertexCount, halves, groups);
}

EdgeLists CompleteEdges(const SearchPoint* points, Edge* edges, std::uint32_t numEdges,
                        std::uint32_t vertexCount, ListingOrder order, EdgeIds ids) {
    const Halves halves{numEdges, order};
    Groups groups(vertexCount);
    // Each core weighs one half of the forward copies, which is a half of the listing in
    // pair order; in stored order the halves of the listing count the edges by their two
    // ends instead.
    std::vector<std::uint32_t> byTo[2] = {std::vector<std::uint32_t>(groups.count, 0),
                                          std::vector<std::uint32_t>(groups.count, 0)};
    auto weighHalf = [&](int half) {
        WeighAndCount(points, edges, numEdges, ids, halves.PairsBegin(half), halves.PairsEnd(half),
                      groups.shift, groups.slots[half].data(), byTo[half].data());
    };
    RunOnBothCores([&] { weighHalf(0); }, [&] { weighHalf(1); });
    for (std::uint32_t group = 0; group < groups.count; ++group) {
        if (order == ListingOrder::StoredOrder) {
            groups.slots[0][group] += groups.slots[1][group];
            groups.slots[1][group] = byTo[0][group] + byTo[1][group];
        } else {
            groups.slots[0][group] += byTo[0][group];
            groups.slots[1][group] += byTo[1][group];
        }
    }
    return ListCounted(edges, vertexCount, halves, groups);
}
