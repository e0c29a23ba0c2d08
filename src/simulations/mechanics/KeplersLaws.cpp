#include "simulations/mechanics/KeplersLaws.h"

#include <QSignalBlocker>

#include <optional>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"
#include "simulations/mechanics/KeplerOrbit.h"

QPointer<TKeplersLawsWindow> KeplersLawsWindow;

double Orbit1A = 0, Orbit1B = 0, Orbit1E = 0;
double Orbit1X = 0, Orbit1Y = 0, Orbit1NextX = 0, Orbit1NextY = 0, Orbit1Angle = 0;
double Orbit2A = 0, Orbit2B = 0, Orbit2E = 0;
double Orbit2X = 0, Orbit2Y = 0, Orbit2NextX = 0, Orbit2NextY = 0, Orbit2Angle = 0;
int OrbitStepCount = 0;

namespace {

const WindowRegistrar registerKeplersLawsWindow(QStringLiteral("KeplerscheGesetze1"),
                                                FormWindow(QStringLiteral("Kepler's laws"), KeplersLawsWindow));

TSimFrameRow KeplersLawsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 64;
    row.Caption = QStringLiteral("Kepler's laws");
    row.HelpContext = 4800;
    row.ClientBox = 6;
    row.Panels = {QRect(408, 69, 294, 350), QRect(32, 69, 366, 350), QRect(32, 424, 671, 60)};
    row.Scene = {2, 2, QRect(6, 6, 353, 337), 1};
    row.GradientBox = 2;
    row.CloseButton = {3, QRect(580, 18, 75, 25)};
    return row;
}

constexpr double MetresPerKm = 1000;
constexpr double SecondsPerMinute = 60;
// At rest the direction of motion points straight up from the launch point.
constexpr double RestDirectionY = 2;
const QString ZeroTime = QStringLiteral("0 min");
const QString HyperbolicText = QStringLiteral("Hyperbolic orbit !");
const QPoint MessageHome(150, 50);
const QPoint MessageShown(47, 40);
constexpr double SubscriptPoints = 7; // 9 px: smaller, a "t" shows as a comma

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

double PictureUnits(double metres) {
    return metres / Kepler::MetresPerUnit;
}

// The hand-over variables of one satellite.
struct TSatellite {
    double& A;
    double& B;
    double& E;
    double& X;
    double& Y;
    double& NextX;
    double& NextY;
    double& Angle;

    // The satellite at its launch point, or no orbit at all.
    void Commit(const std::optional<Kepler::TOrbitElements>& orbit) const {
        A = orbit ? orbit->A : 0;
        B = orbit ? orbit->B : 0;
        E = orbit ? orbit->E : 0;
        X = NextX = PictureUnits(A);
        Y = 0;
        NextY = orbit ? RestDirectionY : 0;
        Angle = 0;
    }
    // The satellite at mean anomaly m, and where it is one time step later.
    void MoveTo(double m, double step) const {
        const double a = PictureUnits(A);
        const double b = PictureUnits(B);
        Angle = Kepler::SolveKepler(m, E);
        const Kepler::TOrbitPoint now = Kepler::PointAtAnomaly(a, b, Angle);
        const Kepler::TOrbitPoint next = Kepler::PointAtMeanAnomaly(a, b, E, m + step);
        X = now.X;
        Y = now.Y;
        NextX = next.X;
        NextY = next.Y;
    }
};

const TSatellite Satellite1{Orbit1A, Orbit1B, Orbit1E, Orbit1X, Orbit1Y, Orbit1NextX, Orbit1NextY, Orbit1Angle};
const TSatellite Satellite2{Orbit2A, Orbit2B, Orbit2E, Orbit2X, Orbit2Y, Orbit2NextX, Orbit2NextY, Orbit2Angle};

} // namespace

TKeplersLawsWindow::TKeplersLawsWindow(QWidget* parent) : TSimForm(KeplersLawsWindowRow(), parent) {
    for (QLabel* subscript : {Label35, Label39, Label32, Label36})
        subscript->setFont(MakeFont(QStringLiteral("MS Sans Serif"), SubscriptPoints));
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bsSkinButton1->setEnabled(false);

    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.Order = TSimRun::PauseFirst;
    Run.PauseMs = 10;
    Run.Step = [this] { RunOrbitsStep(); };
    Run.Finished = [] { return OrbitStepCount >= Kepler::StepsPerRevolution; };
    Run.OnStart = [this] {
        OrbitStepCount = 0;
        bsSkinButton1->setEnabled(false);
        SetRunControlsEnabled(false);
    };
    // The sliders and laws come back only once the loop has unwound (OnFinish, after every ending): while it is on
    // the stack an input taken would not reach the results.
    Run.OnStop = [this] { bsSkinButton1->setEnabled(true); };
    Run.OnFinish = [this] {
        if (ThirdLaw()) bsSkinButton1->setEnabled(true);
        SetRunControlsEnabled(true);
    };

    Satellite1.Commit(std::nullopt);
    Satellite2.Commit(std::nullopt);
    OrbitStepCount = 0;
    SetText(Label2, ZeroTime);
    lawShown_ = Law();
    ShowOrbits();

    // The laws come first: a fresh window given these inputs brings back a law's start values before the
    // sliders take theirs. The controls are disabled while a run goes on.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, RadioButton3, ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4};
    results.Live = {Label20, Label21, Label6,  Label7,  Label22, Label17, Label11, Label13,
                    Label15, Label19, Label31, Label25, Label27, Label29, Label2,  Label1};
    results.Recompute = [this] { ShowOrbits(); };
    SetResults(results);
    CreatingForm = false;
}

QRadioButton* TKeplersLawsWindow::Law() const {
    if (RadioButton3->isChecked()) return RadioButton3;
    return RadioButton2->isChecked() ? RadioButton2 : RadioButton1;
}

void TKeplersLawsWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled({RadioButton1, RadioButton2, RadioButton3, ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4}, {},
                       enabled);
}

void TKeplersLawsWindow::ShowSecondOrbit(bool Show) {
    SetLabelsVisible(Show, {Label6, Label7, Label19, Label25, Label27, Label29, Label31, Label18, Label5, Label23,
                            Label24, Label26, Label28, Label30, ScrollBar3, ScrollBar4, GroupBox3, GroupBox5});
}

void TKeplersLawsWindow::ShowOrbits() {
    // A change of law brings back the start values of the sliders it shows.
    if (Law() != lawShown_) {
        lawShown_ = Law();
        const QSignalBlocker block1(ScrollBar1), block2(ScrollBar2), block3(ScrollBar3), block4(ScrollBar4);
        ScrollBar1->setValue(Distance1Start);
        ScrollBar2->setValue(Speed1Start);
        if (ThirdLaw()) {
            ScrollBar3->setValue(Distance2Start);
            ScrollBar4->setValue(Speed2Start);
        }
    }

    const QList<QWidget*> results2{Label19, Label25, Label27, Label29, Label31,
                                   Label23, Label24, Label26, Label28, Label30};
    const QList<QWidget*> results1{Label36, Label37, Label2,  Label3, Label32, Label33, Label22, Label11,
                                   Label13, Label15, Label17, Label9, Label10, Label12, Label14, Label16};
    SetText(Label1, QString());
    Label1->move(MessageHome);
    SetLabelsVisible(true, results2 + results1);
    Btn_Sim->setEnabled(true);
    ShowSecondOrbit(ThirdLaw());

    struct TEcho {
        QScrollBar* Distance;
        QScrollBar* Speed;
        QLabel* DistanceLabel;
        QLabel* SpeedLabel;
        QLabel* Subscript;
    };
    const auto launch = [](const TEcho& echo) {
        const double d = echo.Distance->value() / 10.0;
        const double s = echo.Speed->value() / 100.0;
        SetText(echo.DistanceLabel, ResultText(d, 2) + QStringLiteral("*R"));
        SetText(echo.SpeedLabel, ResultText(s, 2) + QStringLiteral("*v"));
        echo.Subscript->move(echo.SpeedLabel->x() + echo.SpeedLabel->width(), echo.SpeedLabel->y() + 3);
        return Kepler::OrbitFromLaunch(d, s);
    };
    const auto orbit1 = launch({ScrollBar1, ScrollBar2, Label20, Label21, Label35});
    const auto orbit2 = launch({ScrollBar3, ScrollBar4, Label6, Label7, Label39});

    const auto show = [](const Kepler::TOrbitElements& o, QLabel* a, QLabel* e, QLabel* t, QLabel* v0, QLabel* b) {
        SetText(a, ResultText(o.A / MetresPerKm, 2) + QStringLiteral(" km"));
        SetText(e, ResultText(o.E, 2));
        SetText(t, ResultText(o.T / SecondsPerMinute, 2) + QStringLiteral(" min"));
        SetText(v0, ResultText(o.V0, 2) + QStringLiteral(" m/s"));
        SetText(b, ResultText(o.B / MetresPerKm, 2) + QStringLiteral(" km"));
    };
    if (orbit1) show(*orbit1, Label22, Label11, Label13, Label15, Label17);
    if (orbit2) show(*orbit2, Label19, Label25, Label27, Label29, Label31);

    // Only valid orbits reach the picture; the satellites start again from their launch points.
    Satellite1.Commit(orbit1);
    Satellite2.Commit(orbit2);
    OrbitStepCount = 0;
    SetText(Label2, ZeroTime);

    // The second orbit counts only where it is shown.
    if (!orbit1 || (ThirdLaw() && !orbit2)) {
        SetText(Label1, HyperbolicText);
        Label1->move(MessageShown);
        SetLabelsVisible(false, results2 + results1);
        Btn_Sim->setEnabled(false);
    }
    DrawSimulation(PaintBox2);
}

void TKeplersLawsWindow::RunOrbitsStep() {
    ++OrbitStepCount;
    const double step = Kepler::MeanAnomalyAtStep(1);
    const double m1 = Kepler::MeanAnomalyAtStep(OrbitStepCount);
    Satellite1.MoveTo(m1, step);
    Satellite2.MoveTo(Kepler::SecondMeanAnomaly(m1, Orbit1A, Orbit2A),
                      Kepler::SecondMeanAnomaly(step, Orbit1A, Orbit2A));

    const double elapsed = Kepler::OrbitPeriod(Orbit1A) * OrbitStepCount / Kepler::StepsPerRevolution;
    SetText(Label2, ResultText(elapsed / SecondsPerMinute, 2) + QStringLiteral(" min"));
    DrawSimulation(PaintBox2);
}

void TKeplersLawsWindow::bsSkinButton1Click() {
    Run.Stop();
    Satellite1.Commit(std::nullopt);
    Satellite2.Commit(std::nullopt);
    OrbitStepCount = 0;
    SetText(Label2, ZeroTime);
    bsSkinButton1->setEnabled(!bsSkinButton1->isEnabled());
    ShowOrbits();
}

void TKeplersLawsWindow::FormClose() {
    ReleaseForm(this, KeplersLawsWindow);
}
