#include "search/VertexQueue.h"

#include <cassert>

VertexQueue::VertexQueue(std::uint32_t vertexCount) : heapIndex(vertexCount, kNotQueued) {}

void VertexQueue::Update(VERTEX_ID vertex, double distance) {
    assert(vertex < heapIndex.size());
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
    if (!heap.empty()) {
        MoveDown(0, last);
    }
    return QueueEntry{top.vertex, top.distance};
}

// Puts `slot` at `index` or above it, moving the parents it goes before one level down.
void VertexQueue::MoveUp(std::size_t index, Slot slot) {
    while (index > 0) {
        std::size_t parent = (index - 1) / 2;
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
    std::size_t size = heap.size();
    for (;;) {
        std::size_t child = 2 * index + 1;
        if (child >= size) {
            break;
        }
        if (child + 1 < size && Before(heap[child + 1], heap[child])) {
            ++child;
        }
        if (!Before(heap[child], slot)) {
            break;
        }
        heap[index] = heap[child];
        heapIndex[heap[index].vertex] = static_cast<std::uint32_t>(index);
        index = child;
    }
    heap[index] = slot;
    heapIndex[slot.vertex] = static_cast<std::uint32_t>(index);
}
