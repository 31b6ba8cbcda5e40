/*
 * Checks the overlay's two text lines and that its counts match the scene built from the same
 * graph. FormatCameraLine prints the camera offset and FormatCountsLine prints the drawn-edge
 * count, the edge entry count and the mode, both into a buffer of kOverlayLineSize. The count
 * cases build a scene and compare DrawnEdgeCount, the scene's gEsz, its directed flag and its edge
 * entries. A last test shows gEsz still counts the graph's lines when no edge geometry could be
 * made.
 */
#include "ViewerTestSupport.h"
#include "viewer/DrawnEdges.h"
#include "viewer/Overlay.h"

#include <string>

namespace {

TEST(OverlayText, CameraLineShowsTheOffsetWithSixDecimals) {
    char line[kOverlayLineSize];
    FormatCameraLine(line, {0.0, 0.0, 0.0});
    EXPECT_STREQ(line, "xyz = (0.000000,0.000000,0.000000)");
    FormatCameraLine(line, {-1.5, 6.0, 0.1234567});
    // At six decimals 0.1234567 rounds up to 0.123457.
    EXPECT_STREQ(line, "xyz = (-1.500000,6.000000,0.123457)");
}

// The widest offsets must come out whole, not cut.
TEST(OverlayText, CameraLineHoldsTheLargestDoubles) {
    char line[kOverlayLineSize];
    // In the fixed six-decimal form shown above, each of these values runs past three hundred
    // digits before the point, so the buffer must hold all three; only the opening and the closing
    // bracket are checked.
    FormatCameraLine(line, {-1.7e308, -1.7e308, -1.7e308});
    const std::string text = line;
    EXPECT_EQ(text.substr(0, 8), "xyz = (-");
    EXPECT_EQ(text.back(), ')');
}

TEST(OverlayText, CountsLineNamesBothCountsAndTheMode) {
    char line[kOverlayLineSize];
    FormatCountsLine(line, 10, 20, false);
    // Spacing is exact, including the space before the first comma.
    EXPECT_STREQ(line, "gEsz = 10 , nallegro_edges = 20, directed = false");
    FormatCountsLine(line, 5, 10, true);
    EXPECT_STREQ(line, "gEsz = 5 , nallegro_edges = 10, directed = true");
}

// One count case: the mode, how many edges to make, the drawn lines expected and the edge entries
// expected, two per drawn line.
struct CountCase {
    const char* why;
    bool directed;
    std::size_t edges;
    std::uint32_t drawnEdges, edgeEntries;
};

class OverlayCounts : public ViewerTest, public ::testing::WithParamInterface<CountCase> {};

// The bottom line's two counts, for a scene built from the same graph.
TEST_P(OverlayCounts, AgreeWithTheBuiltScene) {
    const CountCase& c = GetParam();
    std::vector<Point> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<Connection> edges;
    for (std::size_t i = 0; i < c.edges; ++i) {
        // Edges cycle round the three vertices: 0-1, 1-2, 2-0, 0-1 and so on.
        edges.push_back({static_cast<VERTEX_ID>(i % 3), static_cast<VERTEX_ID>((i + 1) % 3)});
    }
    Graph graph;
    MakeGraph(graph, positions, edges, c.directed);
    BuildScene(graph);
    EXPECT_EQ(DrawnEdgeCount(graph.numEdges, graph.directed), c.drawnEdges);
    EXPECT_EQ(scene.gEsz, c.drawnEdges);
    EXPECT_EQ(scene.directed, c.directed);
    EXPECT_EQ(scene.nallegro_edges(), c.edgeEntries);
}

// Five undirected edges are drawn both ways, 10 lines of 20 entries; directed they are 5 lines of
// 10 entries; no edges give zero in either mode.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayCounts,
                         ::testing::Values(CountCase{"UndirectedFive", false, 5, 10, 20},
                                           CountCase{"DirectedFive", true, 5, 5, 10},
                                           CountCase{"NoEdgesUndirected", false, 0, 0, 0},
                                           CountCase{"NoEdgesDirected", true, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.why); });

// Edge lines too many to be had leave the scene without geometry; the bottom line still
// counts the graph's edges.
TEST_F(ViewerTest, CountsTheGraphsEdgesWhenTheirLinesCannotBeHad) {
    Graph graph;
    MakeGraph(graph, {{0, 0, 0}, {1, 0, 0}}, {{0, 1}}, false);
    graph.numEdges = 1u << 30; // more lines than one draw call takes; never read
    BuildScene(graph);
    // Restored after the build so the graph again matches its one stored edge.
    graph.numEdges = 1;
    EXPECT_EQ(scene.nallegro_edges(), 0u);
    EXPECT_EQ(scene.nallegro_vertices(), 0u);
    // Undirected, 2^30 edges make 2^31 drawn lines, which gEsz still reports though no entries
    // exist.
    EXPECT_EQ(scene.gEsz, 1u << 31);
    EXPECT_FALSE(scene.directed);
}

} // namespace
