#include "simulations/optics/Refraction.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"

QPointer<TRefractionWindow> RefractionWindow;

namespace {

const QString Caption = QStringLiteral("Refraction");
const WindowRegistrar registerRefractionWindow(QStringLiteral("Lichtbrechung1"), FormWindow(Caption, RefractionWindow));

TSimFrameRow RefractionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 18;
    row.Caption = Caption;
    row.HelpContext = 8100;
    row.Panels = {QRect(470, 69, 234, 400), QRect(32, 69, 430, 400)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(72, 360, 90, 25)};
    return row;
}

// P1 stays this far inside the world window, straight under the source at the left.
constexpr double SurfaceLimit = 9;
// The least gap between the two points.
constexpr double PointGap = 0.1;

} // namespace

TRefractionWindow::TRefractionWindow(QWidget* parent) : TSimForm(RefractionWindowRow(), parent) {
    ShowHandles = true;
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    Label6->setMinimumWidth(40);
    HandleCount = 2;
    PlacePoints(PlateMode());

    Paintbox2->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { Paintbox2MouseDown(b, x, y); };
    Paintbox2->OnMouseMove = [this](TShiftState, int x, int y) { Paintbox2MouseMove(x, y); };
    Paintbox2->OnMouseUp = [this](TMouseButton b, TShiftState, int x, int y) { Paintbox2MouseUp(b, x, y); };
    Drag.Constrain = [this](int index, int x, int y) { KeepPointsInPlace(index, x, y); };

    // The scene writes the thickness echo as it draws. Every input is followed through the table, whichever
    // way it changed (a click, a key, a setting), so the picture is always that of the inputs shown.
    TSimResults results;
    results.Inputs = {RadioButton2, RadioButton1, ScrollBar1, CheckBox1, CheckBox2};
    results.Live = {Label6};
    results.Recompute = [this] { ShowSettings(); };
    SetResults(results);
    CreatingForm = false;
}

void TRefractionWindow::PlacePoints(bool plate) {
    HandleX[1] = plate ? PlateP1X : SurfaceP1X;
    HandleY[1] = 0;
    HandleX[2] = plate ? PlateP2X : SurfaceP2X;
    HandleY[2] = plate ? -Thickness() : SurfaceP2Y;
    pointsPlate_ = plate;
}

void TRefractionWindow::ShowSettings() {
    const bool plate = PlateMode();
    if (plate != pointsPlate_) PlacePoints(plate);
    // The thickness keeps P1 and moves only P2's height.
    if (plate) HandleY[2] = -Thickness();
    SetLabelsVisible(plate, {ScrollBar1, Label5, Label6});
    ShowHandles = CheckBox2->isChecked();
    DrawSimulation(Paintbox2);
}

void TRefractionWindow::Paintbox2MouseDown(TMouseButton, int X, int Y) {
    HitTestPoint(X, Y);
}

void TRefractionWindow::Paintbox2MouseMove(int X, int Y) {
    Drag.Move(X, Y);
    DrawSimulation(Paintbox2);
}

void TRefractionWindow::Paintbox2MouseUp(TMouseButton Button, int X, int Y) {
    Drag.Release(Button, X, Y);
    DrawSimulation(Paintbox2);
}

void TRefractionWindow::KeepPointsInPlace(int index, int X, int Y) {
    const double w = TPickerDrag::PlotWidth();
    const QPoint p1 = HandlePoints[1];
    const QPoint p2 = HandlePoints[2];
    if (index == 1) {
        if (X < Drag.Left + w / 10) HandleX[1] = -SurfaceLimit;
        if (X > Drag.Left + 9 * w / 10) HandleX[1] = SurfaceLimit;
        if (X >= p2.x()) HandleX[1] = Drag.ToWorld(p2.x(), p2.y()).x - PointGap;
        HandleY[1] = 0;
    } else if (index == 2) {
        if (X <= p1.x()) HandleX[2] = Drag.ToWorld(p1.x(), p1.y()).x + PointGap;
        // P1's own height, not the one read back from its pixel: the drag's top offset lies 2 px below the top of
        // the drawn plot, which would put P2 level with the surface.
        if (Y <= p1.y()) HandleY[2] = HandleY[1] - PointGap;
        if (PlateMode()) HandleY[2] = -Thickness();
    }
}

void TRefractionWindow::FormClose() {
    ReleaseForm(this, RefractionWindow);
}
