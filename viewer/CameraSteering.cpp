#include "viewer/CameraSteering.h"

#include "viewer/Camera.h"
#include "viewer/GeometryLayer.h"

#include <algorithm>
#include <cmath>

namespace {

Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Along(const Vec3& from, const Vec3& direction, double distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance,
            from.z + direction.z * distance};
}

double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Vec3& a) {
    return std::sqrt(Dot(a, a));
}

// Where the eye stands seen from the centre: a unit direction and a distance.
struct EyeLine {
    Vec3 toEye;
    double distance = 0.0;
};

// False for an eye at the centre, which has no direction.
bool LineOfSight(const Camera& view, const Vec3& center, EyeLine& line) {
    const Vec3 offset = Minus(view.eye, center);
    line.distance = Length(offset);
    if (!(line.distance > 0.0) || !std::isfinite(line.distance)) {
        return false;
    }
    line.toEye = {offset.x / line.distance, offset.y / line.distance, offset.z / line.distance};
    return true;
}

} // namespace

void OrbitCamera(Camera& view, const Vec3& center, double radius, double turn, double tilt) {
    EyeLine line;
    if (!LineOfSight(view, center, line)) {
        return;
    }
    // The unmoved eye stands on the centre's low-z side: heading 0 looks towards +z.
    const double heading = std::atan2(line.toEye.x, -line.toEye.z) + turn;
    const double height = std::asin(std::clamp(line.toEye.y, -1.0, 1.0));
    const double lowest = std::min(-kTiltLimitRadians, height);
    const double highest = std::max(kTiltLimitRadians, height);
    const double raised = std::clamp(height + tilt, lowest, highest);
    const Vec3 toEye = {std::cos(raised) * std::sin(heading), std::sin(raised),
                        -std::cos(raised) * std::cos(heading)};
    view.MoveEyeTo(Along(center, toEye, line.distance), center, radius);
}

void ZoomCamera(Camera& view, const Vec3& center, double radius, int notches) {
    EyeLine line;
    if (notches == 0 || !LineOfSight(view, center, line)) {
        return;
    }
    const double scaled = line.distance * std::pow(kZoomFactor, -notches);
    const double distance =
        notches > 0 ? std::max(scaled, std::min(line.distance, kNearPlane))
                    : std::min(scaled, std::max(line.distance, kFarthestZoomRadii * radius));
    view.MoveEyeTo(Along(center, line.toEye, distance), center, radius);
}

double FramingDistance(const GeometryLayer& points, const Vec3& center, const Vec3& toEye) {
    // The view's axes, as the look-at camera builds them with the world's up direction.
    const Vec3 forward = {-toEye.x, -toEye.y, -toEye.z};
    const Vec3 sideways = Cross(forward, {0.0, 1.0, 0.0});
    const double sideLength = Length(sideways);
    if (!(sideLength > 1e-6)) {
        return 0.0;
    }
    const Vec3 side = {sideways.x / sideLength, sideways.y / sideLength, sideways.z / sideLength};
    const Vec3 up = Cross(side, forward);
    // A point at depth d in front of the eye shows within the window's share s when its
    // sideways and upward distances from the line of sight stay within s * d * kNearHalfWidth
    // / kNearPlane; its depth is the eye's distance plus how far it lies beyond the centre.
    const double spread = kNearPlane / (kFramedShare * kNearHalfWidth);
    // A point on the line of sight needs only to stand clear of the near plane.
    const double nearest = 1.1 * kNearPlane;
    double distance = nearest;
    for (std::uint32_t i = 0; i < points.count; ++i) {
        const ALLEGRO_VERTEX& point = points.entries[i];
        const Vec3 relative = Minus({point.x, point.y, point.z}, center);
        const double across =
            std::max(std::fabs(Dot(relative, side)), std::fabs(Dot(relative, up)));
        const double beyond = Dot(relative, forward);
        distance = std::max({distance, spread * across - beyond, nearest - beyond});
    }
    return distance;
}

void FrameCamera(Camera& view, const Vec3& center, double radius, const GeometryLayer& points) {
    EyeLine line;
    if (!points.entries || !LineOfSight(view, center, line)) {
        return;
    }
    const double distance = FramingDistance(points, center, line.toEye);
    if (distance > 0.0) {
        view.MoveEyeTo(Along(center, line.toEye, distance), center, radius);
    }
}
