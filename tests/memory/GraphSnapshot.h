#pragma once

#include "graph/Graph.h"
#include "support/TestFiles.h"
#include "tests/graph/GraphChecks.h"
#include "tests/memory/AllocationWatch.h"

#include <sstream>
#include <string>

// Everything of a graph that an operation refused for want of memory must leave as it was:
// the records, every stored edge's weight and id, each vertex's lists and search fields,
// and the last path.
inline std::string Snapshot(const Graph& graph) {
    std::ostringstream text;
    text.precision(17);
    text << Describe(graph) << "\nstored";
    for (std::uint64_t i = 0; i < 2ull * graph.numEdges; ++i) {
        const Edge& edge = graph.edges[i];
        text << " " << edge.from << ">" << edge.to << ":" << edge.weight << "#" << edge.id;
    }
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        const Vertex& vertex = graph.vertices[v];
        text << "\n"
             << v << ": " << vertex.visited << " " << vertex.previous << " " << vertex.distance
             << " out";
        for (std::uint32_t e : vertex.outEdges) {
            text << " " << e;
        }
        text << " in";
        for (std::uint32_t e : vertex.inEdges) {
            text << " " << e;
        }
    }
    text << "\npath";
    for (VERTEX_ID v : graph.path) {
        text << " " << v;
    }
    return text.str();
}

// Memory runs out after `allowed` more allocations while `operation` runs; returns what it
// printed. Memory comes back however the operation ends.
template <typename Operation>
std::string WithMemoryFor(std::uint64_t allowed, Operation&& operation) {
    struct Limited {
        explicit Limited(std::uint64_t allowed) { AllocationWatch::FailAfter(allowed); }
        ~Limited() { AllocationWatch::Allow(); }
    };
    return CaptureOutput([&] {
        Limited limited(allowed);
        operation();
    });
}

inline bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
