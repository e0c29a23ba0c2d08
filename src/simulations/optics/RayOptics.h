#pragma once
// Geometry of the ray-optics windows without lenses: the plane mirror, refraction at one surface or through a
// plate, and the concave mirror. World units; angles in radians unless named otherwise.

// Plane mirror on y = -6, lamp at (xs, 6), ray hitting the mirror at xm.
struct TMirrorRay {
    double Beta = 0;  // direction of the incoming ray against the mirror, degrees, -90..90 (90: perpendicular)
    double Theta = 0; // angle of incidence against the normal, degrees
    double Ux = 0;    // unit direction of the reflected ray
    double Uy = 0;
};
TMirrorRay PlaneMirrorRay(double xs, double xm);
// The hit point for the slider angle phi (degrees): 8 sin(phi).
double MirrorHitX(double phiDegrees);

// Refraction at P1 on y = 0 for the ray from the source (-9, 9): alpha the angle of incidence, beta the angle
// of refraction towards P2, both against the normal.
struct TRefraction {
    double Alpha = 0;
    double Beta = 0;
};
TRefraction RefractionAngles(double p1x, double p1y, double p2x, double p2y);
// sin(alpha) / sin(beta); false (no index) when sin(beta) is 0.
bool IndexOfRefraction(const TRefraction& angles, double& n);
// The sideways shift of the beam after a plate of thickness t: t sin(alpha - beta) / cos(beta).
double PlateShift(const TRefraction& angles, double t);

// Concave mirror of radius r, vertex at x = 8 on the axis y = 0.
constexpr double MirrorVertexX = 8;
// The x of the mirror surface at height y (|y| <= r).
double MirrorSurfaceX(double r, double y);
// Where a ray parallel to the axis at height y crosses the axis after the reflection: the focal point r / 2 in
// front of the vertex for the parabolic mirror; for the spherical mirror the true crossing of the sphere, which
// comes closer to the mirror as |y| grows (spherical aberration), the same for +y and -y.
double AxisCrossingX(double r, double y, bool parabolic);
