#include "simulations/optics/Unit22.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TForm22> Form22;

namespace {
constexpr int SliderOne = 10; // slider position of 1.0
const QString Caption = QStringLiteral("Divergent lens");
const WindowRegistrar registerForm22(QStringLiteral("Zerstreuungslinse1"), FormWindow(Caption, Form22));
} // namespace

TForm22::TForm22(QWidget* parent) : TLensForm(LensFrameRow(22, Caption, 8200, false), -190, parent) {
    CreatingForm = false;
}

// In tenths from the slider position, so that equal settings give equal numbers.
double TForm22::ObjectDistance() const {
    return std::abs(ScrollBar1->value() - SliderOne) / 10.0;
}

double TForm22::FocalLength() const {
    return -std::abs(ScrollBar3->value() - SliderOne) / 10.0;
}

// Object distances up to 1.4 are not drawn from the g slider.
bool TForm22::SkipsChange(const QScrollBar* slider) const {
    return slider == ScrollBar1 && ObjectDistance() <= 1.4;
}

void TForm22::FormClose() {
    ReleaseForm(this, Form22);
}
