/*
 * Checks CountComponents on fixed cases, on an empty graph, on random sparse graphs against a
 * union-find reference, and on a generated graph. Each graph is built by MakeGraph from default
 * points and a list of connections. The test then compares the number of pieces and the size of
 * the largest piece. The cases show that an edge joins its ends whichever way it points, and that
 * loops and repeated edges change nothing.
 */
#include "graph/GraphComponents.h"
#include "tests/support/TestGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// A graph of vertexCount vertices joined by connections, with the expected piece count and largest
// piece size.
struct ComponentCase {
    std::string why;
    std::uint32_t vertexCount;
    std::vector<Connection> connections;
    std::uint32_t count;
    std::uint32_t largest;
};

// For example, "the largest piece is not the first" has 7 vertices: {0,1} is a piece of 2, and 2
// through 6 chain into a piece of 5, giving 2 pieces with the largest at 5.
const ComponentCase kCases[] = {
    {"one vertex alone", 1, {}, 1, 1},
    {"vertices without edges are pieces of one", 4, {}, 4, 1},
    {"a loop joins a vertex to nothing else", 3, {{1, 1}}, 3, 1},
    {"an edge joins both ends, whichever way it points", 3, {{2, 0}}, 2, 2},
    {"a chain written backwards is one piece", 5, {{4, 3}, {3, 2}, {2, 1}, {1, 0}}, 1, 5},
    {"repeated edges count once", 4, {{0, 1}, {1, 0}, {0, 1}}, 3, 2},
    {"the largest piece is not the first", 7, {{0, 1}, {2, 3}, {3, 4}, {4, 5}, {6, 2}}, 2, 5},
    {"two pieces meet only through the last edge", 4, {{0, 1}, {2, 3}, {1, 2}}, 1, 4},
};

TEST(GraphComponents, CountsThePiecesAndTheLargest) {
    for (const ComponentCase& c : kCases) {
        Graph graph;
        MakeGraph(graph, std::vector<Point>(c.vertexCount), c.connections);
        const Components components = CountComponents(graph);
        EXPECT_EQ(components.count, c.count) << c.why;
        EXPECT_EQ(components.largest, c.largest) << c.why;
    }
}

TEST(GraphComponents, EmptyGraphHasNone) {
    Graph graph;
    const Components components = CountComponents(graph);
    EXPECT_EQ(components.count, 0u);
    EXPECT_EQ(components.largest, 0u);
}

// The root of `v` in a plain union-find, the reference the walk must agree with.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t v) {
    // Path halving: each step points v at its grandparent, so `parent` changes and later lookups
    // get shorter.
    while (parent[v] != v) {
        parent[v] = parent[parent[v]];
        v = parent[v];
    }
    return v;
}

TEST(GraphComponents, RandomSparseGraphsAgreeWithUnionFind) {
    std::mt19937 random(16);
    for (int round = 0; round < 40; ++round) {
        // Few edges per vertex, so that the graphs break into many pieces of many sizes.
        const std::uint32_t vertexCount = 1 + random() % 300;
        // vertexCount is at least 1, so the modulo never divides by zero, and the edges stay fewer
        // than the vertices.
        const std::uint32_t edgeCount = random() % vertexCount;
        std::vector<Connection> connections;
        std::vector<std::uint32_t> parent(vertexCount);
        std::iota(parent.begin(), parent.end(), 0u);
        for (std::uint32_t e = 0; e < edgeCount; ++e) {
            Connection c{static_cast<VERTEX_ID>(random() % vertexCount),
                         static_cast<VERTEX_ID>(random() % vertexCount)};
            connections.push_back(c);
            // Both ends are taken to their roots, so direction does not matter, and a loop links a
            // root to itself, which changes nothing.
            parent[Root(parent, c.from)] = Root(parent, c.to);
        }
        std::vector<std::uint32_t> sizes(vertexCount, 0);
        for (std::uint32_t v = 0; v < vertexCount; ++v) {
            // Only roots gain counts, so the nonzero entries are exactly the pieces and their
            // sizes.
            ++sizes[Root(parent, v)];
        }
        const auto count = static_cast<std::uint32_t>(
            std::count_if(sizes.begin(), sizes.end(), [](std::uint32_t s) { return s > 0; }));

        Graph graph;
        MakeGraph(graph, std::vector<Point>(vertexCount), connections);
        const Components components = CountComponents(graph);
        EXPECT_EQ(components.count, count) << "round " << round;
        EXPECT_EQ(components.largest, *std::max_element(sizes.begin(), sizes.end()))
            << "round " << round;
    }
}

TEST(GraphComponents, GeneratedGraphIsOnePiece) {
    Graph graph;
    // Generate prints to stdout, and capturing that output keeps it out of the test log.
    testing::internal::CaptureStdout();
    graph.Generate(500, 600);
    testing::internal::GetCapturedStdout();
    const Components components = CountComponents(graph);
    EXPECT_EQ(components.count, 1u);
    EXPECT_EQ(components.largest, 500u);
}

} // namespace
