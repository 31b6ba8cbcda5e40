#pragma once

#include <allegro5/allegro_primitives.h>

#include <cstdint>

// One kind of geometry as a frame draws it: the entries in memory and, when the display
// holds one, a static vertex buffer with the same entries. A count of 0 means none.
struct GeometryLayer {
    ALLEGRO_VERTEX* entries = nullptr;
    std::uint32_t count = 0;
    ALLEGRO_VERTEX_BUFFER* buffer = nullptr;

    // Room for `count` entries, counted only once it is had: memory may be short, or the
    // count more than one draw call takes, and the caller then leaves this geometry out.
    bool Allocate(std::uint64_t count);
    // Hands the entries to the current display once, as a static buffer, where it keeps
    // them; drawn from memory otherwise. The entries stay: they outlive the window.
    void Upload();
    void ReleaseBuffer();
    // Releases the buffer and the entries; a second call finds nothing to do.
    void Release();
};

// Entries in every `stride`-th group of `group` entries, from the first, of `count` entries.
std::uint32_t StridedCount(std::uint32_t count, std::uint32_t group, std::uint32_t stride);
// Copies those groups, in order, to `to`, which holds StridedCount(count, group, stride).
void CopyStrided(const ALLEGRO_VERTEX* from, std::uint32_t count, std::uint32_t group,
                 std::uint32_t stride, ALLEGRO_VERTEX* to);
// Those groups of `full` as a layer of their own, uploaded when `full` is; empty when memory
// is short.
GeometryLayer StridedLayer(const GeometryLayer& full, std::uint32_t group, std::uint32_t stride);
