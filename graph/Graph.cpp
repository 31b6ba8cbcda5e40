#include "graph/Graph.h"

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
    vertices.reset();
    numVertices = 0;
}

void Graph::FreeEdges() {
    if (!edges) {
        return;
    }
    edges.reset();
    numEdges = 0;
}
