#pragma once
// Concave mirror: the image of an object arrow in front of a spherical mirror.
#include <QPointer>

#include "simulations/optics/LensOptics.h"

class TConcaveMirrorWindow : public TLensForm {
    Q_OBJECT
public:
    explicit TConcaveMirrorWindow(QWidget* parent = nullptr);

    double ObjectDistance() const override;
    double FocalLength() const override;
    void FormClose() override;
};

extern QPointer<TConcaveMirrorWindow> ConcaveMirrorWindow;
