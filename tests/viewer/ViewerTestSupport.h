#pragma once

#include "graph/Graph.h"
#include "tests/support/TestGraph.h"
#include "viewer/Visualizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Colours are mapped through tables that Allegro fills as it starts; no display is needed.
inline void StartAllegroWithoutDisplay() {
    if (!al_is_system_installed()) {
        ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, nullptr));
    }
}

// Makes the empty `graph` hold these vertices and edges as loading stores them, shown
// `directed`, with `path` as its last path.
inline void MakeGraph(Graph& graph, const std::vector<Point>& points,
                      const std::vector<Connection>& connections, bool directed,
                      const std::vector<VERTEX_ID>& path = {}) {
    MakeGraph(graph, points, connections);
    graph.directed = directed;
    graph.path = path;
}

// A viewer that is not set up: the pure parts (scene, camera, keys) need no window. Its
// scene is released after every test.
class ViewerTest : public ::testing::Test {
  protected:
    void SetUp() override { StartAllegroWithoutDisplay(); }
    void TearDown() override {
        scene.reduced.Release();
        scene.ReleaseGeometry();
    }

    // Builds the viewer's scene of `graph`; returns what that printed.
    std::string BuildScene(const Graph& graph) {
        testing::internal::CaptureStdout();
        scene.BuildScene(graph);
        return testing::internal::GetCapturedStdout();
    }

    // Each layer of the scene holds this many entries, and has an array exactly when it
    // holds some.
    void ExpectLayers(std::uint32_t points, std::uint32_t edgeEntries, std::uint32_t pathEntries) {
        EXPECT_EQ(scene.nallegro_vertices(), points);
        EXPECT_EQ(scene.nallegro_edges(), edgeEntries);
        EXPECT_EQ(scene.nallegro_path(), pathEntries);
        EXPECT_EQ(scene.allegro_vertices.entries != nullptr, points > 0);
        EXPECT_EQ(scene.allegro_edges.entries != nullptr, edgeEntries > 0);
        EXPECT_EQ(scene.allegro_path.entries != nullptr, pathEntries > 0);
    }
    // The camera over the scene, as the viewer places it and computes its view.
    void PlaceCamera() { view.PlaceCamera(scene.center, scene.radius); }
    void ComputeSceneView() { view.ComputeSceneView(scene.center, scene.radius); }
    // Holds `key` down in the run's input; 0 holds none.
    void HoldKey(int key) {
        if (key != 0) {
            input.keyState[key] = true;
        }
    }
    // Handles `event` as the open window would, with the viewer's camera over its scene.
    void HandleEvent(const ALLEGRO_EVENT& event) { viewer.window.HandleEvent(event, viewer); }

    Visualizer viewer;
    Scene& scene = viewer.scene;
    Camera& view = viewer.view;
    ViewerInput& input = viewer.window.input;
};

// Events as Allegro hands them to the window: a key event, and one that carries no more
// than its type (a tick, a close request).
inline ALLEGRO_EVENT KeyEvent(ALLEGRO_EVENT_TYPE type, int keycode) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.keycode = keycode;
    return event;
}
inline ALLEGRO_EVENT Event(ALLEGRO_EVENT_TYPE type) {
    ALLEGRO_EVENT event{};
    event.type = type;
    return event;
}

inline bool SameColour(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
