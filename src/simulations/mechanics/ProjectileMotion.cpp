/*
 * Computes and animates a throw from a height, horizontal or oblique as the radio buttons choose.
 * The sliders feed file-level globals through ReadSliders; CurrentThrow builds a TThrow from them,
 * whose closed-form peak, rise time, range and heights ShowClosedForm and ShowStartValues write to
 * the labels. Any slider change resets to the origin, stops a run and redraws. A run driven by
 * TSimRun calls TraceStepShown, which appends (x, height) sample texts to the two sample lists
 * until the body reaches the range.
 */
#include "simulations/mechanics/ProjectileMotion.h"

#include <QSignalBlocker>

#include <cmath>
#include <numbers>

#include "frame/MainWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"

QPointer<TProjectileMotionWindow> ProjectileMotionWindow;

// Shared model values in m/s, degrees, metres and seconds: ReadSliders sets the four inputs,
// ShowClosedForm the peak, rise time and range, ShowStartValues the launch velocity components.
double Gravity = 9.81;
double LaunchSpeed = 0;
double LaunchAngle = 0;
double LaunchHeight = 0;
double DropHeight = 0;
double PeakHeight = 0;
double RiseTime = 0;
double ThrowRange = 0;
double ProjectileVx = 0;
double ProjectileVy = 0;

namespace {

const WindowRegistrar registerProjectileMotionWindow(QStringLiteral("SchieferuwaagrechterWurf1"),
                                                     FormWindow(QStringLiteral("Projectile motion"),
                                                                ProjectileMotionWindow));

TSimFrameRow ProjectileMotionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 16;
    row.Caption = QStringLiteral("Projectile motion");
    row.HelpContext = 5600;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(430, 68, 287, 415), QRect(24, 68, 392, 361), QRect(24, 434, 392, 50)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {40, 45};
    row.CloseButton = {3, QRect(278, 12, 100, 25)};
    return row;
}

constexpr double StandardGravity = 9.81;
constexpr double DegToRad = std::numbers::pi / 180;
constexpr int TracePauseMs = 20;
// Slider ranges of the two modes (tenths of a degree, tenths of a metre) and the start speeds (tenths of m/s).
constexpr int ObliqueAngleMin = 1, ObliqueAngleMax = 899, ObliqueAngleStart = 700, ObliqueSpeedStart = 175;
constexpr int DropHeightMin = 1, DropHeightMax = 200, DropHeightStart = 150, HorizontalSpeedStart = 110;
// The gap between "Launch angle" and its "α".
constexpr int SymbolGap = 3;
constexpr double SubscriptPoints = 7; // 9 px: smaller, a "t" shows as a comma

QString Decimals1(double v) {
    return ResultText(v, 1);
}
QString Decimals2(double v) {
    return ResultText(v, 2);
}

} // namespace

// ---- the throw

double TThrow::HeightAt(double x) const {
    // Height over the ground at distance x: y = tan α·x + h − g x² / (2 v0² cos² α). For a
    // horizontal throw at 11 m/s from 15 m with g 9.81, x = 11 m gives 15 − 4.905 = 10.095 m.
    const double a = Angle * DegToRad;
    const double c = std::cos(a);
    return std::tan(a) * x + Height - G * x * x / (2 * V0 * V0 * c * c);
}

double TThrow::Vx() const {
    return V0 * std::cos(Angle * DegToRad);
}

// Vertical velocity at distance x: v0 sin α minus g times the time x / vx taken to get there;
// negative once the body falls.
double TThrow::VyAt(double x) const {
    return V0 * std::sin(Angle * DegToRad) - G * x / Vx();
}

double TThrow::Peak() const {
    // Apex h + v0² sin²α / (2g); with α 0 it is just the start height, and RiseTime is 0.
    const double s = std::sin(Angle * DegToRad);
    return V0 * V0 * s * s / (2 * G) + Height;
}

double TThrow::RiseTime() const {
    return V0 * std::sin(Angle * DegToRad) / G;
}

double TThrow::Range() const {
    // The positive root of HeightAt(x) = 0. With α 0 it reduces to v0·√(2h/g): 11 m/s from 15 m
    // gives 11 · 1.749 ≈ 19.24 m.
    const double a = Angle * DegToRad;
    const double c2 = std::cos(a) * std::cos(a);
    const double t = std::tan(a);
    return V0 * V0 * c2 / G * (t + std::sqrt(t * t + 2 * G * Height / (V0 * V0 * c2)));
}

QString ProjectileSampleText(double value) {
    // Sample texts for the painter's lists, written with 17 digits; ProjectileSampleValue reads
    // them back.
    return GeneralText(value, 17);
}

bool ProjectileSampleValue(const QString& text, double& value) {
    long double v = 0;
    // Rejects text that does not parse and infinite or NaN values; value is changed only on
    // success.
    if (!TryStrToFloat(text, v) || !std::isfinite(double(v))) return false;
    value = double(v);
    return true;
}

// ---- the window

TProjectileMotionWindow::TProjectileMotionWindow(QWidget* parent) : TSimForm(ProjectileMotionWindowRow(), parent) {
    AbPanel2->setSurfaceColor(Qt::white);
    for (QLabel* subscript : {Label33, Label31, Label13, Label26, Label28})
        subscript->setFont(MakeFont(QStringLiteral("MS Sans Serif"), SubscriptPoints));
    PlaceSubscripts();
    SetModeSliders(Horizontal());
    StopFlag = true;
    Gravity = StandardGravity;

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ScrollBar4, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            // Toggling one radio button also toggles the other off; only the checked one calls
            // RadioButton1Click, so each mode change is handled once.
            if (checked) RadioButton1Click();
        });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    // The run calls Step until Finished holds; landed_ is set by the landing step of
    // TraceStepShown, and OnStart restarts the trace at x 0 with empty samples.
    Run.PauseMs = TracePauseMs;
    Run.Finished = [this] { return landed_; };
    Run.Step = [this] { TraceStepShown(); };
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        SetRunControlsEnabled(false);
        if (SampleList1) SampleList1->clear();
        if (SampleList2) SampleList2->clear();
        x_ = 0;
        landed_ = false;
    };
    Run.OnStop = [this] { SetRunControlsEnabled(true); };
    Run.OnFinish = [this] { SetRunControlsEnabled(true); };

    // ReadSliders must come first: ShowClosedForm and ShowStartValues read the globals it sets.
    ReadSliders();
    ShowClosedForm();
    ShowStartValues();
    bsSkinButton1->setEnabled(false);
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, ScrollBar1, ScrollBar2, ScrollBar4, CheckBox1};
    results.Live = {Label4, Label5, Label8, Label9, Label10, Label11, Label12, Label14};
    SetResults(results);
}

TThrow TProjectileMotionWindow::CurrentThrow() const {
    // In horizontal mode ScrollBar2 holds the drop height and the angle is 0; in oblique mode it
    // holds the angle and ScrollBar4 the height.
    if (Horizontal()) return {LaunchSpeed, 0, DropHeight, Gravity};
    return {LaunchSpeed, LaunchAngle, LaunchHeight, Gravity};
}

// "0" and ":" follow each caption where its text ends ("Launch angle α0:", "Initial height h0:"), whatever
// the width of the font.
void TProjectileMotionWindow::PlaceSubscripts() {
    const auto after = [](QLabel* text, QLabel* subscript, QLabel* colon) {
        subscript->move(text->x() + text->width(), subscript->y());
        colon->move(subscript->x() + subscript->width(), colon->y());
    };
    after(Label1, Label33, Label34);
    after(Label15, Label13, Label17);
    if (Horizontal()) {
        after(Label2, Label31, Label32);
    } else {
        // In oblique mode Label29 sits SymbolGap pixels after the caption, and the subscript and
        // colon follow Label29 instead.
        Label29->move(Label2->x() + Label2->width() + SymbolGap, Label29->y());
        after(Label29, Label31, Label32);
    }
}

void TProjectileMotionWindow::ReadSliders() {
    // Sliders count tenths: ScrollBar2 at 150 gives a 15.0 m drop height, at 700 a 70.0° angle.
    // DropHeight is read in both modes; CurrentThrow uses it only in horizontal mode.
    LaunchSpeed = ScrollBar1->value() / 10.0;
    DropHeight = ScrollBar2->value() / 10.0;
    LaunchAngle = Horizontal() ? 0 : ScrollBar2->value() / 10.0;
    LaunchHeight = ScrollBar4->value() / 10.0;
}

void TProjectileMotionWindow::ShowClosedForm() {
    const TThrow t = CurrentThrow();
    PeakHeight = t.Peak();
    RiseTime = t.RiseTime();
    ThrowRange = t.Range();
    ShowText(Label6, Decimals1(LaunchSpeed) + QStringLiteral(" m/s"));
    ShowText(Label16, ScrollBar4->value() < 1 ? QStringLiteral("0 m") : Decimals1(LaunchHeight) + QStringLiteral(" m"));
    if (Horizontal()) {
        ShowText(Label7, Decimals1(DropHeight) + QStringLiteral(" m"));
        ShowText(Label3, QStringLiteral("Hor. distance in [m]:"));
        ShowText(Label4, Decimals2(ThrowRange));
        // The horizontal throw shows no peak or rise time, so those results and their captions are
        // blanked.
        for (QLabel* empty : {Label5, Label8, Label25, Label30})
            ShowText(empty, QString());
    } else {
        ShowText(Label7, Decimals1(LaunchAngle) + QStringLiteral(" °"));
        ShowText(Label3, QStringLiteral("Max height h in [m]:"));
        ShowText(Label25, QStringLiteral("Time to the top in [s]:"));
        ShowText(Label30, QStringLiteral("Hor. distance in [m]:"));
        ShowText(Label4, Decimals2(PeakHeight));
        ShowText(Label5, Decimals2(RiseTime));
        ShowText(Label8, Decimals2(ThrowRange));
    }
}

// The body at the start of its flight: distance 0, its start height, the launch direction and speed.
void TProjectileMotionWindow::ShowStartValues() {
    const TThrow t = CurrentThrow();
    ProjectileVx = t.Vx();
    ProjectileVy = t.VyAt(0);
    ShowText(Label9, QStringLiteral("0"));
    ShowText(Label10, Decimals1(t.Height));
    ShowText(Label11, Decimals1(t.Angle));
    ShowText(Label12, Decimals2(ProjectileVx));
    ShowText(Label14, Decimals2(ProjectileVy));
}

void TProjectileMotionWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled({ScrollBar1, ScrollBar2, ScrollBar4, RadioButton1, RadioButton2, CheckBox1}, {}, enabled);
}

void TProjectileMotionWindow::ScrollBar1Change() {
    // Resets to the origin and stops any run first; the (0, 0) samples that reset appends are
    // cleared again, so the lists stay empty until the next run.
    bsSkinButton1Click();
    if (SampleList1) SampleList1->clear();
    if (SampleList2) SampleList2->clear();
    RequestStop();
    ReadSliders();
    ShowClosedForm();
    ShowStartValues();
    DrawSimulation(Paintbox2);
}

void TProjectileMotionWindow::SetModeSliders(bool horizontal) {
    // Blocked so that setRange, which may clamp the value, and setValue do not each call
    // ScrollBar1Change with the other slider not yet set; RadioButton1Click calls it once
    // afterwards.
    const QSignalBlocker block1(ScrollBar1), block2(ScrollBar2);
    if (horizontal) {
        ScrollBar2->setRange(DropHeightMin, DropHeightMax);
        ScrollBar2->setValue(DropHeightStart);
        ScrollBar1->setValue(HorizontalSpeedStart);
    } else {
        ScrollBar2->setRange(ObliqueAngleMin, ObliqueAngleMax);
        ScrollBar2->setValue(ObliqueAngleStart);
        ScrollBar1->setValue(ObliqueSpeedStart);
    }
}

void TProjectileMotionWindow::RadioButton1Click() {
    const bool horizontal = Horizontal();
    SetModeSliders(horizontal);
    ShowText(Label2, horizontal ? QStringLiteral("Initial height h") : QStringLiteral("Launch angle"));
    // The launch height slider and its labels exist only for the oblique throw.
    SetLabelsVisible(!horizontal, {ScrollBar4, Label15, Label16, Label17, Label13, Label29});
    PlaceSubscripts();
    // The sliders may keep their positions over a mode change; the results follow the mode all the same.
    ScrollBar1Change();
}

void TProjectileMotionWindow::CheckBox1Click() {
    const bool manual = CheckBox1->isChecked();
    // Manual mode turns off the run and origin buttons and hides the live labels; the picture is
    // redrawn in either case.
    Btn_Sim->setEnabled(!manual);
    bsSkinButton1->setEnabled(!manual);
    SetLabelsVisible(!manual, {Label18, Label19, Label20, Label26, Label28, Label9, Label10, Label11, Label12, Label14,
                               Label23, Label24, Label21, Label27, Label22});
    DrawSimulation(Paintbox2);
}

void TProjectileMotionWindow::bsSkinButton1Click() {
    bsSkinButton1->setEnabled(false);
    RequestStop();
    if (SampleList1 && SampleList2) {
        SampleList1->clear();
        SampleList2->clear();
        SampleList1->append(ProjectileSampleText(0));
        SampleList2->append(ProjectileSampleText(0));
    }
    DrawSimulation(Paintbox2);
    ShowStartValues();
}

void TProjectileMotionWindow::TraceStepShown() {
    const TThrow t = CurrentThrow();
    const double range = t.Range();
    const double x = x_;
    // The last step ends on the ground at the range, so no height below the ground is shown.
    const bool landing = x >= range;
    const double y = landing ? 0 : t.HeightAt(x);
    if (SampleList1 && SampleList2) {
        SampleList1->append(ProjectileSampleText(x));
        SampleList2->append(ProjectileSampleText(y));
    }
    // Landing step: landed_ makes Run.Finished true, and the labels show the exact range and 0 m.
    if (landing) {
        landed_ = true;
        DrawSimulation(Paintbox2);
        ShowText(Label9, Decimals2(range));
        ShowText(Label10, QStringLiteral("0 m"));
        return;
    }
    ShowText(Label9, Decimals2(x));
    ShowText(Label10, Decimals2(y));
    // The x of the next point counts in whole steps, so the samples keep to the 0.1 m grid.
    const int steps = int(std::lround(x / TraceStep)) + 1;
    // Rounding x / TraceStep keeps floating error from adding up: x of 0.30000000000000004 gives
    // 3, so the next x is 4 · 0.1. With range 19.24, x 19.2 leads to 19.3, clamped to 19.24, which
    // the next call treats as landing.
    x_ = std::min(steps * TraceStep, range);
    DrawSimulation(Paintbox2);
}

void TProjectileMotionWindow::FormClose() {
    ReleaseForm(this, ProjectileMotionWindow);
}
