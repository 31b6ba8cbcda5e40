#pragma once

#include "graph/Graph.h"
#include "shell/Globals.h"
#include "viewer/Visualizer.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

using Position = std::array<double, 3>;
using EdgeEnds = std::pair<VERTEX_ID, VERTEX_ID>;

// Colours are mapped through tables that Allegro fills as it starts; no display is needed.
inline void StartAllegroWithoutDisplay() {
    if (!al_is_system_installed()) {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
    }
}

// Makes the global graph hold these vertices and edges, each edge stored forward at i and
// reversed at numEdges + i, as loading and generating store them.
inline void SetGraph(const std::vector<Position>& positions, const std::vector<EdgeEnds>& edges,
                     bool directed, const std::vector<VERTEX_ID>& path = {}) {
    gGraph.FreeVertices();
    gGraph.FreeEdges();
    const auto numVertices = static_cast<std::uint32_t>(positions.size());
    const auto numEdges = static_cast<std::uint32_t>(edges.size());
    if (numVertices > 0) {
        gGraph.vertices.reset(new Vertex[numVertices]);
        for (std::uint32_t v = 0; v < numVertices; ++v) {
            gGraph.vertices[v].id = v;
            gGraph.vertices[v].x = positions[v][0];
            gGraph.vertices[v].y = positions[v][1];
            gGraph.vertices[v].z = positions[v][2];
        }
    }
    if (numEdges > 0) {
        gGraph.edges.reset(new Edge[2 * numEdges]);
        for (std::uint32_t i = 0; i < numEdges; ++i) {
            gGraph.edges[i].from = edges[i].first;
            gGraph.edges[i].to = edges[i].second;
            gGraph.edges[numEdges + i].from = edges[i].second;
            gGraph.edges[numEdges + i].to = edges[i].first;
        }
    }
    gGraph.numVertices = numVertices;
    gGraph.numEdges = numEdges;
    gGraph.directed = directed;
    gGraph.path = path;
}

// A viewer that is not set up: the pure parts (scene, camera, keys) need no window. Its
// geometry is released after every test.
class ViewerTest : public ::testing::Test {
  protected:
    void SetUp() override { StartAllegroWithoutDisplay(); }
    void TearDown() override {
        viewer.ReleaseGeometry();
        SetGraph({}, {}, false);
    }

    Visualizer viewer;
};

inline bool SameColour(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
