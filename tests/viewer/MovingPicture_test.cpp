/*
 * Checks the moving-camera picture logic: how coarse a reduced picture must be, what the reduced
 * scene keeps, when a reduced picture is chosen, when a slow full picture is given up, and which
 * pictures count as the measure. ReducedStride turns the measured full-picture time into a stride
 * against a 0.05 s budget. BuildReducedScene copies every stride-th line, and the points only when
 * they outnumber the lines kept. PictureDetail and ChoosePicture pick Reduced only while a camera
 * key is held over a scene measured as too slow. GiveUp and NoteDrawn update fullSeconds from
 * frame progress.
 */
#include "ViewerTestSupport.h"
#include "viewer/MovingPicture.h"

#include <limits>
#include <string>

namespace {

// One stride case: a name, the measured full-picture seconds and the stride expected for them.
struct StrideCase {
    const char* why;
    double fullSeconds;
    std::uint32_t stride;
};

class Stride : public ::testing::TestWithParam<StrideCase> {};

TEST_P(Stride, KeepsTheReducedPictureWithinTheBudget) {
    // With a 0.05 s budget the stride is the measured time over the budget, rounded up: 4.01 /
    // 0.05 = 80.2 gives 81, 0.0501 gives 2; a time of zero, a NaN or anything within the budget
    // gives 1, and infinity is capped at the largest 32-bit value.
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
        std::vector<Point> positions;
        std::vector<Connection> edges;
        for (std::uint32_t v = 0; v < points; ++v) {
            positions.push_back({static_cast<double>(v), 0, 0});
            if (v + 1 < points) {
                edges.push_back({v, v + 1});
            }
        }
        Graph graph;
        // Undirected, so each edge is drawn twice; the path runs from the first vertex to the
        // last, two path entries.
        MakeGraph(graph, positions, edges, false, {0, points - 1});
        BuildScene(graph);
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
    // With a stride of 20 the points kept are vertices 0, 20, 40, 60 and 80, so the fifth lies at
    // x 80.
    EXPECT_EQ(scene.reduced.points.entries[4].x, 80.0f);
    // Without a display everything is drawn from memory.
    EXPECT_EQ(scene.reduced.edges.buffer, nullptr);
}

// 10 points and 60 edges drawn both ways: 120 lines.
TEST_F(ReducedSceneTest, PointsStayWholeUnlessTheyOutnumberTheLinesKept) {
    std::vector<Point> positions;
    std::vector<Connection> edges;
    for (std::uint32_t v = 0; v < 10; ++v) {
        positions.push_back({static_cast<double>(v), 1, 2});
    }
    for (std::uint32_t i = 0; i < 60; ++i) {
        edges.push_back({i % 10, (i * 7 + 1) % 10});
    }
    Graph graph;
    MakeGraph(graph, positions, edges, false);
    BuildScene(graph);

    // 0.1 / 0.05 gives stride 2; 60 lines kept outnumber the 10 points, so no reduced point array
    // is made.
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
    // 0.04 s is within the 0.05 s budget: stride 1 and nothing copied.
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
    // Release resets the stride to 0 and frees both reduced arrays, while the full scene keeps its
    // 396 edge entries and 2 path entries.
    scene.reduced.Release();
    EXPECT_EQ(scene.reduced.stride, 0u);
    EXPECT_EQ(scene.reduced.edges.entries, nullptr);
    EXPECT_EQ(scene.reduced.edges.count + scene.reduced.points.count, 0u);
    EXPECT_EQ(scene.nallegro_edges(), 2u * 198);
    EXPECT_EQ(scene.nallegro_path(), 2u);
}

// One detail case: a name, the measured full-picture seconds, a held key and the picture expected.
struct DetailCase {
    const char* why;
    double fullSeconds;
    int heldKey; // 0: none
    Detail detail;
};

class PictureDetailTest : public ViewerTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(PictureDetailTest, ReducedOnlyWhileTheCameraMovesOverAHeavyScene) {
    const DetailCase& c = GetParam();
    HoldKey(c.heldKey);
    viewer.moving.fullSeconds = c.fullSeconds;
    EXPECT_EQ(viewer.moving.PictureDetail(input), c.detail);
}

// UP and A are treated as camera keys and SPACE is not; a scene never measured (0 s) or within the
// budget stays Full even while moving.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDetailTest,
    ::testing::Values(DetailCase{"StillHeavyScene", 4.0, 0, Detail::Full},
                      DetailCase{"MovingHeavyScene", 4.0, ALLEGRO_KEY_UP, Detail::Reduced},
                      DetailCase{"MovingLightScene", 0.01, ALLEGRO_KEY_UP, Detail::Full},
                      DetailCase{"MovingBeforeAnyMeasure", 0.0, ALLEGRO_KEY_A, Detail::Full},
                      DetailCase{"OtherKeyHeld", 4.0, ALLEGRO_KEY_SPACE, Detail::Full}),
    [](const auto& info) { return std::string(info.param.why); });

// The first reduced picture of a window builds the reduced scene; later ones draw the same,
// whatever is measured meanwhile.
TEST_F(ReducedSceneTest, TheFirstReducedPictureBuildsTheReducedSceneOnce) {
    // With no key held a full picture is chosen and no reduced scene exists yet (stride 0).
    BuildLine(100);
    viewer.moving.fullSeconds = 1.0;
    EXPECT_EQ(viewer.moving.ChoosePicture(input, scene), Detail::Full);
    EXPECT_EQ(scene.reduced.stride, 0u);

    input.keyState[ALLEGRO_KEY_UP] = true;
    EXPECT_EQ(viewer.moving.ChoosePicture(input, scene), Detail::Reduced);
    EXPECT_EQ(scene.reduced.stride, 20u);
    // A new measure that would give stride 2 is ignored: the reduced scene already built keeps
    // stride 20.
    viewer.moving.fullSeconds = 0.1;
    EXPECT_EQ(viewer.moving.ChoosePicture(input, scene), Detail::Reduced);
    EXPECT_EQ(scene.reduced.stride, 20u);
}

// A picture of 1000 edge and point entries, whose part drawn took 0.01 s, in a window that
// measured its full picture at 0.02 s.
struct GiveUpCase {
    const char* why;
    Detail detail;
    int heldKey; // 0: none
    std::uint64_t drawnEntries;
    bool givenUp;
    double fullSecondsAfter;
};

class GiveUp : public ViewerTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(GiveUp, OnlyAFullPictureTooSlowForAMovingCamera) {
    const GiveUpCase& c = GetParam();
    HoldKey(c.heldKey);
    // Each case starts from a full picture measured at 0.02 s.
    viewer.moving.fullSeconds = 0.02;
    FrameProgress frame;
    frame.geometryEntries = 1000;
    frame.drawnEntries = c.drawnEntries;
    frame.geometrySeconds = 0.01;
    EXPECT_EQ(viewer.moving.GiveUp(c.detail, input, frame), c.givenUp);
    EXPECT_DOUBLE_EQ(viewer.moving.fullSeconds, c.fullSecondsAfter);
}

// Drawing 100 of 1000 entries in 0.01 s scales to 0.1 s for the whole, over the budget, so the
// picture is given up and 0.1 becomes the measure; 500 entries scale to 0.02 s and are kept; Z
// counts as a camera key; a still camera, another key, a reduced picture or nothing drawn yet
// never gives up.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiveUp,
    ::testing::Values(
        GiveUpCase{"MovingOverATooSlowPicture", Detail::Full, ALLEGRO_KEY_UP, 100, true, 0.1},
        GiveUpCase{"MovingOverAQuickEnoughPicture", Detail::Full, ALLEGRO_KEY_Z, 500, false, 0.02},
        GiveUpCase{"StillCamera", Detail::Full, 0, 100, false, 0.02},
        GiveUpCase{"OtherKeyHeld", Detail::Full, ALLEGRO_KEY_SPACE, 100, false, 0.02},
        GiveUpCase{"ReducedPicture", Detail::Reduced, ALLEGRO_KEY_UP, 100, false, 0.02},
        GiveUpCase{"NothingDrawnYet", Detail::Full, ALLEGRO_KEY_UP, 0, false, 0.02}),
    [](const auto& info) { return std::string(info.param.why); });

// One note case: the picture drawn, how many entries it drew and the measure expected after.
struct NoteCase {
    const char* why;
    Detail detail;
    std::uint64_t drawnEntries;
    double fullSecondsAfter;
};

class NoteDrawn : public ::testing::TestWithParam<NoteCase> {};

// Only a full picture that drew something measures the full picture.
TEST_P(NoteDrawn, AFullPictureIsTheMeasure) {
    const NoteCase& c = GetParam();
    // The measure starts at 0.5 s, so any case that leaves it alone expects 0.5.
    MovingPicture moving{0.5};
    FrameProgress frame;
    // Geometry and drawn counts are equal: the whole picture was drawn in 0.25 s.
    frame.geometryEntries = c.drawnEntries;
    frame.drawnEntries = c.drawnEntries;
    frame.geometrySeconds = 0.25;
    moving.NoteDrawn(c.detail, frame);
    EXPECT_EQ(moving.fullSeconds, c.fullSecondsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoteDrawn,
                         ::testing::Values(NoteCase{"FullPicture", Detail::Full, 10, 0.25},
                                           NoteCase{"ReducedPicture", Detail::Reduced, 10, 0.5},
                                           NoteCase{"FullPictureOfNothing", Detail::Full, 0, 0.5}),
                         [](const auto& info) { return std::string(info.param.why); });

} // namespace
