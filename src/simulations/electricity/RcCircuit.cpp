#include "simulations/electricity/RcCircuit.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "simulations/electricity/SwitchCircuits.h"

QPointer<TRcCircuitWindow> RcCircuitWindow;
double RcTime = 0, RcCharge = 0;
bool RcSwitchOpen = true;

namespace {

const WindowRegistrar registerRcCircuitWindow(QStringLiteral("RCKreis1"),
                                              FormWindow(QStringLiteral("RC circuit"), RcCircuitWindow));

constexpr int ExponentRaise = 5;
constexpr int OhmsPerKiloOhm = 1000;
constexpr int ChargeDecimals = 2;
// 0.1 ms steps up to 60 ms, 20 ms apart.
constexpr TSwitchForm::TRunTable RcRun{0.1, 59.9, 20};

} // namespace

TRcCircuitWindow::TRcCircuitWindow(QWidget* parent)
    : TSwitchForm(SwitchRow(73, QStringLiteral("RC circuit"), 7600, 6), RcRun, parent) {
    Connect({ScrollBar1, ScrollBar2, ScrollBar3}, {}, {Label8, Label18, Label2, Label19});
}

void TRcCircuitWindow::ReadParameters() {
    q0_ = ScrollBar1->value() / 100.0;
    r_ = ScrollBar2->value() / 10.0;
    c_ = ScrollBar3->value() / 10.0;
    // Q0 moves in steps of 0.01: the echo shows the charge the results are computed from.
    SetText(Label9, ResultText(q0_, ChargeDecimals));
    SwitchCircuits::PlaceExponent(Label9, Label23, Label24, Label25, ExponentRaise);
    SetText(Label10, ResultText(r_ * OhmsPerKiloOhm, 0));
    PlaceUnitAfter(Label20, Label10);
    SetText(Label11, ResultText(c_, 1));
    PlaceUnitAfter(Label21, Label11, Label22);
}

void TRcCircuitWindow::ShowState(double t, bool origin) {
    using namespace SwitchCircuits;
    const double q = RcChargeAt(q0_, r_, c_, t);
    const double u = RcVoltage(q, c_);
    // With the switch open no current flows.
    const double i = origin ? 0 : RcCurrentOf(u, r_);
    SetText(Label8, ResultText(q, 2));
    PlaceExponent(Label8, Label26, Label27, Label28, ExponentRaise);
    SetText(Label18, ResultText(u, 2) + QStringLiteral(" V"));
    SetText(Label2, ResultText(i, 2) + QStringLiteral(" mA"));
    SetText(Label19, ResultText(RcTimeConstant(r_, c_), 2) + QStringLiteral(" ms"));
    RcTime = t;
    RcCharge = q;
}

void TRcCircuitWindow::FormClose() {
    ReleaseForm(this, RcCircuitWindow);
}
