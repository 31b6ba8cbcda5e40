/*
 * Checks how a scene is built from a graph: how many entries each layer holds, their positions and
 * colours, the centre, radius and printed bounds, and what rebuilding, releasing or failing to
 * allocate leaves behind. BuildScene in the test support builds the scene and returns what it
 * printed; ExpectLayers compares the point, edge and path entry counts. The last cases call
 * AllocateGeometry directly, with counts too large for one draw call, to show which layers survive
 * a failure.
 */
#include "ViewerTestSupport.h"

#include <cmath>
#include <string>

namespace {

// One geometry case: the graph to build, and the entries expected for points, edges and path.
struct GeometryCase {
    const char* why;
    std::vector<Point> positions;
    std::vector<Connection> edges;
    bool directed;
    std::vector<VERTEX_ID> path;
    std::uint32_t points, edgeEntries, pathEntries;
};

// Five vertices joined in a cycle 0-1-2-3-4-0.
const std::vector<Point> kFive = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
const std::vector<Connection> kFiveEdges = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}};

class SceneGeometry : public ViewerTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(SceneGeometry, HasOneEntryPerPointTwoPerDrawnEdgeAndOnePerPathVertex) {
    const GeometryCase& c = GetParam();
    Graph graph;
    MakeGraph(graph, c.positions, c.edges, c.directed, c.path);
    BuildScene(graph);

    ExpectLayers(c.points, c.edgeEntries, c.pathEntries);
}

// Five directed edges give 10 entries and undirected give 20; a three-vertex path gives 3 entries,
// but a single vertex is no line and gives none; an empty graph gives nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneGeometry,
    ::testing::Values(
        GeometryCase{"DirectedShowsTheForwardCopiesOnly", kFive, kFiveEdges, true, {}, 5, 10, 0},
        GeometryCase{"UndirectedShowsBothCopies", kFive, kFiveEdges, false, {}, 5, 20, 0},
        GeometryCase{"PointsWithoutEdges", kFive, {}, false, {}, 5, 0, 0},
        GeometryCase{"PathOfThreeVertices", kFive, kFiveEdges, true, {0, 1, 2}, 5, 10, 3},
        GeometryCase{"PathOfOneVertexHasNoLine", kFive, kFiveEdges, true, {3}, 5, 10, 0},
        GeometryCase{"EmptyGraphHasNoGeometry", {}, {}, true, {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.why); });

TEST_F(ViewerTest, PointsAreRedAtTheVertexPositionsInSinglePrecision) {
    Graph graph;
    // Values such as 0.1 are not exact in single precision, so each point is compared with its
    // position cast to float.
    MakeGraph(graph, {{0.1, -2.5, 3.0}, {4.0, 5.0, -6.25}}, {}, true);
    BuildScene(graph);

    const ALLEGRO_COLOR red = al_map_rgb(255, 0, 0);
    for (std::uint32_t v = 0; v < 2; ++v) {
        const ALLEGRO_VERTEX& point = scene.allegro_vertices.entries[v];
        EXPECT_EQ(point.x, static_cast<float>(graph.vertices[v].x));
        EXPECT_EQ(point.y, static_cast<float>(graph.vertices[v].y));
        EXPECT_EQ(point.z, static_cast<float>(graph.vertices[v].z));
        EXPECT_EQ(point.u, 0.0f);
        EXPECT_EQ(point.v, 0.0f);
        EXPECT_TRUE(SameColour(point.color, red)) << "vertex " << v;
    }
}

// Undirected, the forward copies come first, then the reversed ones; every line runs from
// blue at its start to green at its end.
TEST_F(ViewerTest, EdgeEntriesRunFromBlueStartToGreenEndForwardCopiesFirst) {
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {{0, 1}, {2, 0}}, false);
    BuildScene(graph);

    // Two forward copies first, then the same edges reversed.
    const VERTEX_ID expectedEnds[4][2] = {{0, 1}, {2, 0}, {1, 0}, {0, 2}};
    ASSERT_EQ(scene.nallegro_edges(), 8u);
    for (int i = 0; i < 4; ++i) {
        const ALLEGRO_VERTEX& start = scene.allegro_edges.entries[2 * i];
        const ALLEGRO_VERTEX& end = scene.allegro_edges.entries[2 * i + 1];
        EXPECT_EQ(start.x, scene.allegro_vertices.entries[expectedEnds[i][0]].x) << "edge " << i;
        EXPECT_EQ(start.y, scene.allegro_vertices.entries[expectedEnds[i][0]].y) << "edge " << i;
        EXPECT_EQ(end.x, scene.allegro_vertices.entries[expectedEnds[i][1]].x) << "edge " << i;
        EXPECT_EQ(end.y, scene.allegro_vertices.entries[expectedEnds[i][1]].y) << "edge " << i;
        EXPECT_TRUE(SameColour(start.color, al_map_rgb(0, 0, 255))) << "edge " << i;
        EXPECT_TRUE(SameColour(end.color, al_map_rgb(0, 255, 0))) << "edge " << i;
    }
}

TEST_F(ViewerTest, PathEntriesFollowThePathInOrderInYellow) {
    Graph graph;
    // The path is kept in the given order, not sorted: x runs 3, 1, 2.
    MakeGraph(graph, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}}, true,
              {3, 1, 2});
    BuildScene(graph);

    ASSERT_EQ(scene.nallegro_path(), 3u);
    const float expectedX[3] = {3.0f, 1.0f, 2.0f};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(scene.allegro_path.entries[j].x, expectedX[j]) << "entry " << j;
        EXPECT_TRUE(SameColour(scene.allegro_path.entries[j].color, al_map_rgb(255, 255, 0)));
    }
}

TEST_F(ViewerTest, TwoVerticesGiveCentroidHalfDiagonalRadiusAndTheirBoundsLine) {
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {1, 2, 3}}, {{0, 1}}, true);
    // Bounds are printed once per build, each axis as [min , max] with six decimals.
    EXPECT_EQ(BuildScene(graph),
              "x = [0.000000 , 1.000000] , y = [0.000000 , 2.000000] , z = [0.000000 , "
              "3.000000]\n");
    EXPECT_DOUBLE_EQ(scene.center.x, 0.5);
    EXPECT_DOUBLE_EQ(scene.center.y, 1.0);
    EXPECT_DOUBLE_EQ(scene.center.z, 1.5);
    // Centre (0.5, 1, 1.5); each vertex lies sqrt(0.25 + 1 + 2.25) = sqrt(3.5) = sqrt(14) / 2 from
    // it.
    EXPECT_DOUBLE_EQ(scene.radius, std::sqrt(14.0) / 2);
}

TEST_F(ViewerTest, OneVertexHasRadiusZeroAndBoundsOfOneValue) {
    Graph graph;
    MakeGraph(graph, {{-1.5, 2.25, 7.0}}, {}, true);
    EXPECT_EQ(BuildScene(graph),
              "x = [-1.500000 , -1.500000] , y = [2.250000 , 2.250000] , z = [7.000000 , "
              "7.000000]\n");
    EXPECT_EQ(scene.radius, 0.0);
}

// The centre is the mean of the drawn (single-precision) points; the bounds and the radius
// come from the graph's own double positions.
TEST_F(ViewerTest, CentreFromDrawnPointsBoundsFromGraphPositions) {
    Graph graph;
    MakeGraph(graph, {{0.1, 0.0, 0.0}}, {}, true);
    BuildScene(graph);
    // The centre is the float 0.1 widened back to double; the radius is the small gap between it
    // and the double 0.1.
    EXPECT_EQ(scene.center.x, static_cast<double>(0.1f));
    EXPECT_EQ(scene.boundsMin.x, 0.1);
    EXPECT_EQ(scene.boundsMax.x, 0.1);
    EXPECT_EQ(scene.radius, std::fabs(0.1 - static_cast<double>(0.1f)));
}

TEST_F(ViewerTest, RadiusIsTheFarthestVertexFromTheCentroidNotFromTheBoxMiddle) {
    // Centroid (1, 0, 0); box middle (2, 0, 0).
    Graph graph;
    // The farthest vertex, at x 4, lies 3 from the centroid; measured from the box middle it would
    // be 2.
    MakeGraph(graph, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, {}, true);
    BuildScene(graph);
    EXPECT_DOUBLE_EQ(scene.center.x, 1.0);
    EXPECT_DOUBLE_EQ(scene.radius, 3.0);
}

TEST_F(ViewerTest, EmptyGraphReleasesGeometryKeepsMeasuresAndPrintsNothing) {
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {2, 4, 6}}, {{0, 1}}, false, {0, 1});
    BuildScene(graph);
    const double radius = scene.radius;

    // Building from an empty graph frees every layer and prints nothing, but the previous centre
    // (y = (0 + 4) / 2 = 2), radius and bounds stay.
    const Graph empty;
    EXPECT_EQ(BuildScene(empty), "");
    EXPECT_EQ(scene.allegro_vertices.entries, nullptr);
    EXPECT_EQ(scene.allegro_edges.entries, nullptr);
    EXPECT_EQ(scene.allegro_path.entries, nullptr);
    EXPECT_EQ(scene.nallegro_vertices() + scene.nallegro_edges() + scene.nallegro_path(), 0u);
    EXPECT_DOUBLE_EQ(scene.center.y, 2.0);
    EXPECT_EQ(scene.radius, radius);
    EXPECT_EQ(scene.boundsMax.z, 6.0);
}

// The loader never stores such indices; the viewer must still not read outside its points
// (the sanitizer build checks the reads).
TEST_F(ViewerTest, IndicesOutsideTheGraphAreNeverFollowed) {
    Graph graph;
    // Path index 5 lies outside the two vertices.
    MakeGraph(graph, {{0, 0, 0}, {1, 1, 1}}, {{0, 1}, {1, 0}, {0, 1}}, true, {0, 5, 1});
    // The builder takes no such ends either: they are put in behind its back.
    graph.edges[1].to = 9;
    graph.edges[2].from = 7;
    graph.edges[2].to = 8;
    BuildScene(graph);

    // Three edges still give six entries, even with ends outside the graph.
    ASSERT_EQ(scene.nallegro_edges(), 6u);
    // An edge with one end outside collapses onto the end that exists.
    EXPECT_EQ(scene.allegro_edges.entries[2].x, 1.0f);
    EXPECT_EQ(scene.allegro_edges.entries[3].x, 1.0f);
    // A path entry outside the graph is left out of the line.
    ASSERT_EQ(scene.nallegro_path(), 2u);
    EXPECT_EQ(scene.allegro_path.entries[0].x, 0.0f);
    EXPECT_EQ(scene.allegro_path.entries[1].x, 1.0f);
}

TEST_F(ViewerTest, ReleaseGeometryEmptiesEverythingAndCanRunTwice) {
    Graph graph;
    MakeGraph(graph, kFive, kFiveEdges, false, {0, 1});
    BuildScene(graph);
    // A second release of an already empty scene must leave it empty too.
    scene.ReleaseGeometry();
    scene.ReleaseGeometry();
    EXPECT_EQ(scene.allegro_vertices.entries, nullptr);
    EXPECT_EQ(scene.allegro_edges.entries, nullptr);
    EXPECT_EQ(scene.allegro_path.entries, nullptr);
    EXPECT_EQ(scene.nallegro_vertices() + scene.nallegro_edges() + scene.nallegro_path(), 0u);
}

TEST_F(ViewerTest, RebuildingFollowsTheGraphAsItIsNow) {
    Graph graph;
    MakeGraph(graph, kFive, kFiveEdges, true);
    BuildScene(graph);
    // Only the mode changes; the rebuild reads it afresh and draws all five edges both ways.
    graph.directed = false;
    BuildScene(graph);
    EXPECT_EQ(scene.nallegro_edges(), 20u);
}

// The failure policy of the allocation step, with counts beyond what one draw call takes
// standing in for memory that cannot be had.
struct AllocationCase {
    const char* why;
    std::uint32_t points;
    std::uint64_t drawnEdges;
    std::size_t pathLength;
    bool sceneShown;
    std::uint32_t pathEntries;
};

class Allocation : public ViewerTest, public ::testing::WithParamInterface<AllocationCase> {};

TEST_P(Allocation, WithoutPointsOrEdgesThereIsNoSceneWithoutAPathThereIsNoPath) {
    const AllocationCase& c = GetParam();
    // Calls the allocation step directly; the result says whether a scene can be shown.
    EXPECT_EQ(scene.AllocateGeometry(c.points, c.drawnEdges, c.pathLength), c.sceneShown);
    EXPECT_EQ(scene.nallegro_path(), c.pathEntries);
    EXPECT_EQ(scene.allegro_path.entries != nullptr, c.pathEntries > 0);
}

// 2^31 edge lines cannot be had, so no scene is shown although the path still gets its 3 entries;
// a path of 2^31 entries cannot be had, so the scene stays but the path gets nothing; a single
// path vertex gives no path array.
INSTANTIATE_TEST_SUITE_P(
    Cases, Allocation,
    ::testing::Values(AllocationCase{"Everything", 3, 2, 3, true, 3},
                      AllocationCase{"NoEdgesToDraw", 3, 0, 0, true, 0},
                      AllocationCase{"EdgesCannotBeHad", 3, 1ull << 31, 3, false, 3},
                      AllocationCase{"PathCannotBeHad", 3, 2, std::size_t{1} << 31, true, 0},
                      AllocationCase{"SingleVertexPathIsNoLine", 3, 2, 1, true, 0}),
    [](const auto& info) { return std::string(info.param.why); });

} // namespace
