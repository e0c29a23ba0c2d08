#include "simulations/optics/SlitDiffraction.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int HighestOrder = 10;
constexpr double NanometresPerMicrometre = 1000;
constexpr double SingleSlitPeak = 8;
// Below this |sin u| the N-slit quotient is replaced by its limit.
constexpr double PoleTolerance = 1e-12;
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
