#include "simulations/optics/ConvexLens.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TConvexLensWindow> ConvexLensWindow;

namespace {
constexpr int SliderZero = 10; // slider position of 0
const QString Caption = QStringLiteral("Convex lens");
const WindowRegistrar registerConvexLensWindow(QStringLiteral("Sammellinse1"), FormWindow(Caption, ConvexLensWindow));
} // namespace

TConvexLensWindow::TConvexLensWindow(QWidget* parent) : TLensForm(LensFrameRow(21, Caption, 8300, true), -190, parent) {
    CreatingForm = false;
}

double TConvexLensWindow::ObjectDistance() const {
    return SliderTenths(ScrollBar1, SliderZero);
}

double TConvexLensWindow::FocalLength() const {
    return SliderTenths(ScrollBar3, SliderZero);
}

void TConvexLensWindow::FormClose() {
    ReleaseForm(this, ConvexLensWindow);
}
