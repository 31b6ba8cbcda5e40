#pragma once

#include "graph/GraphTypes.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// A vertex waiting in the search's frontier, with its tentative distance from the start.
struct QueueEntry {
    VERTEX_ID vertex = kNoVertex;
    double distance = 0.0;
};

// The frontier of the shortest-path search: a radix heap that hands out entries in the
// exact order (distance, placement number).
//
// Every placement, whether it queues a new vertex or gives a queued one a new distance,
// takes the next placement number, so among equal distances the vertex placed earliest
// comes out first and a vertex placed anew becomes the newest of its distance. That order
// decides which of several equally short paths the search reports, so it must not depend
// on the queue's layout.
//
// Distances are held as 64-bit keys that order as the doubles do. Every key is at least
// `base`; bucket 0 holds the keys equal to it, and bucket b the keys whose highest bit
// that differs from it is bit b - 1. Each bucket lists its entries in placement order:
// new entries have the highest number yet and go to the back, and when bucket 0 runs dry
// the lowest bucket that is not empty is split, in order, into the empty buckets below
// it, its smallest key becoming the new base. So bucket 0, read front to back, gives the
// smallest distance in placement order. A search never places a distance below the one
// it last took out, and then each entry moves down a few buckets over its life: far less
// work than a heap, whose removals sift through every level when many distances are equal.
//
// A vertex placed anew leaves its old entry behind, recognised later by a placement number
// that is no longer the vertex's own, and skipped. Entries left behind are dropped
// whenever they outnumber the live ones, so the queue holds at most about twice as many
// entries as vertices queued. The buckets keep their entries in chunks of a few thousand
// bytes, taken from and given back to one store of free chunks as entries come and go, so
// the queue's memory follows the entries it holds, not the largest each bucket ever held.
// Update and Pop may allocate, and throw std::bad_alloc with the queue as it was when
// memory runs out.
class VertexQueue {
  public:
    // A queue for the vertices 0 .. vertexCount - 1.
    explicit VertexQueue(std::uint32_t vertexCount);
    ~VertexQueue();
    VertexQueue(const VertexQueue&) = delete;
    VertexQueue& operator=(const VertexQueue&) = delete;

    bool Empty() const { return queued == 0; }

    // Queues `vertex` with `distance`, or gives an already queued vertex that distance.
    // Either way the vertex becomes the newest entry of its distance, whether its distance
    // fell, rose or stayed. `vertex` must be below the queue's vertex count and `distance`
    // a number (not NaN), no smaller than the last distance Pop returned; -0.0 is taken as
    // 0.0. A queue takes fewer than 2^32 - 1 placements in its life (a search places a
    // vertex at most once per stored edge, and a graph stores fewer than 2^32 edges).
    void Update(VERTEX_ID vertex, double distance);

    // Removes and returns the entry with the smallest distance, the earliest placed among
    // equals. The queue must not be empty.
    QueueEntry Pop();

    // What the queue holds for each vertex it can take, besides its entries.
    static constexpr std::size_t kBytesPerVertex = sizeof(std::uint32_t);

  private:
    struct Slot {
        std::uint64_t key;
        std::uint32_t placement;
        VERTEX_ID vertex;
    };
    // The link and 254 entries fill a 4 KiB page with the allocator's header. The link
    // comes first, beside the first entries, which are written as soon as a chunk is taken.
    static constexpr std::uint32_t kChunkSlots = 254;
    struct Chunk {
        Chunk* next;
        Slot slots[kChunkSlots];
    };
    // A bucket's entries in placement order: the slots of its chunks from the first on,
    // all of each but the last, which holds `lastCount`.
    struct Bucket {
        Chunk* first = nullptr;
        Chunk* last = nullptr;
        std::uint32_t lastCount = 0;

        bool Empty() const { return first == nullptr; }
        std::uint32_t CountIn(const Chunk* chunk) const {
            return chunk == last ? lastCount : kChunkSlots;
        }
    };
    static constexpr int kBuckets = 65;
    // Placement numbers start at 1, so that zeros say that no vertex is queued.
    static constexpr std::uint32_t kNotQueued = 0;
    static constexpr std::uint32_t kFirstPlacement = 1;
    // Entries left behind are dropped once they outnumber the live ones by this much.
    static constexpr std::size_t kStaleSlack = 1024;

    // Doubles in the order of their keys: a positive number's bits with the top bit set, a
    // negative number's bits all inverted. -0.0 becomes 0.0 first, so the two stay equal.
    static std::uint64_t KeyOf(double distance) {
        distance += 0.0;
        std::uint64_t bits;
        std::memcpy(&bits, &distance, sizeof bits);
        return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
    }
    static double DistanceOf(std::uint64_t key) {
        const std::uint64_t bits = key >> 63 ? key & ~(std::uint64_t{1} << 63) : ~key;
        double distance;
        std::memcpy(&distance, &bits, sizeof distance);
        return distance;
    }
    int BucketOf(std::uint64_t key) const {
        const std::uint64_t differing = key ^ base;
        return differing == 0 ? 0 : 64 - __builtin_clzll(differing);
    }
    bool Live(const Slot& slot) const { return placementOf[slot.vertex] == slot.placement; }

    // A chunk from the free store, or a new one.
    Chunk* TakeChunk();
    void GiveBack(Chunk* chunk) {
        chunk->next = freeChunks;
        freeChunks = chunk;
        ++freeCount;
    }
    // Makes sure that `count` chunks can be taken without allocating.
    void KeepFree(std::size_t count);
    // Gives back every chunk of `bucket` and empties it.
    void GiveBackAll(Bucket& bucket);
    // Puts `slot` at the back of `bucket`; may allocate.
    void PushBack(Bucket& bucket, const Slot& slot);
    // Keeps, in order, only the live entries of `bucket` from its `skipped`-th on, and
    // gives back the chunks it no longer needs.
    void KeepLive(Bucket& bucket, std::uint32_t skipped);

    // Puts `slot`, placed after every entry in the buckets, into its bucket.
    void Append(const Slot& slot);
    // Removes the live entry that comes out next from the buckets.
    Slot TakeFront();
    // Leaves the live entry that comes out next at slot `front` of bucket 0's first chunk.
    void FindFront();
    // Splits the lowest bucket that may hold entries into the buckets below it.
    void SplitLowestBucket();
    // Drops the entries left behind from every bucket, keeping the order of the rest.
    void DropStale();

    Bucket buckets[kBuckets];
    Chunk* freeChunks = nullptr;
    std::size_t freeCount = 0;
    std::uint64_t nonEmpty = 0; // bit b - 1 set when buckets[b] may hold entries, b >= 1
    std::uint32_t front = 0;    // slots of bucket 0's first chunk before this one are taken
    std::uint64_t base = 0;     // no key is below it: at most the last key popped
    [[maybe_unused]] std::uint32_t vertexCount;   // checked by assertions only
    std::unique_ptr<std::uint32_t[]> placementOf; // per vertex: its live entry's number, or
                                                  // kNotQueued
    std::size_t queued = 0;                       // live entries: one per queued vertex
    std::size_t stale = 0;                        // entries left behind, not yet dropped
    std::uint32_t nextPlacement = kFirstPlacement;
};
