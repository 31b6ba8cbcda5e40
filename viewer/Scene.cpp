#include "viewer/Scene.h"

#include "graph/Graph.h"
#include "viewer/DrawnEdges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

ALLEGRO_VERTEX Coloured(ALLEGRO_VERTEX point, ALLEGRO_COLOR colour) {
    point.color = colour;
    return point;
}

// One red entry per vertex, in vertex order.
void FillPoints(const Graph& graph, ALLEGRO_VERTEX* points) {
    const ALLEGRO_COLOR red = al_map_rgb(255, 0, 0);
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        const Vertex& vertex = graph.vertices[v];
        ALLEGRO_VERTEX& point = points[v];
        point.x = static_cast<float>(vertex.x);
        point.y = static_cast<float>(vertex.y);
        point.z = static_cast<float>(vertex.z);
        point.u = 0.0f;
        point.v = 0.0f;
        point.color = red;
    }
}

// Two entries per drawn edge: blue at its start, green at its end. Stored edges always name
// existing vertices; should one not, its line collapses onto the end that exists (or onto
// vertex 0), so nothing is read outside the points.
void FillEdges(const Graph& graph, std::uint64_t drawnEdges, const ALLEGRO_VERTEX* points,
               ALLEGRO_VERTEX* entries) {
    const std::uint32_t numPoints = graph.numVertices;
    const ALLEGRO_COLOR blue = al_map_rgb(0, 0, 255);
    const ALLEGRO_COLOR green = al_map_rgb(0, 255, 0);
    for (std::uint64_t i = 0; i < drawnEdges; ++i) {
        const Edge& edge = graph.edges[i];
        VERTEX_ID from = edge.from < numPoints ? edge.from : edge.to;
        VERTEX_ID to = edge.to < numPoints ? edge.to : from;
        if (from >= numPoints) {
            from = to = 0;
        }
        entries[2 * i] = Coloured(points[from], blue);
        entries[2 * i + 1] = Coloured(points[to], green);
    }
}

// One yellow entry per path vertex, in path order, leaving out any entry outside the graph;
// returns how many were written.
std::uint32_t FillPath(const Graph& graph, const ALLEGRO_VERTEX* points, ALLEGRO_VERTEX* path) {
    const ALLEGRO_COLOR yellow = al_map_rgb(255, 255, 0);
    std::uint32_t kept = 0;
    for (VERTEX_ID v : graph.path) {
        if (v < graph.numVertices) {
            path[kept++] = Coloured(points[v], yellow);
        }
    }
    return kept;
}

} // namespace

void ReducedScene::Release() {
    edges.Release();
    points.Release();
    stride = 0;
}

void Scene::ReleaseGeometry() {
    allegro_vertices.Release();
    allegro_edges.Release();
    allegro_path.Release();
}

bool Scene::AllocateGeometry(std::uint32_t numPoints, std::uint64_t drawnEdges,
                             std::size_t pathLength) {
    allegro_vertices.Allocate(numPoints);
    if (drawnEdges > 0) {
        allegro_edges.Allocate(2 * drawnEdges);
    }
    // A path of a single vertex has no line to draw.
    if (pathLength >= 2) {
        allegro_path.Allocate(pathLength);
    }
    return nallegro_vertices() > 0 && (drawnEdges == 0 || nallegro_edges() > 0);
}

// The arrays stay beside their buffers: they are the scene, kept from one `graph` to the
// next, and the fallback where a buffer could not be made.
void Scene::UploadGeometry() {
    allegro_vertices.Upload();
    allegro_edges.Upload();
    allegro_path.Upload();
}

void Scene::ReleaseVertexBuffers() {
    allegro_vertices.ReleaseBuffer();
    allegro_edges.ReleaseBuffer();
    allegro_path.ReleaseBuffer();
}

void Scene::BuildScene(const Graph& graph) {
    ReleaseGeometry();
    // The overlay counts the graph's edges, not the lines that memory could be found for.
    gEsz = DrawnEdgeCount(graph.numEdges, graph.directed);
    directed = graph.directed;
    if (graph.numVertices == 0 || !graph.vertices) {
        return;
    }
    const std::uint64_t drawnEdges = graph.edges ? gEsz : 0;
    // Without its points or its edges the scene would show a wrong graph: show none.
    if (!AllocateGeometry(graph.numVertices, drawnEdges, graph.path.size())) {
        ReleaseGeometry();
        return;
    }

    FillPoints(graph, allegro_vertices.entries);
    if (allegro_edges.entries) {
        FillEdges(graph, drawnEdges, allegro_vertices.entries, allegro_edges.entries);
    }
    if (allegro_path.entries) {
        allegro_path.count = FillPath(graph, allegro_vertices.entries, allegro_path.entries);
        if (allegro_path.count < 2) {
            allegro_path.Release();
        }
    }

    ComputeCenter();
    ComputeBounds(graph);
}

void Scene::ComputeCenter() {
    const ALLEGRO_VERTEX* points = allegro_vertices.entries;
    const std::uint32_t numPoints = nallegro_vertices();
    if (numPoints == 0) {
        return;
    }
    // The single-precision points are what is drawn; sum them wide so that large graphs
    // do not lose their centre to rounding.
    long double sumX = 0.0L;
    long double sumY = 0.0L;
    long double sumZ = 0.0L;
    for (std::uint32_t v = 0; v < numPoints; ++v) {
        sumX += points[v].x;
        sumY += points[v].y;
        sumZ += points[v].z;
    }
    center.x = static_cast<double>(sumX / numPoints);
    center.y = static_cast<double>(sumY / numPoints);
    center.z = static_cast<double>(sumZ / numPoints);
}

void Scene::ComputeBounds(const Graph& graph) {
    if (graph.numVertices == 0 || !graph.vertices) {
        return;
    }
    const Vertex& first = graph.vertices[0];
    radius = 0.0;
    boundsMin = {first.x, first.y, first.z};
    boundsMax = boundsMin;
    for (std::uint32_t v = 0; v < graph.numVertices; ++v) {
        const Vertex& vertex = graph.vertices[v];
        const double dx = vertex.x - center.x;
        const double dy = vertex.y - center.y;
        const double dz = vertex.z - center.z;
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance > radius) {
            radius = distance;
        }
        boundsMin = {std::min(boundsMin.x, vertex.x), std::min(boundsMin.y, vertex.y),
                     std::min(boundsMin.z, vertex.z)};
        boundsMax = {std::max(boundsMax.x, vertex.x), std::max(boundsMax.y, vertex.y),
                     std::max(boundsMax.z, vertex.z)};
    }
    std::printf("x = [%lf , %lf] , y = [%lf , %lf] , z = [%lf , %lf]\n", boundsMin.x, boundsMax.x,
                boundsMin.y, boundsMax.y, boundsMin.z, boundsMax.z);
}
