#include "simulations/heat/IsobaricProcess.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "simulations/heat/GasProcess.h"

QPointer<TIsobaricProcessWindow> IsobaricProcessWindow;
double IsobaricStartTemperature = 0, IsobaricTemperature = 0, IsobaricVolume = 0, IsobaricPressure = 0;

namespace {

const WindowRegistrar registerIsobaricProcessWindow(QStringLiteral("IsobareZustandsnderung1"),
                                                    FormWindow(QStringLiteral("Isobaric process"),
                                                               IsobaricProcessWindow));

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

TIsobaricProcessWindow::TIsobaricProcessWindow(QWidget* parent)
    : TGasProcessForm(GasProcessRow(69, QStringLiteral("Isobaric process"), 9000, TopOffset), Controls,
                      TForceArrow::Fixed, TopOffset, parent) {
    ScrollBar1Change();
}

void TIsobaricProcessWindow::RestState() {
    IsobaricPressure = ScrollBar1->value() / 10.0;
    IsobaricStartTemperature = IsobaricPressure * RestVolume / Gas::R;
    IsobaricTemperature = IsobaricStartTemperature;
    IsobaricVolume = Gas::R * IsobaricTemperature / IsobaricPressure;
    Label3->setText(Value(IsobaricPressure, QStringLiteral(" kPa")));
    ShowState();
}

void TIsobaricProcessWindow::StartRun() {
    IsobaricTemperature = IsobaricStartTemperature;
    leg_ = 0;
}

bool TIsobaricProcessWindow::NextState() {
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

void TIsobaricProcessWindow::ShowState() {
    Label11->setText(Value(IsobaricTemperature, QStringLiteral(" K")));
    Label9->setText(Value(IsobaricVolume, QStringLiteral(" dm³")));
}

void TIsobaricProcessWindow::FormClose() {
    StopGasBox();
    ReleaseForm(this, IsobaricProcessWindow);
}
