/*
 * Writes the overlay's two text lines into fixed buffers. snprintf cuts anything longer than
 * kOverlayLineSize and always ends the text with a null.
 */
#include "viewer/Overlay.h"

#include <cstdio>

void FormatCameraLine(char (&line)[kOverlayLineSize], const Vec3& cameraOffset) {
    std::snprintf(line, sizeof line, "xyz = (%lf,%lf,%lf)", cameraOffset.x, cameraOffset.y,
                  cameraOffset.z);
}

void FormatCountsLine(char (&line)[kOverlayLineSize], std::uint32_t drawnEdges,
                      std::uint32_t edgeEntries, bool directed) {
    std::snprintf(line, sizeof line, "gEsz = %u , nallegro_edges = %u, directed = %s", drawnEdges,
                  edgeEntries, directed ? "true" : "false");
}
