#include "painter/GasStates.h"

#include "simulations/lgs.h"

namespace {

// a, b from the usual handbook tables of van der Waals constants.
constexpr TRealGas RealGases[RealGasCount] = {
    {"Ammonia", 4.24, 0.0372, 30, 0.3, 0.4},
    {"Argon", 1.36, 0.0322, 30, 0.3, 0.4},
    {"Butane", 14.9, 0.125, 30, 0.6, 0.4},
    {"Chlorine", 6.55, 0.056, 30, 0.3, 0.4},
    {"Hydrogen chloride", 3.61, 0.0397, 30, 0.3, 0.4},
    {"Ethane", 5.51, 0.0641, 30, 0.3, 0.4},
    {"Ethene", 4.52, 0.0571, 30, 0.3, 0.4},
    {"Ethyne", 4.41, 0.0508, 30, 0.3, 0.4},
    {"Ethyl chloride", 11.86, 0.0915, 30, 0.3, 0.4},
    {"Helium", 0.034, 0.024, 1, 0.3, 0.02},
    {"Carbon dioxide", 3.62, 0.0425, 30, 0.3, 0.4},
    {"Carbon monoxide", 1.47, 0.0395, 10, 0.3, 0.1},
    {"Krypton", 2.31, 0.0394, 30, 0.3, 0.4},
    {"Methane", 2.29, 0.0427, 30, 0.3, 0.4},
    {"Neon", 0.21, 0.0169, 5, 0.3, 0.1},
    {"Propane", 9.39, 0.09, 30, 0.4, 0.4},
    {"Oxygen", 1.37, 0.0316, 30, 0.3, 0.4},
    {"Sulphur dioxide", 6.8, 0.0564, 30, 0.3, 0.4},
    {"Nitrogen", 1.36, 0.0385, 20, 0.3, 0.2},
    {"Nitrogen (I) oxide", 3.81, 0.044, 30, 0.3, 0.4},
    {"Nitrogen (II) oxide", 1.4, 0.0283, 30, 0.3, 0.4},
    {"Hydrogen", 0.25, 0.0267, 5, 0.3, 0.1},
    {"Water vapour", 5.55, 0.031, 30, 0.3, 0.4},
    {"Xenon", 4.13, 0.0512, 30, 0.3, 0.4},
};

constexpr double BarPerMPa = 10;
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
