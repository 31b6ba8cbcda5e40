#include "viewer/Visualizer.h"

#include "viewer/BoundingBox.h"
#include "viewer/Overlay.h"

namespace {

// Where the two overlay lines stand in the window, in pixels from its top left corner.
constexpr float kTextLeft = 10.0f;
constexpr float kTopLineY = 10.0f;
constexpr float kBottomLineY = kWindowHeight - 30.0f;
// How much nearer the points are drawn than they are, in normalised depth. An edge's end is
// rasterised at a pixel centre, a little off the vertex, so its depth there can come out a
// hair nearer than the vertex itself; the points must still win at the ends of their edges.
constexpr float kPointDepthBias = 1.0e-3f;

} // namespace

bool Visualizer::DrawFrame(Detail detail, const KeepDrawing& keepDrawing) {
    ALLEGRO_VERTEX box[kBoundingBoxEntries];
    FillBoundingBox(box, scene.boundsMin, scene.boundsMax);
    // The text is that of the camera this picture is drawn from, whatever ticks come while
    // it is drawn; it is formatted on the stack so that a frame allocates nothing.
    char topLine[kOverlayLineSize];
    char bottomLine[kOverlayLineSize];
    FormatCameraLine(topLine, view.cameraOffset);
    FormatCountsLine(bottomLine, scene.gEsz, scene.nallegro_edges(), scene.directed);

    const GeometryLayer edges = Shown(detail, scene.reduced.edges, scene.allegro_edges);
    const GeometryLayer points = Shown(detail, scene.reduced.points, scene.allegro_vertices);
    FrameProgress frame;
    frame.geometryEntries = std::uint64_t{edges.count} + points.count;

    view.ApplySceneView(scene.center, scene.radius);
    // A vertex lies at the depth of its edges' ends and is drawn after them: equal depths
    // must pass for it to show.
    al_set_render_state(ALLEGRO_DEPTH_TEST, 1);
    al_set_render_state(ALLEGRO_DEPTH_FUNCTION, ALLEGRO_RENDER_LESS_EQUAL);
    if (edges.entries &&
        !DrawInSlices(edges, ALLEGRO_PRIM_LINE_LIST, frame, sliceEntries, keepDrawing)) {
        return false;
    }
    if (points.entries) {
        ALLEGRO_TRANSFORM pointProjection = view.projection;
        NudgeTowardsEye(pointProjection, kPointDepthBias);
        al_use_projection_transform(&pointProjection);
        const bool drawn =
            DrawInSlices(points, ALLEGRO_PRIM_POINT_LIST, frame, sliceEntries, keepDrawing);
        al_use_projection_transform(&view.projection);
        if (!drawn) {
            return false;
        }
    }
    moving.NoteDrawn(detail, frame);
    frame.measuring = false;
    if (drawBoundingBox) {
        al_draw_prim(box, nullptr, nullptr, 0, kBoundingBoxEntries, ALLEGRO_PRIM_LINE_LIST);
    }
    // The path goes over everything, so that nothing in front of it hides it.
    al_set_render_state(ALLEGRO_DEPTH_TEST, 0);
    const GeometryLayer& path = scene.allegro_path;
    if (path.entries &&
        !DrawInSlices(path, ALLEGRO_PRIM_LINE_STRIP, frame, sliceEntries, keepDrawing)) {
        return false;
    }

    view.ApplyOverlayView();
    // Without its font the viewer still shows the scene, only the text is missing.
    if (font) {
        const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
        al_draw_text(font, white, kTextLeft, kTopLineY, ALLEGRO_ALIGN_LEFT, topLine);
        al_draw_text(font, white, kTextLeft, kBottomLineY, ALLEGRO_ALIGN_LEFT, bottomLine);
    }
    return true;
}

bool Visualizer::ShowFrame(Detail detail, const KeepDrawing& keepDrawing) {
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_clear_depth_buffer(1.0f);
    if (!DrawFrame(detail, keepDrawing)) {
        return false;
    }
    // F12 asks for the picture as it goes on screen, even when it came while this one was
    // being drawn.
    if (window.input.savePicture) {
        window.input.savePicture = false;
        window.SavePicture();
    }
    al_flip_display();
    return true;
}
