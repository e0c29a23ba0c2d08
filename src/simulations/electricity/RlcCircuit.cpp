#include "simulations/electricity/RlcCircuit.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "simulations/electricity/SwitchCircuits.h"

QPointer<TRlcCircuitWindow> RlcCircuitWindow;
double RlcTime = 0, RlcCharge = 0, RlcCurrent = 0;
bool RlcSwitchOpen = true;

namespace {

const WindowRegistrar registerRlcCircuitWindow(QStringLiteral("RLCKreis1"),
                                               FormWindow(QStringLiteral("RLC circuit"), RlcCircuitWindow));

constexpr int ExponentRaise = 4;
constexpr double MsPerSecond = 1000;
// 10 µs steps up to 6 ms, 50 ms apart.
constexpr TSwitchForm::TRunTable RlcRun{0.00001, 0.006, 50};

} // namespace

TRlcCircuitWindow::TRlcCircuitWindow(QWidget* parent)
    : TSwitchForm(SwitchRow(76, QStringLiteral("RLC circuit"), 7800, 7), RlcRun, parent) {
    for (QLabel* exponent : {Label16, Label19, Label23})
        exponent->setStyleSheet(QStringLiteral("font-size: 7pt;"));
    Connect({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4}, {CheckBox1, CheckBox2, CheckBox3},
            {Label32, Label40, Label38, Label53, Label4});
}

void TRlcCircuitWindow::ReadParameters() {
    r_ = ScrollBar1->value() / 10.0;
    l_ = ScrollBar2->value() / 10.0;
    c_ = ScrollBar3->value() / 10.0;
    q0_ = ScrollBar4->value() / 10.0;
    SetText(Label9, ResultText(r_, 1));
    PlaceUnitAfter(Label20, Label9);
    SetText(Label10, ResultText(l_, 1) + QStringLiteral(" mH"));
    SetText(Label11, ResultText(c_, 1));
    PlaceUnitAfter(Label5, Label11, Label8);
    SetText(Label12, ResultText(q0_, 1));
    SwitchCircuits::PlaceExponent(Label12, Label15, Label16, Label17, ExponentRaise);
}

void TRlcCircuitWindow::ShowState(double t, bool origin) {
    const SwitchCircuits::TRlc rlc(r_, l_, c_, q0_);
    // τ and T of the curves drawn: the damped oscillation's, not the undamped circuit's 2π √(LC).
    const auto milliseconds = [](double ms) {
        return std::isinf(ms) ? QStringLiteral("∞") : ResultText(ms, 2) + QStringLiteral(" ms");
    };
    SetText(Label32, milliseconds(rlc.DampingTimeMs()));
    SetText(Label40, milliseconds(rlc.DampedPeriod() * MsPerSecond));
    const double q = rlc.Charge(t);
    const double i = rlc.Current(t);
    SetText(Label38, ResultText(q, 3));
    SwitchCircuits::PlaceExponent(Label38, Label18, Label19, Label21, ExponentRaise);
    SetText(Label53, origin ? QStringLiteral("0 ms") : ResultText(t * MsPerSecond, 3) + QStringLiteral(" ms"));
    SetText(Label4, ResultText(i, 3));
    SwitchCircuits::PlaceExponent(Label4, Label22, Label23, Label24, ExponentRaise);
    RlcTime = t;
    RlcCharge = q;
    RlcCurrent = i;
}

void TRlcCircuitWindow::FormClose() {
    ReleaseForm(this, RlcCircuitWindow);
}
