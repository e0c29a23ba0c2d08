#include "simulations/optics/Unit23.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TForm23> Form23;

namespace {
const QString Caption = QStringLiteral("Concave mirror");
const WindowRegistrar registerForm23(QStringLiteral("Hohlspiegel1"), FormWindow(Caption, Form23));
} // namespace

TForm23::TForm23(QWidget* parent) : TLensForm(LensFrameRow(23, Caption, 8400, true), -200, parent) {
    CreatingForm = false;
}

double TForm23::ObjectDistance() const {
    return SliderTenths(ScrollBar1);
}

double TForm23::FocalLength() const {
    return SliderTenths(ScrollBar3);
}


void TForm23::FormClose() {
    ReleaseForm(this, Form23);
}
