#include "simulations/optics/MirrorReflection.h"

#include <algorithm>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "simulations/optics/RayOptics.h"

QPointer<TMirrorReflectionWindow> MirrorReflectionWindow;

namespace {

const QString Caption = QStringLiteral("Mirror reflection");
const WindowRegistrar registerMirrorReflectionWindow(QStringLiteral("ReflexionamParabolspiegel1"),
                                                     FormWindow(Caption, MirrorReflectionWindow));

TSimFrameRow MirrorReflectionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 34;
    row.Caption = Caption;
    row.HelpContext = 8500;
    row.Panels = {QRect(480, 69, 234, 400), QRect(32, 69, 422, 397)};
    row.Scene = {2, 2, QRect(5, 5, 412, 387), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {12, 25};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(72, 360, 90, 25)};
    return row;
}

// Clicks add points only in the left four fifths of the plot.
constexpr double FreeClickShare = 0.8;

} // namespace

TMirrorReflectionWindow::TMirrorReflectionWindow(QWidget* parent) : TSimForm(MirrorReflectionWindowRow(), parent) {
    CreatingForm = true;
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    Label2->setMinimumWidth(30);
    HandleCount = 2;
    HandleX[1] = 1;
    HandleY[1] = 5;
    HandleX[2] = 1;
    HandleY[2] = -5;

    // The mirror, its radius and the rays follow the radius and the shape as they are taken.
    TSimResults results;
    results.Inputs = {ScrollBar1, RadioButton1, RadioButton2};
    results.Live = {Label2};
    results.Recompute = [this] { ScrollBar1_xChange(); };
    SetResults(results);
    connect(Btn_Loeschen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    PaintBox2->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { PaintBox2MouseDown(b, x, y); };
    PaintBox2->OnMouseMove = [this](TShiftState, int x, int y) { PaintBox2MouseMove(x, y); };
    PaintBox2->OnMouseUp = [this](TMouseButton b, TShiftState, int x, int y) { PaintBox2MouseUp(b, x, y); };
    // A point dragged to the right stops on the mirror surface.
    Drag.Constrain = [this](int index, int, int) {
        HandleX[index] = std::min(HandleX[index], MirrorLimit(HandleY[index]));
    };
    ScrollBar1_xChange();
    ShowHandles = true;
}

double TMirrorReflectionWindow::MirrorLimit(double y) const {
    // Far above or below the picture there is no mirror at that height: the edge of the world window counts.
    return MirrorSurfaceX(Radius(), std::clamp(y, YU, YO));
}

void TMirrorReflectionWindow::ScrollBar1_xChange() {
    if (CreatingForm) {
        CreatingForm = false;
        return;
    }
    PrepareBackground(PaintBox1);
    DrawSimulation(PaintBox2);
}

void TMirrorReflectionWindow::BitBtn1Click() {
    HandleCount = 0;
    DrawSimulation(PaintBox2);
}

void TMirrorReflectionWindow::CheckBox2Click() {
    ShowHandles = CheckBox2->isChecked();
    SelectedHandle = 0;
    DrawSimulation(PaintBox2);
}

void TMirrorReflectionWindow::PaintBox2MouseDown(TMouseButton, int X, int Y) {
    const double w = TPickerDrag::PlotWidth();
    const double h = TPickerDrag::PlotHeight();
    if (X < Drag.Left || X > Drag.Left + FreeClickShare * w || Y < Drag.Top || Y > Drag.Top + h) return;
    if (HitTestPoint(X, Y)) return;
    if (HandleCount >= MaxRays) return;
    ++HandleCount;
    const WorldPoint p = Drag.ToWorld(X, Y);
    HandleX[HandleCount] = p.x;
    HandleY[HandleCount] = p.y;
}

void TMirrorReflectionWindow::PaintBox2MouseMove(int X, int Y) {
    Drag.Move(X, Y);
    DrawSimulation(PaintBox2);
}

void TMirrorReflectionWindow::PaintBox2MouseUp(TMouseButton Button, int X, int Y) {
    Drag.Release(Button, X, Y);
    DrawSimulation(PaintBox2);
}

void TMirrorReflectionWindow::FormClose() {
    ReleaseForm(this, MirrorReflectionWindow);
}
