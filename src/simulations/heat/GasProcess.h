#pragma once
// One mole of an ideal monatomic gas: the adiabat as the gas-process windows step it, and the energies
// (work done by the gas W, heat taken in Q, change of internal energy ΔU, all in kJ) that their energy
// diagrams show. Every set of bars obeys Q = ΔU + W.
#include <array>
#include <cmath>

namespace Gas {

constexpr double R = 8.314462618;           // J/(mol K), exact in the SI since 2019
constexpr double MonatomicHeatFactor = 1.5; // ΔU = 1.5 R ΔT
constexpr double Kappa = 5.0 / 3;           // c_p / c_V of a monatomic gas
constexpr double TemperatureExponent = (Kappa - 1) / Kappa;
constexpr double VolumeStep = 0.1;          // dm³
constexpr double JoulesPerKJ = 1000;
constexpr double PascalPerKPa = 1000;

// Pressure in kPa of one mole at T K in V dm³.
inline double Pressure(double t, double v) {
    return R * t / v;
}
// On the adiabat through (v0, p0): the pressure at v, and the temperature at pressure p from (t0, p0).
inline double AdiabaticPressure(double p0, double v0, double v) {
    return p0 / std::pow(v / v0, Kappa);
}
inline double AdiabaticTemperature(double t0, double p0, double p) {
    return t0 / std::pow(p0 / p, TemperatureExponent);
}

struct TGasState {
    double V = 0; // dm³
    double P = 0; // Pa
    double T = 0; // K
};

// The state at volume v on the adiabat through (v0, t0): T V^(κ-1) stays.
inline TGasState AdiabatState(double v0, double t0, double v) {
    const double t = t0 * std::pow(v0 / v, Kappa - 1);
    return {v, Pressure(t, v) * PascalPerKPa, t};
}

// The next volume on the way from v towards end in steps of step dm³; the last step lands exactly on end.
inline double StepTowards(double v, double end, double step) {
    constexpr double Slack = 1e-9; // what repeated additions of 0.1 leave over
    if (std::abs(end - v) <= step + Slack) return end;
    return end > v ? v + step : v - step;
}

// The corners of the Carnot cycle between T1 and T2 from 10 dm³ (at T1) and 40 dm³ (at T2): corner 2 ends
// the isothermal expansion, corner 4 the isothermal compression (volumes in dm³, pressures in Pa). From
// T V^(κ-1) = const: V2 = 40 (T2/T1)^(1/(κ-1)), V4 = 10 (T1/T2)^(1/(κ-1)).
constexpr double CarnotStartVolume = 10;
constexpr double CarnotTurnVolume = 40;
struct TCarnotCorners {
    double V2 = 0, P2 = 0, V4 = 0, P4 = 0;
};
inline TCarnotCorners CarnotCorners(double t1, double t2) {
    const double v2 = CarnotTurnVolume * std::pow(t2 / t1, 1 / (Kappa - 1));
    const double v4 = CarnotStartVolume * std::pow(t1 / t2, 1 / (Kappa - 1));
    return {v2, Pressure(t1, v2) * PascalPerKPa, v4, Pressure(t2, v4) * PascalPerKPa};
}

struct TEnergyBars {
    double W = 0;
    double Q = 0;
    double U = 0;
    bool ShowU = true;
};

// Heating at constant volume from 100 K to T.
inline TEnergyBars IsochoricEnergy(double t) {
    const double q = MonatomicHeatFactor * R * (t - 100) / JoulesPerKJ;
    return {0, q, q};
}
// At constant pressure from T0 to T.
inline TEnergyBars IsobaricEnergy(double t0, double t) {
    const double w = R * (t - t0) / JoulesPerKJ;
    return {w, w + MonatomicHeatFactor * w, MonatomicHeatFactor * w};
}
// At constant temperature T from 60 dm³ to V.
inline TEnergyBars IsothermalEnergy(double t, double v) {
    const double w = R * t * std::log(v / 60) / JoulesPerKJ;
    return {w, w, 0};
}
// Without heat from T0 to T.
inline TEnergyBars AdiabaticEnergy(double t0, double t) {
    const double w = MonatomicHeatFactor * R * (t0 - t) / JoulesPerKJ;
    return {w, 0, -w};
}

// The running totals of a Carnot run, carried from phase to phase (index 1..8; 2 and 3 unused):
// 1 work at the current point of the compression, 4 ΔU and 5, 6 work and heat at the current point of the
// adiabatic expansion, 7 heat taken in during the isothermal expansion, 8 heat so far.
using TCarnotTotals = std::array<double, 9>;

// The bars at volume V and temperature T in the given phase (0 isothermal expansion at T1, 1 adiabatic
// expansion, 2 isothermal compression at T2, 3 adiabatic compression); updates the totals.
TEnergyBars CarnotEnergy(int phase, double v, double t, double t1, double t2, TCarnotTotals& totals);

} // namespace Gas
