#include "simulations/optics/Unit22.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TForm22> Form22;

namespace {
constexpr int SliderZero = 10; // slider position of 0
const QString Caption = QStringLiteral("Divergent lens");
const WindowRegistrar registerForm22(QStringLiteral("Zerstreuungslinse1"), FormWindow(Caption, Form22));
} // namespace

TForm22::TForm22(QWidget* parent) : TLensForm(LensFrameRow(22, Caption, 8200, false), -190, parent) {
    CreatingForm = false;
}

double TForm22::ObjectDistance() const {
    return SliderTenths(ScrollBar1, SliderZero);
}

double TForm22::FocalLength() const {
    return -SliderTenths(ScrollBar3, SliderZero);
}


void TForm22::FormClose() {
    ReleaseForm(this, Form22);
}
