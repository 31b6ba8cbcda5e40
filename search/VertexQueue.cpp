#include "search/VertexQueue.h"

#include <algorithm>
#include <cassert>

VertexQueue::VertexQueue(std::uint32_t count)
    : vertexCount(count), placementOf(new std::uint32_t[count]()) {}

VertexQueue::~VertexQueue() {
    for (Bucket& bucket : buckets) {
        GiveBackAll(bucket);
    }
    while (freeChunks != nullptr) {
        Chunk* next = freeChunks->next;
        delete freeChunks;
        freeChunks = next;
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

VertexQueue::Chunk* VertexQueue::TakeChunk() {
    if (freeChunks == nullptr) {
        return new Chunk;
    }
    Chunk* chunk = freeChunks;
    freeChunks = chunk->next;
    --freeCount;
    return chunk;
}

void VertexQueue::KeepFree(std::size_t count) {
    while (freeCount < count) {
        GiveBack(new Chunk);
    }
}

void VertexQueue::GiveBackAll(Bucket& bucket) {
    while (bucket.first != nullptr) {
        Chunk* next = bucket.first->next;
        GiveBack(bucket.first);
        bucket.first = next;
    }
    bucket = Bucket();
}

void VertexQueue::PushBack(Bucket& bucket, const Slot& slot) {
    if (bucket.last == nullptr || bucket.lastCount == kChunkSlots) {
        Chunk* chunk = TakeChunk();
        chunk->next = nullptr;
        (bucket.last != nullptr ? bucket.last->next : bucket.first) = chunk;
        bucket.last = chunk;
        bucket.lastCount = 0;
    }
    // Filled in place rather than copied whole from `slot`, whose fields were just written
    // one by one: a copy would have to wait for them.
    Slot& placed = bucket.last->slots[bucket.lastCount++];
    placed.key = slot.key;
    placed.placement = slot.placement;
    placed.vertex = slot.vertex;
}

void VertexQueue::KeepLive(Bucket& bucket, std::uint32_t skipped) {
    Chunk* to = bucket.first;
    std::uint32_t kept = 0;
    for (Chunk* from = bucket.first; from != nullptr; from = from->next) {
        for (std::uint32_t i = from == bucket.first ? skipped : 0; i < bucket.CountIn(from); ++i) {
            const Slot& slot = from->slots[i];
            if (!Live(slot)) {
                --stale;
                continue;
            }
            if (kept == kChunkSlots) {
                to = to->next;
                kept = 0;
            }
            to->slots[kept++] = slot;
        }
    }
    if (kept == 0) {
        GiveBackAll(bucket);
        return;
    }
    // The kept entries end in `to`; the chunks after it are free.
    for (Chunk* unused = to->next; unused != nullptr;) {
        Chunk* next = unused->next;
        GiveBack(unused);
        unused = next;
    }
    to->next = nullptr;
    bucket.last = to;
    bucket.lastCount = kept;
}

void VertexQueue::Append(const Slot& slot) {
    // The base is never above the last key popped, and no key placed is below that.
    assert(slot.key >= base);
    const int bucket = BucketOf(slot.key);
    PushBack(buckets[bucket], slot);
    if (bucket != 0) {
        nonEmpty |= std::uint64_t{1} << (bucket - 1);
    }
}

VertexQueue::Slot VertexQueue::TakeFront() {
    FindFront();
    return buckets[0].first->slots[front++];
}

void VertexQueue::FindFront() {
    Bucket& zero = buckets[0];
    for (;;) {
        while (zero.first != nullptr) {
            // With nothing left behind anywhere, every entry is live.
            for (; front < zero.CountIn(zero.first); ++front, --stale) {
                if (stale == 0 || Live(zero.first->slots[front])) {
                    return;
                }
            }
            Chunk* taken = zero.first;
            if (taken == zero.last) {
                zero = Bucket();
            } else {
                zero.first = taken->next;
            }
            GiveBack(taken);
            front = 0;
        }
        SplitLowestBucket();
    }
}

void VertexQueue::SplitLowestBucket() {
    // Some bucket holds the live entries, as bucket 0 is empty.
    assert(nonEmpty != 0 && buckets[0].Empty() && front == 0);
    const int lowest = __builtin_ctzll(nonEmpty) + 1;
    const std::uint64_t lowestBit = std::uint64_t{1} << (lowest - 1);
    Bucket& split = buckets[lowest];
    // Entries left behind are moved with the others rather than looked up here, which
    // would cost a look at the vertex of every entry moved: they are skipped when they
    // reach the front, or dropped with the rest. Their keys may set the base lower than
    // needed, never higher than a live key.
    std::uint64_t smallest = ~std::uint64_t{0};
    std::uint64_t largest = 0;
    for (Chunk* chunk = split.first; chunk != nullptr; chunk = chunk->next) {
        for (std::uint32_t i = 0; i < split.CountIn(chunk); ++i) {
            smallest = std::min(smallest, chunk->slots[i].key);
            largest = std::max(largest, chunk->slots[i].key);
        }
    }
    if (split.Empty()) {
        nonEmpty &= ~lowestBit;
        return;
    }
    // Entries of one distance all go to bucket 0, in the order they are in: the bucket
    // becomes bucket 0 as it is.
    if (smallest == largest) {
        nonEmpty &= ~lowestBit;
        base = smallest;
        buckets[0] = split;
        split = Bucket();
        return;
    }
    // Every bucket below `lowest` is empty, and every entry of `split` goes to one of them:
    // they agree with the new base above bit lowest - 1 and in it. Each chunk of `split`
    // is given back once read, so the chunks kept free beforehand are enough for the
    // buckets being filled, and nothing here can fail half done.
    KeepFree(static_cast<std::size_t>(lowest) + 1);
    nonEmpty &= ~lowestBit;
    base = smallest;
    std::uint64_t filled = 0; // bit b set when buckets[b] got an entry, b >= 0
    for (Chunk* chunk = split.first; chunk != nullptr;) {
        for (std::uint32_t i = 0; i < split.CountIn(chunk); ++i) {
            const int bucket = BucketOf(chunk->slots[i].key);
            PushBack(buckets[bucket], chunk->slots[i]);
            filled |= std::uint64_t{1} << bucket;
        }
        Chunk* next = chunk->next;
        GiveBack(chunk);
        chunk = next;
    }
    split = Bucket();
    nonEmpty |= filled >> 1;
}

void VertexQueue::DropStale() {
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        KeepLive(buckets[bucket], bucket == 0 ? front : 0);
        if (bucket != 0 && buckets[bucket].Empty()) {
            nonEmpty &= ~(std::uint64_t{1} << (bucket - 1));
        }
    }
    front = 0;
    assert(stale == 0);
}
