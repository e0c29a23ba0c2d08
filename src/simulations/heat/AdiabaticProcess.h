#pragma once
// "Adiabatic process": one mole compressed without heat exchange from 40 dm³ to 10 dm³ and expanded back.
#include <QPointer>

#include "simulations/heat/GasBox.h"

// Hand-over to the scene: current temperature in K, volume in dm³, pressure in kPa, and T0 at 40 dm³ in K.
extern double AdiabaticTemperature, AdiabaticVolume, AdiabaticPressure, AdiabaticStartTemperature;

class TAdiabaticProcessWindow : public TGasProcessForm {
    Q_OBJECT
public:
    explicit TAdiabaticProcessWindow(QWidget* parent = nullptr);
    void FormClose() override;

protected:
    void RestState() override;
    void StartRun() override;
    bool NextState() override;
    void ShowState() override;
    void OriginState() override;
    double Volume() const override { return AdiabaticVolume; }

private:
    bool expanding_ = false;
    bool done_ = false;
    // The start of the current leg: volume in dm³, pressure in Pa, temperature in K.
    double legVolume_ = 0, legPressure_ = 0, legTemperature_ = 0;
};

extern QPointer<TAdiabaticProcessWindow> AdiabaticProcessWindow;
