#include "simulations/mechanics/HookesLaw.h"

#include "frame/Label3d.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<THookesLawWindow> HookesLawWindow;
double HookeMass = 0.4, HookeConstant = 300, HookeExtension = 0.4 * 9.81 / 300;

namespace {

const WindowRegistrar registerHookesLawWindow(QStringLiteral("HookschesGesetz1"),
                                              FormWindow(QStringLiteral("Hooke's law"), HookesLawWindow));

TSimFrameRow HookesLawWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 62;
    row.Caption = QStringLiteral("Hooke's law");
    row.HelpContext = 6500;
    row.ClientBox = 6;
    // The spring on the left, the diagram above the controls on the right.
    row.Panels = {QRect(320, 69, 382, 200), QRect(32, 69, 282, 407), QRect(320, 275, 382, 201)};
    row.Scene = {2, 1, QRect(5, 5, 370, 190), 1};
    row.Boxes = {{5, 2, QRect(5, 5, 270, 397), 2}};
    row.GradientBox = 5;
    row.GradientPanel = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {3, QRect(292, 160, 75, 25)};
    return row;
}

constexpr double Gravity = 9.81;
constexpr double MassPerPosition = 1.0 / 100;

} // namespace

THookesLawWindow::THookesLawWindow(QWidget* parent) : TSimForm(HookesLawWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2});
    // The title keeps its mnemonic; the caption has none.
    myLabel3d1->SetCaption(QStringLiteral("H&ooke's law"));
    CenterLabel3D(this, myLabel3d1, 20);
    PlaceAfterCaption(Label2, Label4);
    Paintbox2->setObjectName(QStringLiteral("Paintbox2"));
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' own handler computes the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2};
    results.Live = {Label21, Label22, Label2};
    SetResults(results);
    ScrollBar1Change();
}

void THookesLawWindow::ScrollBar1Change() {
    HookeMass = ScrollBar1->value() * MassPerPosition;
    HookeConstant = ScrollBar2->value();
    HookeExtension = HookeMass * Gravity / HookeConstant;
    EchoPosition(Label21, ScrollBar1, 100, 2, QStringLiteral(" kg"));
    EchoPosition(Label22, ScrollBar2, 1, 0, QStringLiteral(" N/m"));
    Label2->setText(ResultText(HookeExtension * 100, 2) + QStringLiteral(" cm"));
    Label2->adjustSize();
    if (CreatingForm) return;
    DrawSimulation(Paintbox2);
    DrawSimulation(PaintBox5);
}

void THookesLawWindow::FormClose() {
    ReleaseForm(this, HookesLawWindow);
}
