#include "simulations/oscillations/HarmonicOscillations.h"

#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"
#include "simulations/mechanics/Statics.h"

QPointer<THarmonicOscillationsWindow> HarmonicOscillationsWindow;

double HarmonicTime = 0, HarmonicX = 0, HarmonicV = 0, HarmonicA = 0;

namespace {

const WindowRegistrar registerHarmonicOscillationsWindow(QStringLiteral("HarmonischeSchwingung1"),
                                                         FormWindow(QStringLiteral("Harmonic oscillations"),
                                                                    HarmonicOscillationsWindow));

TSimFrameRow HarmonicOscillationsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 72;
    row.Caption = QStringLiteral("Harmonic oscillations");
    row.HelpContext = 5100;
    row.ClientBox = 6;
    row.Panels = {QRect(32, 362, 670, 120), QRect(32, 69, 670, 288)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::CopyFrameBitmap;
    row.CloseButton = {1, QRect(568, 80, 90, 25)};
    return row;
}

constexpr double SubscriptPoints = 7; // 9 px: smaller, a "t" shows as a comma

double Amplitude(const QScrollBar* bar) {
    return bar->value() / 100.0;
}
double Period(const QScrollBar* bar) {
    return bar->value() / 10.0;
}

} // namespace

void SetHarmonicState(double A, double T, double phi0, double t) {
    const double theta = 2 * std::numbers::pi * t / T + phi0 * std::numbers::pi / 180;
    HarmonicTime = t;
    HarmonicX = A * std::cos(theta);
    HarmonicV = -A * std::sin(theta);
    HarmonicA = -A * std::cos(theta);
}

THarmonicOscillationsWindow::THarmonicOscillationsWindow(QWidget* parent)
    : TSimForm(HarmonicOscillationsWindowRow(), parent) {
    for (QLabel* subscript : {Label4, Label7})
        subscript->setFont(MakeFont(QStringLiteral("MS Sans Serif"), SubscriptPoints));
    bsSkinButton4->setEnabled(false);
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        connect(box, &QCheckBox::clicked, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton4, &QPushButton::clicked, this, [this] { bsSkinButton4Click(); });

    Run.Order = TSimRun::PauseAfter;
    Run.PauseMs = FramePauseMs;
    Run.Finished = [this] { return time_ >= RunEnd; };
    Run.Step = [this] { HarmonicStep(); };
    Run.OnStart = [this] {
        amplitude_ = Amplitude(ScrollBar1);
        period_ = Period(ScrollBar2);
        phase_ = ScrollBar3->value();
        time_ = 0;
        bsSkinButton4->setEnabled(true);
        SetRunControlsEnabled(false);
    };
    Run.OnStop = Run.OnFinish = [this] { SetRunControlsEnabled(true); };
    ScrollBar1Change();
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3};
    results.Live = {Label9, Label10, Label11, Label2, Label8};
    SetResults(results);
}

void THarmonicOscillationsWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled({CheckBox1, CheckBox2, CheckBox3, ScrollBar1, ScrollBar2, ScrollBar3}, {}, enabled);
}

void THarmonicOscillationsWindow::ScrollBar1Change() {
    const double T = Period(ScrollBar2);
    EchoPosition(Label9, ScrollBar1, 100, 2, QString());
    EchoPosition(Label10, ScrollBar2, 10, 1, QStringLiteral(" s"));
    EchoPosition(Label11, ScrollBar3, 1, 1, QStringLiteral(" °"));
    ShowText(Label2, ResultText(1 / T, 2) + QStringLiteral(" Hz"));
    ShowText(Label8, ResultText(2 * std::numbers::pi / T, 2) + QStringLiteral(" 1/s"));
    SetHarmonicState(Amplitude(ScrollBar1), T, ScrollBar3->value(), 0);
    DrawSimulation(Paintbox2);
}

void THarmonicOscillationsWindow::HarmonicStep() {
    time_ += TimeStep;
    SetHarmonicState(amplitude_, period_, phase_, time_);
    DrawSimulation(Paintbox2);
}

void THarmonicOscillationsWindow::bsSkinButton4Click() {
    Run.Stop();
    bsSkinButton4->setEnabled(false);
    SetHarmonicState(Amplitude(ScrollBar1), Period(ScrollBar2), ScrollBar3->value(), 0);
    DrawSimulation(Paintbox2);
}

void THarmonicOscillationsWindow::FormClose() {
    ReleaseForm(this, HarmonicOscillationsWindow);
}
