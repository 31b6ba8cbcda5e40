#include "graph/Graph.h"

#include "graph/BothCores.h"
#include "search/SearchSpace.h"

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
    DropLists(false);
    vertices.reset();
    numVertices = 0;
}

void Graph::FreeEdges() {
    if (!edges) {
        return;
    }
    DropLists(true);
    edges.reset();
    numEdges = 0;
}

void Graph::DropLists(bool keepVertices) {
    if (keepVertices && lists.Built() && vertices) {
        for (std::uint32_t v = 0; v < lists.vertexCount; ++v) {
            vertices[v].inEdges = EdgeList();
            vertices[v].outEdges = EdgeList();
        }
    }
    lists = EdgeLists();
    search.reset();
}

void Graph::ListEdges(ListingOrder order) {
    EdgeLists built = BuildEdgeLists(edges.get(), numEdges, numVertices, order);
    std::unique_ptr<SearchSpace> builtSearch = BuildSearchSpace(vertices.get(), numVertices);
    AttachLists(std::move(built), std::move(builtSearch));
}

void Graph::AttachLists(EdgeLists&& built, std::unique_ptr<SearchSpace>&& builtSearch) {
    DropLists(true);
    lists = std::move(built);
    search = std::move(builtSearch);
    const std::uint32_t* first = lists.first.get();
    ShareOut<Nothing>(BlockCount(lists.vertexCount), [&](Nothing&, std::uint64_t block) {
        const std::uint32_t end = BlockEnd(block, lists.vertexCount);
        for (std::uint32_t v = BlockBegin(block); v < end; ++v) {
            const std::uint32_t count = first[v + 1] - first[v];
            vertices[v].outEdges = EdgeList{lists.out.get() + first[v], count};
            vertices[v].inEdges = EdgeList{lists.in.get() + first[v], count};
        }
    });
}
