#pragma once
// "Isochoric process": one mole heated at constant volume from 100 K to 500 K and cooled back.
#include <QPointer>

#include "simulations/heat/GasBox.h"

// Hand-over to the scene: temperature in K, pressure in kPa, the fixed volume in dm³.
extern double IsochoricTemperature, IsochoricPressure, IsochoricVolume;

class TIsochoricProcessWindow : public TGasProcessForm {
    Q_OBJECT
public:
    explicit TIsochoricProcessWindow(QWidget* parent = nullptr);
    void FormClose() override;

protected:
    void RestState() override;
    void StartRun() override;
    bool NextState() override;
    void ShowState() override;
    double Volume() const override { return IsochoricVolume; }

private:
    bool cooling_ = false;
};

extern QPointer<TIsochoricProcessWindow> IsochoricProcessWindow;
