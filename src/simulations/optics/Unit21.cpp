#include "simulations/optics/Unit21.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TForm21> Form21;

namespace {
constexpr int SliderZero = 10; // slider position of 0
const QString Caption = QStringLiteral("Convex lens");
const WindowRegistrar registerForm21(QStringLiteral("Sammellinse1"), FormWindow(Caption, Form21));
} // namespace

TForm21::TForm21(QWidget* parent) : TLensForm(LensFrameRow(21, Caption, 8300, true), -190, parent) {
    CreatingForm = false;
}

double TForm21::ObjectDistance() const {
    return SliderTenths(ScrollBar1, SliderZero);
}

double TForm21::FocalLength() const {
    return SliderTenths(ScrollBar3, SliderZero);
}


void TForm21::FormClose() {
    ReleaseForm(this, Form21);
}
