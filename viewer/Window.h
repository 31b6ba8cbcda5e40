#pragma once

#include "viewer/MouseSteering.h"
#include "viewer/PictureOptions.h"

#include <allegro5/allegro.h>

struct Visualizer;

// The window of every viewer run, and the pixel space of the text overlay.
constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 600;

// What one viewer run knows about the user's input and the picture on screen between two
// events.
struct ViewerInput {
    bool keyState[ALLEGRO_KEY_MAX] = {}; // true while the key is held
    bool redraw = true;                  // a new picture is due: the camera moved
    bool repaint = false;                // the window lost its picture; any whole one will do
    bool done = false;                   // the user asked to leave
    bool reducedShown = false;           // the picture on screen, or being drawn, is reduced
    bool savePicture = false;            // the next whole picture also goes to a file
    MouseSteering mouse;                 // the drag and the wheel
    PictureOptions picture;              // what the keys P, E and F1 ask of the picture

    // True while the camera is being moved, by a held camera key or by the mouse.
    bool CameraMoving() const;
};

// The viewer's window and the events that reach it. The queue and the timer live as long
// as the program, the window for one viewer run, and the input for one run.
struct ViewerWindow {
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_TIMER* timer = nullptr;
    ViewerInput input;
    // The number that the next saved picture tries first.
    unsigned nextPictureNumber = 1;

    // Opens the 600 x 600 window with a depth buffer and listens to it; prints why not and
    // returns false when there is no window to be had.
    bool Open();
    void Close();
    // Drops the keys held and the events that came before this window: they belong to no
    // picture of it.
    void ForgetEarlierInput();

    // Runs the open window until Escape or its close button, showing `viewer`'s pictures.
    void RunLoop(Visualizer& viewer);
    // Handles one event of a viewer run: held keys, leaving, moves of `viewer`'s camera
    // around its scene by the keys on ticks and by the mouse, the keys that change the
    // picture, and which events make a picture due.
    void HandleEvent(const ALLEGRO_EVENT& event, Visualizer& viewer);
    // Handles every event waiting in the queue; false once the user has asked to leave.
    bool HandleWaitingEvents(Visualizer& viewer);
    // Draws the picture that the input asks for, and notes what is on screen.
    void ShowPicture(Visualizer& viewer);
    // Writes the window's picture to the first free graph-N.png of the working directory and
    // says so on the console; never replaces an existing file.
    void SavePicture();
};
