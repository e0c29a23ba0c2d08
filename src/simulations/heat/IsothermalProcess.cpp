#include "simulations/heat/IsothermalProcess.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "simulations/heat/GasProcess.h"

QPointer<TIsothermalProcessWindow> IsothermalProcessWindow;
double IsothermalTemperature = 0, IsothermalVolume = 0, IsothermalPressure = 0;

namespace {

const WindowRegistrar registerIsothermalProcessWindow(QStringLiteral("IsothermeZustandsnderung1"),
                                                      FormWindow(QStringLiteral("Isothermal process"),
                                                                 IsothermalProcessWindow));

constexpr double RestVolume = 60, SmallestVolume = 10; // dm³
// The compression steps on while the volume is above this (so it ends at 10 dm³).
constexpr double CompressionLimit = 10.6;
constexpr int PauseMs = 80;

const TGasProcessForm::TControls Controls{QStringLiteral("Pre-setting"),
                                          QStringLiteral("T"),
                                          200,
                                          400,
                                          300,
                                          {QStringLiteral("V ="), QStringLiteral("p =")},
                                          PauseMs,
                                          RestVolume,
                                          SmallestVolume};

} // namespace

TIsothermalProcessWindow::TIsothermalProcessWindow(QWidget* parent)
    : TGasProcessForm(GasProcessRow(70, QStringLiteral("Isothermal process"), 9100, TopOffset), Controls,
                      TForceArrow::Growing, TopOffset, parent) {
    // This window keeps a sizeable border.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(FrameRow().ClientSize);
    ScrollBar1Change();
}

void TIsothermalProcessWindow::RestState() {
    IsothermalTemperature = ScrollBar1->value();
    IsothermalVolume = RestVolume;
    IsothermalPressure = Gas::Pressure(IsothermalTemperature, IsothermalVolume);
    Label3->setText(ResultText(IsothermalTemperature, 0) + QStringLiteral(" K"));
    ShowState();
}

void TIsothermalProcessWindow::StartRun() {
    IsothermalVolume = RestVolume;
    expanding_ = false;
}

bool TIsothermalProcessWindow::NextState() {
    if (!expanding_ && IsothermalVolume > CompressionLimit)
        IsothermalVolume -= 1;
    else if (IsothermalVolume < RestVolume) {
        expanding_ = true;
        IsothermalVolume += 1;
    } else
        return false;
    IsothermalPressure = Gas::Pressure(IsothermalTemperature, IsothermalVolume);
    return true;
}

void TIsothermalProcessWindow::ShowState() {
    Label11->setText(Value(IsothermalVolume, QStringLiteral(" dm³")));
    Label9->setText(Value(IsothermalPressure, QStringLiteral(" kPa")));
}

void TIsothermalProcessWindow::FormClose() {
    StopGasBox();
    ReleaseForm(this, IsothermalProcessWindow);
}
