/*
 * Checks the strided copy behind the reduced scene, and the viewer-level steps that build it,
 * release it and choose between full and reduced pictures. StridedCount says how many entries
 * CopyStrided will write when it keeps every stride-th group of entries, where a group is two ends
 * of a line or one point. BuildReducedScene uses timing.fullSeconds to pick the stride and fills
 * viewer.reduced. ReleaseReducedScene empties it and PictureDetail decides Reduced only for a
 * moving camera over a slow scene. The fixture releases the reduced scene after every test.
 */
#include "ViewerTestSupport.h"
#include "viewer/Geometry.h"

#include <string>

namespace {

// One strided case: entries in, entries per group, the stride counted in groups, and the indices
// expected out.
struct StridedCase {
    const char* why;
    std::uint32_t count, group, stride;
    std::vector<int> kept; // indices of the entries kept, in order
};

class Strided : public ::testing::TestWithParam<StridedCase> {};

// Entries carry their index in x, so the copy shows which ones were kept.
TEST_P(Strided, KeepsEveryStrideThGroupFromTheFirst) {
    const StridedCase& c = GetParam();
    std::vector<ALLEGRO_VERTEX> from(c.count);
    for (std::uint32_t i = 0; i < c.count; ++i) {
        from[i].x = static_cast<float>(i);
    }
    ASSERT_EQ(StridedCount(c.count, c.group, c.stride), c.kept.size());
    std::vector<ALLEGRO_VERTEX> to(c.kept.size() + 1);
    to.back().x = -1.0f; // must stay untouched
    // CopyStrided must write exactly StridedCount entries; the guard entry after them would show
    // any extra write.
    CopyStrided(from.data(), c.count, c.group, c.stride, to.data());
    for (std::size_t k = 0; k < c.kept.size(); ++k) {
        EXPECT_EQ(to[k].x, static_cast<float>(c.kept[k])) << "entry " << k;
    }
    EXPECT_EQ(to.back().x, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Strided,
    ::testing::Values(StridedCase{"LinesKeepBothEnds", 10, 2, 2, {0, 1, 4, 5, 8, 9}},
                      StridedCase{"LastGroupKeptWhenOnTheStride", 12, 2, 5, {0, 1, 10, 11}},
                      StridedCase{"PointsOneByOne", 7, 1, 3, {0, 3, 6}},
                      StridedCase{"StrideOneKeepsAll", 4, 1, 1, {0, 1, 2, 3}},
                      StridedCase{"StrideBeyondTheCountKeepsTheFirst", 6, 2, 1000, {0, 1}},
                      StridedCase{"NothingFromNothing", 0, 2, 3, {}}),
    [](const auto& info) { return std::string(info.param.why); });

class ReducedSceneTest : public ViewerTest {
  protected:
    // A line of `points` vertices, edge i from vertex i to i + 1, shown undirected.
    void BuildLine(std::uint32_t points) {
        std::vector<Position> positions;
        std::vector<EdgeEnds> edges;
        for (std::uint32_t v = 0; v < points; ++v) {
            positions.push_back({static_cast<double>(v), 0, 0});
            if (v + 1 < points) {
                edges.push_back({v, v + 1});
            }
        }
        Graph graph;
        MakeGraph(graph, positions, edges, false, {0, points - 1});
        BuildScene(graph);
    }
    // The reduced scene is released before the base tear-down, so each test frees what it built
    // even when it never releases it itself.
    void TearDown() override {
        viewer.ReleaseReducedScene();
        ViewerTest::TearDown();
    }
};

// 99 edges drawn both ways are 198 lines; a full picture of 1 s takes every 20th of them.
TEST_F(ReducedSceneTest, KeepsEveryStrideThLineWithBothEndsAndTheFewPointsWhole) {
    BuildLine(100);
    viewer.timing.fullSeconds = 1.0;
    // 1.0 s over a 0.05 s budget gives stride 20: of 198 lines, 0, 20, ..., 180 are kept.
    viewer.BuildReducedScene();

    ASSERT_EQ(viewer.reduced.stride, 20u);
    ASSERT_EQ(viewer.reduced.edges.count, 2u * 10);
    for (std::uint32_t k = 0; k < 10; ++k) {
        const std::uint32_t line = 20 * k;
        EXPECT_EQ(viewer.reduced.edges.entries[2 * k].x, viewer.allegro_edges[2 * line].x);
        EXPECT_EQ(viewer.reduced.edges.entries[2 * k + 1].x, viewer.allegro_edges[2 * line + 1].x);
        EXPECT_TRUE(SameColour(viewer.reduced.edges.entries[2 * k].color, al_map_rgb(0, 0, 255)));
        EXPECT_TRUE(
            SameColour(viewer.reduced.edges.entries[2 * k + 1].color, al_map_rgb(0, 255, 0)));
    }
    // 100 points outnumber the 10 lines kept: every 20th point.
    ASSERT_EQ(viewer.reduced.points.count, 5u);
    // Points 0, 20, 40, 60 and 80 are kept, so the fifth lies at x 80.
    EXPECT_EQ(viewer.reduced.points.entries[4].x, 80.0f);
    // Without a display everything is drawn from memory.
    EXPECT_EQ(viewer.reduced.edges.buffer, nullptr);
}

// 10 points and 60 edges drawn both ways: 120 lines.
TEST_F(ReducedSceneTest, PointsStayWholeUnlessTheyOutnumberTheLinesKept) {
    std::vector<Position> positions;
    std::vector<EdgeEnds> edges;
    for (std::uint32_t v = 0; v < 10; ++v) {
        positions.push_back({static_cast<double>(v), 1, 2});
    }
    for (std::uint32_t i = 0; i < 60; ++i) {
        edges.push_back({i % 10, (i * 7 + 1) % 10});
    }
    Graph graph;
    MakeGraph(graph, positions, edges, false);
    BuildScene(graph);

    // Stride 2 keeps 60 lines, more than the 10 points, so the points get no reduced array.
    viewer.timing.fullSeconds = 0.1; // every other line: 60 kept
    viewer.BuildReducedScene();
    EXPECT_EQ(viewer.reduced.edges.count, 2u * 60);
    EXPECT_EQ(viewer.reduced.points.entries, nullptr);

    viewer.timing.fullSeconds = 1.0; // every 20th line: 6 kept, fewer than the 10 points
    viewer.BuildReducedScene();
    EXPECT_EQ(viewer.reduced.edges.count, 2u * 6);
    EXPECT_EQ(viewer.reduced.points.count, 1u);
}

TEST_F(ReducedSceneTest, AFullPictureWithinTheBudgetNeedsNone) {
    BuildLine(10);
    // Within the budget the stride is 1 and nothing is copied.
    viewer.timing.fullSeconds = 0.04;
    viewer.BuildReducedScene();
    EXPECT_EQ(viewer.reduced.stride, 1u);
    EXPECT_EQ(viewer.reduced.edges.entries, nullptr);
    EXPECT_EQ(viewer.reduced.points.entries, nullptr);
}

TEST_F(ReducedSceneTest, ReleaseLeavesNothingAndTheFullSceneAlone) {
    BuildLine(100);
    viewer.timing.fullSeconds = 1.0;
    viewer.BuildReducedScene();
    // Release sets the stride back to 0 and frees both arrays; the full scene keeps its 396 edge
    // and 2 path entries.
    viewer.ReleaseReducedScene();
    EXPECT_EQ(viewer.reduced.stride, 0u);
    EXPECT_EQ(viewer.reduced.edges.entries, nullptr);
    EXPECT_EQ(viewer.reduced.edges.count + viewer.reduced.points.count, 0u);
    EXPECT_EQ(viewer.nallegro_edges, 2u * 198);
    EXPECT_EQ(viewer.nallegro_path, 2u);
}

struct DetailCase {
    const char* why;
    double fullSeconds;
    int heldKey; // 0: none
    Detail detail;
};

class PictureDetailTest : public ViewerTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(PictureDetailTest, ReducedOnlyWhileTheCameraMovesOverAHeavyScene) {
    const DetailCase& c = GetParam();
    // A key code of 0 leaves every key up.
    ViewerInput input;
    if (c.heldKey) {
        input.keyState[c.heldKey] = true;
    }
    viewer.timing.fullSeconds = c.fullSeconds;
    EXPECT_EQ(viewer.PictureDetail(input), c.detail);
}

// UP and A move the camera and SPACE does not; a scene never measured (0 s) or within the budget
// stays Full.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDetailTest,
    ::testing::Values(DetailCase{"StillHeavyScene", 4.0, 0, Detail::Full},
                      DetailCase{"MovingHeavyScene", 4.0, ALLEGRO_KEY_UP, Detail::Reduced},
                      DetailCase{"MovingLightScene", 0.01, ALLEGRO_KEY_UP, Detail::Full},
                      DetailCase{"MovingBeforeAnyMeasure", 0.0, ALLEGRO_KEY_A, Detail::Full},
                      DetailCase{"OtherKeyHeld", 4.0, ALLEGRO_KEY_SPACE, Detail::Full}),
    [](const auto& info) { return std::string(info.param.why); });

} // namespace
