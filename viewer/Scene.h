#pragma once

#include "viewer/GeometryLayer.h"
#include "viewer/Vec3.h"

#include <cstddef>
#include <cstdint>

struct Graph;

// The scene shown while the camera moves over a graph whose full picture takes longer than
// a frame: every `stride`-th drawn edge, and every `stride`-th point when the points
// outnumber those edges. A layer left empty is drawn in full; the box and the path always
// are. It belongs to the open window (viewer/MovingPicture.h builds it).
struct ReducedScene {
    std::uint32_t stride = 0; // 0 until built for the open window
    GeometryLayer edges;
    GeometryLayer points;

    void Release();
};

// What the viewer shows of a graph, built once per `graph` command and kept until the next:
// the drawable geometry, and the measures that place the camera. Frames read it as it is,
// so that drawing allocates and converts nothing.
struct Scene {
    GeometryLayer allegro_vertices; // one red point per vertex
    GeometryLayer allegro_edges; // two entries per drawn edge: blue at its start, green at its end
    GeometryLayer allegro_path;  // one yellow entry per path vertex, from start to destination
    ReducedScene reduced;

    Vec3 center;         // centroid of the points: the camera looks at it
    double radius = 0.0; // farthest vertex from the centre: the camera's distance and speed
    Vec3 boundsMin;
    Vec3 boundsMax;

    // What the overlay says of the graph: the drawn edge count and how they are shown. The
    // graph cannot change while the window is open, so its numbers are taken here.
    std::uint32_t gEsz = 0;
    bool directed = false;

    std::uint32_t nallegro_vertices() const { return allegro_vertices.count; }
    std::uint32_t nallegro_edges() const { return allegro_edges.count; }
    std::uint32_t nallegro_path() const { return allegro_path.count; }

    // Turns `graph` into point, edge and path geometry, measures it and prints its bounds.
    // For a graph without vertices the measures keep their previous values.
    void BuildScene(const Graph& graph);
    // Centroid of the point geometry.
    void ComputeCenter();
    // Radius around the centre and the axis-aligned bounds of `graph`; prints the bounds line.
    void ComputeBounds(const Graph& graph);
    void ReleaseGeometry();
    // Allocates the three layers at their exact sizes; false when the points or the edges
    // could not be had (a path that could not is left out).
    bool AllocateGeometry(std::uint32_t numPoints, std::uint64_t drawnEdges,
                          std::size_t pathLength);
    // Copies the geometry into static vertex buffers of the open window, where it takes them.
    void UploadGeometry();
    void ReleaseVertexBuffers();
};
