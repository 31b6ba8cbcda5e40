#include "ViewerTestSupport.h"

#include "graph/Distance.h"
#include "viewer/CameraSteering.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// How high the eye stands over the centre, in radians.
double Height(const Camera& view, const Vec3& center) {
    return std::asin((view.eye.y - center.y) / Distance(view.eye, center));
}

// Where a world point lands in normalised window coordinates (-1 to 1 both ways) after the
// view and the projection that a frame uses, and its depth in front of the eye.
struct Landing {
    float x, y, w;
};
Landing Land(const Camera& view, Vec3 point) {
    float x = static_cast<float>(point.x), y = static_cast<float>(point.y),
          z = static_cast<float>(point.z), w = 1.0f;
    al_transform_coordinates_4d(&view.camera, &x, &y, &z, &w);
    al_transform_coordinates_4d(&view.projection, &x, &y, &z, &w);
    return {x / w, y / w, w};
}

class Steering : public ViewerTest {
  protected:
    // A scene of `points` around their centroid, the camera placed as a new window has it.
    void Show(const std::vector<Point>& points) {
        Graph graph;
        MakeGraph(graph, points, {}, true);
        BuildScene(graph);
        view.ResetCameraOffset();
        PlaceCamera();
    }
    const Vec3& center() const { return scene.center; }
};

const std::vector<Point> kCube = {{-10, -10, -10}, {10, -10, -10}, {-10, 10, -10}, {10, 10, -10},
                                  {-10, -10, 10},  {10, -10, 10},  {-10, 10, 10},  {10, 10, 10}};

// A turn keeps the eye's distance and height and moves it about the vertical; a whole turn
// brings it back. The offset follows the eye, so the keys go on from where it stands.
TEST_F(Steering, ATurnGoesAboutTheVerticalAtTheSameDistance) {
    Show(kCube);
    const Vec3 start = view.eye;
    const double distance = Distance(start, center());
    OrbitCamera(view, center(), scene.radius, kPi / 2, 0.0);
    EXPECT_NEAR(Distance(view.eye, center()), distance, 1e-9);
    EXPECT_NEAR(view.eye.y, start.y, 1e-9);
    EXPECT_NEAR(view.eye.x - center().x, -(start.z - center().z), 1e-9); // a quarter turn
    EXPECT_NEAR(view.eye.z - center().z, 0.0, 1e-9);
    const Vec3 eye = view.eye;
    PlaceCamera();
    EXPECT_NEAR(Distance(view.eye, eye), 0.0, 1e-9);

    OrbitCamera(view, center(), scene.radius, 3 * kPi / 2, 0.0);
    EXPECT_NEAR(Distance(view.eye, start), 0.0, 1e-9);
}

// The tilt stops short of the poles, however far the drag; an eye the keys took beyond the
// limit may come back but not go further.
TEST_F(Steering, TheTiltStopsShortOfThePoles) {
    Show(kCube);
    OrbitCamera(view, center(), scene.radius, 0.0, 10.0);
    EXPECT_NEAR(Height(view, center()), kTiltLimitRadians, 1e-9);
    OrbitCamera(view, center(), scene.radius, 0.0, -20.0);
    EXPECT_NEAR(Height(view, center()), -kTiltLimitRadians, 1e-9);

    view.cameraOffset = {0.0, 1000.0, 2.0 * scene.radius - 1.0}; // nearly straight above
    PlaceCamera();
    const double steep = Height(view, center());
    ASSERT_GT(steep, kTiltLimitRadians);
    OrbitCamera(view, center(), scene.radius, 0.0, 0.1);
    EXPECT_NEAR(Height(view, center()), steep, 1e-9);
    OrbitCamera(view, center(), scene.radius, 0.0, -0.1);
    EXPECT_NEAR(Height(view, center()), steep - 0.1, 1e-9);
}

// An eye at the centre has no line to turn or move along.
TEST_F(Steering, AnEyeAtTheCentreStays) {
    Show(kCube);
    view.cameraOffset = {0.0, -2.5, 2.0 * scene.radius};
    PlaceCamera();
    OrbitCamera(view, center(), scene.radius, 1.0, 1.0);
    ZoomCamera(view, center(), scene.radius, 1);
    FrameCamera(view, center(), scene.radius, scene.allegro_vertices);
    EXPECT_EQ(Distance(view.eye, center()), 0.0);
}

struct ZoomCase {
    const char* why;
    double startDistance; // in radii of the cube, along the unmoved eye's line
    std::vector<int> notches;
    double endDistance;
};

class Zoom : public Steering, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(Zoom, AFixedFactorPerNotchWithinTheBounds) {
    const ZoomCase& c = GetParam();
    Show(kCube);
    const double radius = scene.radius;
    const Vec3 toEye = {(view.eye.x - center().x) / Distance(view.eye, center()),
                        (view.eye.y - center().y) / Distance(view.eye, center()),
                        (view.eye.z - center().z) / Distance(view.eye, center())};
    view.MoveEyeTo({center().x + toEye.x * c.startDistance * radius,
                    center().y + toEye.y * c.startDistance * radius,
                    center().z + toEye.z * c.startDistance * radius},
                   center(), radius);
    for (int notches : c.notches) {
        ZoomCamera(view, center(), radius, notches);
    }
    EXPECT_NEAR(Distance(view.eye, center()) / radius, c.endDistance, 1e-9);
    // Along the same line: the centre stays in the middle.
    EXPECT_NEAR((view.eye.y - center().y) / Distance(view.eye, center()), toEye.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Zoom,
    ::testing::Values(ZoomCase{"OneNotchNearer", 2.0, {1}, 2.0 / 1.25},
                      ZoomCase{"OneNotchFarther", 2.0, {-1}, 2.0 * 1.25},
                      ZoomCase{"TwoNotchesAtOnce", 2.0, {2}, 2.0 / 1.5625},
                      ZoomCase{"NearerThenFartherComesBack", 2.0, {1, 1, -1, -1}, 2.0},
                      // The cube's radius is about 17.3; the near plane lies at 1.
                      ZoomCase{"NeverThroughTheCentre", 2.0, {100}, 1.0 / std::sqrt(300.0)},
                      ZoomCase{"NoFartherThanTenRadii", 2.0, {-100}, 10.0},
                      ZoomCase{"BeyondTenRadiiOnlyNearer", 12.0, {-1}, 12.0},
                      ZoomCase{"BeyondTenRadiiNearerByTheFactor", 12.0, {1}, 12.0 / 1.25}),
    [](const auto& info) { return std::string(info.param.why); });

struct FrameCase {
    const char* why;
    std::vector<Point> points;
    double turn, tilt; // where the eye looks from before F
};

class Frame : public Steering, public ::testing::WithParamInterface<FrameCase> {};

// After F every point lands within the framed share of the window, in front of the eye,
// and the farthest out touches it: the graph fills the frame, seen from the same side.
TEST_P(Frame, EveryPointInsideTheMarginAndOneOnIt) {
    const FrameCase& c = GetParam();
    Show(c.points);
    OrbitCamera(view, center(), scene.radius, c.turn, c.tilt);
    const double heightBefore = Height(view, center());
    FrameCamera(view, center(), scene.radius, scene.allegro_vertices);
    EXPECT_NEAR(Height(view, center()), heightBefore, 1e-9);
    ComputeSceneView();
    double farthestOut = 0.0;
    for (const Point& p : c.points) {
        const Landing landing = Land(view, {p.x, p.y, p.z});
        EXPECT_GT(landing.w, 1.0f);
        farthestOut = std::max({farthestOut, std::fabs(static_cast<double>(landing.x)),
                                std::fabs(static_cast<double>(landing.y))});
    }
    EXPECT_NEAR(farthestOut, kFramedShare, 1e-4);
}

std::vector<Point> Sphere() {
    std::vector<Point> points;
    for (int ring = 1; ring < 12; ++ring) {
        for (int segment = 0; segment < 24; ++segment) {
            const double latitude = kPi * ring / 12 - kPi / 2;
            const double longitude = 2 * kPi * segment / 24;
            points.push_back({50 * std::cos(latitude) * std::sin(longitude),
                              50 * std::sin(latitude),
                              50 * std::cos(latitude) * std::cos(longitude)});
        }
    }
    return points;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Frame,
    ::testing::Values(FrameCase{"CubeFromTheStart", kCube, 0.0, 0.0},
                      FrameCase{"CubeFromAboveAndTheSide", kCube, 0.7, 0.9},
                      FrameCase{"SphereFromTheStart", Sphere(), 0.0, 0.0},
                      FrameCase{"SphereFromBelow", Sphere(), 2.0, -1.2},
                      // Wide and flat, and far off the centre to one side: the height decides.
                      FrameCase{"FlatStrip", {{-100, 0, 0}, {100, 0, 0}, {0, 1, 0}}, 0.3, 0.2},
                      FrameCase{
                          "OnePointNearTheEye", {{0, 0, -30}, {1, 1, 30}, {-1, -1, 0}}, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.why); });

// Straight above the centre the view has no sideways direction to frame by.
TEST_F(Steering, FramingFromStraightAboveLeavesTheEye) {
    Show(kCube);
    EXPECT_EQ(FramingDistance(scene.allegro_vertices, center(), {0.0, 1.0, 0.0}), 0.0);
    view.cameraOffset = {0.0, 30.0, 2.0 * scene.radius};
    PlaceCamera();
    const Vec3 above = view.eye;
    FrameCamera(view, center(), scene.radius, scene.allegro_vertices);
    EXPECT_EQ(Distance(view.eye, above), 0.0);
}

} // namespace
