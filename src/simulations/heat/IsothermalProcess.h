#pragma once
// "Isothermal process": one mole compressed at constant temperature from 60 dm³ to 10 dm³ and expanded back.
#include <QPointer>

#include "simulations/heat/GasBox.h"

// Hand-over to the scene: the fixed temperature in K, volume in dm³, pressure in kPa.
extern double IsothermalTemperature, IsothermalVolume, IsothermalPressure;

class TIsothermalProcessWindow : public TGasProcessForm {
    Q_OBJECT
public:
    explicit TIsothermalProcessWindow(QWidget* parent = nullptr);
    void FormClose() override;

protected:
    void RestState() override;
    void StartRun() override;
    bool NextState() override;
    void ShowState() override;
    double Volume() const override { return IsothermalVolume; }

private:
    bool expanding_ = false;
};

extern QPointer<TIsothermalProcessWindow> IsothermalProcessWindow;
