#include "viewer/Visualizer.h"

#include "viewer/Geometry.h"

#include <climits>

ALLEGRO_VERTEX_BUFFER* MakeStaticBuffer(const ALLEGRO_VERTEX* entries, std::uint32_t count) {
    if (!entries || count == 0 || count > static_cast<std::uint32_t>(INT_MAX)) {
        return nullptr;
    }
    return al_create_vertex_buffer(nullptr, entries, static_cast<int>(count),
                                   ALLEGRO_PRIM_BUFFER_STATIC);
}

void ReleaseBuffer(ALLEGRO_VERTEX_BUFFER*& buffer) {
    if (buffer) {
        al_destroy_vertex_buffer(buffer);
        buffer = nullptr;
    }
}

// Drawing from memory hands every entry to the display again in every frame; a static
// buffer hands it over once per window. The arrays stay: they are the scene, kept from one
// `graph` to the next, and the fallback where a buffer could not be made.
void Visualizer::UploadGeometry() {
    ReleaseVertexBuffers();
    pointBuffer = MakeStaticBuffer(allegro_vertices, nallegro_vertices);
    edgeBuffer = MakeStaticBuffer(allegro_edges, nallegro_edges);
    pathBuffer = MakeStaticBuffer(allegro_path, nallegro_path);
}

void Visualizer::ReleaseVertexBuffers() {
    ReleaseBuffer(pointBuffer);
    ReleaseBuffer(edgeBuffer);
    ReleaseBuffer(pathBuffer);
}
