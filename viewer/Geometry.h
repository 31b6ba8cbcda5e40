#pragma once

#include <allegro5/allegro_primitives.h>

#include <cstdint>

// Allocates `count` entries, or nothing when memory is short or the count is more than one
// draw call takes; the caller then leaves that geometry out.
ALLEGRO_VERTEX* AllocateEntries(std::uint64_t count);
// Frees `entries` if there are any; pointer null and count 0 afterwards.
void ReleaseEntries(ALLEGRO_VERTEX*& entries, std::uint32_t& count);

// A static vertex buffer of the current display with the same entries, or null when there
// are none or the display keeps no vertex buffers; the caller then draws from memory.
ALLEGRO_VERTEX_BUFFER* MakeStaticBuffer(const ALLEGRO_VERTEX* entries, std::uint32_t count);
void ReleaseBuffer(ALLEGRO_VERTEX_BUFFER*& buffer);

// Entries in every `stride`-th group of `group` entries, from the first, of `count` entries.
std::uint32_t StridedCount(std::uint32_t count, std::uint32_t group, std::uint32_t stride);
// Copies those groups, in order, to `to`, which holds StridedCount(count, group, stride).
void CopyStrided(const ALLEGRO_VERTEX* from, std::uint32_t count, std::uint32_t group,
                 std::uint32_t stride, ALLEGRO_VERTEX* to);
