#include "ViewerTestSupport.h"

#include "graph/Distance.h"
#include "viewer/CameraSteering.h"

#include <string>
#include <vector>

namespace {

ALLEGRO_EVENT Key(int keycode) {
    return KeyEvent(ALLEGRO_EVENT_KEY_DOWN, keycode);
}

ALLEGRO_EVENT Button(ALLEGRO_EVENT_TYPE type, unsigned button) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.mouse.button = button;
    return event;
}

ALLEGRO_EVENT Axes(int dx, int dy, int dz) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_MOUSE_AXES;
    event.mouse.dx = dx;
    event.mouse.dy = dy;
    event.mouse.dz = dz;
    return event;
}

ALLEGRO_EVENT Tick() {
    return Event(ALLEGRO_EVENT_TIMER);
}

const ALLEGRO_EVENT kPress = Button(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 1);
const ALLEGRO_EVENT kRelease = Button(ALLEGRO_EVENT_MOUSE_BUTTON_UP, 1);

// A window over a graph of radius 12 at the origin, its camera where a new window has it
// and its first picture shown.
class SteeringEvents : public ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        scene.radius = 12.0;
        view.ResetCameraOffset();
        PlaceCamera();
        start = view.eye;
        input.redraw = false;
    }
    void Handle(const std::vector<ALLEGRO_EVENT>& events) {
        for (const ALLEGRO_EVENT& event : events) {
            HandleEvent(event);
        }
    }

    Vec3 start;
};

struct MouseCase {
    const char* why;
    std::vector<ALLEGRO_EVENT> events;
    bool moved;
};

class Mouse : public SteeringEvents, public ::testing::WithParamInterface<MouseCase> {};

// Only a drag with the left button and the wheel move the camera; a picture follows at the
// next tick, not at the event.
TEST_P(Mouse, OnlyALeftDragOrTheWheelMovesTheCamera) {
    const MouseCase& c = GetParam();
    Handle(c.events);
    EXPECT_EQ(Distance(view.eye, start) > 1e-9, c.moved);
    EXPECT_FALSE(input.redraw);
    HandleEvent(Tick());
    EXPECT_EQ(input.redraw, c.moved);
    input.redraw = false;
    HandleEvent(Tick());
    EXPECT_FALSE(input.redraw) << "a still mouse draws nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mouse,
    ::testing::Values(
        MouseCase{"PointerMovedWithoutAButton", {Axes(30, 10, 0)}, false},
        MouseCase{"DragWithTheLeftButton", {kPress, Axes(30, 10, 0)}, true},
        MouseCase{"DragWithTheRightButton",
                  {Button(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 2), Axes(30, 10, 0)},
                  false},
        MouseCase{"MovedAfterTheButtonWentUp", {kPress, kRelease, Axes(30, 10, 0)}, false},
        MouseCase{"ButtonHeldWhileTheWindowLostTheFocus",
                  {kPress, Button(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT, 0), Axes(30, 10, 0)},
                  false},
        MouseCase{"WheelWithoutAButton", {Axes(0, 0, 1)}, true},
        MouseCase{"ButtonPressedAndLetGoInPlace", {kPress, Axes(0, 0, 0), kRelease}, false}),
    [](const auto& info) { return std::string(info.param.why); });

// A drag turns the eye by a fixed angle per pixel, whatever the number of events it comes in.
TEST_F(SteeringEvents, ADragTurnsByItsPixelsInAnyNumberOfSteps) {
    Handle({kPress, Axes(40, 0, 0), Axes(40, 0, 0), Axes(20, 0, 0), kRelease});
    const Vec3 stepped = view.eye;
    view.ResetCameraOffset();
    PlaceCamera();
    OrbitCamera(view, scene.center, scene.radius, 100 * kOrbitRadiansPerPixel, 0.0);
    EXPECT_NEAR(Distance(view.eye, stepped), 0.0, 1e-9);
}

TEST_F(SteeringEvents, TheWheelAwayFromTheUserComesNearer) {
    const double distance = Distance(start, scene.center);
    HandleEvent(Axes(0, 0, 1));
    EXPECT_NEAR(Distance(view.eye, scene.center), distance / kZoomFactor, 1e-9);
    HandleEvent(Axes(0, 0, -2));
    EXPECT_NEAR(Distance(view.eye, scene.center), distance * kZoomFactor, 1e-9);
}

// R brings back the camera of a new window, offset and all, after the mouse and the keys.
TEST_F(SteeringEvents, RPutsTheCameraBackWhereTheWindowStarted) {
    Handle({kPress, Axes(50, -20, 0), kRelease, Axes(0, 0, 3), Key(ALLEGRO_KEY_UP), Tick()});
    ASSERT_GT(Distance(view.eye, start), 1.0);
    input.redraw = false;
    HandleEvent(Key(ALLEGRO_KEY_R));
    EXPECT_TRUE(input.redraw);
    EXPECT_EQ(view.eye.x, start.x);
    EXPECT_EQ(view.eye.y, start.y);
    EXPECT_EQ(view.eye.z, start.z);
    EXPECT_EQ(view.cameraOffset.x + view.cameraOffset.y + view.cameraOffset.z, 0.0);
}

// B, P, E and F1 change the picture, each at once; B for later windows too, the others for
// this one.
TEST_F(SteeringEvents, PictureKeysToggleAndCycle) {
    viewer.drawBoundingBox = false;
    HandleEvent(Key(ALLEGRO_KEY_B));
    EXPECT_TRUE(viewer.drawBoundingBox);
    EXPECT_TRUE(input.redraw);
    HandleEvent(Key(ALLEGRO_KEY_B));
    EXPECT_FALSE(viewer.drawBoundingBox);

    std::vector<int> sizes{input.picture.pointSize};
    for (int press = 0; press < 4; ++press) {
        HandleEvent(Key(ALLEGRO_KEY_P));
        sizes.push_back(input.picture.pointSize);
    }
    EXPECT_EQ(sizes, (std::vector<int>{1, 3, 5, 1, 3}));

    for (int key : {ALLEGRO_KEY_E, ALLEGRO_KEY_F1}) {
        bool& option = key == ALLEGRO_KEY_E ? input.picture.markEnds : input.picture.showKeys;
        EXPECT_FALSE(option);
        input.redraw = false;
        HandleEvent(Key(key));
        EXPECT_TRUE(option);
        EXPECT_TRUE(input.redraw);
        HandleEvent(Key(key));
        EXPECT_FALSE(option);
    }
    EXPECT_EQ(Distance(view.eye, start), 0.0) << "a picture key moved the camera";
}

// On a scene too heavy to follow the camera, the mouse gets reduced pictures like a held
// key: while it moves, and for a few ticks after, then the full picture comes back once.
TEST_F(SteeringEvents, TheMouseGetsReducedPicturesUntilItSettles) {
    viewer.moving.fullSeconds = 4.0;
    EXPECT_EQ(viewer.moving.PictureDetail(input), Detail::Full);
    Handle({kPress, Axes(5, 0, 0)});
    EXPECT_EQ(viewer.moving.PictureDetail(input), Detail::Reduced);
    input.reducedShown = true;
    // The button stays down but the mouse rests.
    int ticks = 0;
    do {
        input.redraw = false;
        HandleEvent(Tick());
        ++ticks;
    } while (viewer.moving.PictureDetail(input) == Detail::Reduced && ticks < 100);
    EXPECT_EQ(ticks, kMouseSettleTicks + 1);
    EXPECT_TRUE(input.redraw) << "the full picture does not come back";
    input.reducedShown = false;
    input.redraw = false;
    HandleEvent(Tick());
    EXPECT_FALSE(input.redraw);
}

// While the mouse steers, a full picture under way that shows itself too slow is given up,
// as while a key is held.
TEST_F(SteeringEvents, AFullPictureTooSlowForTheMouseIsGivenUp) {
    viewer.moving.fullSeconds = 0.02;
    FrameProgress frame;
    frame.geometryEntries = 1000;
    frame.drawnEntries = 100;
    frame.geometrySeconds = 0.01;
    EXPECT_FALSE(viewer.moving.GiveUp(Detail::Full, input, frame));
    HandleEvent(Axes(0, 0, -1));
    EXPECT_TRUE(viewer.moving.GiveUp(Detail::Full, input, frame));
}

} // namespace
