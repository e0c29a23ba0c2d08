#include "simulations/heat/Unit68.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "simulations/heat/GasProcess.h"

QPointer<TForm68> Form68;
double IsochoricTemperature = 0, IsochoricPressure = 0, IsochoricVolume = 0;

namespace {

const WindowRegistrar registerForm68(QStringLiteral("IsochoreZustandsnderung1"),
                                     FormWindow(QStringLiteral("Isochoric process"), Form68));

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

TForm68::TForm68(QWidget* parent)
    : TGasProcessForm(GasProcessRow(68, QStringLiteral("Isochoric process"), 8900, PistonRest), Controls,
                      TForceArrow::None, PistonRest, parent) {
    ScrollBar1Change();
}

void TForm68::RestState() {
    IsochoricVolume = ScrollBar1->value() / 10.0;
    IsochoricTemperature = LowTemperature;
    IsochoricPressure = Gas::Pressure(IsochoricTemperature, IsochoricVolume);
    Label3->setText(Value(IsochoricVolume, QStringLiteral(" dm³")));
    ShowState();
}

void TForm68::StartRun() {
    IsochoricTemperature = LowTemperature;
    cooling_ = false;
}

bool TForm68::NextState() {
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

void TForm68::ShowState() {
    Label11->setText(Value(IsochoricTemperature, QStringLiteral(" K")));
    Label9->setText(Value(IsochoricPressure, QStringLiteral(" kPa")));
}

void TForm68::FormClose() {
    StopGasBox();
    ReleaseForm(this, Form68);
}
