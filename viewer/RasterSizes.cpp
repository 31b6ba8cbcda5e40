/*
 * Sets the point size and line width through OpenGL state, and does nothing when no display is
 * current or the display is not OpenGL.
 */
#include "viewer/RasterSizes.h"

#include <allegro5/allegro_opengl.h>

namespace {

bool DrawsWithOpenGl() {
    ALLEGRO_DISPLAY* display = al_get_current_display();
    return display && (al_get_display_flags(display) & ALLEGRO_OPENGL);
}

} // namespace

void SetPointPixels(float pixels) {
    if (DrawsWithOpenGl()) {
        glPointSize(pixels);
    }
}

void SetLinePixels(float pixels) {
    if (DrawsWithOpenGl()) {
        glLineWidth(pixels);
    }
}
