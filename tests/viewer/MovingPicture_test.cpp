#include "ViewerTestSupport.h"
#include "viewer/MovingPicture.h"

#include <limits>
#include <string>

namespace {

struct StrideCase {
    const char* why;
    double fullSeconds;
    std::uint32_t stride;
};

class Stride : public ::testing::TestWithParam<StrideCase> {};

TEST_P(Stride, KeepsTheReducedPictureWithinTheBudget) {
    EXPECT_EQ(ReducedStride(GetParam().fullSeconds, 0.05), GetParam().stride);
}

INSTANTIATE_TEST_SUITE_P(Cases, Stride,
                         ::testing::Values(StrideCase{"NotMeasuredYet", 0.0, 1},
                                           StrideCase{"WellWithin", 0.01, 1},
                                           StrideCase{"ExactlyTheBudget", 0.05, 1},
                                           StrideCase{"JustOverTakesEveryOther", 0.0501, 2},
                                           StrideCase{"FourSecondsTakesEveryEightieth", 4.0, 80},
                                           StrideCase{"RoundsUpNotDown", 4.01, 81},
                                           StrideCase{"NotANumberDrawsInFull",
                                                      std::numeric_limits<double>::quiet_NaN(), 1},
                                           StrideCase{"EndlessIsCapped",
                                                      std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<std::uint32_t>::max()}),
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
    void TearDown() override {
        scene.reduced.Release();
        ViewerTest::TearDown();
    }
};

// 99 edges drawn both ways are 198 lines; a full picture of 1 s takes every 20th of them.
TEST_F(ReducedSceneTest, KeepsEveryStrideThLineWithBothEndsAndTheFewPointsWhole) {
    BuildLine(100);
    viewer.moving.fullSeconds = 1.0;
    viewer.moving.BuildReducedScene(scene);

    ASSERT_EQ(scene.reduced.stride, 20u);
    ASSERT_EQ(scene.reduced.edges.count, 2u * 10);
    for (std::uint32_t k = 0; k < 10; ++k) {
        const std::uint32_t line = 20 * k;
        EXPECT_EQ(scene.reduced.edges.entries[2 * k].x, scene.allegro_edges.entries[2 * line].x);
        EXPECT_EQ(scene.reduced.edges.entries[2 * k + 1].x,
                  scene.allegro_edges.entries[2 * line + 1].x);
        EXPECT_TRUE(SameColour(scene.reduced.edges.entries[2 * k].color, al_map_rgb(0, 0, 255)));
        EXPECT_TRUE(
            SameColour(scene.reduced.edges.entries[2 * k + 1].color, al_map_rgb(0, 255, 0)));
    }
    // 100 points outnumber the 10 lines kept: every 20th point.
    ASSERT_EQ(scene.reduced.points.count, 5u);
    EXPECT_EQ(scene.reduced.points.entries[4].x, 80.0f);
    // Without a display everything is drawn from memory.
    EXPECT_EQ(scene.reduced.edges.buffer, nullptr);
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

    viewer.moving.fullSeconds = 0.1; // every other line: 60 kept
    viewer.moving.BuildReducedScene(scene);
    EXPECT_EQ(scene.reduced.edges.count, 2u * 60);
    EXPECT_EQ(scene.reduced.points.entries, nullptr);

    viewer.moving.fullSeconds = 1.0; // every 20th line: 6 kept, fewer than the 10 points
    viewer.moving.BuildReducedScene(scene);
    EXPECT_EQ(scene.reduced.edges.count, 2u * 6);
    EXPECT_EQ(scene.reduced.points.count, 1u);
}

TEST_F(ReducedSceneTest, AFullPictureWithinTheBudgetNeedsNone) {
    BuildLine(10);
    viewer.moving.fullSeconds = 0.04;
    viewer.moving.BuildReducedScene(scene);
    EXPECT_EQ(scene.reduced.stride, 1u);
    EXPECT_EQ(scene.reduced.edges.entries, nullptr);
    EXPECT_EQ(scene.reduced.points.entries, nullptr);
}

TEST_F(ReducedSceneTest, ReleaseLeavesNothingAndTheFullSceneAlone) {
    BuildLine(100);
    viewer.moving.fullSeconds = 1.0;
    viewer.moving.BuildReducedScene(scene);
    scene.reduced.Release();
    EXPECT_EQ(scene.reduced.stride, 0u);
    EXPECT_EQ(scene.reduced.edges.entries, nullptr);
    EXPECT_EQ(scene.reduced.edges.count + scene.reduced.points.count, 0u);
    EXPECT_EQ(scene.nallegro_edges(), 2u * 198);
    EXPECT_EQ(scene.nallegro_path(), 2u);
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
    if (c.heldKey) {
        input.keyState[c.heldKey] = true;
    }
    viewer.moving.fullSeconds = c.fullSeconds;
    EXPECT_EQ(viewer.moving.PictureDetail(input.keyState), c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDetailTest,
    ::testing::Values(DetailCase{"StillHeavyScene", 4.0, 0, Detail::Full},
                      DetailCase{"MovingHeavyScene", 4.0, ALLEGRO_KEY_UP, Detail::Reduced},
                      DetailCase{"MovingLightScene", 0.01, ALLEGRO_KEY_UP, Detail::Full},
                      DetailCase{"MovingBeforeAnyMeasure", 0.0, ALLEGRO_KEY_A, Detail::Full},
                      DetailCase{"OtherKeyHeld", 4.0, ALLEGRO_KEY_SPACE, Detail::Full}),
    [](const auto& info) { return std::string(info.param.why); });

} // namespace
