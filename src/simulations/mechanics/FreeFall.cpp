#include "simulations/mechanics/FreeFall.h"

#include <QEvent>
#include <QFrame>

#include <cmath>
#include <numbers>

#include "frame/Label3d.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TFreeFallWindow> FreeFallWindow;
double FallTime = 0;
double FallVelocity = 0;

namespace {

const WindowRegistrar registerFreeFallWindow(QStringLiteral("Freierfall1"),
                                             FormWindow(QStringLiteral("Free fall"), FreeFallWindow));

TSimFrameRow FreeFallWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 26;
    row.Caption = QStringLiteral("Free fall");
    row.HelpContext = 5500;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(30, 336, 419, 146), QRect(30, 72, 419, 258), QRect(455, 72, 250, 409)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {40, 45};
    row.CloseButton = {3, QRect(130, 344, 108, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    return row;
}

constexpr double Gravity = 9.81;
constexpr double KmhPerMs = 3.6;
constexpr int AnimationPauseMs = 40;
constexpr int TableTabWidth = 80;
const QString TimeMask = QStringLiteral("9999;1; ");
constexpr int TimeMaxLength = 4;

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

TFallPoint FallAt(double t, double k) {
    if (k <= 0) return {Gravity * t * t / 2, Gravity * t};
    const double vt = std::sqrt(10 * Gravity / k);
    const double x = Gravity * t / vt;
    // ln cosh x without the overflow of cosh for long falls.
    const double lnCosh = x + std::log1p(std::exp(-2 * x)) - std::numbers::ln2;
    return {vt * vt / Gravity * lnCosh, vt * std::tanh(x)};
}

void TFallState::Step(double k) {
    ++N;
    T = N * FallStep;
    const TFallPoint p = FallAt(T, k);
    S = p.S;
    V = p.V;
}

namespace {

constexpr double MinDiagramLimit = 20;
constexpr int DiagramSteps = 10;

// The smallest limit of DiagramSteps steps of 1, 2 or 5 times a power of ten that reaches value.
double NiceLimit(double value) {
    const double wanted = std::max(value, MinDiagramLimit) / DiagramSteps;
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * decade >= wanted * (1 - 1e-12)) return DiagramSteps * factor * decade;
    return DiagramSteps * 10 * decade;
}

} // namespace

double FallDiagramTime(int calculationTime) {
    return NiceLimit(calculationTime);
}

double FallDiagramVelocity(double time, double k) {
    return NiceLimit(FallAt(time, k).V);
}

TFreeFallWindow::TFreeFallWindow(QWidget* parent) : TSimForm(FreeFallWindowRow(), parent) {
    // The title has a trailing blank the caption has not.
    myLabel3d1->SetCaption(QStringLiteral("Free fall "));
    CenterLabel3D(this, myLabel3d1, 20);
    StopFlag = true;

    Panel2 = new QFrame(AbPanel1);
    Panel2->setGeometry(6, 6, 407, 20);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    AddLabel(Panel2, QStringLiteral("Time t in [s]"), 6, 3);
    AddLabel(Panel2, QStringLiteral("Distance s in [m]"), 122, 3);
    AddLabel(Panel2, QStringLiteral("Velocity v in [m/s]"), 242, 3);
    ListBox1 = new TTabListBox(AbPanel1);
    ListBox1->setGeometry(6, 26, 407, 114);
    ListBox1->SetTabWidth(TableTabWidth);

    SetUpNumberEdits({Ed_Zeit}, TimeMask);
    Ed_Zeit->SetMaxLength(TimeMaxLength);
    Ed_Zeit->SetText(QStringLiteral("10"));

    SetText(Label6, ResultText(AirResistance(), 2));
    SetText(Label8, QString());
    SetText(Label10, QStringLiteral("0 s"));
    SetText(Label12, QStringLiteral("v = 0 m/s = 0 km/h"));
    SetText(Label14, QStringLiteral("s = 0 m"));
    bsSkinButton1->setEnabled(false);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });
    // The picture starts anew from the origin for the time and the air resistance as they are taken; the final
    // velocity and the table wait for Calculate.
    TSimResults results;
    results.Inputs = {Ed_Zeit, ScrollBar1};
    results.Live = {Label6, Label10, Label12, Label14};
    results.Recompute = [this] { bsSkinButton1Click(); };
    results.OnCalculate = {Label8, ListBox1};
    results.Clear = [this] { SetText(Label7, QStringLiteral("Final velocity:")); };
    results.Calculate = Btn_Berechnen;
    SetResults(results);
    ClearResultsOnInputChange({ScrollBar1, Ed_Zeit}, [this] {
        SetText(Label7, QStringLiteral("Final velocity:"));
        SetText(Label8, QString());
        ListBox1->clear();
    });

    Run.PauseMs = AnimationPauseMs;
    Run.Finished = [this] { return steps_ >= stepsWanted_; };
    Run.Step = [this] { FallStepShown(); };
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        SetRunControlsEnabled(false);
        // The velocity after the whole time shows from the start (the state of the last step, in closed form).
        stepsWanted_ = StepCount();
        if (stepsWanted_ > 0) ShowLimitVelocity(FallAt(stepsWanted_ * FallStep, AirResistance()).V);
        ListBox1->clear();
        run_ = TFallState{};
        steps_ = 0;
    };
    Run.OnStop = [this] { SetRunControlsEnabled(true); };
    Run.OnFinish = [this] { SetRunControlsEnabled(true); };
}

int TFreeFallWindow::CalculationTime() const {
    int t = 0;
    return ReadWholeNumberField(Ed_Zeit, t) ? t : 0;
}

int TFreeFallWindow::DiagramTime() const {
    long double t = 0;
    return TakenNumber(Ed_Zeit, t) ? int(t) : 0;
}

int TFreeFallWindow::StepCount() const {
    return CalculationTime() * 10;
}

void TFreeFallWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled({ScrollBar1, Ed_Zeit, Btn_Berechnen}, {}, enabled);
}

void TFreeFallWindow::ScrollBar1Change() {
    SetText(Label6, ResultText(AirResistance(), 2));
    bsSkinButton1Click();
}

void TFreeFallWindow::Ed_ZeitExit() {
    if (Ed_Zeit->text().trimmed().isEmpty()) Ed_Zeit->SetText(QStringLiteral("1"));
}

void TFreeFallWindow::NumberEditLeaving(TMaskEdit* edit) {
    // An emptied field means one second, however it is left.
    if (edit == Ed_Zeit) Ed_ZeitExit();
}

void TFreeFallWindow::ShowLimitVelocity(double v) {
    SetText(Label7, QStringLiteral("Final velocity after %1 s:").arg(CalculationTime()));
    SetText(Label8,
            ResultText(v, 3) + QStringLiteral(" m/s = ") + ResultText(KmhPerMs * v, 3) + QStringLiteral(" km/h"));
}

void TFreeFallWindow::AddRow(const TFallState& state) {
    ListBox1->addItem(ResultText(state.T, 1) + QLatin1Char('\t') + ResultText(state.S, 5) + QLatin1Char('\t') +
                      ResultText(state.V, 5));
}

void TFreeFallWindow::BitBtn1Click() {
    bsSkinButton1Click();
    const double k = AirResistance();
    ListBox1->clear();
    const int n = StepCount();
    TFallState state;
    for (int i = 0; i < n; ++i) {
        state.Step(k);
        AddRow(state);
    }
    if (n > 0) ShowLimitVelocity(state.V);
}

void TFreeFallWindow::bsSkinButton1Click() {
    StopFlag = true;
    FallTime = 0;
    FallVelocity = 0;
    bsSkinButton1->setEnabled(false);
    SetText(Label10, QStringLiteral("0 s"));
    SetText(Label12, QStringLiteral("v = 0 m/s = 0 km/h"));
    SetText(Label14, QStringLiteral("s = 0 m"));
    DrawSimulation(Paintbox2);
}

void TFreeFallWindow::FallStepShown() {
    run_.Step(AirResistance());
    ++steps_;
    AddRow(run_);
    if (steps_ == stepsWanted_) ShowLimitVelocity(run_.V);
    // The point stands where the curve is at the end of the step.
    FallTime = run_.T;
    FallVelocity = run_.V;
    SetText(Label10, ResultText(run_.T, 1) + QStringLiteral(" s"));
    SetText(Label12, QStringLiteral("v = ") + ResultText(run_.V, 5) + QStringLiteral(" m/s = ") +
                         ResultText(KmhPerMs * run_.V, 3) + QStringLiteral(" km/h"));
    SetText(Label14, QStringLiteral("s = ") + ResultText(run_.S, 2) + QStringLiteral(" m"));
    DrawSimulation(Paintbox2);
}

void TFreeFallWindow::FormClose() {
    ReleaseForm(this, FreeFallWindow);
}
