#pragma once

#include "viewer/Vec3.h"

#include <allegro5/allegro.h>

// The scene's square frustum: the near plane stands kNearPlane in front of the eye and
// reaches kNearHalfWidth to either side and up and down; the far plane lies kFarPlaneRadii
// graph radii away, well behind a graph seen from twice its radius.
constexpr double kNearPlane = 1.0;
constexpr double kNearHalfWidth = 0.5;
constexpr double kFarPlaneRadii = 15.0;

// Where the viewer looks from. The centre it looks at and the radius that sets its distance
// are the scene's, handed in, so that the camera keeps no copies of them to go stale.
struct Camera {
    Vec3 eye;
    Vec3 cameraOffset; // the user's displacement, shown in the overlay as "xyz"
    // The projection serves the scene and then the overlay in every frame; `camera` is the
    // scene's look-at view.
    ALLEGRO_TRANSFORM projection{};
    ALLEGRO_TRANSFORM camera{};

    void ResetCameraOffset();
    // The eye stands twice `radius` in front of `center`, raised a little, moved by the
    // user's offset.
    void PlaceCamera(const Vec3& center, double radius);
    // Puts the eye at `to`: the offset becomes what PlaceCamera turns into that eye, so that
    // the keys go on from there and the overlay shows where the camera went.
    void MoveEyeTo(const Vec3& to, const Vec3& center, double radius);
    // Builds the perspective projection and the look-at view into `projection` and
    // `camera` without touching any drawing target.
    void ComputeSceneView(const Vec3& center, double radius);
    void ComputeOverlayProjection();
    void ApplySceneView(const Vec3& center, double radius);
    void ApplyOverlayView();
};

// Makes `projection` place everything `depthBias` nearer in normalised depth (-1 to 1),
// without moving it on the screen.
void NudgeTowardsEye(ALLEGRO_TRANSFORM& projection, float depthBias);
// Camera displacement per timer tick for a graph of this radius: half the radius a second.
double CameraStep(double radius);
// Moves `offset` by one tick's worth of the held camera keys, in a fixed key order.
void MoveCamera(Vec3& offset, const bool (&keyState)[ALLEGRO_KEY_MAX], double step);
// True while any key that moves the camera is held.
bool CameraKeyHeld(const bool (&keyState)[ALLEGRO_KEY_MAX]);
