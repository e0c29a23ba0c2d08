#include "simulations/oscillations/DampedMotion.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"
#include "simulations/mechanics/Statics.h"

QPointer<TDampedMotionWindow> DampedMotionWindow;

double DampedMass = 0.2, DampedSpring = 0.2, DampedDelta = 0.02, DampedAmplitude = 8, DampedOmega = 1;
double DampedTime = 0, DampedElongation = 8;
int DampedSampleIndex = -1;
double DampedTraceStart = 50;
int DampedScroll = 0;
bool DampedStopped = true;

namespace {

const WindowRegistrar registerDampedMotionWindow(QStringLiteral("GedmpftemechanischeSchwingung1"),
                                                 FormWindow(QStringLiteral("Mechanical damped harmonic motion"),
                                                            DampedMotionWindow));

TSimFrameRow DampedMotionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 78;
    row.Caption = QStringLiteral("Mechanical damped harmonic motion");
    row.HelpContext = 5810;
    row.ClientBox = 7;
    row.Panels = {QRect(32, 338, 671, 144), QRect(32, 69, 671, 264)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(570, 108, 90, 25)};
    return row;
}

// The trace layer's column 0 at rest and when a run starts; from this sample on the trace moves through its
// layer instead of the picture scrolling.
constexpr double RestTraceStart = 50;
constexpr double RunTraceStart = 60;
constexpr int TraceMoveSample = 600;
constexpr int ScrollEnd = 600;
constexpr double SubscriptPoints = 7; // 9 px: smaller, a "t" shows as a comma

} // namespace

double DampedElongationAt(double A, double delta, double omega0, double t) {
    const double disc = omega0 * omega0 - delta * delta;
    if (disc > 0) return A * std::exp(-delta * t) * std::cos(std::sqrt(disc) * t);
    if (disc == 0) return A * std::exp(-delta * t);
    // e^(-delta t) cosh(gamma t) as two decaying exponentials (gamma < delta): no overflow for large t.
    const double gamma = std::sqrt(-disc);
    return A / 2 * (std::exp(-(delta - gamma) * t) + std::exp(-(delta + gamma) * t));
}

double DampedEnvelopeAt(double A, double delta, double omega0, double t) {
    if (delta < omega0) return A * std::exp(-delta * t);
    return DampedElongationAt(A, delta, omega0, t);
}

TDampedMotionWindow::TDampedMotionWindow(QWidget* parent) : TSimForm(DampedMotionWindowRow(), parent) {
    Label7->setFont(MakeFont(QStringLiteral("MS Sans Serif"), SubscriptPoints));
    Label7->adjustSize();
    // The Greek letter and the subscript follow their captions.
    const auto after = [](const QLabel* label) { return label->x() + label->width() + 2; };
    Label5->move(after(Label3), Label3->y());
    Label7->move(after(Label9), Label9->y() + 5);
    Label12->move(after(Label7), Label9->y());
    bsSkinButton1->setEnabled(false);
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });

    Run.Order = TSimRun::PauseFirst;
    Run.PauseMs = FramePauseMs;
    Run.ScreenPaced = true;
    Run.Step = [this] { DampedStep(); };
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        DampedStopped = false;
        DampedScroll = 0;
        DampedOmega = std::sqrt(DampedSpring / DampedMass);
        time_ = 0;
        DampedSampleIndex = -1;
        DampedTraceStart = RunTraceStart;
    };
    Run.OnStop = [] { DampedStopped = true; };
    ScrollBar1Change();
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, CheckBox1};
    results.Live = {Label10, Label11};
    SetResults(results);
}

void TDampedMotionWindow::ScrollBar1Change() {
    DampedMass = ScrollBar1->value() / 100.0;
    DampedSpring = ScrollBar2->value() / 100.0;
    DampedDelta = ScrollBar3->value() / 100.0;
    DampedAmplitude = ScrollBar4->value() / 10.0;
    DampedOmega = std::sqrt(DampedSpring / DampedMass);
    EchoPosition(Label8, ScrollBar1, 100, 2, QStringLiteral(" kg"));
    EchoPosition(Label2, ScrollBar2, 100, 2, QStringLiteral(" N/m"));
    EchoPosition(Label6, ScrollBar3, 100, 2, QStringLiteral(" 1/s"));
    EchoPosition(Label13, ScrollBar4, 10, 1, QStringLiteral(" m"));
    DampedTime = 0;
    DampedElongation = DampedAmplitude;
    DampedTraceStart = RestTraceStart;
    DampedSampleIndex = -1;
    StopFlag = true;
    DampedStopped = true;
    ShowText(Label10, QStringLiteral("t = ") + ResultText(DampedTime, 0) + QStringLiteral(" s"));
    ShowText(Label11, QStringLiteral("y = ") + ResultText(DampedElongation, 1) + QStringLiteral(" m"));
    DrawSimulation(Paintbox2);
}

void TDampedMotionWindow::Btn_SimClick() {
    Run.Click();
}

void TDampedMotionWindow::DampedStep() {
    // A reset or Origin during the pause ends the run without a further sample.
    if (StopFlag) return;
    const double y = DampedElongationAt(DampedAmplitude, DampedDelta, DampedOmega, time_);
    DampedTime = time_;
    DampedElongation = y;
    ++DampedSampleIndex;
    time_ += TimeStep;
    // Time and elongation of the sample just computed, the moment the trace and the mass show.
    ShowText(Label10, QStringLiteral("t = ") + ResultText(DampedTime, 1) + QStringLiteral(" s"));
    ShowText(Label11, QStringLiteral("y = ") + ResultText(y, 2) + QStringLiteral(" m"));
    if (DampedEnvelopeAt(DampedAmplitude, DampedDelta, DampedOmega, time_) < EndLimit) {
        StopFlag = true;
        DampedStopped = true;
        ShowText(Label11, QStringLiteral("y = 0 m"));
    }
    // The trace moves once per computed sample (a repaint draws the same picture again).
    if (DampedSampleIndex >= TraceMoveSample) DampedTraceStart += TimeStep;
    if (!DampedStopped && DampedScroll <= ScrollEnd) ++DampedScroll;
}

void TDampedMotionWindow::CheckBox1Click() {
    // Drawing again moves nothing (the step advances the trace), so a stopped trace shows the change at once.
    DrawSimulation(Paintbox2);
}

void TDampedMotionWindow::bsSkinButton1Click() {
    StopFlag = true;
    DampedStopped = true;
    bsSkinButton1->setEnabled(false);
    ScrollBar1Change();
}

void TDampedMotionWindow::bsSkinButton2Click() {
    StopFlag = true;
    DampedStopped = true;
}

void TDampedMotionWindow::Schlieen1Click() {
    bsSkinButton2Click();
    Close();
}

bool TDampedMotionWindow::FormKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
    if (key != Qt::Key_Escape) return false;
    bsSkinButton1Click();
    Close();
    return true;
}

void TDampedMotionWindow::FormClose() {
    ReleaseForm(this, DampedMotionWindow);
}
