#include "viewer/Visualizer.h"

#include "graph/Graph.h"
#include "shell/Globals.h"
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

void Visualizer::DrawFrame() {
    ALLEGRO_VERTEX box[kBoundingBoxEntries];
    FillBoundingBox(box, boundsMin, boundsMax);

    ApplySceneView();
    // A vertex lies at the depth of its edges' ends and is drawn after them: equal depths
    // must pass for it to show.
    al_set_render_state(ALLEGRO_DEPTH_TEST, 1);
    al_set_render_state(ALLEGRO_DEPTH_FUNCTION, ALLEGRO_RENDER_LESS_EQUAL);
    if (allegro_edges) {
        al_draw_prim(allegro_edges, nullptr, nullptr, 0, static_cast<int>(nallegro_edges),
                     ALLEGRO_PRIM_LINE_LIST);
    }
    if (allegro_vertices) {
        ALLEGRO_TRANSFORM pointProjection = projection;
        NudgeTowardsEye(pointProjection, kPointDepthBias);
        al_use_projection_transform(&pointProjection);
        al_draw_prim(allegro_vertices, nullptr, nullptr, 0, static_cast<int>(nallegro_vertices),
                     ALLEGRO_PRIM_POINT_LIST);
        al_use_projection_transform(&projection);
    }
    if (drawBoundingBox) {
        al_draw_prim(box, nullptr, nullptr, 0, kBoundingBoxEntries, ALLEGRO_PRIM_LINE_LIST);
    }
    // The path goes over everything, so that nothing in front of it hides it.
    al_set_render_state(ALLEGRO_DEPTH_TEST, 0);
    if (allegro_path) {
        al_draw_prim(allegro_path, nullptr, nullptr, 0, static_cast<int>(nallegro_path),
                     ALLEGRO_PRIM_LINE_STRIP);
    }

    ApplyOverlayView();
    // Without its font the viewer still shows the scene, only the text is missing.
    if (!font) {
        return;
    }
    // The lines are formatted on the stack so that a frame allocates nothing.
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    char line[kOverlayLineSize];
    FormatCameraLine(line, cameraOffset);
    al_draw_text(font, white, kTextLeft, kTopLineY, ALLEGRO_ALIGN_LEFT, line);
    FormatCountsLine(line, DrawnEdgeCount(gGraph.numEdges, gGraph.directed), nallegro_edges,
                     gGraph.directed);
    al_draw_text(font, white, kTextLeft, kBottomLineY, ALLEGRO_ALIGN_LEFT, line);
}
