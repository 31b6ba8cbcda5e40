#include "ViewerTestSupport.h"

#include <cmath>

namespace {

struct Clip {
    float x, y, z, w;
    float NdcX() const { return x / w; }
    float NdcY() const { return y / w; }
    float NdcZ() const { return z / w; }
};

// Where a world point ends up after the view and the projection that a frame uses.
Clip Project(const Camera& view, const ALLEGRO_TRANSFORM& projection, Vec3 point) {
    Clip clip{static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z),
              1.0f};
    al_transform_coordinates_4d(&view.camera, &clip.x, &clip.y, &clip.z, &clip.w);
    al_transform_coordinates_4d(&projection, &clip.x, &clip.y, &clip.z, &clip.w);
    return clip;
}

TEST_F(ViewerTest, EyeStartsTwoRadiiInFrontOfTheCentreRaisedByTwoAndAHalf) {
    scene.radius = 10.0;
    view.cameraOffset = {3.0, 4.0, 5.0};
    view.ResetCameraOffset();
    PlaceCamera();
    EXPECT_DOUBLE_EQ(view.eye.x, 0.0);
    EXPECT_DOUBLE_EQ(view.eye.y, 2.5);
    EXPECT_DOUBLE_EQ(view.eye.z, -20.0);
}

TEST_F(ViewerTest, EyeFollowsTheOffsetFromTheCentre) {
    scene.center = {4.0, 5.0, 6.0};
    scene.radius = 2.0;
    view.cameraOffset = {1.0, -2.0, 3.0};
    PlaceCamera();
    EXPECT_DOUBLE_EQ(view.eye.x, 5.0);
    EXPECT_DOUBLE_EQ(view.eye.y, 5.5);
    EXPECT_DOUBLE_EQ(view.eye.z, 5.0);
}

TEST_F(ViewerTest, GraphAtOnePointPutsTheEyeJustAboveIt) {
    scene.center = {1.0, 1.0, 1.0};
    scene.radius = 0.0;
    PlaceCamera();
    EXPECT_DOUBLE_EQ(view.eye.y, 3.5);
    EXPECT_DOUBLE_EQ(view.eye.z, 1.0);
}

// The centre is in the middle of the window whatever the offset, up is up, and depth runs
// from the near plane at distance 1 to the far plane at 15 radii.
TEST_F(ViewerTest, SceneViewLooksAtTheCentreWithNearPlaneOneAndFarPlaneFifteenRadii) {
    scene.center = {1.0, 2.0, 3.0};
    scene.radius = 10.0;
    view.cameraOffset = {0.0, -2.5, 0.0}; // level with the centre: the view axis is +z
    PlaceCamera();
    ComputeSceneView();

    Clip middle = Project(view, view.projection, scene.center);
    EXPECT_NEAR(middle.NdcX(), 0.0f, 1e-6f);
    EXPECT_NEAR(middle.NdcY(), 0.0f, 1e-6f);

    Clip above = Project(view, view.projection, {1.0, 3.0, 3.0});
    EXPECT_GT(above.NdcY(), 0.0f);

    const Vec3& eye = view.eye;
    EXPECT_NEAR(Project(view, view.projection, {eye.x, eye.y, eye.z + 1.0}).NdcZ(), -1.0f, 1e-5f);
    EXPECT_NEAR(Project(view, view.projection, {eye.x, eye.y, eye.z + 150.0}).NdcZ(), 1.0f, 1e-5f);
}

// The frustum opens one unit across at distance one: a point half a unit to the side at
// distance one is at the window's edge.
TEST_F(ViewerTest, SceneViewOpensOneUnitAcrossAtDistanceOne) {
    scene.center = {0.0, 0.0, 20.0};
    scene.radius = 10.0;
    view.cameraOffset = {0.0, -2.5, 0.0};
    PlaceCamera(); // eye at the origin, looking along +z
    ComputeSceneView();
    Clip side = Project(view, view.projection, {0.5, 0.0, 1.0});
    EXPECT_NEAR(std::fabs(side.NdcX()), 1.0f, 1e-5f);
    Clip top = Project(view, view.projection, {0.0, 0.5, 1.0});
    EXPECT_NEAR(top.NdcY(), 1.0f, 1e-5f);
}

TEST_F(ViewerTest, OverlayMapsWindowPixelsWithTheOriginAtTheTopLeft) {
    view.ComputeOverlayProjection();
    ALLEGRO_TRANSFORM identity;
    al_identity_transform(&identity);
    view.camera = identity;
    Clip topLeft = Project(view, view.projection, {0.0, 0.0, 0.0});
    Clip bottomRight = Project(view, view.projection, {600.0, 600.0, 0.0});
    EXPECT_FLOAT_EQ(topLeft.NdcX(), -1.0f);
    EXPECT_FLOAT_EQ(topLeft.NdcY(), 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.NdcX(), 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.NdcY(), -1.0f);
}

TEST_F(ViewerTest, NudgeMovesDepthOnlyAndByTheBiasEverywhere) {
    scene.radius = 10.0;
    PlaceCamera();
    ComputeSceneView();
    ALLEGRO_TRANSFORM nudged = view.projection;
    NudgeTowardsEye(nudged, 1e-3f);
    for (Vec3 point : {Vec3{0, 0, 0}, Vec3{3, -4, 12}, Vec3{-6, 2, -15}}) {
        Clip plain = Project(view, view.projection, point);
        Clip moved = Project(view, nudged, point);
        EXPECT_FLOAT_EQ(moved.NdcX(), plain.NdcX());
        EXPECT_FLOAT_EQ(moved.NdcY(), plain.NdcY());
        EXPECT_NEAR(plain.NdcZ() - moved.NdcZ(), 1e-3f, 1e-6f);
    }
}

} // namespace
