#include "viewer/Visualizer.h"

#include "viewer/BoundingBox.h"
#include "viewer/Overlay.h"
#include "viewer/RasterSizes.h"
#include "viewer/ViewerKeys.h"

#include <algorithm>

namespace {

// Where the two overlay lines stand in the window, in pixels from its top left corner.
constexpr float kTextLeft = 10.0f;
constexpr float kTopLineY = 10.0f;
constexpr float kBottomLineY = kWindowHeight - 30.0f;
// How much nearer the points are drawn than they are, in normalised depth. An edge's end is
// rasterised at a pixel centre, a little off the vertex, so its depth there can come out a
// hair nearer than the vertex itself; the points must still win at the ends of their edges.
constexpr float kPointDepthBias = 1.0e-3f;
// The keys that F1 lists stand below the top line, over a black panel.
constexpr float kKeysTop = 40.0f;
constexpr float kKeysPanelMargin = 5.0f;
constexpr float kKeysColumnGap = 16.0f;

// Draws `layer` as primitives of `type` in slices, its points or lines `pixels` across as
// `setPixels` (SetPointPixels or SetLinePixels) makes them, and one pixel again after; at
// one pixel it is drawn as it always was, without touching the display's settings.
bool DrawInSlicesSized(const GeometryLayer& layer, int type, float pixels, void (*setPixels)(float),
                       FrameProgress& frame, std::uint32_t& sliceEntries,
                       const KeepDrawing& keepDrawing) {
    if (pixels == 1.0f) {
        return DrawInSlices(layer, type, frame, sliceEntries, keepDrawing);
    }
    setPixels(pixels);
    const bool drawn = DrawInSlices(layer, type, frame, sliceEntries, keepDrawing);
    setPixels(1.0f);
    return drawn;
}

// The squares on the path's first and last vertex, in colours found nowhere else in the
// picture: magenta at the start, cyan at the end.
void DrawPathEnds(const GeometryLayer& path) {
    ALLEGRO_VERTEX ends[2] = {path.entries[0], path.entries[path.count - 1]};
    ends[0].color = al_map_rgb(255, 0, 255);
    ends[1].color = al_map_rgb(0, 255, 255);
    SetPointPixels(kPathEndSize);
    al_draw_prim(ends, nullptr, nullptr, 0, 2, ALLEGRO_PRIM_POINT_LIST);
    SetPointPixels(1.0f);
}

// The viewer's keys, as `help all` lists them, in two columns over a black panel.
void DrawKeys(const ALLEGRO_FONT* font) {
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const float lineHeight = static_cast<float>(al_get_font_line_height(font));
    float keysWidth = 0.0f;
    for (std::size_t k = 0; k < kViewerKeyCount; ++k) {
        keysWidth =
            std::max(keysWidth, static_cast<float>(al_get_text_width(font, kViewerKeys[k].keys)));
    }
    const float bottom = kKeysTop + lineHeight * static_cast<float>(kViewerKeyCount + 1);
    al_draw_filled_rectangle(kTextLeft - kKeysPanelMargin, kKeysTop - kKeysPanelMargin,
                             kWindowWidth - kTextLeft + kKeysPanelMargin, bottom + kKeysPanelMargin,
                             al_map_rgb(0, 0, 0));
    al_draw_text(font, white, kTextLeft, kKeysTop, ALLEGRO_ALIGN_LEFT, kViewerKeysHeading);
    const float meaningLeft = kTextLeft + keysWidth + kKeysColumnGap;
    for (std::size_t k = 0; k < kViewerKeyCount; ++k) {
        const float y = kKeysTop + lineHeight * static_cast<float>(k + 1);
        al_draw_text(font, white, kTextLeft, y, ALLEGRO_ALIGN_LEFT, kViewerKeys[k].keys);
        al_draw_text(font, white, meaningLeft, y, ALLEGRO_ALIGN_LEFT, kViewerKeys[k].meaning);
    }
}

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

    const PictureOptions& picture = window.input.picture;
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
        const bool drawn = DrawInSlicesSized(points, ALLEGRO_PRIM_POINT_LIST,
                                             static_cast<float>(picture.pointSize), SetPointPixels,
                                             frame, sliceEntries, keepDrawing);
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
    if (path.entries) {
        // Marked, the path is drawn wider, so that it stands out of a crowded graph.
        const float width = picture.markEnds ? kMarkedPathWidth : 1.0f;
        if (!DrawInSlicesSized(path, ALLEGRO_PRIM_LINE_STRIP, width, SetLinePixels, frame,
                               sliceEntries, keepDrawing)) {
            return false;
        }
        if (picture.markEnds) {
            DrawPathEnds(path);
        }
    }

    view.ApplyOverlayView();
    // Without its font the viewer still shows the scene, only the text is missing.
    if (font) {
        const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
        al_draw_text(font, white, kTextLeft, kTopLineY, ALLEGRO_ALIGN_LEFT, topLine);
        al_draw_text(font, white, kTextLeft, kBottomLineY, ALLEGRO_ALIGN_LEFT, bottomLine);
        if (picture.showKeys) {
            DrawKeys(font);
        }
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
