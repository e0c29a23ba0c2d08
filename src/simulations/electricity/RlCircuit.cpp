#include "simulations/electricity/RlCircuit.h"

#include <algorithm>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "simulations/electricity/SwitchCircuits.h"

QPointer<TRlCircuitWindow> RlCircuitWindow;
double RlTime = 0, RlCurrent = 0;
bool RlSwitchOpen = true;

namespace {

const WindowRegistrar registerRlCircuitWindow(QStringLiteral("RLKreis1"),
                                              FormWindow(QStringLiteral("RL circuit"), RlCircuitWindow));

constexpr int ValueGap = 6;
// 0.01 ms steps up to 10 ms, 20 ms apart.
constexpr TSwitchForm::TRunTable RlRun{0.01, 10, 20};

} // namespace

TRlCircuitWindow::TRlCircuitWindow(QWidget* parent)
    : TSwitchForm(SwitchRow(74, QStringLiteral("RL circuit"), 7700, 6), RlRun, parent) {
    // The two values stand after the longer caption.
    const int column = std::max(Label3->x() + Label3->width(), Label4->x() + Label4->width()) + ValueGap;
    Label2->move(column, Label2->y());
    Label18->move(column, Label18->y());
    Connect({ScrollBar1, ScrollBar2, ScrollBar3}, {}, {Label2, Label18});
}

void TRlCircuitWindow::ReadParameters() {
    r_ = ScrollBar1->value() / 10.0;
    l_ = ScrollBar2->value() / 10.0;
    u_ = ScrollBar3->value() / 10.0;
    SetText(Label9, ResultText(r_, 1));
    PlaceUnitAfter(Label20, Label9);
    SetText(Label10, ResultText(l_, 1) + QStringLiteral(" mH"));
    SetText(Label11, ResultText(u_, 1) + QStringLiteral(" V"));
}

void TRlCircuitWindow::ShowState(double t, bool) {
    const double i = SwitchCircuits::RlCurrentAt(u_, r_, l_, t);
    SetText(Label2, ResultText(SwitchCircuits::RlTimeConstant(r_, l_), 2) + QStringLiteral(" ms"));
    SetText(Label18, ResultText(i, 3) + QStringLiteral(" A"));
    RlTime = t;
    RlCurrent = i;
}

void TRlCircuitWindow::FormClose() {
    ReleaseForm(this, RlCircuitWindow);
}
