#pragma once

// How the open window draws its picture, as the keys P, E and F1 set it. A new window
// starts with the plain picture: single-pixel points, a thin unmarked path, no keys shown.
struct PictureOptions {
    int pointSize = 1;     // pixels across a point: 1, 3 or 5
    bool markEnds = false; // the path's ends marked, and the path drawn wider
    bool showKeys = false; // the viewer's keys listed over the picture

    // The next point size after the present one: 1, 3, 5, then 1 again.
    void NextPointSize() { pointSize = pointSize >= 5 ? 1 : pointSize + 2; }
};

// Pixels across the squares that mark the path's ends, larger than any point; and the
// width of the path while they are shown.
constexpr float kPathEndSize = 9.0f;
constexpr float kMarkedPathWidth = 3.0f;
