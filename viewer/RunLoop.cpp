// Clearing Allegro's own record of held keys is one of its unstable calls.
#define ALLEGRO_UNSTABLE
#include "viewer/Visualizer.h"

void Visualizer::HandleEvent(const ALLEGRO_EVENT& event, ViewerInput& input) {
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        input.done = true;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        if (event.keyboard.keycode > 0 && event.keyboard.keycode < ALLEGRO_KEY_MAX) {
            input.keyState[event.keyboard.keycode] = true;
        }
        if (event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
            input.done = true;
        }
        break;
    case ALLEGRO_EVENT_KEY_UP:
        if (event.keyboard.keycode > 0 && event.keyboard.keycode < ALLEGRO_KEY_MAX) {
            input.keyState[event.keyboard.keycode] = false;
        }
        break;
    case ALLEGRO_EVENT_TIMER:
        // The camera moves per tick, not per picture, so its speed follows the clock.
        MoveCamera(cameraOffset, input.keyState, CameraStep(radius));
        PlaceCamera();
        input.redraw = true;
        break;
    default:
        // The mouse and the other window events give no control.
        break;
    }
}

void Visualizer::ShowFrame() {
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_clear_depth_buffer(1.0f);
    DrawFrame();
    al_flip_display();
}

void Visualizer::RunLoop() {
    ViewerInput input;
    // Every run starts with no key held. Allegro must agree: a key released only after the
    // previous window was gone still counts as held there, and pressing it again would then
    // bring no key-down event.
    if (al_is_keyboard_installed()) {
        al_clear_keyboard_state(display);
    }
    // Whatever came in while the console had the user (keys typed into an old window,
    // a click) belongs to no picture of this run.
    al_flush_event_queue(eventQueue);
    al_start_timer(timer);
    for (;;) {
        ALLEGRO_EVENT event;
        al_wait_for_event(eventQueue, &event);
        HandleEvent(event, input);
        // Every waiting event is handled before a picture is drawn.
        if (!al_is_event_queue_empty(eventQueue)) {
            continue;
        }
        if (input.redraw) {
            ShowFrame();
        }
        if (input.done) {
            break;
        }
        input.redraw = false;
    }
    // No ticks pile up in the queue while the console waits for the next command.
    al_stop_timer(timer);
}
