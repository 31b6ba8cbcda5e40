/*
 * Counts the pieces of a graph by walking with an explicit stack from each vertex not yet reached,
 * reading neighbours from the flat edge lists in the graph's index. The reached flags are shared
 * by every walk, so each vertex is counted in exactly one piece, and the piece's size is the
 * number of vertices popped.
 */
#include "graph/GraphComponents.h"

#include "graph/Graph.h"

#include <algorithm>
#include <cassert>
#include <memory>

Components CountComponents(const Graph& graph) {
    Components components;
    const std::uint32_t vertexCount = graph.numVertices;
    if (vertexCount == 0) {
        return components;
    }
    const EdgeLists& lists = graph.index.lists;
    assert(lists.Built() && lists.vertexCount == vertexCount);
    // The trailing () value-initializes the array, so every flag starts false.
    std::unique_ptr<bool[]> reached(new bool[vertexCount]());
    // Each vertex enters the stack once, when first reached, so it never holds more.
    std::unique_ptr<std::uint32_t[]> stack(new std::uint32_t[vertexCount]);
    for (std::uint32_t start = 0; start < vertexCount; ++start) {
        if (reached[start]) {
            continue;
        }
        // A vertex is marked when pushed, not when popped, so it is never pushed twice and the
        // stack of vertexCount slots cannot overflow.
        reached[start] = true;
        stack[0] = start;
        std::uint32_t waiting = 1;
        std::uint32_t size = 0;
        while (waiting > 0) {
            const std::uint32_t vertex = stack[--waiting];
            ++size;
            // first[vertex] up to first[vertex + 1] bounds the vertex's out-list in outTarget.
            for (std::uint32_t j = lists.first[vertex]; j < lists.first[vertex + 1]; ++j) {
                const std::uint32_t next = lists.outTarget[j];
                if (!reached[next]) {
                    reached[next] = true;
                    stack[waiting++] = next;
                }
            }
        }
        ++components.count;
        components.largest = std::max(components.largest, size);
    }
    return components;
}
