#include "viewer/Camera.h"

#include "viewer/Window.h"

namespace {

// The eye is lifted by a fixed amount in world units, whatever the graph's size.
constexpr double kEyeLift = 2.5;

} // namespace

void Camera::ResetCameraOffset() {
    cameraOffset = {0.0, 0.0, 0.0};
}

void Camera::PlaceCamera(const Vec3& center, double radius) {
    eye.x = center.x + cameraOffset.x;
    eye.y = center.y + cameraOffset.y + kEyeLift;
    eye.z = center.z + cameraOffset.z - 2.0 * radius;
}

void Camera::MoveEyeTo(const Vec3& to, const Vec3& center, double radius) {
    cameraOffset.x = to.x - center.x;
    cameraOffset.y = to.y - center.y - kEyeLift;
    cameraOffset.z = to.z - center.z + 2.0 * radius;
    PlaceCamera(center, radius);
}

void Camera::ComputeSceneView(const Vec3& center, double radius) {
    // A square frustum, like the window: an opening of 2 * atan(0.5) both ways.
    al_identity_transform(&projection);
    const float side = static_cast<float>(kNearHalfWidth);
    al_perspective_transform(&projection, -side, side, static_cast<float>(kNearPlane), side, -side,
                             static_cast<float>(kFarPlaneRadii * radius));
    al_build_camera_transform(&camera, static_cast<float>(eye.x), static_cast<float>(eye.y),
                              static_cast<float>(eye.z), static_cast<float>(center.x),
                              static_cast<float>(center.y), static_cast<float>(center.z), 0.0f,
                              1.0f, 0.0f);
}

void Camera::ComputeOverlayProjection() {
    al_identity_transform(&projection);
    al_orthographic_transform(&projection, 0.0f, 0.0f, -1.0f, static_cast<float>(kWindowWidth),
                              static_cast<float>(kWindowHeight), 1.0f);
}

void Camera::ApplySceneView(const Vec3& center, double radius) {
    ComputeSceneView(center, radius);
    al_use_projection_transform(&projection);
    al_use_transform(&camera);
}

void Camera::ApplyOverlayView() {
    // `camera` keeps the scene's view; the text is drawn in plain window pixels.
    ALLEGRO_TRANSFORM pixels;
    al_identity_transform(&pixels);
    al_use_transform(&pixels);
    ComputeOverlayProjection();
    al_use_projection_transform(&projection);
}

void NudgeTowardsEye(ALLEGRO_TRANSFORM& projection, float depthBias) {
    // Output z is column 2 and w column 3: z' = z - bias * w lowers the depth after the
    // perspective divide by exactly `depthBias`, wherever the point is.
    for (int row = 0; row < 4; ++row) {
        projection.m[row][2] -= depthBias * projection.m[row][3];
    }
}

double CameraStep(double radius) {
    return radius / 120.0;
}

namespace {

// The camera keys, in the order their moves are applied: each moves the eye one step along
// one world axis.
struct CameraKey {
    int keycode;
    double Vec3::*axis;
    double direction;
};
constexpr CameraKey kCameraKeys[] = {
    {ALLEGRO_KEY_LEFT, &Vec3::x, -1.0}, {ALLEGRO_KEY_RIGHT, &Vec3::x, 1.0},
    {ALLEGRO_KEY_UP, &Vec3::y, 1.0},    {ALLEGRO_KEY_DOWN, &Vec3::y, -1.0},
    {ALLEGRO_KEY_A, &Vec3::z, 1.0},     {ALLEGRO_KEY_Z, &Vec3::z, -1.0},
};

} // namespace

void MoveCamera(Vec3& offset, const bool (&keyState)[ALLEGRO_KEY_MAX], double step) {
    for (const CameraKey& key : kCameraKeys) {
        if (keyState[key.keycode]) {
            offset.*key.axis += key.direction * step;
        }
    }
}

bool CameraKeyHeld(const bool (&keyState)[ALLEGRO_KEY_MAX]) {
    for (const CameraKey& key : kCameraKeys) {
        if (keyState[key.keycode]) {
            return true;
        }
    }
    return false;
}
