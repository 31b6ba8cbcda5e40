// A scene built while memory runs out at each of its arrays in turn (the points, the edge
// lines, the path). Without its points or its edges the viewer shows no geometry rather than
// a wrong graph; without its path it shows the rest; the overlay counts the graph's edges
// whatever could be had.
#include "graph/Graph.h"
#include "tests/memory/GraphSnapshot.h"
#include "tests/viewer/ViewerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct SceneCase {
    const char* why;
    std::uint64_t allowed; // allocations that succeed
    std::uint32_t points, edgeEntries, pathEntries;
};

class SceneWithoutMemory : public ViewerTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneWithoutMemory, ShowsAWholeGraphOrNone) {
    const SceneCase& c = GetParam();
    // Four vertices and three edges, drawn both ways, with a path through three of them.
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {3, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}}, false,
              {0, 1, 2});
    const std::string bounds = "x = [0.000000 , 3.000000] , y = [0.000000 , 1.000000] , z = "
                               "[0.000000 , 0.000000]\n";

    const std::string output = WithMemoryFor(c.allowed, [&] { scene.BuildScene(graph); });
    ExpectLayers(c.points, c.edgeEntries, c.pathEntries);
    // A scene without geometry is not measured either.
    EXPECT_EQ(output, c.points > 0 ? bounds : "");
    EXPECT_EQ(scene.gEsz, 6u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneWithoutMemory,
                         ::testing::Values(SceneCase{"NoRoomForThePoints", 0, 0, 0, 0},
                                           SceneCase{"NoRoomForTheEdgeLines", 1, 0, 0, 0},
                                           SceneCase{"NoRoomForThePath", 2, 4, 12, 0},
                                           SceneCase{"RoomForAll", 3, 4, 12, 3}),
                         [](const auto& info) { return std::string(info.param.why); });

} // namespace
