#include "simulations/optics/SlitDiffraction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/func_numbers.h"

namespace {
constexpr int HighestOrder = 10;
constexpr double NanometresPerMicrometre = 1000;
constexpr double SingleSlitPeak = 8;
// Below this |sin u| the N-slit quotient is replaced by its limit.
constexpr double PoleTolerance = 1e-12;

// The intensity axis: ten steps, one of them below zero, the peak at most 8.5 steps above it.
constexpr int AxisSteps = 10;
constexpr double PeakSteps = AxisSteps - 1.5;
// Round steps, times a power of ten.
constexpr double RoundSteps[] = {1, 1.5, 2, 2.5, 3, 4, 5, 10};
constexpr int MostDecimals = 6;

double HighestIntensity(int slits) {
    return slits <= 1 ? SingleSlitPeak : slits * slits / 4.0;
}

// u = π w sin θ / λ at screen position x.
double PhaseU(double a, double w, double lambda, double x) {
    return std::numbers::pi * w * NanometresPerMicrometre * (x / std::hypot(a, x)) / lambda;
}

// The intensity as a function of u: even, 8 sin²u / u² or sin²(N u) / sin²u / 4.
double IntensityAtU(int slits, double u) {
    if (slits <= 1) {
        if (u == 0) return SingleSlitPeak;
        const double s = std::sin(u) / u;
        return SingleSlitPeak * s * s;
    }
    const double su = std::sin(u);
    if (std::fabs(su) < PoleTolerance) return slits * slits / 4.0;
    const double q = std::sin(slits * u) / su;
    return q * q / 4;
}

// Samples per side lobe, between two zeros: the side maxima come out within a hundredth of their height.
constexpr int SamplesPerLobe = 16;

// Whether a multiple of step (other than those of skip steps, when skip > 0) lies in [p, q], p >= 0.
bool HoldsMultiple(double p, double q, double step, int skip = 0) {
    long long m = std::llround(std::ceil(p / step));
    if (m * step > q) return false;
    if (skip > 0 && m % skip == 0) ++m;
    return m * step <= q;
}
} // namespace

QList<TDiffractionOrder> DiffractionOrders(double a, double w, double lambda) {
    QList<TDiffractionOrder> orders;
    for (int i = -HighestOrder; i <= HighestOrder; ++i) {
        if (i == 0) continue;
        const double sinTheta = i * lambda / (w * NanometresPerMicrometre);
        if (std::fabs(sinTheta) >= 1) continue;
        orders.append({i, a * sinTheta / std::sqrt(1 - sinTheta * sinTheta)});
    }
    return orders;
}

double DiffractionIntensity(int slits, double a, double w, double lambda, double x) {
    return IntensityAtU(slits, PhaseU(a, w, lambda, x));
}

std::pair<double, double> DiffractionIntensityRange(int slits, double a, double w, double lambda, double x0,
                                                    double x1) {
    // The intensity is even in u and u grows with x: work on the range of |u|.
    const double u0 = PhaseU(a, w, lambda, std::min(x0, x1)), u1 = PhaseU(a, w, lambda, std::max(x0, x1));
    const double p = u0 <= 0 && u1 >= 0 ? 0 : std::min(std::fabs(u0), std::fabs(u1));
    const double q = std::max(std::fabs(u0), std::fabs(u1));
    const double pi = std::numbers::pi;
    const int n = std::max(slits, 1);
    // Zeros: k π (k > 0) for one slit, m π / N (m not a multiple of N) for N slits. Principal maxima: u = 0 for
    // one slit, k π for N slits.
    const bool zero = slits <= 1 ? HoldsMultiple(std::max(p, pi), q, pi) : HoldsMultiple(p, q, pi / n, n);
    const bool principal = slits <= 1 ? p == 0 : HoldsMultiple(p, q, pi);
    double least = zero ? 0 : std::min(IntensityAtU(slits, p), IntensityAtU(slits, q));
    double greatest = principal ? HighestIntensity(slits) : std::max(IntensityAtU(slits, p), IntensityAtU(slits, q));
    if (principal && zero) return {least, greatest};
    // Between the exact points a side maximum may stand. The pattern repeats every π for N slits, and one slit's
    // side maxima fall with u, so the first one after p is the highest: sampling up to one period is enough.
    // Without a zero inside, the range lies on one flank or lobe and its least value is at an end.
    const double step = pi / n / SamplesPerLobe;
    const double end = std::min(q, p + (slits <= 1 ? 2 * pi : pi));
    for (double u = p + step; u < end; u += step) {
        const double v = IntensityAtU(slits, u);
        least = std::min(least, v);
        greatest = std::max(greatest, v);
    }
    return {least, greatest};
}

TIntensityAxis DiffractionIntensityAxis(int slits) {
    const double least = HighestIntensity(slits) / PeakSteps;
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    TIntensityAxis axis;
    for (const double m : RoundSteps) {
        axis.Step = m * decade;
        if (axis.Step >= least) break;
    }
    axis.Bottom = -axis.Step;
    axis.Top = (AxisSteps - 1) * axis.Step;
    axis.Decimals = StepDecimals(axis.Step, MostDecimals);
    return axis;
}
