// Clearing Allegro's own record of held keys is one of its unstable calls.
#define ALLEGRO_UNSTABLE
#include "viewer/Visualizer.h"

void Visualizer::HandleEvent(const ALLEGRO_EVENT& event, ViewerInput& input) {
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        input.done = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        // The window may have lost what it showed; the same picture again will do.
        input.repaint = true;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        if (event.keyboard.keycode > 0 && event.keyboard.keycode < ALLEGRO_KEY_MAX) {
            input.keyState[event.keyboard.keycode] = true;
        }
        if (event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
            input.done = true;
        }
        if (event.keyboard.keycode == ALLEGRO_KEY_F12) {
            // The picture is drawn once more and saved as it goes on screen.
            input.savePicture = true;
            input.repaint = true;
        }
        break;
    case ALLEGRO_EVENT_KEY_UP:
        if (event.keyboard.keycode > 0 && event.keyboard.keycode < ALLEGRO_KEY_MAX) {
            input.keyState[event.keyboard.keycode] = false;
        }
        break;
    case ALLEGRO_EVENT_TIMER:
        // The camera moves per tick, not per picture, so its speed follows the clock. A tick
        // that moves nothing draws nothing, unless the camera has just stopped on a reduced
        // picture: the whole scene then comes back.
        if (CameraKeyHeld(input.keyState)) {
            MoveCamera(cameraOffset, input.keyState, CameraStep(radius));
            PlaceCamera();
            input.redraw = true;
        } else if (input.reducedShown) {
            input.redraw = true;
        }
        break;
    default:
        // The mouse and the other window events give no control.
        break;
    }
}

bool Visualizer::ShowFrame(Detail detail, ViewerInput* input) {
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_clear_depth_buffer(1.0f);
    if (!DrawFrame(detail, input)) {
        return false;
    }
    if (input && input->savePicture) {
        input->savePicture = false;
        SavePicture();
    }
    al_flip_display();
    return true;
}

void Visualizer::ShowPicture(ViewerInput& input) {
    const Detail detail = PictureDetail(input);
    if (detail == Detail::Reduced && reduced.stride == 0) {
        BuildReducedScene();
    }
    input.redraw = false;
    input.repaint = false;
    input.reducedShown = detail == Detail::Reduced;
    if (ShowFrame(detail, &input)) {
        // The whole window was drawn anew, whatever asked for a repaint meanwhile.
        input.repaint = false;
    } else {
        input.redraw = true;
    }
}

void Visualizer::ForgetEarlierInput() {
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

// Pictures are drawn only when they change: the first one, a camera move, the whole scene
// after a reduced picture, and a window that lost its picture. An idle window costs one
// wake-up per tick.
void Visualizer::RunLoop() {
    ViewerInput input;
    timing = DrawTiming{};
    al_start_timer(timer);
    for (;;) {
        ALLEGRO_EVENT event;
        al_wait_for_event(eventQueue, &event);
        HandleEvent(event, input);
        // Every waiting event is handled before a picture is drawn.
        if (!al_is_event_queue_empty(eventQueue)) {
            continue;
        }
        // A window on its way out needs no last picture.
        if (!input.done && (input.redraw || input.repaint)) {
            ShowPicture(input);
        }
        if (input.done) {
            break;
        }
    }
    // No ticks pile up in the queue while the console waits for the next command.
    al_stop_timer(timer);
}
