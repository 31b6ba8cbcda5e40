#include "viewer/Window.h"

#include "viewer/CameraSteering.h"
#include "viewer/Visualizer.h"

bool ViewerInput::CameraMoving() const {
    return CameraKeyHeld(keyState) || mouse.Steering();
}

namespace {

// The keys that change the camera at one stroke or the way the picture is drawn; false for
// any other key. Each makes a new picture due.
bool HandlePictureKey(int keycode, Visualizer& viewer) {
    Camera& view = viewer.view;
    const Scene& scene = viewer.scene;
    PictureOptions& picture = viewer.window.input.picture;
    switch (keycode) {
    case ALLEGRO_KEY_R:
        // The camera of a new window: the picture the window opened with.
        view.ResetCameraOffset();
        view.PlaceCamera(scene.center, scene.radius);
        return true;
    case ALLEGRO_KEY_F:
        FrameCamera(view, scene.center, scene.radius, scene.allegro_vertices);
        return true;
    case ALLEGRO_KEY_B:
        // Like demo1 and demo2, the choice holds for later windows too.
        viewer.drawBoundingBox = !viewer.drawBoundingBox;
        return true;
    case ALLEGRO_KEY_P:
        picture.NextPointSize();
        return true;
    case ALLEGRO_KEY_E:
        picture.markEnds = !picture.markEnds;
        return true;
    case ALLEGRO_KEY_F1:
        picture.showKeys = !picture.showKeys;
        return true;
    default:
        return false;
    }
}

// A drag turns the camera so that the graph follows the pointer: across about the
// vertical, up and down by tilting. The wheel away from the user brings the camera nearer.
void HandleMouseMove(const ALLEGRO_MOUSE_EVENT& mouse, Visualizer& viewer) {
    Camera& view = viewer.view;
    const Scene& scene = viewer.scene;
    MouseSteering& steering = viewer.window.input.mouse;
    if (steering.dragging && (mouse.dx != 0 || mouse.dy != 0)) {
        OrbitCamera(view, scene.center, scene.radius, mouse.dx * kOrbitRadiansPerPixel,
                    mouse.dy * kOrbitRadiansPerPixel);
        steering.MovedCamera();
    }
    if (mouse.dz != 0) {
        ZoomCamera(view, scene.center, scene.radius, mouse.dz);
        steering.MovedCamera();
    }
}

} // namespace

void ViewerWindow::HandleEvent(const ALLEGRO_EVENT& event, Visualizer& viewer) {
    Camera& view = viewer.view;
    const Scene& scene = viewer.scene;
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        input.done = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        // The window may have lost what it showed; the same picture again will do.
        input.repaint = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        // A button let go while another window had the pointer never comes back here.
        input.mouse.dragging = false;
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
        if (HandlePictureKey(event.keyboard.keycode, viewer)) {
            input.redraw = true;
        }
        break;
    case ALLEGRO_EVENT_KEY_UP:
        if (event.keyboard.keycode > 0 && event.keyboard.keycode < ALLEGRO_KEY_MAX) {
            input.keyState[event.keyboard.keycode] = false;
        }
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        if (event.mouse.button == 1) {
            input.mouse.dragging = true;
        }
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (event.mouse.button == 1) {
            input.mouse.dragging = false;
        }
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
        HandleMouseMove(event.mouse, viewer);
        break;
    case ALLEGRO_EVENT_TIMER: {
        // The keys move the camera per tick, not per picture, so its speed follows the clock;
        // the mouse has moved it as it went, and its pictures follow the clock too.
        const bool keyMoved = CameraKeyHeld(input.keyState);
        if (keyMoved) {
            MoveCamera(view.cameraOffset, input.keyState, CameraStep(scene.radius));
            view.PlaceCamera(scene.center, scene.radius);
        }
        const bool mouseMoved = input.mouse.TakeMoveAtTick();
        if (TickBringsPicture(keyMoved || mouseMoved, input.reducedShown, input.CameraMoving())) {
            input.redraw = true;
        }
        break;
    }
    default:
        // Key repeats, the pointer moving without a drag and the other window events give
        // no control.
        break;
    }
}

bool ViewerWindow::HandleWaitingEvents(Visualizer& viewer) {
    ALLEGRO_EVENT event;
    while (al_get_next_event(eventQueue, &event)) {
        HandleEvent(event, viewer);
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
        return window.HandleWaitingEvents(viewer) &&
               !viewer.moving.GiveUp(detail, window.input, frame);
    }
};

} // namespace

void ViewerWindow::ShowPicture(Visualizer& viewer) {
    const Detail detail = viewer.moving.ChoosePicture(input, viewer.scene);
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
        HandleEvent(event, viewer);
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
