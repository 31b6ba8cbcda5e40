#include "search/VertexQueue.h"

#include <cassert>

VertexQueue::VertexQueue(std::uint32_t vertexCount) : heapIndex(vertexCount, kNotQueued) {}

void VertexQueue::Update(VERTEX_ID vertex, double distance) {
    assert(vertex < heapIndex.size());
    assert(nextPlacement != 0xFFFFFFFFu);
    Slot placed{distance, nextPlacement++, vertex};
    std::uint32_t index = heapIndex[vertex];
    if (index == kNotQueued) {
        heap.push_back(placed);
        MoveUp(heap.size() - 1, placed);
    } else if (Before(placed, heap[index])) {
        MoveUp(index, placed);
    } else {
        // A later placement number: the entry can only move away from the top.
        MoveDown(index, placed);
    }
}

QueueEntry VertexQueue::Pop() {
    assert(!heap.empty());
    Slot top = heap.front();
    heapIndex[top.vertex] = kNotQueued;
    Slot last = heap.back();
    heap.pop_back();
    if (heap.empty()) {
        return QueueEntry{top.vertex, top.distance};
    }
    // The last entry is among the latest of the heap, and usually belongs near the bottom:
    // the hole at the top goes down along the first children to a leaf without comparing
    // them with it, and it rises from there.
    const std::size_t size = heap.size();
    std::size_t hole = 0;
    for (std::size_t best = FirstChild(hole, size); best < size; best = FirstChild(hole, size)) {
        heap[hole] = heap[best];
        heapIndex[heap[hole].vertex] = static_cast<std::uint32_t>(hole);
        hole = best;
    }
    MoveUp(hole, last);
    return QueueEntry{top.vertex, top.distance};
}

void VertexQueue::Clear() {
    for (const Slot& slot : heap) {
        heapIndex[slot.vertex] = kNotQueued;
    }
    heap.clear();
    nextPlacement = 0;
}

// The child of `index` that comes out first, or `size` when it has none.
std::size_t VertexQueue::FirstChild(std::size_t index, std::size_t size) const {
    const std::size_t child = kArity * index + 1;
    if (child >= size) {
        return size;
    }
    std::size_t best = child;
    const std::size_t lastChild = child + kArity < size ? child + kArity : size;
    for (std::size_t other = child + 1; other < lastChild; ++other) {
        if (Before(heap[other], heap[best])) {
            best = other;
        }
    }
    return best;
}

// Puts `slot` at `index` or above it, moving the parents it goes before one level down.
void VertexQueue::MoveUp(std::size_t index, Slot slot) {
    while (index > 0) {
        std::size_t parent = (index - 1) / kArity;
        if (!Before(slot, heap[parent])) {
            break;
        }
        heap[index] = heap[parent];
        heapIndex[heap[index].vertex] = static_cast<std::uint32_t>(index);
        index = parent;
    }
    heap[index] = slot;
    heapIndex[slot.vertex] = static_cast<std::uint32_t>(index);
}

// Puts `slot` at `index` or below it, moving the children that go before it one level up.
void VertexQueue::MoveDown(std::size_t index, Slot slot) {
    const std::size_t size = heap.size();
    for (std::size_t best = FirstChild(index, size); best < size; best = FirstChild(index, size)) {
        if (!Before(heap[best], slot)) {
            break;
        }
        heap[index] = heap[best];
        heapIndex[heap[index].vertex] = static_cast<std::uint32_t>(index);
        index = best;
    }
    heap[index] = slot;
    heapIndex[slot.vertex] = static_cast<std::uint32_t>(index);
}
