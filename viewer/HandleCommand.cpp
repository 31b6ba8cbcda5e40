#include "viewer/Visualizer.h"

#include "viewer/ViewerKeys.h"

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
            std::printf("%-24s:\n", kViewerKeysHeading);
            for (std::size_t k = 0; k < kViewerKeyCount; ++k) {
                std::printf("%-24s: %s\n", kViewerKeys[k].keys, kViewerKeys[k].meaning);
            }
        }
        return true;
    }
    return false;
}
