#pragma once
// Concave mirror: the image of an object arrow in front of a spherical mirror.
#include <QPointer>

#include "simulations/optics/LensOptics.h"

class TForm23 : public TLensForm {
    Q_OBJECT
public:
    explicit TForm23(QWidget* parent = nullptr);

    double ObjectDistance() const override;
    double FocalLength() const override;
    void FormClose() override;
};

extern QPointer<TForm23> Form23;
