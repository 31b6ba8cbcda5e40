/*
 * Tests Graph::FindShortestPath on small hand-built graphs through three things it leaves behind:
 * the report it prints, the path it stores, and each vertex's visited, previous and distance
 * fields. A ten-vertex graph serves the report, state and check tests. Unit squares and a
 * six-vertex layout serve the tie tests, where routes of equal length must be settled by the order
 * in which vertices were discovered. FindPath captures stdout around a single search, so each
 * expectation compares exact text. Every case builds a fresh graph, because a search leaves its
 * fields and path behind for the next one to see.
 */
#include "graph/Graph.h"
#include "tests/support/TestGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Ten vertices: the route 4 - 9 - 2 (lengths 5 and 12) beats 4 - 0 - 2 (20 and about 9.4);
// 9 has a loop; 5 - 6 and 7 - 8 are separate pieces; 1 and 3 have no edges at all.
void MakeTenVertexGraph(Graph& graph) {
    // Edge weights follow from the positions: 4 at (0,0,0) to 9 at (3,4,0) is 5, and 9 to 2 at
    // (3,4,12) is 12. The search follows edges both ways, as the reversed tie case shows. The pair
    // {9, 9} joins 9 to itself.
    MakeGraph(graph,
              {{0, 0, 20},
               {50, 50, 50},
               {3, 4, 12},
               {-50, 0, 0},
               {0, 0, 0},
               {1, 1, 1},
               {2, 2, 2},
               {10, 0, 0},
               {10, 1, 0},
               {3, 4, 0}},
              {{4, 9}, {9, 2}, {4, 0}, {0, 2}, {5, 6}, {7, 8}, {9, 9}});
}

// Only stdout is captured, so the expected strings must hold everything the search prints and
// nothing else.
std::string FindPath(Graph& graph, VERTEX_ID from, VERTEX_ID to) {
    CaptureStdout();
    graph.FindShortestPath(from, to);
    return GetCapturedStdout();
}

// One search from `from` to `to`: the exact text it must print and the path it must store
// afterwards.
struct ReportCase {
    std::string name;
    VERTEX_ID from;
    VERTEX_ID to;
    std::string output;
    std::vector<VERTEX_ID> path;
};

// 4 to 2 totals 5 + 12 = 17. When the start is the destination, the backward walk is just "5", so
// no forward path is printed and the total is 0. Vertex 7 sits in the separate piece 7 - 8, so the
// walk from 7 stops at once and both error lines appear.
const std::vector<ReportCase> kReports = {
    {"PathOfThreeVertices",
     4,
     2,
     "\nPrinting path backwards from destination vertex 2 to starting vertex 4\n"
     "2 <- 9 <- 4\n"
     "\nPrinting path from vertex 4 to vertex 2\n"
     "4 -> 9 -> 2\n"
     "Total distance is 17.000000\n",
     {4, 9, 2}},
    {"PathOfTwoVertices",
     4,
     9,
     "\nPrinting path backwards from destination vertex 9 to starting vertex 4\n"
     "9 <- 4\n"
     "\nPrinting path from vertex 4 to vertex 9\n"
     "4 -> 9\n"
     "Total distance is 5.000000\n",
     {4, 9}},
    {"StartIsDestination",
     5,
     5,
     "\nPrinting path backwards from destination vertex 5 to starting vertex 5\n"
     "5\n"
     "\nPrinting path from vertex 5 to vertex 5\n"
     "Error. Vertice 5 has no previous vertex. This must be on a different subtree.\n"
     "Total distance is 0.000000\n",
     {}},
    {"DestinationUnreached",
     4,
     7,
     "\nPrinting path backwards from destination vertex 7 to starting vertex 4\n"
     "7\n"
     "Error, path does not lead back to the 'from' vertex 4\n"
     "\nPrinting path from vertex 4 to vertex 7\n"
     "Error. Vertice 7 has no previous vertex. This must be on a different subtree.\n"
     "Total distance is 0.000000\n",
     {}},
};

// Each report replaces the path of an earlier search, also by an empty one.
TEST(FindShortestPathReport, PrintsBothWalksAndStoresThePath) {
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.name);
        Graph graph;
        MakeTenVertexGraph(graph);
        // The path is seeded with {1, 3} so each case shows it being replaced, by {4, 9, 2} or by
        // an empty path alike.
        graph.path = {1, 3};
        EXPECT_EQ(FindPath(graph, c.from, c.to), c.output);
        EXPECT_EQ(graph.path, c.path);
    }
}

// The expected search fields of one vertex. A previous of -1 and a distance of -1.0 are the reset
// values, as kUnreached shows.
struct Fields {
    bool visited;
    std::int32_t previous;
    double distance;
};

// The size is asserted first, so the loop cannot index past `expected`.
void ExpectFields(const Graph& graph, const std::vector<Fields>& expected) {
    ASSERT_EQ(graph.numVertices, expected.size());
    for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_EQ(graph.vertices[i].visited, expected[i].visited);
        EXPECT_EQ(graph.vertices[i].previous, expected[i].previous);
        EXPECT_EQ(graph.vertices[i].distance, expected[i].distance);
    }
}

// kUnreached is the state after a reset; kStart is the start once marked: visited, with no
// predecessor, at distance 0.
const Fields kUnreached{false, -1, -1.0};
const Fields kStart{true, -1, 0.0};

TEST(FindShortestPathState, SettledQueuedAndUnreachedVerticesKeepTheirFields) {
    Graph graph;
    MakeTenVertexGraph(graph);
    // 9 is settled at 5 and 0 is queued at 20. 2 is then reached through 9 at 17 and settled first
    // because 17 < 20, which ends the search.
    FindPath(graph, 4, 2);
    // 0 was reached at 20 but still queued when 2 was settled at 17.
    ExpectFields(graph, {{false, 4, 20.0},
                         kUnreached,
                         {true, 9, 17.0},
                         kUnreached,
                         kStart,
                         kUnreached,
                         kUnreached,
                         kUnreached,
                         kUnreached,
                         {true, 4, 5.0}});
}

TEST(FindShortestPathState, StartAsDestinationSettlesEverythingReachable) {
    Graph graph;
    MakeTenVertexGraph(graph);
    // The start is settled before any step and never taken from the frontier, so reaching the
    // destination never stops the search; it runs until the frontier is empty.
    FindPath(graph, 4, 4);
    for (VERTEX_ID settled : {4u, 9u, 2u, 0u}) {
        EXPECT_TRUE(graph.vertices[settled].visited) << settled;
    }
    for (VERTEX_ID other : {1u, 3u, 5u, 6u, 7u, 8u}) {
        EXPECT_FALSE(graph.vertices[other].visited) << other;
    }
    // 2 keeps 9 as its predecessor (17) rather than 0 (20 + about 9.4).
    EXPECT_EQ(graph.vertices[2].previous, 9);
}

TEST(FindShortestPathState, ANewSearchStartsFromResetFields) {
    Graph graph;
    MakeTenVertexGraph(graph);
    FindPath(graph, 4, 2);
    // The second search must first clear every field the first one set. 5 at (1,1,1) and 6 at
    // (2,2,2) are sqrt(3) apart.
    FindPath(graph, 5, 6);
    ExpectFields(graph, {kUnreached,
                         kUnreached,
                         kUnreached,
                         kUnreached,
                         kUnreached,
                         kStart,
                         {true, 5, std::sqrt(3.0)},
                         kUnreached,
                         kUnreached,
                         kUnreached});
}

struct CheckCase {
    std::string name;
    VERTEX_ID from;
    VERTEX_ID to;
    std::string output;
    bool startMarked; // the checks passed the range test before failing
};

// When both are out of range, both messages print, 'from' first. Vertices 3 and 1 have no edges at
// all; they pass the range test, so their start is already marked when the incoming-edge check
// fails.
const std::vector<CheckCase> kChecks = {
    {"StartOutOfRange", 10, 2, "Graph::FindShortestPath - VERTEX_ID 'from' out of range.\n", false},
    {"DestinationOutOfRange", 4, 10, "Graph::FindShortestPath - VERTEX_ID 'to' out of range.\n",
     false},
    {"BothOutOfRangeStartFirst", 4294967295u, 11,
     "Graph::FindShortestPath - VERTEX_ID 'from' out of range.\n"
     "Graph::FindShortestPath - VERTEX_ID 'to' out of range.\n",
     false},
    {"DestinationWithoutIncomingEdges", 4, 3,
     "Vertex 3 has no incoming edges! There can be no path to this vertice.\n", true},
    {"StartIsDestinationWithoutIncomingEdges", 1, 1,
     "Vertex 1 has no incoming edges! There can be no path to this vertice.\n", true},
};

// A search that stops at a check prints only its message, resets the search fields and
// keeps the path of the search before it for the viewer.
TEST(FindShortestPathChecks, FailedCheckKeepsTheEarlierPath) {
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.name);
        Graph graph;
        MakeTenVertexGraph(graph);
        // A successful first search leaves the path {4, 9}, which every failing check below must
        // keep.
        FindPath(graph, 4, 9);
        ASSERT_EQ(graph.path, (std::vector<VERTEX_ID>{4, 9}));

        EXPECT_EQ(FindPath(graph, c.from, c.to), c.output);
        EXPECT_EQ(graph.path, (std::vector<VERTEX_ID>{4, 9}));
        // Only the start of a case that passed the range test is marked; every other vertex must
        // carry the reset values.
        for (std::uint32_t i = 0; i < graph.numVertices; ++i) {
            bool start = c.startMarked && i == c.from;
            EXPECT_EQ(graph.vertices[i].visited, start) << i;
            EXPECT_EQ(graph.vertices[i].previous, -1) << i;
            EXPECT_EQ(graph.vertices[i].distance, start ? 0.0 : -1.0) << i;
        }
    }
}

TEST(FindShortestPathChecks, GraphWithoutVerticesHasNothingToSearch) {
    Graph graph;
    // With no vertices, only the message is printed and the seeded path stays.
    graph.path = {3, 1};
    EXPECT_EQ(FindPath(graph, 0, 0), "Graph::FindShortestPath - No vertices to process.\n");
    EXPECT_EQ(graph.path, (std::vector<VERTEX_ID>{3, 1}));
}

struct TieCase {
    std::string name;
    std::vector<Point> points;
    std::vector<Connection> connections;
    VERTEX_ID from;
    VERTEX_ID to;
    std::vector<VERTEX_ID> path;
};

// Unit squares: 0 (0,0), 1 (1,0), 2 (0,1), 3 (1,1); both routes from 0 to 3 are 2 long.
const std::vector<Point> kSquare = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};

// 0 reaches 3 (B) first through 1 at 7, then through 2 at 5, the same distance 4 (A) got
// in between; 3 is placed anew, so 4 comes out before it and becomes 5's predecessor, although
// both reach 5 equally short.
const std::vector<Point> kRenewed = {{0, 0, 0},  {0, 1, 0}, {0, -2, 0},
                                     {0, -5, 0}, {4, 1, 0}, {5, -4, 0}};

// In the square, both 1 and 2 sit at distance 1. The neighbour queued first is settled first and
// reaches 3 at 2. When the other reaches 3 at the same 2, that is not shorter, so it does not
// replace the predecessor. Swapping the edge order swaps which neighbour goes first. Searching
// from 3 follows the edges {1,3} and {2,3} in their listed order, so it goes through 1.
const std::vector<TieCase> kTies = {
    {"FirstNeighbourQueuedReachesTheCornerFirst",
     kSquare,
     {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
     0,
     3,
     {0, 1, 3}},
    {"EdgeOrderDecidesWhichNeighbourIsQueuedFirst",
     kSquare,
     {{0, 2}, {0, 1}, {1, 3}, {2, 3}},
     0,
     3,
     {0, 2, 3}},
    {"EqualRouteFoundLaterDoesNotReplaceThePredecessor",
     kSquare,
     {{0, 1}, {0, 2}, {2, 3}, {1, 3}},
     0,
     3,
     {0, 1, 3}},
    {"ReversedSearchFollowsReverseEdges",
     kSquare,
     {{0, 1}, {0, 2}, {1, 3}, {2, 3}},
     3,
     0,
     {3, 1, 0}},
    {"VertexGivenAShorterDistanceQueuesBehindItsNewEquals",
     kRenewed,
     {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 3}, {4, 5}, {3, 5}},
     0,
     5,
     {0, 1, 4, 5}},
};

// Only the stored path is compared, since only the path differs among equal routes.
TEST(FindShortestPathTies, EqualRoutesAreBrokenByDiscoveryOrder) {
    for (const TieCase& c : kTies) {
        SCOPED_TRACE(c.name);
        Graph graph;
        MakeGraph(graph, c.points, c.connections);
        FindPath(graph, c.from, c.to);
        EXPECT_EQ(graph.path, c.path);
    }
}

// The segments along 0 -> 1 -> 4 -> 5 are 1, 4 and sqrt(26), about 5.099020, giving 10.099020.
TEST(FindShortestPathReport, TotalIsSummedFromPositionsSegmentBySegment) {
    Graph graph;
    MakeGraph(graph, kRenewed, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 3}, {4, 5}, {3, 5}});
    std::string output = FindPath(graph, 0, 5);
    EXPECT_NE(output.find("0 -> 1 -> 4 -> 5\nTotal distance is 10.099020\n"), std::string::npos)
        << output;
}

} // namespace
