#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdint>
#include <string>

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The window of every viewer run, and the pixel space of the text overlay.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 600;

// What one viewer run knows about the user's input between two events.
struct ViewerInput {
    bool keyState[ALLEGRO_KEY_MAX] = {}; // true while the key is held
    bool redraw = true;                  // a picture is due
    bool done = false;                   // the user asked to leave
};

// The 3-D viewer behind the `graph` command. It owns the event queue, timer and font for
// the whole run, the window for one viewer run, and the drawable geometry from one
// `graph` command to the next.
struct Visualizer {
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_TIMER* timer = nullptr;
    ALLEGRO_FONT* font = nullptr;

    ALLEGRO_VERTEX* allegro_vertices = nullptr;
    std::uint32_t nallegro_vertices = 0;
    ALLEGRO_VERTEX* allegro_edges = nullptr;
    std::uint32_t nallegro_edges = 0;
    ALLEGRO_VERTEX* allegro_path = nullptr;
    std::uint32_t nallegro_path = 0;

    Vec3 center;
    double radius = 0.0;
    Vec3 boundsMin;
    Vec3 boundsMax;
    Vec3 eye;
    Vec3 cameraOffset;

    ALLEGRO_TRANSFORM projection{};
    ALLEGRO_TRANSFORM camera{};
    bool drawBoundingBox = true;

    // One-time Allegro set-up; true when everything, the font included, is there.
    bool Init();
    // Owns the lines "graph" and "help"; true for those two, false for any other line.
    bool HandleCommand(std::string line);
    void ReleaseGeometry();

    // Opens the 600 x 600 window with a depth buffer and listens to it; prints why not and
    // returns false when there is no window to be had.
    bool OpenWindow();
    void CloseWindow();

    // Turns the current graph into point, edge and path geometry, measures it and prints
    // its bounds. For a graph without vertices the measures keep their previous values.
    void BuildScene();
    // Centroid of the point geometry.
    void ComputeCenter();
    // Radius around the centre and the axis-aligned bounds; prints the bounds line.
    void ComputeBounds();

    void ResetCameraOffset();
    // The eye stands twice the radius in front of the centre, raised a little, moved by
    // the user's offset; it always looks at the centre.
    void PlaceCamera();
    // Builds the perspective projection and the look-at view into `projection` and
    // `camera` without touching any drawing target.
    void ComputeSceneView();
    void ComputeOverlayProjection();
    void ApplySceneView();
    void ApplyOverlayView();

    // Draws one picture into the current target; the caller clears and flips.
    void DrawFrame();
    // Clears the window, draws the frame and shows it.
    void ShowFrame();
    // Handles one event of a viewer run: held keys, leaving, and camera moves on ticks.
    void HandleEvent(const ALLEGRO_EVENT& event, ViewerInput& input);
    // Runs the open window until Escape or its close button.
    void RunLoop();
};

// Makes `projection` place everything `depthBias` nearer in normalised depth (-1 to 1),
// without moving it on the screen.
void NudgeTowardsEye(ALLEGRO_TRANSFORM& projection, float depthBias);
// Camera displacement per timer tick for a graph of this radius: half the radius a second.
double CameraStep(double radius);
// Moves `offset` by one tick's worth of the held camera keys, in a fixed key order.
void MoveCamera(Vec3& offset, const bool (&keyState)[ALLEGRO_KEY_MAX], double step);
