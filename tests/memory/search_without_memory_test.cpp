// A search while memory runs out, at every allocation in turn (the frontier's growth, the
// path, the report's buffer, the threads that keep the results). Each attempt must either
// report as it does with memory to spare, or say so and keep nothing of itself: the
// previous path and search fields stay, and the next search finds what it finds on a graph
// where none failed.
#include "graph/Graph.h"
#include "tests/memory/GraphSnapshot.h"
#include "tests/support/TestGraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSide = 24;

// A grid of kSide x kSide vertices, each joined to its right and lower neighbours, with a
// first search done on it: a short path, so that a longer one must find room of its own.
void MakeSearchedGrid(Graph& graph) {
    std::vector<Point> points;
    std::vector<Connection> connections;
    for (std::uint32_t row = 0; row < kSide; ++row) {
        for (std::uint32_t column = 0; column < kSide; ++column) {
            const VERTEX_ID v = row * kSide + column;
            points.push_back(Point{static_cast<double>(column), static_cast<double>(row),
                                   static_cast<double>((row * column) % 3)});
            if (column + 1 < kSide) {
                connections.push_back(Connection{v, v + 1});
            }
            if (row + 1 < kSide) {
                connections.push_back(Connection{v, v + kSide});
            }
        }
    }
    MakeGraph(graph, points, connections);
    FindPathOutput(graph, 0, 1);
}

TEST(SearchWithoutMemory, ReportsWholeOrKeepsThePreviousPath) {
    const VERTEX_ID from = kSide + 1, to = kSide * kSide - 2;   // the search that may fail
    const VERTEX_ID nextFrom = 5, nextTo = kSide * (kSide - 1); // the one after it
    Graph reference;
    MakeSearchedGrid(reference);
    const std::string report = FindPathOutput(reference, from, to);
    const std::string afterReport = Snapshot(reference);
    const std::string nextReport = FindPathOutput(reference, nextFrom, nextTo);
    const std::string afterNext = Snapshot(reference);

    for (std::uint64_t allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100000u) << "the search never finished";
        Graph graph;
        MakeSearchedGrid(graph);
        const std::string before = Snapshot(graph);
        const std::string output =
            WithMemoryFor(allowed, [&] { graph.FindShortestPath(from, to); });
        if (output == report) {
            EXPECT_EQ(Snapshot(graph), afterReport);
            break;
        }
        ASSERT_EQ(output, "Graph::FindShortestPath - not enough memory for the search. The "
                          "previous path is kept.\n")
            << allowed;
        ASSERT_EQ(Snapshot(graph), before) << allowed;
        ASSERT_EQ(FindPathOutput(graph, nextFrom, nextTo), nextReport) << allowed;
        ASSERT_EQ(Snapshot(graph), afterNext) << allowed;
    }
}

} // namespace
