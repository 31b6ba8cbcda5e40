#pragma once

#include "viewer/Vec3.h"

#include <cstdint>

struct Camera;
struct GeometryLayer;

// The mouse and the keys R and F move the eye around the graph's centre, which the camera
// keeps looking at. Each puts the eye somewhere new through the camera's offset, so the
// arrow keys go on from there and the overlay's xyz line shows where the eye stands.

// Radians the camera turns per pixel of a drag.
constexpr double kOrbitRadiansPerPixel = 0.01;
// The tilt stops this far short of straight above or below the centre, where the view's up
// direction would be lost.
constexpr double kTiltLimitRadians = 1.4; // about 80 degrees
// A wheel notch divides (towards the centre) or multiplies (away) the eye's distance by this.
constexpr double kZoomFactor = 1.25;
// The wheel stops at the near plane's distance from the centre, and at this many radii away:
// the graph stays between the near and the far plane.
constexpr double kFarthestZoomRadii = 10.0;
// A framed graph fills this share of the window's half-width and half-height, from the middle.
constexpr double kFramedShare = 0.9;

// Turns the eye around the centre: `turn` radians about the vertical through the centre,
// then `tilt` radians up (positive) or down, its distance kept. The tilt never goes past
// kTiltLimitRadians, nor further towards a pole than where the eye already stood. An eye at
// the centre has no direction to turn and stays.
void OrbitCamera(Camera& view, const Vec3& center, double radius, double turn, double tilt);
// Moves the eye along its line to the centre by `notches` wheel notches: positive nearer,
// negative farther, each by kZoomFactor, never nearer than the near plane nor farther than
// kFarthestZoomRadii radii (an eye already beyond a bound moves only back towards it).
void ZoomCamera(Camera& view, const Vec3& center, double radius, int notches);
// The distance from the centre, along the unit direction `toEye`, at which every point of
// `points` lies within kFramedShare of the window and in front of the near plane; 0 when
// `toEye` is (nearly) vertical, where the view has no sideways direction.
double FramingDistance(const GeometryLayer& points, const Vec3& center, const Vec3& toEye);
// Moves the eye along its line to the centre to the framing distance of `points`; an eye at
// the centre, straight above or below it, or a graph without points leaves it where it is.
void FrameCamera(Camera& view, const Vec3& center, double radius, const GeometryLayer& points);
