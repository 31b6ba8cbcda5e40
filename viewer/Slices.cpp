#include "viewer/Slices.h"

#include "viewer/GeometryLayer.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cassert>

std::uint32_t NextSliceEntries(std::uint32_t current, std::uint32_t drawn, double seconds) {
    // The short last slice of a layer, or one too quick for the clock, tells little of the
    // rate; the size stays.
    if (drawn < current / 2 || !(seconds > 0.0)) {
        return current;
    }
    // Grow gently, as one quick slice may be luck; shrink at once, as a slow one is felt.
    const double wanted = std::min(drawn * (kSliceSeconds / seconds), 2.0 * current);
    const double bounded = std::clamp(wanted, static_cast<double>(kMinSliceEntries),
                                      static_cast<double>(kMaxSliceEntries));
    return static_cast<std::uint32_t>(bounded) & ~1u;
}

double FrameProgress::EstimatedGeometrySeconds() const {
    if (drawnEntries == 0) {
        return 0.0;
    }
    return geometrySeconds * static_cast<double>(geometryEntries) /
           static_cast<double>(drawnEntries);
}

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

} // namespace

bool DrawInSlices(const GeometryLayer& layer, int type, FrameProgress& frame,
                  std::uint32_t& sliceEntries, const KeepDrawing& keepDrawing) {
    const bool strip = type == ALLEGRO_PRIM_LINE_STRIP;
    std::uint32_t start = 0;
    for (;;) {
        const std::uint32_t end =
            layer.count - start > sliceEntries ? start + sliceEntries : layer.count;
        assert(type != ALLEGRO_PRIM_LINE_LIST || (end - start) % 2 == 0);
        const double began = al_get_time();
        DrawEntries(layer, type, start, end);
        FinishDrawing();
        const double seconds = al_get_time() - began;
        sliceEntries = NextSliceEntries(sliceEntries, end - start, seconds);
        if (frame.measuring) {
            frame.drawnEntries += end - start;
            frame.geometrySeconds += seconds;
        }
        if (!keepDrawing(frame)) {
            return false;
        }
        if (end == layer.count) {
            return true;
        }
        // A strip's next slice starts again at the last entry drawn, so no segment is lost.
        start = strip ? end - 1 : end;
    }
}
