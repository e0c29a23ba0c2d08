#include "simulations/optics/RayOptics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Degree = std::numbers::pi / 180;
// Lamp at y = 6 above the mirror at y = -6.
constexpr double LampHeight = 12;
constexpr double HitRadius = 8;
// The light source of the refraction window.
constexpr double SourceX = -9, SourceY = 9;

} // namespace

double MirrorHitX(double phiDegrees) {
    return HitRadius * std::sin(phiDegrees * Degree);
}

TMirrorRay PlaneMirrorRay(double xs, double xm) {
    TMirrorRay ray;
    ray.Beta = xm == xs ? 90 : std::atan(LampHeight / (xm - xs)) / Degree;
    ray.Theta = ray.Beta >= 0 ? 90 - ray.Beta : 90 + ray.Beta;
    const double direction = ray.Beta > 0 ? ray.Beta : 180 + ray.Beta;
    ray.Ux = std::cos(direction * Degree);
    ray.Uy = std::sin(direction * Degree);
    return ray;
}

TRefraction RefractionAngles(double p1x, double p1y, double p2x, double p2y) {
    TRefraction r;
    const double across = p1x - SourceX;
    r.Alpha = across == 0 ? 0 : std::numbers::pi / 2 - std::atan((SourceY - p1y) / across);
    const double run = p2x - p1x;
    r.Beta = run == 0 ? 0 : std::numbers::pi / 2 - std::atan(std::fabs(p2y - p1y) / run);
    return r;
}

bool IndexOfRefraction(const TRefraction& angles, double& n) {
    const double s = std::sin(angles.Beta);
    if (s == 0) return false;
    n = std::sin(angles.Alpha) / s;
    return true;
}

double PlateShift(const TRefraction& angles, double t) {
    return std::sin(angles.Alpha - angles.Beta) * t / std::cos(angles.Beta);
}

double MirrorSurfaceX(double r, double y) {
    return std::sqrt(std::max(0.0, r * r - y * y)) - r + MirrorVertexX;
}

double AxisCrossingX(double r, double y, bool parabolic) {
    if (parabolic) return MirrorVertexX - r / 2;
    // The normal at the hit point runs through the centre; the reflected ray makes the same angle with it and
    // meets the axis r / (2 cos(angle)) from the centre.
    const double c = std::sqrt(std::max(0.0, 1 - y * y / (r * r)));
    return c > 0 ? MirrorVertexX - r + r / (2 * c) : MirrorVertexX - r;
}
