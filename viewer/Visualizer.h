#pragma once

#include "viewer/Camera.h"
#include "viewer/MovingPicture.h"
#include "viewer/Scene.h"
#include "viewer/Slices.h"
#include "viewer/Window.h"

#include <allegro5/allegro_font.h>

#include <cstdint>
#include <string>

struct Graph;

// The 3-D viewer behind the `graph` command: the scene of the graph last shown, the camera
// over it, and the window with its event loop. It owns the event queue, timer and font for
// the whole run, the window for one viewer run, and the scene from one `graph` command to
// the next.
struct Visualizer {
    ViewerWindow window;
    Scene scene;
    Camera view;
    ALLEGRO_FONT* font = nullptr;
    bool drawBoundingBox = true;
    // What drawing has learnt of the open window's display; every window starts afresh.
    MovingPicture moving;
    std::uint32_t sliceEntries = kFirstSliceEntries; // entries drawn between two questions

    // One-time Allegro set-up, with the overlay's font from `fontPath`; true when everything,
    // the font included, is there.
    bool Init(const std::string& fontPath);
    // Owns the lines "graph" (which shows `graph`), "help" and "help all" (which adds the
    // keys); true for those, false for any other line.
    bool HandleCommand(std::string line, const Graph& graph);

    // Opens a new window, releasing what belonged to the last; false when there is none.
    bool OpenWindow();
    // Releases what belongs to the window (vertex buffers, the reduced scene), then the window.
    void CloseWindow();

    // Draws one picture into the current target; the caller clears and flips. After every
    // slice of large geometry `keepDrawing` is asked whether to go on; false when the picture
    // was given up there, leaving a partial picture in the target.
    bool DrawFrame(Detail detail = Detail::Full, const KeepDrawing& keepDrawing = {});
    // Clears the window, draws the frame, saves it when the input asks for that, and shows it;
    // false when the picture was given up, and then nothing is shown.
    bool ShowFrame(Detail detail = Detail::Full, const KeepDrawing& keepDrawing = {});
};
