#pragma once

// The camera counts as moving for this many ticks after the mouse last moved it, so that a
// drag or a run of wheel notches with short pauses stays one motion to the moving-picture
// rules, and the full picture comes back a moment after the mouse stops.
constexpr int kMouseSettleTicks = 12;

// What the mouse is doing to the camera of the open window.
struct MouseSteering {
    bool dragging = false;    // the left button went down in this window and is still down
    bool movedCamera = false; // the mouse moved the camera since the last tick
    int settlingTicks = 0;    // ticks left before the camera counts as still again

    // The mouse has just moved the camera.
    void MovedCamera() {
        movedCamera = true;
        settlingTicks = kMouseSettleTicks;
    }
    // At a tick: true when the mouse moved the camera since the last one; a tick without a
    // move counts the camera down towards still.
    bool TakeMoveAtTick() {
        const bool moved = movedCamera;
        movedCamera = false;
        if (!moved && settlingTicks > 0) {
            --settlingTicks;
        }
        return moved;
    }
    // True while the camera still counts as moved by the mouse.
    bool Steering() const { return settlingTicks > 0; }
};
