#include "ViewerTestSupport.h"
#include "viewer/BoundingBox.h"

namespace {

struct Corner {
    float x, y, z;
};

TEST_F(ViewerTest, BoxIsTwelveWhiteLinesFaceAtMinXFaceAtMaxXThenAlongX) {
    ALLEGRO_VERTEX box[kBoundingBoxEntries];
    FillBoundingBox(box, {-1.0, -2.0, -3.0}, {4.0, 5.0, 6.0});

    // Corner numbers: bit 2 picks max x; then around the face: (y, z) = min min, min max,
    // max max, max min.
    const Corner c[8] = {{-1, -2, -3}, {-1, -2, 6}, {-1, 5, 6}, {-1, 5, -3},
                         {4, -2, -3},  {4, -2, 6},  {4, 5, 6},  {4, 5, -3}};
    const int pairs[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (int line = 0; line < 12; ++line) {
        for (int end = 0; end < 2; ++end) {
            const ALLEGRO_VERTEX& entry = box[2 * line + end];
            const Corner& expected = c[pairs[line][end]];
            EXPECT_EQ(entry.x, expected.x) << "line " << line << " end " << end;
            EXPECT_EQ(entry.y, expected.y) << "line " << line << " end " << end;
            EXPECT_EQ(entry.z, expected.z) << "line " << line << " end " << end;
            EXPECT_EQ(entry.u, 0.0f);
            EXPECT_EQ(entry.v, 0.0f);
            EXPECT_TRUE(SameColour(entry.color, al_map_rgb(255, 255, 255)));
        }
    }
}

TEST_F(ViewerTest, BoxOfTheViewerFollowsTheBoundsOfTheLastBuiltScene) {
    Graph graph;
    MakeGraph(graph, {{1, 2, 3}, {-4, 8, 0}}, {}, true);
    BuildScene(graph);
    ALLEGRO_VERTEX box[kBoundingBoxEntries];
    FillBoundingBox(box, scene.boundsMin, scene.boundsMax);
    EXPECT_EQ(box[0].x, -4.0f); // c0: min x, min y, min z
    EXPECT_EQ(box[0].y, 2.0f);
    EXPECT_EQ(box[0].z, 0.0f);
    EXPECT_EQ(box[12].x, 1.0f); // c6: max x, max y, max z
    EXPECT_EQ(box[12].y, 8.0f);
    EXPECT_EQ(box[12].z, 3.0f);
}

} // namespace
