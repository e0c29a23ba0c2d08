#include "simulations/electricity/Circuits.h"

#include <cmath>
#include <numbers>

#include "frame/func_numbers.h"

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double FaradPerMicrofarad = 1e-6;
constexpr double HenryPerMillihenry = 1e-3;
constexpr double MetresPerCm = 1e-2;
constexpr double SquareMetresPerCm2 = 1e-4;

// acosh(a / c) for a > c > 0, from the typed difference a - c: next to 1 the ratio itself keeps too few digits
// of it. acosh(1 + y) = ln(1 + y + sqrt(y (2 + y))).
double AcoshOfRatio(double a, double c, int decimals) {
    const long double y = TypedDifference(a, c, decimals) / c;
    return double(std::log1p(y + std::sqrt(y * (2 + y))));
}

TTwoElementCircuit ShortCircuit() {
    TTwoElementCircuit c;
    c.Short = true;
    return c;
}

} // namespace

TTwoElementCircuit SeriesCircuit(TElementKind kind, double p1, double p2, double U, double f) {
    TTwoElementCircuit c;
    switch (kind) {
    case TElementKind::Resistor: {
        if (p1 + p2 == 0) return ShortCircuit();
        c.I = U / (p1 + p2);
        c.U1 = p1 * c.I;
        c.U2 = p2 * c.I;
        break;
    }
    case TElementKind::Capacity: {
        if (p1 == 0 && p2 == 0) return ShortCircuit();
        const double C1 = p1 * FaradPerMicrofarad, C2 = p2 * FaradPerMicrofarad;
        const double inverse = (C1 != 0 ? 1 / C1 : 0) + (C2 != 0 ? 1 / C2 : 0);
        c.I = TwoPi * f * U / inverse;
        if (C1 != 0) c.U1 = c.I / (TwoPi * f * C1);
        if (C2 != 0) c.U2 = c.I / (TwoPi * f * C2);
        break;
    }
    case TElementKind::Inductance: {
        if (p1 + p2 == 0) return ShortCircuit();
        const double L1 = p1 * HenryPerMillihenry, L2 = p2 * HenryPerMillihenry;
        c.I = U / (TwoPi * f * (L1 + L2));
        c.U1 = c.I * TwoPi * f * L1;
        c.U2 = c.I * TwoPi * f * L2;
        break;
    }
    }
    c.I1 = c.I2 = c.I;
    return c;
}

TTwoElementCircuit ParallelCircuit(TElementKind kind, double p1, double p2, double U, double f) {
    TTwoElementCircuit c;
    c.U1 = c.U2 = U;
    switch (kind) {
    case TElementKind::Resistor:
        if (p1 == 0 || p2 == 0) return ShortCircuit();
        c.I1 = U / p1;
        c.I2 = U / p2;
        break;
    case TElementKind::Capacity:
        c.I1 = TwoPi * f * p1 * FaradPerMicrofarad * U;
        c.I2 = TwoPi * f * p2 * FaradPerMicrofarad * U;
        break;
    case TElementKind::Inductance:
        if (p1 == 0 || p2 == 0) return ShortCircuit();
        c.I1 = U / (TwoPi * f * p1 * HenryPerMillihenry);
        c.I2 = U / (TwoPi * f * p2 * HenryPerMillihenry);
        break;
    }
    c.I = c.I1 + c.I2;
    return c;
}

double BridgeVoltage(double R1, double R2, double R3, double Rx, double U) {
    return (R3 / (R2 + R3) - Rx / (R1 + Rx)) * U;
}

double BalancedRx(double R1, double R2, double R3) {
    return R1 * R3 / R2;
}

TTransformerState Transformer(int p, double U1, double R) {
    // Slider positions below this step down, from it on step up.
    constexpr int OneToOne = 5;
    constexpr int MostTurns = 6;
    TTransformerState t;
    if (p < OneToOne) {
        t.Ratio = MostTurns - p;
        t.RatioText = QStringLiteral("n = %1:1").arg(MostTurns - p);
    } else {
        t.Ratio = 1.0 / (p - (OneToOne - 1));
        t.RatioText = QStringLiteral("n = 1:%1").arg(p - (OneToOne - 1));
    }
    t.U2 = U1 / t.Ratio;
    t.I2 = t.U2 / R;
    t.I1 = t.I2 / t.Ratio;
    return t;
}

TPlateCapacitor PlateCapacitor(double s, double A, double er, bool constantCharge) {
    // The charge held at constant charge: 1 V across the start geometry in vacuum.
    constexpr double StartDistance = 20, StartSurface = 20, StartVoltage = 1;
    TPlateCapacitor c;
    const double d = s * MetresPerCm;
    const double area = A * SquareMetresPerCm2;
    if (constantCharge) {
        const double Q = Epsilon0 * StartSurface * SquareMetresPerCm2 / (StartDistance * MetresPerCm) * StartVoltage;
        c.E = Q / (Epsilon0 * er * area);
        c.UmV = c.E * d * 1e3;
    } else {
        c.E = StartVoltage / d;
        c.QpC = Epsilon0 * er * area / d * StartVoltage * 1e12;
    }
    return c;
}

TFieldLines PlateFieldLines(double A, double er, bool constantCharge) {
    constexpr double SurfacePerLine = 6;
    constexpr double BaseSpacing = 0.6;
    constexpr double Ceramics = 100, Bound = 10;
    TFieldLines lines{int(std::nearbyint(A / SurfacePerLine)) - 1, BaseSpacing};
    int divisor = 1;
    if (constantCharge) {
        if (er > 1 && er < Bound) divisor = 2;
        else if (er > Bound && er < Ceramics) divisor = 3;
        else if (er == Ceramics) divisor = 5;
    } else {
        if (er >= 1 && er < Bound) divisor = 5;
        else if (er > Bound && er < Ceramics) divisor = 3;
        else if (er == Ceramics) divisor = 2;
    }
    lines.N /= divisor;
    lines.Spacing *= divisor;
    return lines;
}

std::optional<double> CapacitorCapacity(TCapacitorShape shape, double d1, double d2, double d3, int n, double er,
                                        int decimals) {
    const double eps = er * Epsilon0;
    constexpr double Pi = std::numbers::pi;
    double C = 0;
    switch (shape) {
    case TCapacitorShape::ParallelPlate:
        if (!(d1 > 0 && d2 > 0 && n > 0)) return std::nullopt;
        C = n * d1 * eps / d2;
        break;
    case TCapacitorShape::Spherical:
        if (!(d1 > 0 && d2 > d1)) return std::nullopt;
        // 4 pi eps / (1/r1 - 1/r2), with the radii's difference as typed.
        C = 4 * Pi * eps * d1 * d2 / double(TypedDifference(d2, d1, decimals));
        break;
    case TCapacitorShape::Sphere:
        if (!(d1 > 0)) return std::nullopt;
        C = 4 * Pi * eps * d1;
        break;
    case TCapacitorShape::Cylindrical:
        if (!(d1 > 0 && d2 > d1 && d3 > 0)) return std::nullopt;
        // ln(r2 / r1) as ln(1 + (r2 - r1) / r1).
        C = 2 * Pi * eps * d3 / double(std::log1p(TypedDifference(d2, d1, decimals) / d1));
        break;
    case TCapacitorShape::TwoLines:
        if (!(d1 > 0 && d3 > 0 && d2 > 2 * d3)) return std::nullopt;
        // Exact for parallel wires; ln(a / r) would hold only for a >> r.
        C = Pi * eps * d1 / AcoshOfRatio(d2, 2 * d3, decimals);
        break;
    case TCapacitorShape::TwoSpheres: {
        const double a = d1, r = d2;
        if (!(r > 0 && a > 2 * r)) return std::nullopt;
        // Image charges: C = 2 pi eps r sinh(b) * sum 1 / sinh(n b), cosh(b) = a / 2r. The terms fall like
        // exp(-n b); the input fields keep b above 1e-4, so the sum ends after some 10^5 terms at most.
        const double b = AcoshOfRatio(a, 2 * r, decimals);
        double sum = 0;
        for (int n = 1;; ++n) {
            const double next = sum + 1 / std::sinh(n * b);
            if (next == sum) break;
            sum = next;
        }
        C = 2 * Pi * eps * r * std::sinh(b) * sum;
        break;
    }
    }
    if (!std::isfinite(C) || C < 0) return std::nullopt;
    return C;
}

std::optional<double> ConductorResistance(double rho, double l, double A) {
    if (rho == 0 || l == 0 || A == 0) return std::nullopt;
    const double R = rho * l / A;
    if (!std::isfinite(R)) return std::nullopt;
    return R;
}

std::optional<double> ResistanceAtTemperature(double R20, double t, double alpha) {
    constexpr double ReferenceTemperature = 20;
    constexpr double PerMilli = 1e-3;
    if (R20 == 0) return std::nullopt;
    const double R = R20 * (1 + alpha * PerMilli * (t - ReferenceTemperature));
    if (!std::isfinite(R) || R < 0) return std::nullopt;
    return R;
}
