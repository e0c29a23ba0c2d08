#include "simulations/Vectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/MainWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"

QPointer<TVectorsWindow> VectorsWindow;

namespace {

const QString AdditionCaption = QStringLiteral("Vectorial addition");
const QString ProjectionCaption = QStringLiteral("Vector projection");
const WindowRegistrar registerAddition(QStringLiteral("Vektoraddition1"), FormWindow(AdditionCaption, VectorsWindow));
const WindowRegistrar registerProjection(QStringLiteral("Vektorprojektion1"),
                                         FormWindow(ProjectionCaption, VectorsWindow));

constexpr int AdditionHelp = 3700, ProjectionHelp = 3800;
const QString NumberMask = QStringLiteral("#99999,999;1; ");
// The read-out's world point: the plot's top-left pixel.
constexpr int ReadOutX = 45, ReadOutY = 25;
// The arrow over a force name: small, just above the name.
constexpr int VectorSignRise = 9;
constexpr double VectorSignPoints = 7;
// The tips' components in their fields.
constexpr int TipDecimals = 3;

TSimFrameRow VectorsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 19;
    row.Caption = VectorMode == 0 ? AdditionCaption : ProjectionCaption;
    row.HelpContext = VectorMode == 0 ? AdditionHelp : ProjectionHelp;
    row.Panels = {QRect(455, 69, 249, 385), QRect(32, 69, 415, 385)};
    row.Scene = {2, 2, QRect(5, 5, 405, 375), 1};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(80, 354, 90, 25)};
    return row;
}

} // namespace

TForceDirection ForceDirection(double fx, double fy) {
    TForceDirection d;
    d.Magnitude = std::hypot(fx, fy);
    if (d.Magnitude == 0) return d;
    d.HasAngle = true;
    d.AngleDegrees = std::atan2(fy, fx) * 180 / std::numbers::pi;
    if (d.AngleDegrees < 0) d.AngleDegrees += 360;
    return d;
}

TVectorsWindow::TVectorsWindow(QWidget* parent) : TSimForm(VectorsWindowRow(), parent) {
    ShowHandles = true;
    FirstPaint = true;
    SetUpNumberEdits({Ed_X1, Ed_Y1, Ed_X2, Ed_Y2, Ed_X3, Ed_Y3}, NumberMask);
    // A tip stays on the plot: a component beyond it is refused with its range.
    for (TMaskEdit* edit : {Ed_X1, Ed_Y1, Ed_X2, Ed_Y2, Ed_X3, Ed_Y3})
        edit->SetValueRange(-MaxComponent, MaxComponent);
    // The boxes can take the focus, so that a click on the picture ends typing in an edit.
    for (QGroupBox* box : {Groupbox4, GroupBox2})
        box->setFocusPolicy(Qt::ClickFocus);
    const bool projection = Projection();
    Groupbox4->setVisible(!projection);
    GroupBox1->setVisible(!projection);
    GroupBox2->setVisible(projection);
    GroupBox3->setVisible(projection);
    if (projection) {
        HandleCount = 1;
        HandleX[1] = 7;
        HandleY[1] = 7;
    } else {
        HandleCount = 2;
        HandleX[1] = 3;
        HandleY[1] = 3;
        HandleX[2] = 4;
        HandleY[2] = -4;
    }
    for (QLabel* value : {Label10, Label12, Label14, Label7, Label11})
        value->setMinimumWidth(70);
    // The vector sign over the force names.
    for (QLabel* name : {Label1, Label2, Label3, Label15, Label6, Label8}) {
        QLabel* sign = AddLabel(name->parentWidget(), QStringLiteral("→"), name->x() + 2, name->y() - VectorSignRise);
        sign->setFont(MakeFont(QStringLiteral("MS Sans Serif"), VectorSignPoints));
        sign->adjustSize();
    }

    // The picture, the sums and the angle follow the forces, the operation and the pickers as they are taken.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, CheckBox1, CheckBox2, Ed_X1, Ed_Y1, Ed_X2, Ed_Y2, Ed_X3, Ed_Y3};
    results.Live = {Label10, Label12, Label14, Label7, Label11};
    results.Recompute = [this] { CheckBox1Click(); };
    SetResults(results);
    Paintbox2->OnPaint = [this] { Paintbox2Paint(); };
    Paintbox2->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { Paintbox2MouseDown(b, x, y); };
    Paintbox2->OnMouseMove = [this](TShiftState, int x, int y) { Paintbox2MouseMove(x, y); };
    Paintbox2->OnMouseUp = [this](TMouseButton b, TShiftState, int x, int y) { Paintbox2MouseUp(b, x, y); };
    PaintBox1->OnMouseDown = [this](TMouseButton, TShiftState, int, int) { PaintBox1MouseDown(); };
    // The addition picture reaches beyond the forces (to hold their sum); a dragged tip stays within the range
    // the edits accept.
    Drag.Constrain = [](int index, int, int) {
        HandleX[index] = std::clamp(HandleX[index], -MaxComponent, MaxComponent);
        HandleY[index] = std::clamp(HandleY[index], -MaxComponent, MaxComponent);
    };
    ShowTips();
    CreatingForm = false;
}

bool TVectorsWindow::Projection() const {
    return VectorMode != 0;
}

void TVectorsWindow::CheckBox1Click() {
    const bool difference = RadioButton2->isChecked();
    const QString sign = difference ? QStringLiteral(" - ") : QStringLiteral(" + ");
    Label18->setText(QStringLiteral("Fxres = F1x") + sign + QStringLiteral("F2x"));
    Label19->setText(QStringLiteral("Fyres = F1y") + sign + QStringLiteral("F2y"));
    Label20->setText(QStringLiteral("Fres = F1") + sign + QStringLiteral("F2"));
    for (QLabel* label : {Label18, Label19, Label20})
        label->adjustSize();
    ShowHandles = Projection() ? CheckBox2->isChecked() : CheckBox1->isChecked();
    SelectedHandle = 0;
    DrawSimulation(Paintbox2);
}

void TVectorsWindow::CommitTypedValue() {
    for (QGroupBox* box : {Groupbox4, GroupBox2})
        if (box->isVisible() && box->isEnabled()) {
            box->setFocus(Qt::MouseFocusReason);
            return;
        }
}

void TVectorsWindow::PaintBox1MouseDown() {
    CommitTypedValue();
}

void TVectorsWindow::Paintbox2MouseDown(TMouseButton, int X, int Y) {
    CommitTypedValue();
    HitTestPoint(X, Y);
}

void TVectorsWindow::Paintbox2MouseMove(int X, int Y) {
    // Only a dragged tip writes its fields; a mouse passing over the picture leaves them as typed.
    if (Drag.Move(X, Y)) ShowTips();
    if (const auto p = WorldPointAt(X, Y, ReadOutX, ReadOutY))
        ShowText(Label28, QStringLiteral(" x =  %1    y =  %2 ").arg(ReadOutNumber(p->x), ReadOutNumber(p->y)));
    else
        ShowText(Label28, QString());
    if (!FirstPaint) DrawSimulation(Paintbox2);
}

void TVectorsWindow::Paintbox2MouseUp(TMouseButton Button, int X, int Y) {
    const bool dragging = SelectedHandle != 0;
    Drag.Release(Button, X, Y);
    if (dragging) ShowTips();
    DrawSimulation(Paintbox2);
}

void TVectorsWindow::Paintbox2Paint() {
    DrawSimulation(Paintbox2);
    FirstPaint = false;
}

std::array<TVectorsWindow::TTipField, 6> TVectorsWindow::TipFields() const {
    return {{{Ed_X1, &HandleX[1]},
             {Ed_Y1, &HandleY[1]},
             {Ed_X2, &HandleX[2]},
             {Ed_Y2, &HandleY[2]},
             {Ed_X3, &HandleX[1]},
             {Ed_Y3, &HandleY[1]}}};
}

void TVectorsWindow::ShowTips() {
    const bool projection = Projection();
    for (const TTipField& t : TipFields()) {
        if ((t.Edit == Ed_X3 || t.Edit == Ed_Y3) != projection) continue;
        t.Edit->SetText(ResultText(*t.Value, TipDecimals));
        NormalizeMaskEdits({t.Edit});
    }
}

void TVectorsWindow::NumberEditExit(TMaskEdit* edit) {
    long double v = 0;
    // A lone sign or any other text that is not a number is refused like a value beyond the plot; the field
    // gets the tip's value back.
    if (ReadNumberField(edit, v) && std::fabs(double(v)) <= MaxComponent)
        for (const TTipField& t : TipFields())
            // A field left as it shows its tip keeps the tip's every digit: a dragged tip lies between the
            // field's three decimals.
            if (t.Edit == edit && ResultText(v, TipDecimals) != ResultText(*t.Value, TipDecimals)) *t.Value = double(v);
    SelectedHandle = 0;
    ShowTips();
    DrawSimulation(Paintbox2);
}

void TVectorsWindow::FormClose() {
    ReleaseForm(this, VectorsWindow);
}
