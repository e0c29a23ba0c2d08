#pragma once
// The models of the switching windows (RC, RL, RLC) in the units their sliders and labels use, and the
// placing of the exponent labels after a value label ("*10", raised "-4", unit).
#include <QLabel>

namespace SwitchCircuits {

// RC discharge: Q0 in 10^-4 C, R in kΩ, C in µF, t in ms (kΩ · µF = ms).
double RcTimeConstant(double rKiloOhm, double cMicroFarad);
double RcChargeAt(double q0, double rKiloOhm, double cMicroFarad, double tMs);
// U = Q / C in V (10^-4 C / 10^-6 F = 100 V).
double RcVoltage(double charge, double cMicroFarad);
// I = U / R in mA (V / kΩ).
double RcCurrentOf(double voltage, double rKiloOhm);

// RL switch-on: R in Ω, L in mH, U in V, t in ms.
double RlTimeConstant(double rOhm, double lMilliHenry);
double RlCurrentAt(double uVolt, double rOhm, double lMilliHenry, double tMs);

// RLC: a capacitor charged to Q0 (10^-6 C) with no current at t = 0 discharging through L and R.
// Q(t) = Q0 e^(-δt) [c(t) + δ s(t)], I = -dQ/dt = Q0 ω0² e^(-δt) s(t), where below critical damping
// c = cos ω_d t and s = sin(ω_d t) / ω_d with ω_d = √(ω0² - δ²); above it c = cosh κt and s = sinh(κt) / κ with
// κ = √(δ² - ω0²); at critical damping c = 1 and s = t.
struct TRlc {
    double Delta = 0;  // damping constant R / 2L, 1/s
    double Omega0 = 0; // undamped angular frequency 1 / √(LC), 1/s
    double OmegaD = 0; // damped angular frequency √(ω0² - δ²), 1/s; 0 when the circuit does not oscillate
    double Kappa = 0;  // √(δ² - ω0²), 1/s, in the overdamped case; 0 otherwise
    double Q0 = 0;     // 10^-6 C

    // R in Ω, L in mH, C in µF.
    TRlc(double rOhm, double lMilliHenry, double cMicroFarad, double q0);
    // Undamped period T0 = 2π √(LC) in s.
    double Period() const;
    // Period of the oscillation the curves show, 2π / ω_d in s; infinite when the circuit does not oscillate.
    double DampedPeriod() const;
    // Time in which the envelope falls to 1/e: 1/δ = 2L/R in ms; infinite at R = 0.
    double DampingTimeMs() const;
    // Charge in 10^-6 C and current in 10^-2 A at t in s.
    double Charge(double t) const;
    double Current(double t) const;
    // Envelopes of the two curves (positive branch); without oscillation the curves themselves, which keep
    // their sign.
    double ChargeEnvelope(double t) const;
    double CurrentEnvelope(double t) const;

private:
    double Swing(double t) const;  // c(t)
    double Spread(double t) const; // s(t)
};

// Exponent labels after a value label: times 2 px to its right at the same top, the raised exponent 2 px
// further and `raise` px higher, the unit 2 px further at the value's top.
void PlaceExponent(const QLabel* value, QLabel* times, QLabel* exponent, QLabel* unit, int raise);

} // namespace SwitchCircuits
