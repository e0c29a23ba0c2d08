#pragma once
// Satellite orbits around the Earth in closed form: the orbit of a satellite launched horizontally at a
// distance of D Earth radii with S times the circular speed there (vis-viva equation), and its motion in
// time by Kepler's equation. An ellipse is written by its eccentric anomaly E: relative to its centre the
// satellite is at (a cos E, b sin E), the Earth's centre (the focus) at (e a, 0), the launch point at E = 0.
#include <cmath>
#include <optional>

namespace Kepler {

constexpr double GM = 3.986004418e14;   // gravitational parameter of the Earth in m^3/s^2
constexpr double EarthRadius = 6.4e6;   // launch distance unit R in m
// The launch speed unit V in m/s: the circular speed at R, so that a launch at 1.00 V goes round in a circle and
// the escape speed is exactly sqrt(2) V.
inline const double SpeedUnit = std::sqrt(GM / EarthRadius);
constexpr double MetresPerUnit = 4.0e6; // one unit of the picture is 4000 km
// One revolution of the first satellite in the animation.
constexpr int StepsPerRevolution = 300;

struct TOrbitElements {
    double A = 0;  // semi-major axis in m
    double B = 0;  // semi-minor axis in m
    double E = 0;  // eccentricity (S^2 - 1: the launch point is the perigee)
    double T = 0;  // period in s
    double V0 = 0; // circular speed at the launch distance in m/s (the unit of the launch speed)
};

// The orbit for a launch at distance * R with speedFactor * V0; nothing when the launch speed reaches
// escape speed (the orbit is a parabola or hyperbola) or the values are out of range.
std::optional<TOrbitElements> OrbitFromLaunch(double distance, double speedFactor);

// The period in s of an orbit with semi-major axis a in m (third law).
double OrbitPeriod(double a);

// The eccentric anomaly E with E - e sin E = M, for |e| < 1 and any M (E lies in the same turn as M).
double SolveKepler(double meanAnomaly, double eccentricity);

// Mean anomaly of the first satellite after `step` steps, and of a second one moving with the mean motion
// of the third law, n2 = n1 (a1 / a2)^1.5.
double MeanAnomalyAtStep(int step);
double SecondMeanAnomaly(double meanAnomaly1, double a1, double a2);

struct TOrbitPoint {
    double X = 0;
    double Y = 0;
};
// The satellite relative to the ellipse centre at eccentric anomaly E, axes in any unit.
TOrbitPoint PointAtAnomaly(double a, double b, double eccentricAnomaly);
// The same at mean anomaly M.
TOrbitPoint PointAtMeanAnomaly(double a, double b, double e, double meanAnomaly);

} // namespace Kepler
