#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

// How far the weight column of a saved edge may lie from the length of the edge as the file
// gives its ends. `save` writes every coordinate and every weight with six decimals: rounding
// a coordinate moves it by up to 0.5e-6, so each of dx, dy and dz moves by up to 1e-6 and the
// length by up to sqrt(3) * 1e-6; rounding the weight adds up to 0.5e-6. Reading the numbers
// and computing the length in doubles adds a few units of their last place, which grow with
// the largest of them: a margin of 64 units of the largest magnitude covers them.
constexpr double kSavedRounding = 1.7320508075688772e-6 + 0.5e-6;
constexpr double kMagnitudeSlack = 64 * DBL_EPSILON;

// Whether `weight` agrees with `length`, the distance of `a` to `b` (anything with doubles x,
// y and z), as in a file that `save` wrote. A weight that is not finite never agrees.
template <typename A, typename B>
bool WeightAgrees(double weight, double length, const A& a, const B& b) {
    const double magnitude =
        std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y),
                  std::fabs(b.z), std::fabs(weight)});
    return std::isfinite(weight) &&
           std::fabs(weight - length) <= kSavedRounding + kMagnitudeSlack * magnitude;
}
