#include "simulations/optics/ConcaveMirror.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TConcaveMirrorWindow> ConcaveMirrorWindow;

namespace {
const QString Caption = QStringLiteral("Concave mirror");
const WindowRegistrar registerConcaveMirrorWindow(QStringLiteral("Hohlspiegel1"),
                                                  FormWindow(Caption, ConcaveMirrorWindow));
} // namespace

TConcaveMirrorWindow::TConcaveMirrorWindow(QWidget* parent)
    : TLensForm(LensFrameRow(23, Caption, 8400, true), -200, parent) {
    CreatingForm = false;
}

double TConcaveMirrorWindow::ObjectDistance() const {
    return SliderTenths(ScrollBar1);
}

double TConcaveMirrorWindow::FocalLength() const {
    return SliderTenths(ScrollBar3);
}

void TConcaveMirrorWindow::FormClose() {
    ReleaseForm(this, ConcaveMirrorWindow);
}
