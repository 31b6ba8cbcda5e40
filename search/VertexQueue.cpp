#include "search/VertexQueue.h"

#include <algorithm>
#include <cassert>
#include <new>

VertexQueue::VertexQueue(std::uint32_t count)
    : vertexCount(count),
      placementOf(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t)))) {
    if (count != 0 && !placementOf) {
        throw std::bad_alloc();
    }
}

void VertexQueue::Update(VERTEX_ID vertex, double distance) {
    assert(vertex < vertexCount);
    assert(distance == distance);
    assert(nextPlacement != kNotQueued); // not wrapped round
    Append(Slot{KeyOf(distance), nextPlacement, vertex});
    if (placementOf[vertex] == kNotQueued) {
        ++queued;
    } else {
        ++stale;
    }
    placementOf[vertex] = nextPlacement++;
    if (stale > queued + kStaleSlack) {
        DropStale();
    }
}

QueueEntry VertexQueue::Pop() {
    assert(queued != 0);
    const Slot slot = TakeFront();
    placementOf[slot.vertex] = kNotQueued;
    --queued;
    return QueueEntry{slot.vertex, DistanceOf(slot.key)};
}

VERTEX_ID VertexQueue::Top() {
    assert(queued != 0);
    FindFront();
    return buckets[0][front].vertex;
}

void VertexQueue::Append(const Slot& slot) {
    if (slot.key < base) {
        Rebase(slot.key);
    }
    const int bucket = BucketOf(slot.key);
    // Filled in place rather than copied whole from `slot`, whose fields were just written
    // one by one: a copy would have to wait for them.
    Slot& placed = buckets[bucket].emplace_back();
    placed.key = slot.key;
    placed.placement = slot.placement;
    placed.vertex = slot.vertex;
    if (bucket != 0) {
        nonEmpty |= std::uint64_t{1} << (bucket - 1);
    }
}

VertexQueue::Slot VertexQueue::TakeFront() {
    FindFront();
    return buckets[0][front++];
}

void VertexQueue::Clear() {
    for (std::vector<Slot>& bucket : buckets) {
        for (const Slot& slot : bucket) {
            placementOf[slot.vertex] = kNotQueued;
        }
        bucket.clear();
    }
    nonEmpty = 0;
    front = 0;
    base = 0;
    queued = 0;
    stale = 0;
    nextPlacement = kFirstPlacement;
}

void VertexQueue::FindFront() {
    for (;;) {
        std::vector<Slot>& zero = buckets[0];
        // With nothing left behind anywhere, every entry is live.
        for (; front < zero.size(); ++front, --stale) {
            if (stale == 0 || Live(zero[front])) {
                return;
            }
        }
        zero.clear();
        front = 0;
        SplitLowestBucket();
    }
}

bool VertexQueue::SplitLowestBucket() {
    // Some bucket holds the live entries, as bucket 0 is empty.
    assert(nonEmpty != 0);
    const int lowest = __builtin_ctzll(nonEmpty) + 1;
    const std::uint64_t lowestBit = std::uint64_t{1} << (lowest - 1);
    std::vector<Slot>& split = buckets[lowest];
    std::uint64_t smallest = ~std::uint64_t{0};
    std::uint64_t largest = 0;
    if (stale == 0) {
        for (const Slot& slot : split) {
            smallest = std::min(smallest, slot.key);
            largest = std::max(largest, slot.key);
        }
    } else {
        std::size_t kept = 0;
        for (const Slot& slot : split) {
            if (Live(slot)) {
                smallest = std::min(smallest, slot.key);
                largest = std::max(largest, slot.key);
                split[kept++] = slot;
            }
        }
        stale -= split.size() - kept;
        split.resize(kept);
        if (kept == 0) {
            nonEmpty &= ~lowestBit;
            return false;
        }
    }
    nonEmpty &= ~lowestBit;
    // Entries of one distance all go to bucket 0, in the order they are in: the bucket
    // becomes bucket 0 as it is.
    if (smallest == largest) {
        base = smallest;
        buckets[0].swap(split);
        return true;
    }
    // Every bucket below `lowest` is empty, and every entry of `split` goes to one of them:
    // they agree with the new base above bit lowest - 1 and in it.
    const std::uint64_t oldBase = base;
    base = smallest;
    std::uint64_t filled = 0; // bit b set when buckets[b] got an entry, b >= 0
    try {
        for (const Slot& slot : split) {
            const int bucket = BucketOf(slot.key);
            buckets[bucket].push_back(slot);
            filled |= std::uint64_t{1} << bucket;
        }
    } catch (...) {
        for (int bucket = 0; bucket < lowest; ++bucket) {
            buckets[bucket].clear();
        }
        base = oldBase;
        nonEmpty |= lowestBit;
        throw;
    }
    split.clear();
    nonEmpty |= filled >> 1;
    return true;
}

void VertexQueue::DropStale() {
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        std::vector<Slot>& slots = buckets[bucket];
        std::size_t kept = 0;
        for (std::size_t i = bucket == 0 ? front : 0; i < slots.size(); ++i) {
            if (Live(slots[i])) {
                slots[kept++] = slots[i];
            }
        }
        slots.resize(kept);
        if (bucket != 0 && kept == 0) {
            nonEmpty &= ~(std::uint64_t{1} << (bucket - 1));
        }
    }
    front = 0;
    stale = 0;
}

// A key below the base differs from it first in some bit h, where the base has a one.
// Entries of buckets above h + 1 keep their buckets; those of buckets 0 .. h agree with
// the base from bit h up, so they all go to bucket h + 1, which is empty, merged into
// placement order.
void VertexQueue::Rebase(std::uint64_t key) {
    assert(key < base);
    const int merged = BucketOf(key);
    assert(buckets[merged].empty());
    std::vector<Slot> slots;
    for (int bucket = 0; bucket < merged; ++bucket) {
        for (std::size_t i = bucket == 0 ? front : 0; i < buckets[bucket].size(); ++i) {
            if (Live(buckets[bucket][i])) {
                slots.push_back(buckets[bucket][i]);
            }
        }
    }
    std::sort(slots.begin(), slots.end(),
              [](const Slot& a, const Slot& b) { return a.placement < b.placement; });
    for (int bucket = 0; bucket < merged; ++bucket) {
        std::vector<Slot>& emptied = buckets[bucket];
        for (std::size_t i = bucket == 0 ? front : 0; i < emptied.size(); ++i) {
            stale -= !Live(emptied[i]);
        }
        emptied.clear();
        if (bucket != 0) {
            nonEmpty &= ~(std::uint64_t{1} << (bucket - 1));
        }
    }
    front = 0;
    base = key;
    if (!slots.empty()) {
        buckets[merged].swap(slots);
        nonEmpty |= std::uint64_t{1} << (merged - 1);
    }
}
