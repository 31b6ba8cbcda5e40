#pragma once

#include "graph/Distance.h"
#include "graph/Graph.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The indices a vertex's edge list holds, in order.
inline std::vector<std::uint32_t> Listed(const EdgeList& list) {
    return std::vector<std::uint32_t>(list.begin(), list.end());
}

// The graph in a compact form for comparisons: "id(x,y,z)" per vertex, then "from>to" per
// forward edge.
inline std::string Describe(const Graph& graph) {
    std::ostringstream text;
    for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
        const Vertex& v = graph.vertices[i];
        text << (i ? " " : "") << static_cast<std::int64_t>(static_cast<std::int32_t>(v.id)) << "("
             << v.x << "," << v.y << "," << v.z << ")";
    }
    text << " |";
    for (std::uint32_t i = 0; i < graph.numEdges; ++i) {
        text << " " << graph.edges[i].from << ">" << graph.edges[i].to;
    }
    return text.str();
}

// What every building operation must leave behind: reverse copies behind the forward
// ones, weights from positions, and each stored edge listed once in the lists of its ends.
inline void ExpectConsistent(const Graph& graph) {
    std::uint64_t outListed = 0;
    std::uint64_t inListed = 0;
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        for (std::uint32_t e : graph.vertices[v].outEdges) {
            ASSERT_LT(e, 2ull * graph.numEdges);
            EXPECT_EQ(graph.edges[e].from, v);
        }
        for (std::uint32_t e : graph.vertices[v].inEdges) {
            ASSERT_LT(e, 2ull * graph.numEdges);
            EXPECT_EQ(graph.edges[e].to, v);
        }
        outListed += graph.vertices[v].outEdges.size();
        inListed += graph.vertices[v].inEdges.size();
    }
    EXPECT_EQ(outListed, 2ull * graph.numEdges);
    EXPECT_EQ(inListed, 2ull * graph.numEdges);
    for (std::uint32_t i = 0; i < graph.numEdges; ++i) {
        const Edge& forward = graph.edges[i];
        const Edge& reverse = graph.edges[graph.numEdges + i];
        ASSERT_LT(forward.from, graph.numVertices);
        ASSERT_LT(forward.to, graph.numVertices);
        EXPECT_EQ(reverse.from, forward.to);
        EXPECT_EQ(reverse.to, forward.from);
        EXPECT_EQ(forward.weight,
                  Distance(graph.vertices[forward.from], graph.vertices[forward.to]));
        EXPECT_EQ(reverse.weight, forward.weight);
    }
}
