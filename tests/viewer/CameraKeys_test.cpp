/*
 * Tests the camera keys at two levels: MoveCamera, CameraStep and CameraKeyHeld on a bare
 * key-state array, and HandleEvent through the ViewerTest fixture's shared scene, view and input.
 * The event tests feed key, timer and window events in order and then check the camera offset, the
 * eye and the redraw, repaint, savePicture and done flags. Held keys move the camera only when a
 * timer tick arrives, so the order of events decides the result. A scene radius of 12 gives a step
 * of 0.1 per tick, which the expected numbers below are built from.
 */
#include "ViewerTestSupport.h"

#include <string>
#include <vector>

namespace {

// One parametrised case: `why` becomes the test name, and each key in `held` is marked down before
// a single tick.
struct KeyCase {
    const char* why;
    std::vector<int> held;
    Vec3 expected; // offset after one tick with step 1
};

class CameraKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CameraKeys, OneTickMovesByOneStepPerHeldKey) {
    // Indexed by key code and zero-filled, so only the keys of the case count as held.
    bool keyState[ALLEGRO_KEY_MAX] = {};
    for (int key : GetParam().held) {
        keyState[key] = true;
    }
    // The expected offsets are the whole movement, so the test relies on a default Vec3 starting
    // at zero.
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
    // 2^53 + 2 is even and so exact as a double; each step of 1 must round, which is what exposes
    // the order.
    Vec3 offset{twoToThe53 + 2.0, 0, 0};
    MoveCamera(offset, keyState, 1.0);
    EXPECT_EQ(offset.x, twoToThe53);
}

TEST(CameraStepSize, HalfTheRadiusPerSecondOfSixtyTicks) {
    // 60 ticks at radius 12 give 6.0, so one tick is radius / 120. A zero radius gives a zero
    // step.
    EXPECT_DOUBLE_EQ(60 * CameraStep(12.0), 6.0);
    EXPECT_EQ(CameraStep(0.0), 0.0);
}

using ViewerEvents = ViewerTest;

TEST_F(ViewerEvents, UpHeldForSixtyTicksRaisesTheEyeByHalfTheRadius) {
    scene.radius = 12.0;
    PlaceCamera();
    // Cleared so that the check at the end shows the ticks set it.
    input.redraw = false;
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP));
    for (int tick = 0; tick < 60; ++tick) {
        HandleEvent(Event(ALLEGRO_EVENT_TIMER));
    }
    EXPECT_NEAR(view.cameraOffset.y, 6.0, 1e-12);
    // 8.5 is the 2.5 lift the eye always has over the centre plus the 6.0 offset, with the centre
    // at height zero here.
    EXPECT_NEAR(view.eye.y, 8.5, 1e-12); // the eye follows on every tick
    EXPECT_TRUE(input.redraw);
    EXPECT_FALSE(input.done);
}

TEST_F(ViewerEvents, ReleasedKeyStopsMoving) {
    scene.radius = 12.0;
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A));
    HandleEvent(Event(ALLEGRO_EVENT_TIMER));
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A));
    HandleEvent(Event(ALLEGRO_EVENT_TIMER));
    HandleEvent(Event(ALLEGRO_EVENT_TIMER));
    // Only the one tick while A was down counts: 0.1. The two ticks after the release add nothing.
    EXPECT_DOUBLE_EQ(view.cameraOffset.z, 0.1);
}

TEST_F(ViewerEvents, PressAndReleaseBetweenTwoTicksMovesNothing) {
    scene.radius = 12.0;
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT));
    // The release comes before any tick, so nothing is held when the tick reads the key state.
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_RIGHT));
    HandleEvent(Event(ALLEGRO_EVENT_TIMER));
    EXPECT_EQ(view.cameraOffset.x, 0.0);
}

TEST_F(ViewerEvents, RadiusZeroKeysMoveNothing) {
    // The radius is left at zero, so the step is zero and only the fixed 2.5 lift shows in the
    // eye.
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP));
    HandleEvent(Event(ALLEGRO_EVENT_TIMER));
    EXPECT_EQ(view.cameraOffset.y, 0.0);
    EXPECT_DOUBLE_EQ(view.eye.y, 2.5);
}

TEST_F(ViewerEvents, EscapeAndTheCloseButtonBothLeave) {
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE));
    EXPECT_TRUE(input.done);

    // Reset so that the second check cannot pass on the done flag left by Escape.
    input = ViewerInput{};
    HandleEvent(Event(ALLEGRO_EVENT_DISPLAY_CLOSE));
    EXPECT_TRUE(input.done);
}

// Mouse events that neither drag nor turn the wheel, typed characters, unknown key codes and
// other window events change nothing.
TEST_F(ViewerEvents, EventsWithoutAMeaningChangeNothing) {
    // A non-zero radius, so any stray movement would show in the offset.
    scene.radius = 12.0;
    input.redraw = false;
    HandleEvent(Event(ALLEGRO_EVENT_MOUSE_AXES));
    HandleEvent(Event(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN));
    // A typed character is not a key press, so even Escape must not quit here.
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_ESCAPE));
    // Codes beyond the key-state array on either side must be ignored rather than stored.
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_MAX + 5));
    HandleEvent(KeyEvent(ALLEGRO_EVENT_KEY_DOWN, -3));
    HandleEvent(Event(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT));
    EXPECT_FALSE(input.redraw);
    EXPECT_FALSE(input.done);
    for (bool held : input.keyState) {
        EXPECT_FALSE(held);
    }
    // Any single move would be 0.1 along one axis, so a non-zero sum would reveal it.
    EXPECT_EQ(view.cameraOffset.x + view.cameraOffset.y + view.cameraOffset.z, 0.0);
}

TEST(CameraKeysHeld, OnlyTheSixCameraKeysMoveTheCamera) {
    // Each key on its own, from code 1 upwards; code 0 is not tried.
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key) {
        bool keyState[ALLEGRO_KEY_MAX] = {};
        keyState[key] = true;
        const bool camera = key == ALLEGRO_KEY_LEFT || key == ALLEGRO_KEY_RIGHT ||
                            key == ALLEGRO_KEY_UP || key == ALLEGRO_KEY_DOWN ||
                            key == ALLEGRO_KEY_A || key == ALLEGRO_KEY_Z;
        EXPECT_EQ(CameraKeyHeld(keyState), camera) << "key " << key;
    }
    bool none[ALLEGRO_KEY_MAX] = {};
    EXPECT_FALSE(CameraKeyHeld(none));
}

// Which events make a picture due. A new picture (`redraw`) follows the camera; the same
// picture again (`repaint`) is enough for a window that lost its own or a picture to save.
struct DueCase {
    const char* why;
    std::vector<ALLEGRO_EVENT> events;
    // Whether a reduced picture is already on screen before the events arrive.
    bool reducedShown;
    // The expected flags after all the events are handled.
    bool redraw, repaint, savePicture;
};

class PictureDue : public ViewerTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(PictureDue, OnlyWhenThePictureChanges) {
    const DueCase& c = GetParam();
    scene.radius = 12.0;
    // Only redraw is cleared here; repaint and savePicture start as the fixture leaves them.
    input.redraw = false;
    input.reducedShown = c.reducedShown;
    for (const ALLEGRO_EVENT& event : c.events) {
        HandleEvent(event);
    }
    EXPECT_EQ(input.redraw, c.redraw);
    EXPECT_EQ(input.repaint, c.repaint);
    EXPECT_EQ(input.savePicture, c.savePicture);
    EXPECT_FALSE(input.done);
}

// One timer event, shared by every case that needs a tick.
const ALLEGRO_EVENT kTick = Event(ALLEGRO_EVENT_TIMER);

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDue,
    ::testing::Values(
        DueCase{
            "TicksWithNothingHeldDrawNothing", {kTick, kTick, kTick}, false, false, false, false},
        DueCase{"TickWithACameraKeyHeld",
                {KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_DOWN), kTick},
                false,
                true,
                false,
                false},
        DueCase{"OtherKeysHeldDrawNothing",
                {KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE), kTick},
                false,
                false,
                false,
                false},
        DueCase{"KeyReleasedOnAReducedPictureBringsTheFullOneAtTheNextTick",
                {KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP),
                 KeyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_UP), kTick},
                true,
                true,
                false,
                false},
        DueCase{"ReleaseAloneDrawsNothingBeforeTheTick",
                {KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP),
                 KeyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_UP)},
                true,
                false,
                false,
                false},
        DueCase{"ExposedWindow", {Event(ALLEGRO_EVENT_DISPLAY_EXPOSE)}, false, false, true, false},
        DueCase{"WindowSwitchedBackIn",
                {Event(ALLEGRO_EVENT_DISPLAY_SWITCH_IN)},
                false,
                false,
                true,
                false},
        DueCase{"F12SavesThePictureAsItStands",
                {KeyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_F12)},
                false,
                false,
                true,
                true}),
    [](const auto& info) { return std::string(info.param.why); });

} // namespace
