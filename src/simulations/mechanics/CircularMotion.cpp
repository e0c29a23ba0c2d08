#include "simulations/mechanics/CircularMotion.h"

#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TCircularMotionWindow> CircularMotionWindow;

double CircleRadius1 = 0, CircleRadius2 = 0;
double CircleOmega1 = 0, CircleOmega2 = 0;
double CircleAngle1 = 0, CircleAngle2 = 0;
double CirclePrevAngle1 = 0, CirclePrevAngle2 = 0;
double CircleShownAngle = 0;

namespace {

const WindowRegistrar registerCircularMotionWindow(QStringLiteral("Kreisbewegung1"),
                                                   FormWindow(QStringLiteral("Circular motion"), CircularMotionWindow));

TSimFrameRow CircularMotionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 15;
    row.Caption = QStringLiteral("Circular motion");
    row.HelpContext = 5200;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(420, 72, 285, 409), QRect(30, 72, 381, 353), QRect(), QRect(30, 431, 381, 50)};
    row.Scene = {2, 2, QRect(5, 6, 370, 340), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {12, 25};
    row.Repaint = TSimRepaint::Empty;
    row.CloseButton = {4, QRect(266, 12, 100, 25)};
    return row;
}

constexpr int CirclePauseMs = 20;
constexpr double DegToRad = std::numbers::pi / 180;
constexpr double FullTurn = 360;

} // namespace

double ShownCircleAngle(double degrees) {
    double d = degrees;
    if (d > FullTurn) d -= FullTurn * std::trunc(d / FullTurn);
    if (d == FullTurn) d = 0;
    return d;
}

TCircularMotionWindow::TCircularMotionWindow(QWidget* parent) : TSimForm(CircularMotionWindowRow(), parent) {
    GroupBox3->hide();
    GroupBox4->hide();
    bsSkinButton1->setEnabled(false);
    StopFlag = true;

    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RadioButton2Click();
    });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.PauseMs = CirclePauseMs;
    Run.Order = TSimRun::PauseFirst;
    Run.Finished = [] { return CircleAngle2 > TurnEnd; };
    Run.Step = [this] { CircleStep(); };
    Run.OnStart = [this] {
        // A finished turn starts again from 0; a stopped one goes on.
        ReadSliders();
        if (CircleAngle2 > TurnEnd) ResetAngles();
        bsSkinButton1->setEnabled(true);
        SetRunControlsEnabled(false);
    };
    Run.OnStop = [this] { SetRunControlsEnabled(true); };
    Run.OnFinish = [this] {
        StopFlag = true;
        SetRunControlsEnabled(true);
    };

    ReadSliders();
    ResetAngles();
    ShowSettings();
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar3, ScrollBar2,   ScrollBar4,
                      ScrollBar5, ScrollBar6, RadioButton2, RadioButton1};
    results.Live = {Label6,  Label23, Label7,  Label24, Label33, Label35, Label14, Label21, Label31,
                    Label32, Label47, Label58, Label18, Label27, Label15, Label22, Label19, Label28,
                    Label20, Label42, Label57, Label49, Label45, Label43, Label46};
    SetResults(results);
}

void TCircularMotionWindow::ReadSliders() {
    CircleRadius1 = ScrollBar3->value() / 10.0;
    CircleRadius2 = (OneCircle() ? ScrollBar6 : ScrollBar4)->value() / 10.0;
    CircleOmega1 = Speed1() / CircleRadius1;
    CircleOmega2 = Speed2() / CircleRadius2;
}

void TCircularMotionWindow::ShowSettings() {
    ShowText(Label6, ResultText(ScrollBar1->value() / 10.0, 2) + QStringLiteral(" m/s"));
    ShowText(Label7, ResultText(ScrollBar2->value() / 10.0, 2) + QStringLiteral(" m/s"));
    ShowText(Label33, ResultText(ScrollBar5->value() / 10.0, 2) + QStringLiteral(" m/s"));
    ShowText(Label23, ResultText(ScrollBar3->value() / 10.0, 2) + QStringLiteral(" m"));
    ShowText(Label24, ResultText(ScrollBar4->value() / 10.0, 2) + QStringLiteral(" m"));
    ShowText(Label35, ResultText(ScrollBar6->value() / 10.0, 2) + QStringLiteral(" m"));
}

// Both bodies at angle 0, at the top of their circles.
void TCircularMotionWindow::ResetAngles() {
    CircleAngle1 = CircleAngle2 = 0;
    CirclePrevAngle1 = CirclePrevAngle2 = 0;
    ScenePoints = {0, 0, CircleRadius1, 0, CircleRadius2};
}

void TCircularMotionWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled(
        {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6, RadioButton1, RadioButton2}, {},
        enabled);
}

void TCircularMotionWindow::ScrollBar1Change() {
    ReadSliders();
    ShowSettings();
    // A change starts the bodies again from 0, where they are drawn too.
    ResetAngles();
    DrawSimulation(PaintBox2);
}

void TCircularMotionWindow::bsSkinButton1Click() {
    RequestStop();
    bsSkinButton1->setEnabled(false);
    ReadSliders();
    ResetAngles();
    DrawSimulation(PaintBox2);
    SetRunControlsEnabled(true);
}

void TCircularMotionWindow::RadioButton1Click() {
    GroupBox3->show();
    GroupBox4->show();
    for (QWidget* box : {GroupBox1, GroupBox2, GroupBox5})
        box->hide();
    GroupBox3->move(GroupBox1->x(), GroupBox5->y());
    GroupBox4->move(GroupBox1->x(), GroupBox2->y());
    bsSkinButton1Click();
}

void TCircularMotionWindow::RadioButton2Click() {
    GroupBox3->hide();
    GroupBox4->hide();
    for (QWidget* box : {GroupBox1, GroupBox2, GroupBox5})
        box->show();
    bsSkinButton1Click();
}

void TCircularMotionWindow::CircleStep() {
    if (StopFlag) return;
    ReadSliders();
    CirclePrevAngle1 = CircleAngle1;
    CirclePrevAngle2 = CircleAngle2;
    const double p1 = CircleAngle1 * DegToRad;
    const double p2 = CircleAngle2 * DegToRad;
    ScenePoints = {0, CircleRadius1 * std::sin(p1), CircleRadius1 * std::cos(p1), CircleRadius2 * std::sin(p2),
                   CircleRadius2 * std::cos(p2)};
    DrawSimulation(PaintBox2);
    CircleAngle1 += CircleOmega1 / CircleOmega2;
    CircleAngle2 += 1;
}

void TCircularMotionWindow::FormClose() {
    ReleaseForm(this, CircularMotionWindow);
}
