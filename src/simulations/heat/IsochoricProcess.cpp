#include "simulations/heat/IsochoricProcess.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "simulations/heat/GasProcess.h"

QPointer<TIsochoricProcessWindow> IsochoricProcessWindow;
double IsochoricTemperature = 0, IsochoricPressure = 0, IsochoricVolume = 0;

namespace {

const WindowRegistrar registerIsochoricProcessWindow(QStringLiteral("IsochoreZustandsnderung1"),
                                                     FormWindow(QStringLiteral("Isochoric process"),
                                                                IsochoricProcessWindow));

constexpr double LowTemperature = 100, HighTemperature = 500; // K
constexpr int PauseMs = 5;
// The piston stays halfway down the cylinder.
constexpr int PistonRest = 147;

const TGasProcessForm::TControls Controls{QStringLiteral("Pre-setting"),
                                          QStringLiteral("V"),
                                          200,
                                          400,
                                          300,
                                          {QStringLiteral("T ="), QStringLiteral("p =")},
                                          PauseMs};

} // namespace

TIsochoricProcessWindow::TIsochoricProcessWindow(QWidget* parent)
    : TGasProcessForm(GasProcessRow(68, QStringLiteral("Isochoric process"), 8900, PistonRest), Controls,
                      TForceArrow::None, PistonRest, parent) {
    ScrollBar1Change();
}

void TIsochoricProcessWindow::RestState() {
    IsochoricVolume = ScrollBar1->value() / 10.0;
    IsochoricTemperature = LowTemperature;
    IsochoricPressure = Gas::Pressure(IsochoricTemperature, IsochoricVolume);
    Label3->setText(Value(IsochoricVolume, QStringLiteral(" dm³")));
    ShowState();
}

void TIsochoricProcessWindow::StartRun() {
    IsochoricTemperature = LowTemperature;
    cooling_ = false;
}

bool TIsochoricProcessWindow::NextState() {
    if (!cooling_ && IsochoricTemperature < HighTemperature)
        IsochoricTemperature += 1;
    else if (IsochoricTemperature > LowTemperature) {
        cooling_ = true;
        IsochoricTemperature -= 1;
    } else
        return false;
    IsochoricPressure = Gas::Pressure(IsochoricTemperature, IsochoricVolume);
    return true;
}

void TIsochoricProcessWindow::ShowState() {
    Label11->setText(Value(IsochoricTemperature, QStringLiteral(" K")));
    Label9->setText(Value(IsochoricPressure, QStringLiteral(" kPa")));
}

void TIsochoricProcessWindow::FormClose() {
    StopGasBox();
    ReleaseForm(this, IsochoricProcessWindow);
}
