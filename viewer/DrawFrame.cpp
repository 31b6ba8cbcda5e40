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

// The reduced layer where the picture is reduced and that layer was made, else the full one.
GeometryLayer Shown(Detail detail, const GeometryLayer& reducedLayer,
                    const GeometryLayer& fullLayer) {
    return detail == Detail::Reduced && reducedLayer.entries ? reducedLayer : fullLayer;
}

} // namespace

bool Visualizer::DrawFrame(Detail detail, ViewerInput* input) {
    ALLEGRO_VERTEX box[kBoundingBoxEntries];
    FillBoundingBox(box, boundsMin, boundsMax);
    // The text is that of the camera this picture is drawn from, whatever ticks come while
    // it is drawn; it is formatted on the stack so that a frame allocates nothing.
    char topLine[kOverlayLineSize];
    char bottomLine[kOverlayLineSize];
    FormatCameraLine(topLine, cameraOffset);
    FormatCountsLine(bottomLine, gEsz, nallegro_edges, directed);

    const GeometryLayer edges = Shown(detail, reduced.edges, EdgeLayer());
    const GeometryLayer points = Shown(detail, reduced.points, PointLayer());
    FrameProgress frame;
    frame.detail = detail;
    frame.input = input;
    frame.geometryEntries = std::uint64_t{edges.count} + points.count;

    ApplySceneView();
    // A vertex lies at the depth of its edges' ends and is drawn after them: equal depths
    // must pass for it to show.
    al_set_render_state(ALLEGRO_DEPTH_TEST, 1);
    al_set_render_state(ALLEGRO_DEPTH_FUNCTION, ALLEGRO_RENDER_LESS_EQUAL);
    if (edges.entries && !DrawInSlices(edges, ALLEGRO_PRIM_LINE_LIST, frame)) {
        return false;
    }
    if (points.entries) {
        ALLEGRO_TRANSFORM pointProjection = projection;
        NudgeTowardsEye(pointProjection, kPointDepthBias);
        al_use_projection_transform(&pointProjection);
        const bool drawn = DrawInSlices(points, ALLEGRO_PRIM_POINT_LIST, frame);
        al_use_projection_transform(&projection);
        if (!drawn) {
            return false;
        }
    }
    if (detail == Detail::Full && frame.drawnEntries > 0) {
        timing.fullSeconds = frame.geometrySeconds;
    }
    frame.measuring = false;
    if (drawBoundingBox) {
        al_draw_prim(box, nullptr, nullptr, 0, kBoundingBoxEntries, ALLEGRO_PRIM_LINE_LIST);
    }
    // The path goes over everything, so that nothing in front of it hides it.
    al_set_render_state(ALLEGRO_DEPTH_TEST, 0);
    const GeometryLayer path = PathLayer();
    if (path.entries && !DrawInSlices(path, ALLEGRO_PRIM_LINE_STRIP, frame)) {
        return false;
    }

    ApplyOverlayView();
    // Without its font the viewer still shows the scene, only the text is missing.
    if (font) {
        const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
        al_draw_text(font, white, kTextLeft, kTopLineY, ALLEGRO_ALIGN_LEFT, topLine);
        al_draw_text(font, white, kTextLeft, kBottomLineY, ALLEGRO_ALIGN_LEFT, bottomLine);
    }
    return true;
}
