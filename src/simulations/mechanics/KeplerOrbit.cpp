#include "simulations/mechanics/KeplerOrbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/VectorState.h"

namespace Kepler {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr int MaxIterations = 60;
constexpr double Tolerance = 1e-14;

} // namespace

std::optional<TOrbitElements> OrbitFromLaunch(double distance, double speedFactor) {
    if (!(distance > 0) || !(speedFactor > 0)) return std::nullopt;
    // Vis-viva at the launch distance r = D R with v = S V / sqrt(D): 1/a = (2/R - (S V)^2 / GM) / D.
    const double launchSpeed = SpeedUnit * speedFactor;
    const double q = 2 / EarthRadius - launchSpeed * launchSpeed / GM;
    if (!(q > 0)) return std::nullopt;
    TOrbitElements orbit;
    orbit.A = distance / q;
    // The launch point is the perigee: r = D R = a (1 - e).
    orbit.E = 1 - EarthRadius * q;
    orbit.V0 = SpeedUnit / std::sqrt(distance);
    orbit.T = OrbitPeriod(orbit.A);
    const double bSquared = orbit.A * orbit.A * (1 - orbit.E * orbit.E);
    if (!(bSquared > 0) || !std::isfinite(orbit.T)) return std::nullopt;
    orbit.B = std::sqrt(bSquared);
    return orbit;
}

double OrbitPeriod(double a) {
    return TwoPi * std::sqrt(a * a * a / GM);
}

double SolveKepler(double meanAnomaly, double eccentricity) {
    // Called for every point of an orbit, between the frames' drawing: a sine and a cosine in every step.
    ClearUpperVectorState();
    const double e = eccentricity;
    const double turn = std::floor(meanAnomaly / TwoPi) * TwoPi;
    const double m = meanAnomaly - turn;
    // f(E) = E - e sin E - M rises monotonically and changes sign within [M - |e|, M + |e|]: Newton
    // steps, with bisection whenever a step would leave the bracket (near e = 1 at perigee).
    double lo = m - std::abs(e);
    double hi = m + std::abs(e);
    double x = e > 0.8 ? std::numbers::pi : m + e * std::sin(m) * 0.85;
    x = std::clamp(x, lo, hi);
    for (int i = 0; i < MaxIterations; ++i) {
        const double f = x - e * std::sin(x) - m;
        if (f == 0) break;
        if (f > 0)
            hi = x;
        else
            lo = x;
        const double step = f / (1 - e * std::cos(x));
        double next = x - step;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (std::abs(next - x) <= Tolerance * std::max(1.0, std::abs(x))) {
            x = next;
            break;
        }
        x = next;
    }
    return x + turn;
}

double MeanAnomalyAtStep(int step) {
    return TwoPi * step / StepsPerRevolution;
}

double SecondMeanAnomaly(double meanAnomaly1, double a1, double a2) {
    if (!(a1 > 0) || !(a2 > 0)) return 0;
    ClearUpperVectorState();
    return meanAnomaly1 * std::pow(a1 / a2, 1.5);
}

TOrbitPoint PointAtAnomaly(double a, double b, double eccentricAnomaly) {
    ClearUpperVectorState();
    return {a * std::cos(eccentricAnomaly), b * std::sin(eccentricAnomaly)};
}

TOrbitPoint PointAtMeanAnomaly(double a, double b, double e, double meanAnomaly) {
    return PointAtAnomaly(a, b, SolveKepler(meanAnomaly, e));
}

} // namespace Kepler
