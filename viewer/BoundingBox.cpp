/*
 * Turns the box's min and max corners into 24 white line-list entries by copying corners through a
 * fixed table of index pairs.
 */
#include "viewer/BoundingBox.h"

void FillBoundingBox(ALLEGRO_VERTEX (&box)[kBoundingBoxEntries], const Vec3& min, const Vec3& max) {
    const float x0 = static_cast<float>(min.x);
    const float y0 = static_cast<float>(min.y);
    const float z0 = static_cast<float>(min.z);
    const float x1 = static_cast<float>(max.x);
    const float y1 = static_cast<float>(max.y);
    const float z1 = static_cast<float>(max.z);
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    // Corners 0 to 3 lie at min x and corners 4 to 7 at max x in the same y,z order, so corner i
    // and corner i + 4 differ only in x.
    const ALLEGRO_VERTEX corners[8] = {
        {x0, y0, z0, 0, 0, white}, {x0, y0, z1, 0, 0, white}, {x0, y1, z1, 0, 0, white},
        {x0, y1, z0, 0, 0, white}, {x1, y0, z0, 0, 0, white}, {x1, y0, z1, 0, 0, white},
        {x1, y1, z1, 0, 0, white}, {x1, y1, z0, 0, 0, white},
    };
    static const int kCornerPairs[kBoundingBoxEntries] = {
        0, 1, 1, 2, 2, 3, 3, 0, // face at min x
        4, 5, 5, 6, 6, 7, 7, 4, // face at max x
        0, 4, 1, 5, 2, 6, 3, 7, // along x
    };
    for (int i = 0; i < kBoundingBoxEntries; ++i) {
        box[i] = corners[kCornerPairs[i]];
    }
}
