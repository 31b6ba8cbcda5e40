#pragma once

// How many pixels across the display draws each point and each line from now on; both are
// one until changed. Allegro's primitives have no such setting: on an OpenGL display it is
// OpenGL's own, and on any other display points and lines stay one pixel.
void SetPointPixels(float pixels);
void SetLinePixels(float pixels);
