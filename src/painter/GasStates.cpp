#include "painter/GasStates.h"

#include <string_view>

#include "simulations/LinearSystem.h"

namespace {

constexpr double BarPerMPa = 10;

// a and b from the critical point: a = 27 R² Tc² / (64 pc), b = R Tc / (8 pc) (pc in bar).
constexpr TRealGas FromCriticalPoint(const char* name, double tc, double pcMPa, double stepT, double xMax,
                                     double yMax) {
    const double pc = pcMPa * BarPerMPa;
    const double r = GasConstantLiterBar;
    return {name, 27 * r * r * tc * tc / (64 * pc), r * tc / (8 * pc), stepT, xMax, yMax};
}

// Critical temperatures (K) and pressures (MPa) from the CRC Handbook of Chemistry and Physics and the NIST
// Chemistry WebBook.
constexpr TRealGas RealGases[RealGasCount] = {
    FromCriticalPoint("Ammonia", 405.40, 11.333, 30, 0.3, 0.4),
    FromCriticalPoint("Argon", 150.687, 4.863, 30, 0.3, 0.4),
    FromCriticalPoint("Butane", 425.12, 3.796, 30, 0.6, 0.4),
    FromCriticalPoint("Carbon dioxide", 304.128, 7.3773, 30, 0.3, 0.4),
    FromCriticalPoint("Carbon monoxide", 132.86, 3.494, 10, 0.3, 0.1),
    FromCriticalPoint("Chlorine", 416.9, 7.991, 30, 0.3, 0.4),
    FromCriticalPoint("Ethane", 305.322, 4.8722, 30, 0.3, 0.4),
    FromCriticalPoint("Ethene", 282.35, 5.0418, 30, 0.3, 0.4),
    FromCriticalPoint("Ethyl chloride", 460.4, 5.27, 30, 0.3, 0.4),
    FromCriticalPoint("Ethyne", 308.3, 6.138, 30, 0.3, 0.4),
    FromCriticalPoint("Helium", 5.1953, 0.22746, 1, 0.3, 0.02),
    FromCriticalPoint("Hydrogen", 33.145, 1.2964, 5, 0.3, 0.1),
    FromCriticalPoint("Hydrogen chloride", 324.7, 8.31, 30, 0.3, 0.4),
    FromCriticalPoint("Krypton", 209.48, 5.525, 30, 0.3, 0.4),
    FromCriticalPoint("Methane", 190.564, 4.5992, 30, 0.3, 0.4),
    FromCriticalPoint("Neon", 44.4918, 2.6786, 5, 0.3, 0.1),
    FromCriticalPoint("Nitrogen", 126.192, 3.3958, 20, 0.3, 0.2),
    FromCriticalPoint("Nitrogen (I) oxide", 309.52, 7.245, 30, 0.3, 0.4),
    FromCriticalPoint("Nitrogen (II) oxide", 180.0, 6.48, 30, 0.3, 0.4),
    FromCriticalPoint("Oxygen", 154.581, 5.043, 30, 0.3, 0.4),
    FromCriticalPoint("Propane", 369.89, 4.2512, 30, 0.4, 0.4),
    FromCriticalPoint("Sulphur dioxide", 430.64, 7.884, 30, 0.3, 0.4),
    FromCriticalPoint("Water vapour", 647.096, 22.064, 30, 0.3, 0.4),
    FromCriticalPoint("Xenon", 289.733, 5.842, 30, 0.3, 0.4),
};
// The list is sorted by name: the item numbers that mean a gas must follow it.
static_assert(std::string_view(RealGases[RealGasFineScaleItem].Name) == "Helium");

constexpr double CubicCentimetresPerLitre = 1000;
// World pressure unit: bar / 1000.
constexpr double BarPerWorldUnit = 1000;
constexpr double MPaPerWorldUnit = BarPerWorldUnit / BarPerMPa;
constexpr double DomeInflectionOffset = 0.1; // l/mol right of the critical volume

} // namespace

const TRealGas* RealGasAt(int index) {
    return index >= 0 && index < RealGasCount ? &RealGases[index] : nullptr;
}

TCriticalPoint CriticalPoint(const TRealGas& gas) {
    TCriticalPoint c;
    c.T = 8 * gas.A / (27 * gas.B * GasConstantLiterBar);
    c.P = gas.A / (27 * gas.B * gas.B) / BarPerMPa;
    c.V = 3 * gas.B * CubicCentimetresPerLitre;
    return c;
}

std::array<double, IsothermCount> IsothermTemperatures(const TRealGas& gas) {
    const double tc = CriticalPoint(gas).T;
    std::array<double, IsothermCount> t{};
    for (int i = 0; i < IsothermCount; ++i)
        t[i] = tc + (i - CriticalIsotherm) * gas.StepT;
    return t;
}

std::optional<double> VanDerWaalsPressure(const TRealGas& gas, double T, double v) {
    if (!(v > gas.B)) return std::nullopt;
    return (GasConstantLiterBar * T / (v - gas.B) - gas.A / (v * v)) / BarPerWorldUnit;
}

std::optional<std::array<double, 4>> DomeCubic(const TRealGas& gas) {
    const TCriticalPoint critical = CriticalPoint(gas);
    const double vc = critical.V / CubicCentimetresPerLitre;
    const double pc = critical.P / MPaPerWorldUnit;
    // Fit conditions: y(0) = 0, y'(vc) = 0, y(vc) = pc, y''(vc + 0.1) = 0.
    const double x1 = 0, x2 = vc, x3 = vc, x4 = vc + DomeInflectionOffset;
    TLgsMatrix a{};
    TLgsVector b{};
    a[1] = {0, x1 * x1 * x1, x1 * x1, x1, 1};
    a[2] = {0, 3 * x2 * x2, 2 * x2, 1, 0};
    a[3] = {0, x3 * x3 * x3, x3 * x3, x3, 1};
    a[4] = {0, 6 * x4, 2, 0, 0};
    b[1] = 0;
    b[2] = 0;
    b[3] = pc;
    b[4] = 0;
    EquationCount = 4;
    CoefficientMatrix = a;
    RightHandSide = b;
    SolutionVector = {};
    SolveLinearSystem(EquationCount, CoefficientMatrix, RightHandSide, SolutionVector);
    if (SingularSystem) return std::nullopt;
    return std::array<double, 4>{SolutionVector[1], SolutionVector[2], SolutionVector[3], SolutionVector[4]};
}

double CubicAt(const std::array<double, 4>& c, double x) {
    return ((c[0] * x + c[1]) * x + c[2]) * x + c[3];
}
