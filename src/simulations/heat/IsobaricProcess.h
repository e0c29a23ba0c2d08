#pragma once
// "Isobaric process": one mole cooled at constant pressure from 60 dm³ until the temperature's number has
// fallen to the pressure's (about 8.3 dm³), then heated back.
#include <QPointer>

#include "simulations/heat/GasBox.h"

// Hand-over to the scene: T0 (at 60 dm³) and the current temperature in K, volume in dm³, pressure in kPa.
extern double IsobaricStartTemperature, IsobaricTemperature, IsobaricVolume, IsobaricPressure;

class TIsobaricProcessWindow : public TGasProcessForm {
    Q_OBJECT
public:
    explicit TIsobaricProcessWindow(QWidget* parent = nullptr);
    void FormClose() override;

protected:
    void RestState() override;
    void StartRun() override;
    bool NextState() override;
    void ShowState() override;
    double Volume() const override { return IsobaricVolume; }

private:
    int leg_ = 0;
};

extern QPointer<TIsobaricProcessWindow> IsobaricProcessWindow;
