#pragma once
// One mole of an ideal monatomic gas: the adiabat as the gas-process windows step it, and the energies
// (work done by the gas W, heat taken in Q, change of internal energy ΔU, all in kJ) that their energy
// diagrams show. Every set of bars obeys Q = ΔU + W.
#include <array>
#include <cmath>

namespace Gas {

constexpr double R = 8.31451;       // J/(mol K)
constexpr double Kappa = 1.66666666; // adiabatic exponent as the windows use it
constexpr double TemperatureExponent = 0.4;
// ΔU = ΔT · R / 0.666 on the adiabats of the Carnot and adiabatic windows.
constexpr double AdiabaticEnergyDivisor = 0.666;
constexpr double MonatomicHeatFactor = 1.5; // ΔU = 1.5 R ΔT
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

// Walks the adiabat from (v0, t0) in steps of step dm³ until the temperature has reached tTarget (from
// below when rising, from above when falling); visit(state) sees every point after the start. The last
// state is returned. A target the adiabat cannot reach stops the walk where the volume leaves the picture.
template <class TVisit> TGasState WalkAdiabat(double v0, double t0, double step, double tTarget, TVisit&& visit) {
    constexpr int MaxSteps = 100000;
    const double p0 = Pressure(t0, v0) * PascalPerKPa;
    const bool rising = tTarget >= t0;
    TGasState s{v0, p0, t0};
    for (int i = 0; i < MaxSteps; ++i) {
        s.V += step;
        if (!(s.V > 0)) break;
        s.P = AdiabaticPressure(p0, v0, s.V);
        s.T = AdiabaticTemperature(t0, p0, s.P);
        visit(s);
        if (rising ? s.T >= tTarget : s.T <= tTarget) break;
    }
    return s;
}
inline TGasState WalkAdiabat(double v0, double t0, double step, double tTarget) {
    return WalkAdiabat(v0, t0, step, tTarget, [](const TGasState&) {});
}

// The corners of the Carnot cycle between T1 and T2 from 10 dm³ (at T1) and 40 dm³ (at T2): corner 2 ends
// the isothermal expansion, corner 4 the isothermal compression (volumes in dm³, pressures in Pa).
constexpr double CarnotStartVolume = 10;
constexpr double CarnotTurnVolume = 40;
struct TCarnotCorners {
    double V2 = 0, P2 = 0, V4 = 0, P4 = 0;
};
inline TCarnotCorners CarnotCorners(double t1, double t2) {
    const TGasState b = WalkAdiabat(CarnotTurnVolume, t2, -VolumeStep, t1);
    const TGasState d = WalkAdiabat(CarnotStartVolume, t1, VolumeStep, t2);
    return {b.V, b.P, d.V, d.P};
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
    const double w = R * (t0 - t) / AdiabaticEnergyDivisor / JoulesPerKJ;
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
