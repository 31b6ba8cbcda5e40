#pragma once

#include "viewer/Vec3.h"

#include <allegro5/allegro_primitives.h>

// The twelve edges of an axis-aligned box as a line list: two entries per edge.
constexpr int kBoundingBoxEntries = 24;

// Fills `box` with the white edges of the box from `min` to `max`: the four edges of the
// face at min x, the four of the face at max x, then the four that run along x.
void FillBoundingBox(ALLEGRO_VERTEX (&box)[kBoundingBoxEntries], const Vec3& min, const Vec3& max);
