#pragma once

#include "viewer/GeometryLayer.h"
#include "viewer/Slices.h"
#include "viewer/Window.h"

#include <cstdint>

struct Scene;

// The rules of a moving picture, in one place: a full picture slower than a frame cannot
// follow the camera, so while a camera key is held or the mouse steers the window shows a
// reduced scene, gives up a full picture under way that shows itself too slow, and brings
// the full one back at the first tick after the camera stops. The frame and the event loop
// only ask.

// How much of the scene a picture shows.
enum class Detail {
    Full,    // every point, edge and the path
    Reduced, // the reduced scene, shown while the camera moves over a scene too heavy to draw
             // in a frame's time
};

// A picture that takes longer than this to draw cannot follow the camera keys.
constexpr double kFrameBudgetSeconds = 0.05;

// Every how-many-th edge a moving picture draws so that its geometry takes about
// `budgetSeconds`, when the full picture's took `fullSeconds`; 1 when the full one fits.
std::uint32_t ReducedStride(double fullSeconds, double budgetSeconds);
// True when a full picture whose geometry takes `fullSeconds` is too slow to follow the camera
// keys, so that a moving camera is shown the reduced picture instead.
bool TooSlowToFollow(double fullSeconds);

// What the open window has learnt of its full picture, and the pictures that follow from it.
struct MovingPicture {
    double fullSeconds = 0.0; // the full picture's edges and points; 0: not measured yet

    // Full, unless the camera moves and the full picture is too slow to follow it.
    Detail PictureDetail(const ViewerInput& input) const;
    // The picture to draw now; the window's first reduced one builds the reduced scene.
    Detail ChoosePicture(const ViewerInput& input, Scene& scene) const;
    // Builds the reduced scene for the stride that the last measure asks for; a layer that
    // cannot be had stays empty and is drawn in full.
    void BuildReducedScene(Scene& scene) const;
    // After a picture's edges and points: what a full one took is the measure from now on.
    void NoteDrawn(Detail detail, const FrameProgress& frame);
    // Between two slices: true when the camera moves and the part drawn shows this full
    // picture too slow to follow it. The picture is then given up, and its estimate sizes
    // the reduced one that takes over.
    bool GiveUp(Detail detail, const ViewerInput& input, const FrameProgress& frame);
};

// What a picture of `detail` draws of one layer: the reduced layer where it was made, else
// the full one.
GeometryLayer Shown(Detail detail, const GeometryLayer& reduced, const GeometryLayer& full);

// A timer tick makes a picture due when the camera moved since the last one, or when the
// camera no longer moves (`cameraMoving` false) over a reduced picture: the whole scene then
// comes back. Any other tick draws nothing.
bool TickBringsPicture(bool cameraMoved, bool reducedShown, bool cameraMoving);
