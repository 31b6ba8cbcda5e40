#include "viewer/Visualizer.h"

#include <cstdio>

namespace {

// Opens the window on the current graph and keeps it until the user closes it.
void ShowGraph(Visualizer& viewer) {
    // Without its queue or timer the viewer could never see a key or a tick.
    if (!viewer.eventQueue || !viewer.timer) {
        std::puts("The viewer is not available: its event queue or timer could not be set up.");
        return;
    }
    if (viewer.display) {
        al_destroy_display(viewer.display);
        viewer.display = nullptr;
    }
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    // Without a depth buffer the depth test would hide nothing.
    al_set_new_display_option(ALLEGRO_DEPTH_SIZE, 16, ALLEGRO_SUGGEST);
    // Someone piping commands in sees everything that came before the window, in order.
    std::fflush(stdout);
    viewer.display = al_create_display(kWindowWidth, kWindowHeight);
    if (!viewer.display) {
        std::printf("Could not create %d x %d window.\n", kWindowWidth, kWindowHeight);
        return;
    }
    al_register_event_source(viewer.eventQueue, al_get_display_event_source(viewer.display));

    viewer.BuildScene();
    viewer.ResetCameraOffset();
    viewer.PlaceCamera();
    std::fflush(stdout);
    viewer.RunLoop();

    // The geometry stays until the next `graph` rebuilds it.
    al_destroy_display(viewer.display);
    viewer.display = nullptr;
}

} // namespace

bool Visualizer::HandleCommand(std::string line) {
    if (line == "graph") {
        ShowGraph(*this);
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
