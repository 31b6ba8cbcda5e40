#include "viewer/Visualizer.h"

#include <cstdio>

bool Visualizer::OpenWindow() {
    CloseWindow();
    // Pictures are drawn only when they change, so the window must say when it lost its own.
    al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_GENERATE_EXPOSE_EVENTS);
    // Without a depth buffer the depth test would hide nothing.
    al_set_new_display_option(ALLEGRO_DEPTH_SIZE, 16, ALLEGRO_SUGGEST);
    // Someone piping commands in sees everything that came before the window, in order.
    std::fflush(stdout);
    display = al_create_display(kWindowWidth, kWindowHeight);
    if (!display) {
        std::printf("Could not create %d x %d window.\n", kWindowWidth, kWindowHeight);
        return false;
    }
    al_register_event_source(eventQueue, al_get_display_event_source(display));
    return true;
}

void Visualizer::CloseWindow() {
    // The vertex buffers belong to the window's display and go before it.
    ReleaseReducedScene();
    ReleaseVertexBuffers();
    if (display) {
        al_destroy_display(display);
        display = nullptr;
    }
}

bool Visualizer::HandleCommand(std::string line, const Graph& graph) {
    if (line == "graph") {
        // Without its queue or timer the viewer could never see a key or a tick.
        if (!eventQueue || !timer) {
            std::puts("The viewer is not available: its event queue or timer could not be set up.");
            return true;
        }
        if (!OpenWindow()) {
            return true;
        }
        // From here on the window's own keys count, even those pressed while it is built.
        ForgetEarlierInput();
        BuildScene(graph);
        UploadGeometry();
        ResetCameraOffset();
        PlaceCamera();
        std::fflush(stdout);
        RunLoop();
        // The geometry stays until the next `graph` rebuilds it.
        CloseWindow();
        return true;
    }
    if (line == "help") {
        std::puts("Visualizer help :");
        std::puts("-----------------------------------------------------");
        std::puts("graph                   : View the current graph");
        return true;
    }
    return false;
}
