#pragma once
// Divergent lens: the upright virtual image of an object arrow between the lens and the object.
#include <QPointer>

#include "simulations/optics/LensOptics.h"

class TDivergentLensWindow : public TLensForm {
    Q_OBJECT
public:
    explicit TDivergentLensWindow(QWidget* parent = nullptr);

    double ObjectDistance() const override;
    double FocalLength() const override;
    void FormClose() override;
};

extern QPointer<TDivergentLensWindow> DivergentLensWindow;
