#pragma once

#include "graph/Distance.h"
#include "graph/Graph.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/common_interface_defs.h>
#include <vector>

// A broken rule ends the run with a message; libFuzzer keeps the input that did it.
#define FUZZ_REQUIRE(condition) ((condition) ? (void)0 : FuzzBroken(#condition, __FILE__, __LINE__))

// The message goes where the sanitizers report, which is standard error unless libFuzzer's
// -close_fd_mask=2 leaves standard error to the target alone and takes a copy for itself.
[[noreturn]] inline void FuzzBroken(const char* rule, const char* file, int line) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s:%d: broken: %s", file, line, rule);
    __sanitizer_report_error_summary(text);
    std::abort();
}

// Whether a stored edge leads from `from` to `to`.
inline bool Joined(const Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    for (std::uint32_t e : graph.vertices[from].outEdges) {
        if (graph.edges[e].to == to) {
            return true;
        }
    }
    return false;
}

// What every operation must leave behind, whatever it was given: reverse copies behind
// the forward ones, every end point a vertex, weights from positions, each stored edge
// listed exactly once in the lists of its two ends, and a path along stored edges.
inline void CheckGraph(const Graph& graph) {
    FUZZ_REQUIRE(graph.numVertices == 0 || graph.vertices != nullptr);
    FUZZ_REQUIRE(graph.numEdges == 0 || graph.edges != nullptr);
    const std::uint64_t stored = 2ull * graph.numEdges;
    for (std::uint64_t k = 0; k < stored; ++k) {
        const Edge& edge = graph.edges[k];
        FUZZ_REQUIRE(edge.from < graph.numVertices && edge.to < graph.numVertices);
        FUZZ_REQUIRE(edge.weight == Distance(graph.vertices[edge.from], graph.vertices[edge.to]));
        if (k < graph.numEdges) {
            const Edge& reverse = graph.edges[graph.numEdges + k];
            FUZZ_REQUIRE(reverse.from == edge.to && reverse.to == edge.from);
            FUZZ_REQUIRE(reverse.weight == edge.weight);
        }
    }
    std::vector<bool> listedOut(stored);
    std::vector<bool> listedIn(stored);
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        const Vertex& vertex = graph.vertices[v];
        FUZZ_REQUIRE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
        for (std::uint32_t e : vertex.outEdges) {
            FUZZ_REQUIRE(e < stored && graph.edges[e].from == v && !listedOut[e]);
            listedOut[e] = true;
        }
        for (std::uint32_t e : vertex.inEdges) {
            FUZZ_REQUIRE(e < stored && graph.edges[e].to == v && !listedIn[e]);
            listedIn[e] = true;
        }
    }
    for (std::uint64_t k = 0; k < stored; ++k) {
        FUZZ_REQUIRE(listedOut[k] && listedIn[k]);
    }
    FUZZ_REQUIRE(graph.path.size() != 1);
    for (std::size_t i = 0; i < graph.path.size(); ++i) {
        FUZZ_REQUIRE(graph.path[i] < graph.numVertices);
        FUZZ_REQUIRE(i == 0 || Joined(graph, graph.path[i - 1], graph.path[i]));
    }
}
