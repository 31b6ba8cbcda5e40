#pragma once

#include "viewer/Vec3.h"

#include <cstddef>
#include <cstdint>

// Long enough for the widest line: three doubles written with %lf.
constexpr std::size_t kOverlayLineSize = 1024;

// The top line: the user's camera displacement.
void FormatCameraLine(char (&line)[kOverlayLineSize], const Vec3& cameraOffset);
// The bottom line: drawn edges, edge line entries and the direction mode.
void FormatCountsLine(char (&line)[kOverlayLineSize], std::uint32_t drawnEdges,
                      std::uint32_t edgeEntries, bool directed);
