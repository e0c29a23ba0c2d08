#include "simulations/optics/DivergentLens.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TDivergentLensWindow> DivergentLensWindow;

namespace {
constexpr int SliderZero = 10; // slider position of 0
const QString Caption = QStringLiteral("Divergent lens");
const WindowRegistrar registerDivergentLensWindow(QStringLiteral("Zerstreuungslinse1"),
                                                  FormWindow(Caption, DivergentLensWindow));
} // namespace

TDivergentLensWindow::TDivergentLensWindow(QWidget* parent)
    : TLensForm(LensFrameRow(22, Caption, 8200, false), -190, parent) {
    CreatingForm = false;
}

double TDivergentLensWindow::ObjectDistance() const {
    return SliderTenths(ScrollBar1, SliderZero);
}

double TDivergentLensWindow::FocalLength() const {
    return -SliderTenths(ScrollBar3, SliderZero);
}

void TDivergentLensWindow::FormClose() {
    ReleaseForm(this, DivergentLensWindow);
}
