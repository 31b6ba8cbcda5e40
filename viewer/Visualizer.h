#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdint>
#include <string>

struct Graph;

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The 3-D viewer behind the `graph` command. It owns the event queue, timer and font for
// the whole run, the window for one viewer run, and the drawable geometry from one
// `graph` command to the next.
struct Visualizer {
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_TIMER* timer = nullptr;
    ALLEGRO_FONT* font = nullptr;

    ALLEGRO_VERTEX* allegro_vertices = nullptr;
    std::uint32_t nallegro_vertices = 0;
    ALLEGRO_VERTEX* allegro_edges = nullptr;
    std::uint32_t nallegro_edges = 0;
    ALLEGRO_VERTEX* allegro_path = nullptr;
    std::uint32_t nallegro_path = 0;

    Vec3 center;
    double radius = 0.0;
    Vec3 boundsMin;
    Vec3 boundsMax;
    Vec3 eye;
    Vec3 cameraOffset;

    ALLEGRO_TRANSFORM projection{};
    ALLEGRO_TRANSFORM camera{};
    bool drawBoundingBox = true;

    // One-time Allegro set-up; true when everything, the font included, is there.
    bool Init();
    // Owns the lines "graph" and "help"; true for those two, false for any other line.
    bool HandleCommand(std::string line);
    void ReleaseGeometry();
};
