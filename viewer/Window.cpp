// Clearing Allegro's own record of held keys is one of its unstable calls.
#define ALLEGRO_UNSTABLE
#include "viewer/Window.h"

#include <cstdio>

bool ViewerWindow::Open() {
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

void ViewerWindow::Close() {
    if (display) {
        al_destroy_display(display);
        display = nullptr;
    }
}

void ViewerWindow::ForgetEarlierInput() {
    // Every run starts with no key held. Allegro must agree: a key released only after the
    // previous window was gone still counts as held there, and pressing it again would then
    // bring no key-down event.
    if (al_is_keyboard_installed()) {
        al_clear_keyboard_state(display);
    }
    // Whatever came in while the console had the user (keys typed into an old window,
    // a click) belongs to no picture of this run.
    al_flush_event_queue(eventQueue);
}
