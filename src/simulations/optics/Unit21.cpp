#include "simulations/optics/Unit21.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TForm21> Form21;

namespace {
constexpr int SliderOne = 10; // slider position of 1.0
const QString Caption = QStringLiteral("Convex lens");
const WindowRegistrar registerForm21(QStringLiteral("Sammellinse1"), FormWindow(Caption, Form21));
} // namespace

TForm21::TForm21(QWidget* parent) : TLensForm(LensFrameRow(21, Caption, 8300, true), -190, parent) {
    CreatingForm = false;
}

// In tenths from the slider position, so that equal settings give equal numbers.
double TForm21::ObjectDistance() const {
    return std::abs(ScrollBar1->value() - SliderOne) / 10.0;
}

double TForm21::FocalLength() const {
    return std::abs(ScrollBar3->value() - SliderOne) / 10.0;
}

// An object at or inside the focal length is not drawn from the g and f sliders.
bool TForm21::SkipsChange(const QScrollBar* slider) const {
    return (slider == ScrollBar3 || slider == ScrollBar1) && FocalLength() >= ObjectDistance();
}

void TForm21::FormClose() {
    ReleaseForm(this, Form21);
}
