#include "simulations/mechanics/NewtonSecondLaw.h"

#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TNewtonSecondLawWindow> NewtonSecondLawWindow;
double AtwoodAcceleration = 0, AtwoodVelocity = 0, AtwoodDrop = 0, AtwoodRise = 0, AtwoodAngle = 0;
double AtwoodMassSize = 0, AtwoodExtraSize = 0, AtwoodHeavyWeightSize = 0, AtwoodTensionSize = 0;

namespace {

const QString Caption = QStringLiteral("Newton's second law");
const WindowRegistrar registerNewtonSecondLawWindow(QStringLiteral("ZweiteNewtonschesGesetz1"),
                                                    FormWindow(Caption, NewtonSecondLawWindow));

TSimFrameRow NewtonSecondLawWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 56;
    row.Caption = Caption;
    row.HelpContext = 6200;
    row.Panels = {QRect(470, 69, 235, 110), QRect(32, 69, 430, 404), QRect(470, 184, 235, 164),
                  QRect(470, 353, 235, 120)};
    row.Scene = {2, 2, QRect(5, 6, 418, 388), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {12, 25};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {4, QRect(67, 70, 100, 25)};
    return row;
}

constexpr int MaxSteps = 45;
constexpr double StepSeconds = 0.1;
constexpr int PauseMs = 100;
constexpr double WheelRadius = 2;
constexpr double StopAngle = 150;
constexpr double MassSizePerKg = 0.4, ExtraSizePerKg = 1.0;

struct TCaption {
    const char* Text;
    int Top;
};
constexpr TCaption ResultCaptions[] = {{"a =", 22}, {"v =", 48}, {"t =", 74}, {"s =", 100}, {"Rotation angle:", 126}};

} // namespace

double AtwoodAccelerationOf(double m, double dm) {
    return dm * AtwoodGravity / (dm + 2 * m);
}

double AtwoodTension(double m, double dm) {
    return 2 * m * (m + dm) * AtwoodGravity / (2 * m + dm);
}

TNewtonSecondLawWindow::TNewtonSecondLawWindow(QWidget* parent) : TSimForm(NewtonSecondLawWindowRow(), parent) {
    for (const TCaption& c : ResultCaptions)
        AddLabel(GroupBox2, QString::fromLatin1(c.Text), 10, c.Top);
    for (QLabel* value : {Label9, Label10, Label6, Label7, Label8, Label12, Label13})
        value->setMinimumWidth(100);
    Btn_Sim->setObjectName(QStringLiteral("Btn_Sim"));
    bsSkinButton1->setEnabled(false);
    // The moment a run ended at belongs to the masses it ran with (v = a t): a change after it starts from rest.
    for (QScrollBar* slider : {ScrollBar1, ScrollBar2})
        connect(slider, &QScrollBar::valueChanged, this, [this] {
            if (bsSkinButton1->isEnabled() && !Run.Running())
                bsSkinButton1Click();
            else
                ScrollBar1Change();
        });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.PauseMs = PauseMs;
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        ScrollBar1->setEnabled(false);
        ScrollBar2->setEnabled(false);
        ScrollBar1Change();
        step_ = 0;
        AtwoodAngle = 0;
        AtwoodVelocity = 0;
    };
    Run.Finished = [this] { return step_ >= MaxSteps || AtwoodAngle >= StopAngle; };
    Run.Step = [this] {
        ++step_;
        const double t = step_ * StepSeconds;
        AtwoodVelocity = AtwoodAcceleration * t;
        Label7->setText(ResultText(AtwoodVelocity, 3) + QStringLiteral(" m/s"));
        Label8->setText(ResultText(t, 1) + QStringLiteral(" s"));
        AtwoodDrop = AtwoodAcceleration * t * t / 2;
        AtwoodRise = -AtwoodDrop;
        Label12->setText(ResultText(AtwoodDrop, 3) + QStringLiteral(" m"));
        AtwoodAngle = AtwoodDrop * 360 / (WheelRadius * 2 * std::numbers::pi);
        Label13->setText(ResultText(AtwoodAngle, 1) + QStringLiteral(" °"));
        DrawSimulation(PaintBox2);
    };
    const auto enable = [this] {
        ScrollBar1->setEnabled(true);
        ScrollBar2->setEnabled(true);
    };
    Run.OnStop = enable;
    Run.OnFinish = enable;

    ResetMotion();
    ScrollBar1Change();
    Label7->setText(QStringLiteral("0 m/s"));
    Label8->setText(QStringLiteral("0 s"));
    Label12->setText(QStringLiteral("0 m"));
    Label13->setText(QStringLiteral("0 °"));
    CreatingForm = false;
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2};
    results.Live = {Label9, Label10, Label6, Label7, Label8, Label12, Label13};
    SetResults(results);
}

void TNewtonSecondLawWindow::ResetMotion() {
    AtwoodAcceleration = AtwoodVelocity = AtwoodDrop = AtwoodRise = AtwoodAngle = 0;
    AtwoodMassSize = AtwoodExtraSize = AtwoodHeavyWeightSize = AtwoodTensionSize = 0;
}

void TNewtonSecondLawWindow::ScrollBar1Change() {
    const double m = Mass();
    const double dm = ExtraMass();
    AtwoodAcceleration = AtwoodAccelerationOf(m, dm);
    Label9->setText(ResultText(m, 1) + QStringLiteral(" kg"));
    Label10->setText(ResultText(dm, 2) + QStringLiteral(" kg"));
    Label6->setText(ResultText(AtwoodAcceleration, 3) + QStringLiteral(" m/s²"));
    AtwoodMassSize = m * MassSizePerKg;
    AtwoodExtraSize = dm * ExtraSizePerKg;
    // Every force on the scale where the left weight m g is m * 0.4 long; one rope, one tension on both sides.
    AtwoodHeavyWeightSize = (m + dm) * MassSizePerKg;
    AtwoodTensionSize = AtwoodMassSize * AtwoodTension(m, dm) / (m * AtwoodGravity);
    if (!CreatingForm) DrawSimulation(PaintBox2);
}

void TNewtonSecondLawWindow::bsSkinButton1Click() {
    RequestStop();
    bsSkinButton1->setEnabled(false);
    ResetMotion();
    Label7->setText(ResultText(0, 3) + QStringLiteral(" m/s"));
    Label8->setText(ResultText(0, 1) + QStringLiteral(" s"));
    Label12->setText(ResultText(0, 3) + QStringLiteral(" m"));
    Label13->setText(ResultText(0, 1) + QStringLiteral(" °"));
    ScrollBar1Change();
}

void TNewtonSecondLawWindow::FormClose() {
    ReleaseForm(this, NewtonSecondLawWindow);
}
