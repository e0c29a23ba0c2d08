#include "simulations/electricity/SwitchCircuits.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace SwitchCircuits {

namespace {
constexpr double VoltsPerChargeUnit = 100;     // 10^-4 C over 10^-6 F
constexpr double HenryPerMilliHenry = 1e-3;
constexpr double FaradPerMicroFarad = 1e-6;
constexpr double MsPerSecond = 1000;
constexpr double CurrentUnitsPerChargeUnit = 1e-4; // 10^-6 C/s shown in 10^-2 A
constexpr int LabelGap = 2;
} // namespace

double RcTimeConstant(double rKiloOhm, double cMicroFarad) {
    return rKiloOhm * cMicroFarad;
}

double RcChargeAt(double q0, double rKiloOhm, double cMicroFarad, double tMs) {
    return q0 * std::exp(-tMs / RcTimeConstant(rKiloOhm, cMicroFarad));
}

double RcVoltage(double charge, double cMicroFarad) {
    return charge * VoltsPerChargeUnit / cMicroFarad;
}

double RcCurrentOf(double voltage, double rKiloOhm) {
    return voltage / rKiloOhm;
}

double RlTimeConstant(double rOhm, double lMilliHenry) {
    return lMilliHenry / rOhm;
}

double RlCurrentAt(double uVolt, double rOhm, double lMilliHenry, double tMs) {
    return (1 - std::exp(-tMs / RlTimeConstant(rOhm, lMilliHenry))) * uVolt / rOhm;
}

TRlc::TRlc(double rOhm, double lMilliHenry, double cMicroFarad, double q0) : Q0(q0) {
    const double l = lMilliHenry * HenryPerMilliHenry;
    Delta = rOhm / (2 * l);
    Omega0 = 1 / std::sqrt(l * cMicroFarad * FaradPerMicroFarad);
    const double beat = Omega0 * Omega0 - Delta * Delta;
    if (beat > 0)
        OmegaD = std::sqrt(beat);
    else
        Kappa = std::sqrt(-beat);
}

double TRlc::Period() const {
    return 2 * std::numbers::pi / Omega0;
}

double TRlc::DampedPeriod() const {
    return OmegaD > 0 ? 2 * std::numbers::pi / OmegaD : std::numeric_limits<double>::infinity();
}

double TRlc::DampingTimeMs() const {
    return Delta > 0 ? MsPerSecond / Delta : std::numeric_limits<double>::infinity();
}

double TRlc::Swing(double t) const {
    if (OmegaD > 0) return std::cos(OmegaD * t);
    if (Kappa > 0) return std::cosh(Kappa * t);
    return 1;
}

double TRlc::Spread(double t) const {
    if (OmegaD > 0) return std::sin(OmegaD * t) / OmegaD;
    if (Kappa > 0) return std::sinh(Kappa * t) / Kappa;
    return t;
}

double TRlc::Charge(double t) const {
    return Q0 * std::exp(-Delta * t) * (Swing(t) + Delta * Spread(t));
}

double TRlc::Current(double t) const {
    return CurrentUnitsPerChargeUnit * Q0 * Omega0 * Omega0 * std::exp(-Delta * t) * Spread(t);
}

double TRlc::ChargeEnvelope(double t) const {
    if (OmegaD == 0) return Charge(t);
    return Q0 * Omega0 / OmegaD * std::exp(-Delta * t);
}

double TRlc::CurrentEnvelope(double t) const {
    if (OmegaD == 0) return Current(t);
    return CurrentUnitsPerChargeUnit * Q0 * Omega0 * Omega0 / OmegaD * std::exp(-Delta * t);
}

void PlaceExponent(const QLabel* value, QLabel* times, QLabel* exponent, QLabel* unit, int raise) {
    const int top = value->y();
    times->move(value->x() + value->width() + LabelGap, top);
    exponent->move(times->x() + times->width() + LabelGap, top - raise);
    unit->move(exponent->x() + exponent->width() + LabelGap, top);
}

} // namespace SwitchCircuits
