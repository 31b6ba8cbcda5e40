#include "viewer/Visualizer.h"

#include "viewer/FrameBudget.h"

#include <allegro5/allegro_opengl.h>

#include <cassert>

namespace {

// Waits until the display has done the slice's work. A software renderer otherwise keeps it
// for the flip, out of reach of the queue; waiting here also makes the slice's time its own.
void FinishDrawing() {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    if (display && (al_get_display_flags(display) & ALLEGRO_OPENGL)) {
        glFinish();
    }
}

void DrawEntries(const GeometryLayer& layer, int type, std::uint32_t start, std::uint32_t end) {
    if (layer.buffer) {
        al_draw_vertex_buffer(layer.buffer, nullptr, static_cast<int>(start), static_cast<int>(end),
                              type);
    } else {
        al_draw_prim(layer.entries, nullptr, nullptr, static_cast<int>(start),
                     static_cast<int>(end), type);
    }
}

// What the whole of the picture's edges and points would take, judged from the part drawn.
double EstimatedGeometrySeconds(const FrameProgress& frame) {
    if (frame.drawnEntries == 0) {
        return 0.0;
    }
    return frame.geometrySeconds * static_cast<double>(frame.geometryEntries) /
           static_cast<double>(frame.drawnEntries);
}

} // namespace

bool Visualizer::DrawInSlices(const GeometryLayer& layer, int type, FrameProgress& frame) {
    const bool strip = type == ALLEGRO_PRIM_LINE_STRIP;
    std::uint32_t start = 0;
    for (;;) {
        const std::uint32_t end =
            layer.count - start > timing.sliceEntries ? start + timing.sliceEntries : layer.count;
        assert(type != ALLEGRO_PRIM_LINE_LIST || (end - start) % 2 == 0);
        const double began = al_get_time();
        DrawEntries(layer, type, start, end);
        FinishDrawing();
        const double seconds = al_get_time() - began;
        timing.sliceEntries = NextSliceEntries(timing.sliceEntries, end - start, seconds);
        if (frame.measuring) {
            frame.drawnEntries += end - start;
            frame.geometrySeconds += seconds;
        }
        if (!KeepDrawing(frame)) {
            return false;
        }
        if (end == layer.count) {
            return true;
        }
        // A strip's next slice starts again at the last entry drawn, so no segment is lost.
        start = strip ? end - 1 : end;
    }
}

bool Visualizer::KeepDrawing(FrameProgress& frame) {
    if (!frame.input) {
        return true;
    }
    ViewerInput& input = *frame.input;
    ALLEGRO_EVENT event;
    while (al_get_next_event(eventQueue, &event)) {
        HandleEvent(event, input);
    }
    if (input.done) {
        return false;
    }
    // A full picture too slow to follow the camera is given up once the camera moves: the
    // reduced one, sized by what this one has shown of its cost, takes over.
    if (frame.detail == Detail::Full && CameraKeyHeld(input.keyState)) {
        const double estimate = EstimatedGeometrySeconds(frame);
        if (TooSlowToFollow(estimate)) {
            timing.fullSeconds = estimate;
            return false;
        }
    }
    return true;
}
