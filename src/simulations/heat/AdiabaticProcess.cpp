#include "simulations/heat/AdiabaticProcess.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/heat/GasProcess.h"

QPointer<TAdiabaticProcessWindow> AdiabaticProcessWindow;
double AdiabaticTemperature = 0, AdiabaticVolume = 0, AdiabaticPressure = 0, AdiabaticStartTemperature = 0;

namespace {

const WindowRegistrar registerAdiabaticProcessWindow(QStringLiteral("AdiabatischeZustandsnderung1"),
                                                     FormWindow(QStringLiteral("Adiabatic process"),
                                                                AdiabaticProcessWindow));

constexpr double RestVolume = 40, SmallestVolume = 10; // dm³
constexpr int PauseMs = 10;

const TGasProcessForm::TControls Controls{QStringLiteral("Pre-setting"),
                                          QStringLiteral("T"),
                                          50,
                                          300,
                                          250,
                                          {QStringLiteral("T ="), QStringLiteral("V ="), QStringLiteral("p =")},
                                          PauseMs,
                                          RestVolume,
                                          SmallestVolume};

} // namespace

TAdiabaticProcessWindow::TAdiabaticProcessWindow(QWidget* parent)
    : TGasProcessForm(GasProcessRow(71, QStringLiteral("Adiabatic process"), 9200, TopOffset), Controls,
                      TForceArrow::Growing, TopOffset, parent) {
    ScrollBar1Change();
}

void TAdiabaticProcessWindow::RestState() {
    AdiabaticStartTemperature = ScrollBar1->value();
    SharedValue1 = RestVolume;
    AdiabaticTemperature = AdiabaticStartTemperature;
    // The state dot sits at the start of the adiabat.
    AdiabaticVolume = SharedValue1;
    AdiabaticPressure = Gas::Pressure(AdiabaticTemperature, AdiabaticVolume);
    Label3->setText(ResultText(AdiabaticStartTemperature, 0) + QStringLiteral(" K"));
    ShowState();
}

void TAdiabaticProcessWindow::OriginState() {
    AdiabaticVolume = RestVolume;
    AdiabaticPressure = Gas::Pressure(AdiabaticTemperature, RestVolume);
}

void TAdiabaticProcessWindow::StartRun() {
    legVolume_ = RestVolume;
    legTemperature_ = AdiabaticStartTemperature;
    legPressure_ = Gas::Pressure(legTemperature_, legVolume_) * Gas::PascalPerKPa;
    AdiabaticVolume = RestVolume;
    expanding_ = false;
    done_ = false;
}

bool TAdiabaticProcessWindow::NextState() {
    if (done_) return false;
    AdiabaticVolume += expanding_ ? Gas::VolumeStep : -Gas::VolumeStep;
    const double p = Gas::AdiabaticPressure(legPressure_, legVolume_, AdiabaticVolume);
    AdiabaticTemperature = Gas::AdiabaticTemperature(legTemperature_, legPressure_, p);
    AdiabaticPressure = p / Gas::PascalPerKPa;
    if (!expanding_ && AdiabaticVolume <= SmallestVolume) {
        // The expansion starts from exactly 10 dm³ at the temperature reached.
        expanding_ = true;
        legVolume_ = SmallestVolume;
        legTemperature_ = AdiabaticTemperature;
        legPressure_ = Gas::Pressure(legTemperature_, legVolume_) * Gas::PascalPerKPa;
        AdiabaticVolume = SmallestVolume;
    } else if (expanding_ && AdiabaticVolume >= RestVolume) {
        done_ = true;
    }
    return true;
}

void TAdiabaticProcessWindow::ShowState() {
    Label11->setText(Value(AdiabaticTemperature, QStringLiteral(" K")));
    Label9->setText(Value(AdiabaticVolume, QStringLiteral(" dm³")));
    Label10->setText(Value(AdiabaticPressure, QStringLiteral(" kPa")));
}

void TAdiabaticProcessWindow::FormClose() {
    StopGasBox();
    ReleaseForm(this, AdiabaticProcessWindow);
}
