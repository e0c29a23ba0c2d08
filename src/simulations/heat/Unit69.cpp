#include "simulations/heat/Unit69.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "simulations/heat/GasProcess.h"

QPointer<TForm69> Form69;
double IsobaricStartTemperature = 0, IsobaricTemperature = 0, IsobaricVolume = 0, IsobaricPressure = 0;

namespace {

const WindowRegistrar registerForm69(QStringLiteral("IsobareZustandsnderung1"),
                                     FormWindow(QStringLiteral("Isobaric process"), Form69));

constexpr double RestVolume = 60; // dm³
constexpr int PauseMs = 5;

const TGasProcessForm::TControls Controls{QStringLiteral("Option"),
                                          QStringLiteral("p"),
                                          500,
                                          1350,
                                          1000,
                                          {QStringLiteral("T ="), QStringLiteral("V =")},
                                          PauseMs,
                                          RestVolume,
                                          0};

} // namespace

TForm69::TForm69(QWidget* parent)
    : TGasProcessForm(GasProcessRow(69, QStringLiteral("Isobaric process"), 9000, TopOffset), Controls,
                      TForceArrow::Fixed, TopOffset, parent) {
    ScrollBar1Change();
}

void TForm69::RestState() {
    IsobaricPressure = ScrollBar1->value() / 10.0;
    IsobaricStartTemperature = IsobaricPressure * RestVolume / Gas::R;
    IsobaricTemperature = IsobaricStartTemperature;
    IsobaricVolume = Gas::R * IsobaricTemperature / IsobaricPressure;
    Label3->setText(Value(IsobaricPressure, QStringLiteral(" kPa")));
    ShowState();
}

void TForm69::StartRun() {
    IsobaricTemperature = IsobaricStartTemperature;
    leg_ = 0;
}

bool TForm69::NextState() {
    // Cooling while the temperature's number exceeds the pressure's; then heating back to T0.
    if (leg_ == 0 && IsobaricTemperature > IsobaricPressure) {
        IsobaricTemperature -= 1;
    } else if (leg_ <= 1) {
        leg_ = 1;
        IsobaricTemperature += 1;
        if (IsobaricTemperature >= IsobaricStartTemperature) leg_ = 2;
    } else {
        return false;
    }
    IsobaricVolume = Gas::R * IsobaricTemperature / IsobaricPressure;
    return true;
}

void TForm69::ShowState() {
    Label11->setText(Value(IsobaricTemperature, QStringLiteral(" K")));
    Label9->setText(Value(IsobaricVolume, QStringLiteral(" dm³")));
}

void TForm69::FormClose() {
    StopGasBox();
    ReleaseForm(this, Form69);
}
