#include "tests/search/SearchReference.h"
#include "tests/support/TestGraph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct RandomGraph {
    std::uint32_t seed;
    std::uint32_t vertices;
    std::uint32_t edges;
    int grid; // positions on a grid this many steps wide: small grids make many equal routes
};

class SearchAgainstReference : public testing::TestWithParam<RandomGraph> {};

// Random graphs crowded with equally short routes, loops, repeated edges and separate
// pieces, searched again and again between random vertices (the destination sometimes
// the start, unreached, without edges, or out of range): the program prints what the
// definition prints and leaves every vertex's search fields and the path as it does.
TEST_P(SearchAgainstReference, PrintsAndLeavesWhatTheDefinitionDoes) {
    const RandomGraph shape = GetParam();
    std::mt19937 random(shape.seed);
    std::vector<Point> points(shape.vertices);
    for (Point& point : points) {
        point = Point{static_cast<double>(random() % shape.grid),
                      static_cast<double>(random() % shape.grid), 0.0};
    }
    std::vector<Connection> connections(shape.edges);
    // The last tenth of the vertices get no edges: they stay apart.
    const std::uint32_t joined = shape.vertices - shape.vertices / 10;
    for (Connection& connection : connections) {
        connection.from = random() % joined;
        connection.to = random() % 8 == 0 ? connection.from : random() % joined;
    }
    Graph program;
    Graph reference;
    MakeGraph(program, points, connections);
    MakeGraph(reference, points, connections);
    for (int query = 0; query < 40; ++query) {
        VERTEX_ID from = random() % (shape.vertices + 1);
        VERTEX_ID to = query % 5 == 0 ? from : random() % (shape.vertices + 1);
        SCOPED_TRACE("search " + std::to_string(query) + ": " + std::to_string(from) + " to " +
                     std::to_string(to));
        ASSERT_EQ(FindPathOutput(program, from, to),
                  ReferenceFindShortestPath(reference, from, to));
        ASSERT_EQ(program.path, reference.path);
        for (std::uint32_t v = 0; v < shape.vertices; ++v) {
            const Vertex& a = program.vertices[v];
            const Vertex& b = reference.vertices[v];
            ASSERT_EQ(a.visited, b.visited) << v;
            ASSERT_EQ(a.previous, b.previous) << v;
            ASSERT_EQ(std::memcmp(&a.distance, &b.distance, sizeof a.distance), 0) << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graphs, SearchAgainstReference,
                         testing::Values(RandomGraph{1, 2, 3, 2}, RandomGraph{2, 12, 30, 3},
                                         RandomGraph{3, 60, 150, 4}, RandomGraph{4, 200, 400, 3},
                                         RandomGraph{5, 300, 1500, 10},
                                         RandomGraph{6, 500, 700, 1000},
                                         RandomGraph{7, 800, 3000, 5},
                                         // Hardly more edges than vertices: long paths, where
                                         // the queue is often empty between two steps.
                                         RandomGraph{8, 600, 620, 4}),
                         [](const testing::TestParamInfo<RandomGraph>& info) {
                             const RandomGraph& g = info.param;
                             return "Seed" + std::to_string(g.seed) + "_" +
                                    std::to_string(g.vertices) + "Vertices_" +
                                    std::to_string(g.edges) + "Edges_Grid" + std::to_string(g.grid);
                         });

} // namespace
