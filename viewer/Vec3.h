#pragma once

// A position or a displacement in the graph's own coordinates.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
