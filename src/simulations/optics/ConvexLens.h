#pragma once
// Convex lens: the image of an object arrow built with the three principal rays.
#include <QPointer>

#include "simulations/optics/LensOptics.h"

class TConvexLensWindow : public TLensForm {
    Q_OBJECT
public:
    explicit TConvexLensWindow(QWidget* parent = nullptr);

    double ObjectDistance() const override;
    double FocalLength() const override;
    void FormClose() override;
};

extern QPointer<TConvexLensWindow> ConvexLensWindow;
