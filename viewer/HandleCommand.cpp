#include "viewer/Visualizer.h"

#include <cstdio>

bool Visualizer::OpenWindow() {
    CloseWindow();
    if (!window.Open()) {
        return false;
    }
    moving = MovingPicture{};
    sliceEntries = kFirstSliceEntries;
    return true;
}

void Visualizer::CloseWindow() {
    // The vertex buffers belong to the window's display and go before it.
    scene.reduced.Release();
    scene.ReleaseVertexBuffers();
    window.Close();
}

namespace {

// What `help all` adds to the viewer's help: its keys.
const char* const kViewerKeys[] = {
    "Keys in the viewer      :",
    "Left / Right            : Move the camera along x",
    "Up / Down               : Move the camera along y",
    "A / Z                   : Move the camera towards the graph / away from it",
    "F12                     : Save the picture to the first free graph-N.png",
    "Escape                  : Close the viewer",
};

} // namespace

bool Visualizer::HandleCommand(std::string line, const Graph& graph) {
    if (line == "graph") {
        // Without its queue or timer the viewer could never see a key or a tick.
        if (!window.eventQueue || !window.timer) {
            std::puts("The viewer is not available: its event queue or timer could not be set up.");
            return true;
        }
        if (!OpenWindow()) {
            return true;
        }
        // From here on the window's own keys count, even those pressed while it is built.
        window.ForgetEarlierInput();
        scene.BuildScene(graph);
        scene.UploadGeometry();
        view.ResetCameraOffset();
        view.PlaceCamera(scene.center, scene.radius);
        std::fflush(stdout);
        window.RunLoop(*this);
        // The scene stays until the next `graph` rebuilds it.
        CloseWindow();
        return true;
    }
    if (line == "help" || line == "help all") {
        std::puts("Visualizer help :");
        std::puts("-----------------------------------------------------");
        std::puts("graph                   : View the current graph");
        if (line == "help all") {
            for (const char* key : kViewerKeys) {
                std::puts(key);
            }
        }
        return true;
    }
    return false;
}
