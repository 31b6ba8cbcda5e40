#pragma once

#include "viewer/FrameBudget.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdint>
#include <string>

struct Graph;

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The window of every viewer run, and the pixel space of the text overlay.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 600;

// How much of the scene a picture shows.
enum class Detail {
    Full,    // every point, edge and the path
    Reduced, // the reduced scene, shown while the camera moves over a scene too heavy to draw
             // in a frame's time
};

// What one viewer run knows about the user's input and the picture on screen between two
// events.
struct ViewerInput {
    bool keyState[ALLEGRO_KEY_MAX] = {}; // true while the key is held
    bool redraw = true;                  // a new picture is due: the camera moved
    bool repaint = false;                // the window lost its picture; any whole one will do
    bool done = false;                   // the user asked to leave
    bool reducedShown = false;           // the picture on screen, or being drawn, is reduced
    bool savePicture = false;            // the next whole picture also goes to a file
};

// One kind of geometry as a frame draws it: the entries in memory and, when the display
// holds one, a static vertex buffer with the same entries. A count of 0 means none.
struct GeometryLayer {
    ALLEGRO_VERTEX* entries = nullptr;
    std::uint32_t count = 0;
    ALLEGRO_VERTEX_BUFFER* buffer = nullptr;
};

// The scene shown while the camera moves over a graph whose full picture takes longer than
// a frame: every `stride`-th drawn edge, and every `stride`-th point when the points
// outnumber those edges. A layer left empty is drawn in full; the box and the path always
// are.
struct ReducedScene {
    std::uint32_t stride = 0; // 0 until built for the open window
    GeometryLayer edges;
    GeometryLayer points;
};

// One picture being drawn: what it shows, how far it got, and the input that may stop it
// between two slices.
struct FrameProgress {
    Detail detail = Detail::Full;
    ViewerInput* input = nullptr;      // null: draw to the end without looking at the queue
    std::uint64_t geometryEntries = 0; // edge and point entries this picture draws
    std::uint64_t drawnEntries = 0;    // of those, drawn so far
    double geometrySeconds = 0.0;      // how long they took
    bool measuring = true;             // the slices drawn now are edges or points
};

// What drawing has measured in the open window.
struct DrawTiming {
    double fullSeconds = 0.0; // the full picture's edges and points; 0: not measured
    std::uint32_t sliceEntries = kFirstSliceEntries; // entries drawn between two looks at the queue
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

    // What the overlay says of the graph the scene was built from: the drawn edge count and
    // how they are shown. The graph cannot change while the window is open.
    std::uint32_t gEsz = 0;
    bool directed = false;

    ALLEGRO_TRANSFORM projection{};
    ALLEGRO_TRANSFORM camera{};
    bool drawBoundingBox = true;

    // Static vertex buffers of the three arrays above, made for the open window when its
    // display supports them; a null one is drawn from memory.
    ALLEGRO_VERTEX_BUFFER* pointBuffer = nullptr;
    ALLEGRO_VERTEX_BUFFER* edgeBuffer = nullptr;
    ALLEGRO_VERTEX_BUFFER* pathBuffer = nullptr;
    ReducedScene reduced;
    DrawTiming timing;
    // The number that the next saved picture tries first.
    unsigned nextPictureNumber = 1;

    // One-time Allegro set-up, with the overlay's font from `fontPath`; true when everything,
    // the font included, is there.
    bool Init(const std::string& fontPath);
    // Owns the lines "graph" (which shows `graph`) and "help"; true for those two, false for
    // any other line.
    bool HandleCommand(std::string line, const Graph& graph);
    void ReleaseGeometry();

    // Opens the 600 x 600 window with a depth buffer and listens to it; prints why not and
    // returns false when there is no window to be had.
    bool OpenWindow();
    // Releases what belongs to the window (vertex buffers, the reduced scene), then the window.
    void CloseWindow();
    // Drops the keys held and the events that came before this window: they belong to no
    // picture of it.
    void ForgetEarlierInput();

    // Turns `graph` into point, edge and path geometry, measures it and prints its bounds.
    // For a graph without vertices the measures keep their previous values.
    void BuildScene(const Graph& graph);
    // Centroid of the point geometry.
    void ComputeCenter();
    // Radius around the centre and the axis-aligned bounds of `graph`; prints the bounds line.
    void ComputeBounds(const Graph& graph);
    // Allocates the three arrays at their exact sizes and sets their counts; false when the
    // points or the edges could not be had (a path that could not is left out).
    bool AllocateGeometry(std::uint32_t numPoints, std::uint64_t drawnEdges,
                          std::size_t pathLength);
    // Copies the geometry into static vertex buffers of the open window, where it takes them.
    void UploadGeometry();
    void ReleaseVertexBuffers();
    // The full scene's points, edges and path, each with its vertex buffer, as frames draw them.
    GeometryLayer PointLayer() const { return {allegro_vertices, nallegro_vertices, pointBuffer}; }
    GeometryLayer EdgeLayer() const { return {allegro_edges, nallegro_edges, edgeBuffer}; }
    GeometryLayer PathLayer() const { return {allegro_path, nallegro_path, pathBuffer}; }

    // Builds the reduced scene for the stride that the last measure asks for, once per
    // window; a layer that cannot be had stays empty and is drawn in full.
    void BuildReducedScene();
    void ReleaseReducedScene();
    // Full, unless a camera key is held and the full picture takes longer than a frame.
    Detail PictureDetail(const ViewerInput& input) const;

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

    // Draws one picture into the current target; the caller clears and flips. With `input`,
    // the queue is looked at between slices of large geometry and its events handled; false
    // when the picture was given up there (the user leaves, or the camera moves while a full
    // picture takes longer than a frame), leaving a partial picture in the target.
    bool DrawFrame(Detail detail = Detail::Full, ViewerInput* input = nullptr);
    // Clears the window, draws the frame, saves it when asked to, and shows it; false when
    // the picture was given up, and then nothing is shown.
    bool ShowFrame(Detail detail = Detail::Full, ViewerInput* input = nullptr);
    // Draws `layer` in slices of about a frame's time, each finished before the queue is
    // looked at; false when the picture was given up.
    bool DrawInSlices(const GeometryLayer& layer, int type, FrameProgress& frame);
    // Between two slices: handles the waiting events; false when the picture is no longer
    // wanted.
    bool KeepDrawing(FrameProgress& frame);
    // Draws the picture that `input` asks for, and notes what is on screen.
    void ShowPicture(ViewerInput& input);
    // Writes the target's picture to the first free graph-N.png of the working directory and
    // says so on the console; never replaces an existing file.
    void SavePicture();
    // Handles one event of a viewer run: held keys, leaving, camera moves on ticks, and which
    // events make a picture due.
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
// True while any key that moves the camera is held.
bool CameraKeyHeld(const bool (&keyState)[ALLEGRO_KEY_MAX]);
