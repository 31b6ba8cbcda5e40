/*
 * Chooses between the full and the reduced picture from the measured time of the full one.
 * NoteDrawn and GiveUp set fullSeconds, while PictureDetail and ChoosePicture read it.
 * ChoosePicture builds the reduced scene on the first reduced picture. Until a full picture is
 * measured, fullSeconds is 0 and every picture is full.
 */
#include "viewer/MovingPicture.h"

#include "viewer/Camera.h"
#include "viewer/Scene.h"

#include <cmath>
#include <limits>

std::uint32_t ReducedStride(double fullSeconds, double budgetSeconds) {
    // Equal times and a NaN both keep every edge. A full picture of 0.12 s against 0.05 s gives
    // ceil(2.4) = 3.
    if (!(fullSeconds > budgetSeconds)) {
        return 1;
    }
    const double stride = std::ceil(fullSeconds / budgetSeconds);
    // A very large ratio saturates here instead of overflowing the cast.
    constexpr double kLargest = std::numeric_limits<std::uint32_t>::max();
    return stride >= kLargest ? std::numeric_limits<std::uint32_t>::max()
                              : static_cast<std::uint32_t>(stride);
}

bool TooSlowToFollow(double fullSeconds) {
    return ReducedStride(fullSeconds, kFrameBudgetSeconds) > 1;
}

Detail MovingPicture::PictureDetail(const ViewerInput& input) const {
    if (input.CameraMoving() && TooSlowToFollow(fullSeconds)) {
        return Detail::Reduced;
    }
    return Detail::Full;
}

Detail MovingPicture::ChoosePicture(const ViewerInput& input, Scene& scene) const {
    const Detail detail = PictureDetail(input);
    // Reduced implies a stride of at least 2, so once the scene is built, later reduced pictures
    // reuse it.
    if (detail == Detail::Reduced && scene.reduced.stride == 0) {
        BuildReducedScene(scene);
    }
    return detail;
}

void MovingPicture::BuildReducedScene(Scene& scene) const {
    ReducedScene& reduced = scene.reduced;
    reduced.Release();
    reduced.stride = ReducedStride(fullSeconds, kFrameBudgetSeconds);
    // With no stride above 1, or no points, the layers stay empty and Shown falls back to the full
    // ones.
    if (reduced.stride <= 1 || !scene.allegro_vertices.entries) {
        return;
    }
    // An edge is a pair of entries; a stride over the edge list spreads the kept edges
    // evenly over the graph, the same ones in every moving picture.
    if (scene.allegro_edges.entries) {
        reduced.edges = StridedLayer(scene.allegro_edges, 2, reduced.stride);
    }
    // A point costs far less than a line: the points are thinned too only where they
    // outnumber the lines kept.
    const std::uint32_t keptLines = StridedCount(scene.nallegro_edges(), 2, reduced.stride) / 2;
    if (scene.nallegro_vertices() > keptLines) {
        reduced.points = StridedLayer(scene.allegro_vertices, 1, reduced.stride);
    }
}

void MovingPicture::NoteDrawn(Detail detail, const FrameProgress& frame) {
    // A reduced picture's time says nothing of the full one, and an empty picture would read as
    // instant.
    if (detail == Detail::Full && frame.drawnEntries > 0) {
        fullSeconds = frame.geometrySeconds;
    }
}

bool MovingPicture::GiveUp(Detail detail, const ViewerInput& input, const FrameProgress& frame) {
    if (detail != Detail::Full || !input.CameraMoving()) {
        return false;
    }
    const double estimate = frame.EstimatedGeometrySeconds();
    if (!TooSlowToFollow(estimate)) {
        return false;
    }
    // Keeping the estimate makes the next choice a reduced picture while the camera still moves.
    fullSeconds = estimate;
    return true;
}

GeometryLayer Shown(Detail detail, const GeometryLayer& reduced, const GeometryLayer& full) {
    return detail == Detail::Reduced && reduced.entries ? reduced : full;
}

bool TickBringsPicture(bool cameraMoved, bool reducedShown, bool cameraMoving) {
    return cameraMoved || (reducedShown && !cameraMoving);
}
