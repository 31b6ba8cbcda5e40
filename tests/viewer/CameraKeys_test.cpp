#include "ViewerTestSupport.h"

#include <string>
#include <vector>

namespace {

ALLEGRO_EVENT KeyEvent(ALLEGRO_EVENT_TYPE type, int keycode) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.keycode = keycode;
    return event;
}

ALLEGRO_EVENT Event(ALLEGRO_EVENT_TYPE type) {
    ALLEGRO_EVENT event{};
    event.type = type;
    return event;
}

struct KeyCase {
    const char* why;
    std::vector<int> held;
    Vec3 expected; // offset after one tick with step 1
};

class CameraKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CameraKeys, OneTickMovesByOneStepPerHeldKey) {
    bool keyState[ALLEGRO_KEY_MAX] = {};
    for (int key : GetParam().held) {
        keyState[key] = true;
    }
    Vec3 offset;
    MoveCamera(offset, keyState, 1.0);
    EXPECT_EQ(offset.x, GetParam().expected.x);
    EXPECT_EQ(offset.y, GetParam().expected.y);
    EXPECT_EQ(offset.z, GetParam().expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraKeys,
    ::testing::Values(
        KeyCase{"LeftMovesAlongMinusX", {ALLEGRO_KEY_LEFT}, {-1, 0, 0}},
        KeyCase{"RightMovesAlongPlusX", {ALLEGRO_KEY_RIGHT}, {1, 0, 0}},
        KeyCase{"UpRaises", {ALLEGRO_KEY_UP}, {0, 1, 0}},
        KeyCase{"DownLowers", {ALLEGRO_KEY_DOWN}, {0, -1, 0}},
        KeyCase{"AGoesTowardsTheGraph", {ALLEGRO_KEY_A}, {0, 0, 1}},
        KeyCase{"ZBacksAway", {ALLEGRO_KEY_Z}, {0, 0, -1}},
        KeyCase{"LeftAndRightCancel", {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT}, {0, 0, 0}},
        KeyCase{"UpAndAMoveDiagonally", {ALLEGRO_KEY_UP, ALLEGRO_KEY_A}, {0, 1, 1}},
        KeyCase{"OtherKeysMoveNothing", {ALLEGRO_KEY_SPACE, ALLEGRO_KEY_W}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.why); });

// Left is applied before Right; only rounding can tell the order apart. Near 2^53 doubles
// are 2 apart: 2^53 + 2 - 1 rounds down to 2^53 and + 1 stays there, while the other order
// would round up to 2^53 + 4.
TEST(CameraKeyOrder, LeftIsAppliedBeforeRight) {
    bool keyState[ALLEGRO_KEY_MAX] = {};
    keyState[ALLEGRO_KEY_LEFT] = keyState[ALLEGRO_KEY_RIGHT] = true;
    const double twoToThe53 = 9007199254740992.0;
    Vec3 offset{twoToThe53 + 2.0, 0, 0};
    MoveCamera(offset, keyState, 1.0);
    EXPECT_EQ(offset.x, twoToThe53);
}

TEST(CameraStepSize, HalfTheRadiusPerSecondOfSixtyTicks) {
    EXPECT_DOUBLE_EQ(60 * CameraStep(12.0), 6.0);
    EXPECT_EQ(CameraStep(0.0), 0.0);
}

class ViewerEvents : public ViewerTest {
  protected:
    ViewerInput input;
};

TEST_F(ViewerEvents, UpHeldForSixtyTicksRaisesTheEyeByHalfTheRadius) {
    viewer.radius = 12.0;
    viewer.PlaceCamera();
    input.redraw = false;
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP), input);
    for (int tick = 0; tick < 60; ++tick) {
        viewer.HandleEvent(Event(ALLEGRO_EVENT_TIMER), input);
    }
    EXPECT_NEAR(viewer.cameraOffset.y, 6.0, 1e-12);
    EXPECT_NEAR(viewer.eye.y, 8.5, 1e-12); // the eye follows on every tick
    EXPECT_TRUE(input.redraw);
    EXPECT_FALSE(input.done);
}

TEST_F(ViewerEvents, ReleasedKeyStopsMoving) {
    viewer.radius = 12.0;
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_TIMER), input);
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_TIMER), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_TIMER), input);
    EXPECT_DOUBLE_EQ(viewer.cameraOffset.z, 0.1);
}

TEST_F(ViewerEvents, PressAndReleaseBetweenTwoTicksMovesNothing) {
    viewer.radius = 12.0;
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT), input);
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_RIGHT), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_TIMER), input);
    EXPECT_EQ(viewer.cameraOffset.x, 0.0);
}

TEST_F(ViewerEvents, RadiusZeroKeysMoveNothing) {
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_TIMER), input);
    EXPECT_EQ(viewer.cameraOffset.y, 0.0);
    EXPECT_DOUBLE_EQ(viewer.eye.y, 2.5);
}

TEST_F(ViewerEvents, EscapeAndTheCloseButtonBothLeave) {
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE), input);
    EXPECT_TRUE(input.done);

    ViewerInput other;
    viewer.HandleEvent(Event(ALLEGRO_EVENT_DISPLAY_CLOSE), other);
    EXPECT_TRUE(other.done);
}

// Mouse events, typed characters, unknown key codes and other window events change nothing.
TEST_F(ViewerEvents, EventsWithoutAMeaningChangeNothing) {
    viewer.radius = 12.0;
    input.redraw = false;
    viewer.HandleEvent(Event(ALLEGRO_EVENT_MOUSE_AXES), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN), input);
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_ESCAPE), input);
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_MAX + 5), input);
    viewer.HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, -3), input);
    viewer.HandleEvent(Event(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT), input);
    EXPECT_FALSE(input.redraw);
    EXPECT_FALSE(input.done);
    for (bool held : input.keyState) {
        EXPECT_FALSE(held);
    }
    EXPECT_EQ(viewer.cameraOffset.x + viewer.cameraOffset.y + viewer.cameraOffset.z, 0.0);
}

} // namespace
