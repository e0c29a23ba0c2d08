#pragma once
// Convex lens: the image of an object arrow built with the three principal rays.
#include <QPointer>

#include "simulations/optics/LensOptics.h"

class TForm21 : public TLensForm {
    Q_OBJECT
public:
    explicit TForm21(QWidget* parent = nullptr);

    double ObjectDistance() const override;
    double FocalLength() const override;
    void FormClose() override;
};

extern QPointer<TForm21> Form21;
