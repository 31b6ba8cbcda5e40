#include "graph/GraphRecords.h"

#include "graph/Adjacency.h"
#include "graph/EchoLine.h"
#include "graph/LineReader.h"
#include "graph/RecordParser.h"

#include <cmath>
#include <cstdio>

namespace {

void ReportOutOfRange(std::uint32_t from, std::uint32_t to, std::uint32_t numVertices) {
    std::printf("Vertex ids out of range. From = %u , To = %u , Nvertices = %d\n", from, to,
                static_cast<int>(numVertices));
}

// Drops, in file order, every edge that names a vertex the graph no longer has (its vertex
// count fell after improper vertex lines, or the file had none); returns how many remain.
std::uint32_t DropEdgesBeyondVertices(Edge* edges, std::uint32_t count, std::uint32_t numVertices) {
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (edges[i].from >= numVertices || edges[i].to >= numVertices) {
            ReportOutOfRange(edges[i].from, edges[i].to, numVertices);
            continue;
        }
        edges[kept++] = edges[i];
    }
    return kept;
}

// Each reverse copy goes behind the forward ones, with the same weight: the distance
// between the end points as read.
void AddReverseEdgesAndWeights(Graph& graph) {
    for (std::uint32_t i = 0; i < graph.numEdges; ++i) {
        Edge& forward = graph.edges[i];
        forward.weight = EdgeLength(graph.vertices[forward.from], graph.vertices[forward.to]);
        Edge& reverse = graph.edges[graph.numEdges + i];
        reverse = Edge();
        reverse.from = forward.to;
        reverse.to = forward.from;
        reverse.weight = forward.weight;
    }
}

} // namespace

LineCounts CountLines(LineReader& reader) {
    LineCounts counts;
    std::string line;
    while (reader.ReadLine(line)) {
        if (IsVertexLine(line)) {
            ++counts.vertexLines;
        } else if (IsEdgeLine(line)) {
            ++counts.edgeLines;
        }
    }
    return counts;
}

void GraphRecords::Allocate(const LineCounts& counts) {
    vertexCapacity = static_cast<std::uint32_t>(counts.vertexLines);
    edgeCapacity = static_cast<std::uint32_t>(counts.edgeLines);
    if (vertexCapacity != 0) {
        vertices = std::make_unique<Vertex[]>(vertexCapacity);
    }
    if (edgeCapacity != 0) {
        edges = std::make_unique<Edge[]>(2ull * edgeCapacity);
    }
}

void GraphRecords::Read(LineReader& reader, std::uint32_t vertexLimit) {
    std::string line;
    while (reader.ReadLine(line)) {
        if (IsVertexLine(line)) {
            VertexFields fields = ParseVertexLine(line);
            // Positions that are not finite would poison every distance and the view.
            if (fields.count != 4 || !std::isfinite(fields.x) || !std::isfinite(fields.y) ||
                !std::isfinite(fields.z)) {
                std::printf("Improper VERTEX2 (%s)\n", EchoLine(line).c_str());
                continue;
            }
            if (verticesRead == vertexCapacity) {
                continue;
            }
            if (fields.id != verticesRead) {
                std::printf("Mismatched vertex id.\n");
            }
            Vertex& vertex = vertices[verticesRead++];
            vertex.id = fields.id;
            vertex.x = fields.x;
            vertex.y = fields.y;
            vertex.z = fields.z;
        } else if (IsEdgeLine(line)) {
            EdgeFields fields = ParseEdgeLine(line);
            if (fields.count != 2) {
                std::printf("Improper EDGE2 (%s)\n", EchoLine(line).c_str());
                continue;
            }
            if (edgesRead == edgeCapacity) {
                continue;
            }
            if (fields.from >= vertexLimit || fields.to >= vertexLimit) {
                ReportOutOfRange(fields.from, fields.to, vertexLimit);
                continue;
            }
            Edge& edge = edges[edgesRead++];
            edge.from = fields.from;
            edge.to = fields.to;
        } else {
            std::printf("Improper data line. (%s)\n", EchoLine(line).c_str());
        }
    }
}

void GraphRecords::MoveInto(Graph& graph) {
    if (vertexCapacity != 0) {
        graph.FreeVertices();
        graph.vertices = std::move(vertices);
        graph.numVertices = vertexCapacity;
    }
    if (edgeCapacity != 0) {
        graph.FreeEdges();
        graph.edges = std::move(edges);
        graph.numEdges = edgeCapacity;
    }
    graph.path.clear();

    if (verticesRead != graph.numVertices) {
        std::printf("Actual number of vertices read does not match initial count. (%u/%u)\n",
                    verticesRead, graph.numVertices);
        graph.numVertices = verticesRead;
    }
    std::uint32_t edgesKept =
        edgesRead == 0 ? 0
                       : DropEdgesBeyondVertices(graph.edges.get(), edgesRead, graph.numVertices);
    if (edgesKept != graph.numEdges) {
        std::printf("Actual number of edges read does not match initial count. (%u/%u)\n",
                    edgesKept, graph.numEdges);
        graph.numEdges = edgesKept;
    }

    AddReverseEdgesAndWeights(graph);
    ListEdges(graph, ListingOrder::StoredOrder);
}
