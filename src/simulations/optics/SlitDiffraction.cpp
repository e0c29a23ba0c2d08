#include "simulations/optics/SlitDiffraction.h"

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
    const double sinTheta = x / std::hypot(a, x);
    const double u = std::numbers::pi * w * NanometresPerMicrometre * sinTheta / lambda;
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
