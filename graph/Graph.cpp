/*
 * Releases and resets a graph's records, and points the vertices' edge lists into a built index.
 * Freeing either array first drops the index, because the vertices' lists point into it.
 * AttachIndex gives each vertex its out and in lists from one offset table, with the work shared
 * across both cores in blocks of vertices.
 */
#include "graph/Graph.h"

#include "base/BothCores.h"

#include <utility>

Graph::Graph() = default;

Graph::~Graph() {
    FreeVertices();
    FreeEdges();
}

void Graph::ResetSearch() {
    for (std::uint32_t i = 0; i < numVertices; ++i) {
        Vertex& vertex = vertices[i];
        vertex.visited = false;
        vertex.previous = -1;
        vertex.distance = -1.0;
    }
}

void Graph::FreeVertices() {
    if (!vertices) {
        return;
    }
    DropIndex(false);
    vertices.reset();
    numVertices = 0;
}

void Graph::FreeEdges() {
    if (!edges) {
        return;
    }
    DropIndex(true);
    edges.reset();
    numEdges = 0;
}

// Lists are emptied only for vertices that stay; FreeVertices passes false because its vertices
// are released next anyway.
void Graph::DropIndex(bool keepVertices) {
    if (keepVertices && index.Built() && vertices) {
        for (std::uint32_t v = 0; v < index.lists.vertexCount; ++v) {
            vertices[v].inEdges = EdgeList();
            vertices[v].outEdges = EdgeList();
        }
    }
    index = GraphIndex();
}

void Graph::AttachIndex(GraphIndex&& built) {
    DropIndex(true);
    index = std::move(built);
    const EdgeLists& lists = index.lists;
    const std::uint32_t* first = lists.first.get();
    ShareOut<Nothing>(BlockCount(lists.vertexCount), [&](Nothing&, std::uint64_t block) {
        const std::uint32_t end = BlockEnd(block, lists.vertexCount);
        for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
            // Out and in lists share one offset table because each vertex has as many stored edges
            // out as in: first[v] = 4 and first[v + 1] = 7 give three entries in each.
            const std::uint32_t count = first[v + 1] - first[v];
            vertices[v].outEdges = EdgeList{lists.out.get() + first[v], count};
            vertices[v].inEdges = EdgeList{lists.in.get() + first[v], count};
        }
    });
}
