#include "viewer/Window.h"

#include "viewer/Visualizer.h"

void ViewerWindow::HandleEvent(const ALLEGRO_EVENT& event, Camera& view, const Scene& scene) {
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
    case ALLEGRO_EVENT_TIMER: {
        // The camera moves per tick, not per picture, so its speed follows the clock.
        const bool moved = CameraKeyHeld(input.keyState);
        if (moved) {
            MoveCamera(view.cameraOffset, input.keyState, CameraStep(scene.radius));
            view.PlaceCamera(scene.center, scene.radius);
        }
        if (TickBringsPicture(moved, input.reducedShown)) {
            input.redraw = true;
        }
        break;
    }
    default:
        // The mouse and the other window events give no control.
        break;
    }
}

bool ViewerWindow::HandleWaitingEvents(Camera& view, const Scene& scene) {
    ALLEGRO_EVENT event;
    while (al_get_next_event(eventQueue, &event)) {
        HandleEvent(event, view, scene);
    }
    return !input.done;
}

namespace {

// The loop's answer after every slice of a picture: the events that came meanwhile are
// handled, and the picture goes on unless the user leaves or the moving-picture rules give
// it up.
struct BetweenSlices {
    ViewerWindow& window;
    Visualizer& viewer;
    Detail detail;

    bool operator()(const FrameProgress& frame) const {
        return window.HandleWaitingEvents(viewer.view, viewer.scene) &&
               !viewer.moving.GiveUp(detail, window.input.keyState, frame);
    }
};

} // namespace

void ViewerWindow::ShowPicture(Visualizer& viewer) {
    const Detail detail = viewer.moving.ChoosePicture(input.keyState, viewer.scene);
    input.redraw = false;
    input.repaint = false;
    input.reducedShown = detail == Detail::Reduced;
    if (viewer.ShowFrame(detail, BetweenSlices{*this, viewer, detail})) {
        // The whole window was drawn anew, whatever asked for a repaint meanwhile.
        input.repaint = false;
    } else {
        input.redraw = true;
    }
}

// Pictures are drawn only when they change: the first one, a camera move, the whole scene
// after a reduced picture, and a window that lost its picture. An idle window costs one
// wake-up per tick.
void ViewerWindow::RunLoop(Visualizer& viewer) {
    input = ViewerInput{};
    al_start_timer(timer);
    for (;;) {
        ALLEGRO_EVENT event;
        al_wait_for_event(eventQueue, &event);
        HandleEvent(event, viewer.view, viewer.scene);
        // Every waiting event is handled before a picture is drawn.
        if (!al_is_event_queue_empty(eventQueue)) {
            continue;
        }
        // A window on its way out needs no last picture.
        if (!input.done && (input.redraw || input.repaint)) {
            ShowPicture(viewer);
        }
        if (input.done) {
            break;
        }
    }
    // No ticks pile up in the queue while the console waits for the next command.
    al_stop_timer(timer);
}
