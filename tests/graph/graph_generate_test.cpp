/*
 * Tests Graph::Generate, which builds a chain through all vertices plus E random edges. Random
 * edges sit at indices 0..E-1 and the chain edges after them. Each edge has a reverse copy at
 * index numEdges + k. Positions and random endpoints come from RandomDraw in a fixed order. A size
 * the graph cannot hold is refused with a message and leaves the current graph as it was. Each
 * building test ends with ExpectConsistent, which compares the vertex lists against the edge
 * array.
 */
#include "GraphChecks.h"
#include "base/RandomDraw.h"
#include "graph/Graph.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<std::uint32_t>;

// One vertex has no chain edge, so the 3 requested edges are all loops 0>0. With their reverses
// that makes 6 stored edges, each weighing 0 because its ends coincide, with ids 0..5 numbered
// across both halves.
TEST(Generate, OneVertexGivesLoopsAndNoChain) {
    Graph graph;
    graph.Generate(1, 3);
    ASSERT_EQ(graph.numVertices, 1u);
    ASSERT_EQ(graph.numEdges, 3u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(graph.edges[i].from, 0u);
        EXPECT_EQ(graph.edges[i].to, 0u);
        EXPECT_EQ(graph.edges[i].weight, 0.0);
        EXPECT_EQ(graph.edges[i].id, i);
    }
    ExpectConsistent(graph);

    graph.Generate(1, 0);
    EXPECT_EQ(graph.numVertices, 1u);
    EXPECT_EQ(graph.numEdges, 0u);
}

TEST(Generate, WithoutRandomEdgesTheGraphIsTheChain) {
    Graph graph;
    // Four vertices and no random edges give the chain 0>1, 1>2, 2>3 at indices 0..2, so their
    // reverses sit at 3..5. Edge 4, the reverse of 1>2, therefore runs from 2.
    graph.Generate(4, 0);
    ASSERT_EQ(graph.numEdges, 3u);
    // Positions are random, so only the text from the bar on, the list of forward edges, is
    // compared.
    EXPECT_EQ(Describe(graph).substr(Describe(graph).find('|')), "| 0>1 1>2 2>3");
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(graph.vertices[i].id, i);
    }
    // Each chain edge is listed with its reverse, in the order the pairs were made.
    EXPECT_EQ(Listed(graph.vertices[1].outEdges), (List{3, 1}));
    // Pair 0 is edge 0 (0>1) with reverse 3 (1>0), and pair 1 is edge 1 (1>2) with reverse 4
    // (2>1). Vertex 1 therefore has out {3, 1} and in {0, 4}.
    EXPECT_EQ(Listed(graph.vertices[1].inEdges), (List{0, 4}));
    EXPECT_EQ(graph.edges[4].id, 4);
    EXPECT_EQ(graph.edges[4].from, 2u);
    ExpectConsistent(graph);
}

TEST(Generate, DrawsPositionsThenEdgesFromTheSeededSequence) {
    // The seeded sequence is replayed by hand. Each vertex takes 3 draws for x, y and z, then each
    // random edge takes 2 for its ends. Here that is 15 + 8 = 23 draws, plus one spare to show
    // that Generate took no more.
    const std::uint32_t V = 5, E = 4;
    std::srand(2024);
    std::vector<int> draws(3 * V + 2 * E + 1);
    for (int& draw : draws) {
        draw = RandomDraw();
    }
    std::srand(2024);
    Graph graph;
    graph.Generate(V, E);
    for (std::uint32_t i = 0; i < V; ++i) {
        // A draw d maps linearly to d / 32767 * 200 - 100, so draw 0 gives -100 and draw 32767
        // gives 100. The y draw at 3i + 1 is consumed but not checked.
        EXPECT_EQ(graph.vertices[i].x, draws[3 * i] / 32767.0 * 200.0 - 100.0);
        EXPECT_EQ(graph.vertices[i].z, draws[3 * i + 2] / 32767.0 * 200.0 - 100.0);
    }
    for (std::uint32_t k = 0; k < E; ++k) {
        // An end is its draw modulo V, so with V = 5 a draw of 13 gives vertex 3.
        EXPECT_EQ(graph.edges[k].from, draws[3 * V + 2 * k] % V);
        EXPECT_EQ(graph.edges[k].to, draws[3 * V + 2 * k + 1] % V);
        EXPECT_EQ(graph.edges[k].id, static_cast<int>(k));
        // A reverse copy carries its own index as its id, not the id of its forward edge.
        EXPECT_EQ(graph.edges[graph.numEdges + k].id, static_cast<int>(graph.numEdges + k));
    }
    // Exactly 3V + 2E draws: the next draw is the one after them.
    EXPECT_EQ(RandomDraw(), draws.back());
    ExpectConsistent(graph);
}

TEST(Generate, LargeGraphStaysInTheCubeAndDrawsBelow32768) {
    Graph graph;
    // The path set here must be cleared by Generate.
    graph.path = {1, 2};
    graph.Generate(40000, 20000);
    EXPECT_TRUE(graph.path.empty());
    // That is the 20000 random edges plus a chain of 39999, one fewer than the vertices.
    EXPECT_EQ(graph.numEdges, 20000u + 39999u);
    for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
        for (double c : {graph.vertices[i].x, graph.vertices[i].y, graph.vertices[i].z}) {
            ASSERT_GE(c, -100.0);
            ASSERT_LE(c, 100.0);
        }
    }
    for (std::uint32_t k = 0; k < 20000; ++k) {
        // Each random end is a single draw modulo V, and with V = 40000 the test expects it below
        // 32768. Vertices above that are reached only through the chain.
        ASSERT_LT(graph.edges[k].from, 32768u);
        ASSERT_LT(graph.edges[k].to, 32768u);
    }
    ExpectConsistent(graph);
}

TEST(Generate, ImpossibleSizesKeepTheCurrentGraph) {
    // The cases cover zero vertices, with or without edges. They also cover an edge total that is
    // too large: 2 vertices give 1 chain edge, plus 4294967295 makes 4294967296, above the
    // 2147483647 limit. The last case has a vertex count above the 4294967294 limit.
    struct Case {
        std::uint32_t V, E;
        std::string message;
    } cases[] = {
        {0, 5, "Cannot generate a graph without vertices. The current graph is kept.\n"},
        {0, 0, "Cannot generate a graph without vertices. The current graph is kept.\n"},
        {2, 4294967295u,
         "Cannot generate 2 vertices and 4294967295 edges: it would have 4294967296 edges, more "
         "than the 2147483647 a graph can hold. The current graph is kept.\n"},
        {4294967295u, 4294967295u,
         "Cannot generate 4294967295 vertices and 4294967295 edges: it would have 4294967295 "
         "vertices, more than the 4294967294 a graph can hold. The current graph is kept.\n"},
    };
    Graph graph;
    // A three-vertex graph with a path is the state that every refused call must leave untouched,
    // path included.
    graph.Generate(3, 2);
    graph.path = {0, 1};
    std::string before = Describe(graph);
    for (const Case& c : cases) {
        EXPECT_EQ(CaptureOutput([&] { graph.Generate(c.V, c.E); }), c.message);
        EXPECT_EQ(Describe(graph), before);
        EXPECT_EQ(graph.path.size(), 2u);
    }
    // Too large for the memory of any machine this runs on.
    std::string output = CaptureOutput([&] { graph.Generate(1000000000, 1000000000); });
    EXPECT_EQ(output.rfind("Cannot generate 1000000000 vertices and 1000000000 edges: not enough "
                           "memory (it needs about ",
                           0),
              0u)
        << output;
    EXPECT_EQ(Describe(graph), before);
}

} // namespace
