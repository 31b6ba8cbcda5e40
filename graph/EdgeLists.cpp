#include "graph/EdgeLists.h"

#include "base/BothCores.h"
#include "graph/Distance.h"
#include "graph/Graph.h"
#include "graph/PackedPoint.h"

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

// Weighs the forward copies begin .. end - 1, makes their reverse copies, and counts the
// slots each group of vertices gets from them, by each end.
void WeighAndCount(const PackedPoint* points, Edge* edges, std::uint32_t n, EdgeIds ids,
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
class Listing {
  public:
    Listing(const Edge* edges, std::uint32_t vertexCount, const Halves& halves, Groups& groups)
        : edges_(edges), vertexCount_(vertexCount), halves_(halves), groups_(groups),
          stored_(2ull * halves.n) {
        assert(stored_ <= 0xFFFFFFFFull);
    }

    EdgeLists Run() {
        Allocate();
        PlaceGroups();
        DealToGroups();
        SortEachGroup();
        ListEntering();
        return std::move(lists_);
    }

  private:
    // A stored slot on its way to its place in the out-lists, with its two ends.
    struct Dealt {
        std::uint32_t slot;
        VERTEX_ID near;
        VERTEX_ID far;
    };
    // What each core keeps from one group to the next while sorting.
    struct SortScratch {
        std::vector<Dealt> held;
        std::vector<std::uint32_t> cursor;
    };

    void Allocate() {
        lists_.vertexCount = vertexCount_;
        lists_.first.reset(new std::uint32_t[vertexCount_ + 1ull]);
        lists_.out.reset(new std::uint32_t[stored_]);
        lists_.in.reset(new std::uint32_t[stored_]);
        lists_.outTarget.reset(new std::uint32_t[stored_]);
    }

    std::uint32_t GroupBegin(std::uint32_t group) const {
        const std::uint64_t vertex = std::uint64_t{group} << groups_.shift;
        return vertex < vertexCount_ ? static_cast<std::uint32_t>(vertex) : vertexCount_;
    }

    // A group's stretch holds the slots of the first half, then those of the second; the
    // counts become the places where each half deals its next slot.
    void PlaceGroups() {
        groupStart_.resize(groups_.count + 1ull);
        std::uint32_t total = 0;
        for (std::uint32_t group = 0; group < groups_.count; ++group) {
            groupStart_[group] = total;
            const std::uint32_t firstHalf = groups_.slots[0][group];
            const std::uint32_t secondHalf = groups_.slots[1][group];
            groups_.slots[0][group] = total;
            groups_.slots[1][group] = total + firstHalf;
            total += firstHalf + secondHalf;
        }
        groupStart_[groups_.count] = total;
        assert(total == stored_);
    }

    // Each half, on its own core, puts its slots into their groups' stretches in listing
    // order, with the near end in `in` and the far end in `outTarget`.
    void DealToGroups() {
        std::uint32_t* out = lists_.out.get();
        std::uint32_t* in = lists_.in.get();
        std::uint32_t* target = lists_.outTarget.get();
        auto dealHalf = [&](int half) {
            std::uint32_t* place = groups_.slots[half].data();
            const unsigned shift = groups_.shift;
            halves_.Each(edges_, half, [&](VERTEX_ID near, std::uint32_t slot, VERTEX_ID far) {
                assert(near < vertexCount_ && far < vertexCount_);
                const std::uint32_t at = place[near >> shift]++;
                out[at] = slot;
                in[at] = near;
                target[at] = far;
            });
        };
        RunOnBothCores([&] { dealHalf(0); }, [&] { dealHalf(1); });
    }

    // Within its stretch, each group's slots are counted by vertex and put in vertex order,
    // which gives every vertex its offset in `first`.
    void SortEachGroup() {
        ShareOut<SortScratch>(groups_.count, [&](SortScratch& scratch, std::uint32_t group) {
            SortGroup(group, scratch);
        });
        lists_.first[vertexCount_] = static_cast<std::uint32_t>(stored_);
    }

    void SortGroup(std::uint32_t group, SortScratch& scratch) {
        std::uint32_t* first = lists_.first.get();
        std::uint32_t* out = lists_.out.get();
        std::uint32_t* in = lists_.in.get();
        std::uint32_t* target = lists_.outTarget.get();
        const VERTEX_ID firstVertex = GroupBegin(group);
        const VERTEX_ID endVertex = GroupBegin(group + 1);
        const std::uint32_t begin = groupStart_[group];
        const std::uint32_t end = groupStart_[group + 1];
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
        std::vector<Dealt>& held = scratch.held;
        held.resize(end - begin);
        for (std::uint32_t at = begin; at < end; ++at) {
            held[at - begin] = Dealt{out[at], in[at], target[at]};
        }
        for (const Dealt& dealt : held) {
            const std::uint32_t at = cursor[dealt.near - firstVertex]++;
            out[at] = dealt.slot;
            target[at] = dealt.far;
        }
    }

    // Fills the in-lists from the out-lists, group by group on both cores.
    void ListEntering() {
        ShareOut<Nothing>(groups_.count, [&](Nothing&, std::uint32_t group) {
            for (VERTEX_ID v = GroupBegin(group); v < GroupBegin(group + 1); ++v) {
                if (halves_.order == ListingOrder::StoredOrder) {
                    ListEnteringInStoredOrder(v);
                } else {
                    ListEnteringInPairOrder(v);
                }
            }
        });
    }

    // The forward copies lead the out-list and close the in-list.
    void ListEnteringInStoredOrder(VERTEX_ID v) {
        const std::uint32_t n = halves_.n;
        const std::uint32_t* out = lists_.out.get();
        std::uint32_t* in = lists_.in.get();
        const std::uint32_t begin = lists_.first[v];
        const std::uint32_t end = lists_.first[v + 1];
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
    }

    void ListEnteringInPairOrder(VERTEX_ID v) {
        const std::uint32_t n = halves_.n;
        const std::uint32_t* out = lists_.out.get();
        const std::uint32_t* target = lists_.outTarget.get();
        std::uint32_t* in = lists_.in.get();
        for (std::uint32_t k = lists_.first[v]; k < lists_.first[v + 1]; ++k) {
            const std::uint32_t slot = out[k];
            in[k] = target[k] == v ? slot : (slot < n ? slot + n : slot - n);
        }
    }

    const Edge* edges_;
    std::uint32_t vertexCount_;
    Halves halves_;
    Groups& groups_;
    std::uint64_t stored_;
    std::vector<std::uint32_t> groupStart_; // where each group's stretch begins
    EdgeLists lists_;
};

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

EdgeLists CompleteEdges(const PackedPoint* points, Edge* edges, std::uint32_t numEdges,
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
    return Listing(edges, vertexCount, halves, groups).Run();
}
