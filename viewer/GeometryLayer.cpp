/*
 * Owns one layer's vertex entries and its optional static buffer, and builds thinned copies of a
 * layer: StridedLayer sizes the copy with StridedCount, allocates it, fills it with CopyStrided,
 * and uploads it only when the source was uploaded.
 */
#include "viewer/GeometryLayer.h"

#include <cassert>
#include <climits>
#include <new>

bool GeometryLayer::Allocate(std::uint64_t wanted) {
    Release();
    // Zero gives no layer, and the cap keeps the count within the int that Upload passes to the
    // display.
    if (wanted == 0 || wanted > static_cast<std::uint64_t>(INT_MAX)) {
        return false;
    }
    entries = new (std::nothrow) ALLEGRO_VERTEX[wanted];
    if (!entries) {
        return false;
    }
    count = static_cast<std::uint32_t>(wanted);
    return true;
}

// Drawing from memory hands every entry to the display again in every frame; a static
// buffer hands it over once per window.
void GeometryLayer::Upload() {
    ReleaseBuffer();
    if (entries && count > 0) {
        buffer = al_create_vertex_buffer(nullptr, entries, static_cast<int>(count),
                                         ALLEGRO_PRIM_BUFFER_STATIC);
    }
}

void GeometryLayer::ReleaseBuffer() {
    if (buffer) {
        al_destroy_vertex_buffer(buffer);
        buffer = nullptr;
    }
}

void GeometryLayer::Release() {
    ReleaseBuffer();
    delete[] entries;
    entries = nullptr;
    count = 0;
}

// With 10 entries, group 2 and stride 2 there are five groups, so (4 / 2 + 1) * 2 = 6 entries:
// groups 0, 2 and 4.
std::uint32_t StridedCount(std::uint32_t count, std::uint32_t group, std::uint32_t stride) {
    assert(group > 0 && stride > 0);
    const std::uint32_t groups = count / group;
    return groups == 0 ? 0 : ((groups - 1) / stride + 1) * group;
}

void CopyStrided(const ALLEGRO_VERTEX* from, std::uint32_t count, std::uint32_t group,
                 std::uint32_t stride, ALLEGRO_VERTEX* to) {
    const std::uint32_t groups = count / group;
    // The index is 64-bit so that adding the stride past the last group cannot wrap around.
    for (std::uint64_t g = 0; g < groups; g += stride) {
        for (std::uint32_t k = 0; k < group; ++k) {
            *to++ = from[g * group + k];
        }
    }
}

GeometryLayer StridedLayer(const GeometryLayer& full, std::uint32_t group, std::uint32_t stride) {
    GeometryLayer layer;
    // A count of 0, from fewer entries than one group, fails Allocate and leaves the layer empty.
    if (!layer.Allocate(StridedCount(full.count, group, stride))) {
        return layer;
    }
    CopyStrided(full.entries, full.count, group, stride, layer.entries);
    if (full.buffer) {
        layer.Upload();
    }
    return layer;
}
