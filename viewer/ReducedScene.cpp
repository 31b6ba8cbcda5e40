#include "viewer/Visualizer.h"

#include "viewer/FrameBudget.h"
#include "viewer/Geometry.h"

#include <cassert>

std::uint32_t StridedCount(std::uint32_t count, std::uint32_t group, std::uint32_t stride) {
    assert(group > 0 && stride > 0);
    const std::uint32_t groups = count / group;
    return groups == 0 ? 0 : ((groups - 1) / stride + 1) * group;
}

void CopyStrided(const ALLEGRO_VERTEX* from, std::uint32_t count, std::uint32_t group,
                 std::uint32_t stride, ALLEGRO_VERTEX* to) {
    const std::uint32_t groups = count / group;
    for (std::uint64_t g = 0; g < groups; g += stride) {
        for (std::uint32_t k = 0; k < group; ++k) {
            *to++ = from[g * group + k];
        }
    }
}

namespace {

// Every `stride`-th group of the full layer's entries, with a static buffer when the full
// layer has one; empty when memory is short.
GeometryLayer StridedLayer(const GeometryLayer& full, std::uint32_t group, std::uint32_t stride) {
    GeometryLayer layer;
    const std::uint32_t count = StridedCount(full.count, group, stride);
    layer.entries = AllocateEntries(count);
    if (!layer.entries) {
        return layer;
    }
    layer.count = count;
    CopyStrided(full.entries, full.count, group, stride, layer.entries);
    if (full.buffer) {
        layer.buffer = MakeStaticBuffer(layer.entries, layer.count);
    }
    return layer;
}

void ReleaseLayer(GeometryLayer& layer) {
    ReleaseBuffer(layer.buffer);
    ReleaseEntries(layer.entries, layer.count);
}

} // namespace

void Visualizer::BuildReducedScene() {
    ReleaseReducedScene();
    reduced.stride = ReducedStride(timing.fullSeconds, kFrameBudgetSeconds);
    if (reduced.stride <= 1 || !allegro_vertices) {
        return;
    }
    // An edge is a pair of entries; a stride over the edge list spreads the kept edges
    // evenly over the graph, the same ones in every moving picture.
    if (allegro_edges) {
        reduced.edges = StridedLayer(EdgeLayer(), 2, reduced.stride);
    }
    // A point costs far less than a line: the points are thinned too only where they
    // outnumber the lines kept.
    const std::uint32_t keptLines = StridedCount(nallegro_edges, 2, reduced.stride) / 2;
    if (nallegro_vertices > keptLines) {
        reduced.points = StridedLayer(PointLayer(), 1, reduced.stride);
    }
}

void Visualizer::ReleaseReducedScene() {
    ReleaseLayer(reduced.edges);
    ReleaseLayer(reduced.points);
    reduced.stride = 0;
}

Detail Visualizer::PictureDetail(const ViewerInput& input) const {
    if (CameraKeyHeld(input.keyState) && TooSlowToFollow(timing.fullSeconds)) {
        return Detail::Reduced;
    }
    return Detail::Full;
}
