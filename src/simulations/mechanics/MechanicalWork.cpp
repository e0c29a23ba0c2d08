#include "simulations/mechanics/MechanicalWork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TMechanicalWorkWindow> MechanicalWorkWindow;
double WorkDistance = 0;

namespace {

const WindowRegistrar registerMechanicalWorkWindow(QStringLiteral("MechanischeArbeit1"),
                                                   FormWindow(QStringLiteral("Mechanical work"), MechanicalWorkWindow));

TSimFrameRow MechanicalWorkWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 58;
    row.Caption = QStringLiteral("Mechanical work");
    row.HelpContext = 6400;
    row.Panels = {QRect(32, 296, 500, 185), QRect(32, 69, 675, 222), QRect(538, 296, 169, 185)};
    row.Scene = {2, 2, QRect(5, 5, 664, 210), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {3, QRect(57, 112, 75, 25)};
    return row;
}

constexpr double Gravity = 9.81;
constexpr double StepLength = 0.1; // m per pass
constexpr int StepCount = 200;     // 20 m
// The pause falls from 10 ms at the start to 0 ms at the end.
constexpr double FirstPauseMs = 10;
constexpr double PauseDropPerStep = 1.0 / 20;

// Formula captions in front of the result labels.
struct TCaption {
    const char* Text;
    int Top;
};
constexpr TCaption ResultCaptions[] = {
    {"s =", 24},
    {"v =", 50},
    {"W<sub>F</sub> = F&middot;s&middot;cos &alpha; =", 82},
    {"W<sub>Fr</sub> = -F<sub>Fr</sub>&middot;s =", 110},
    {"W<sub>com</sub> = W<sub>F</sub> + W<sub>Fr</sub> = 1/2*m*v&sup2; =", 138},
};
constexpr TCaption SliderCaptions[] = {{"mg:", 23}, {"μ :", 61}, {"F:", 99}, {"α:", 137}};

} // namespace

TWorkResult MechanicalWork(double G, double mu, double F, double alphaDeg, double s) {
    const double alpha = alphaDeg * std::numbers::pi / 180;
    // A force that lifts the body leaves it no normal force, and friction never drives it.
    const double normalForce = std::max(0.0, G - F * std::sin(alpha));
    TWorkResult r;
    r.NormalForce = normalForce;
    r.FrictionWork = -mu * normalForce * s;
    r.ForceWork = F * std::cos(alpha) * s;
    r.NetWork = r.ForceWork + r.FrictionWork;
    const double mass = G / Gravity;
    r.Speed = std::sqrt(std::max(0.0, 2 * r.NetWork / mass));
    return r;
}

TMechanicalWorkWindow::TMechanicalWorkWindow(QWidget* parent) : TSimForm(MechanicalWorkWindowRow(), parent) {
    for (const TCaption& c : ResultCaptions)
        AddLabel(GroupBox2, QString::fromUtf8(c.Text), 8, c.Top);
    for (const TCaption& c : SliderCaptions)
        AddLabel(GroupBox1, QString::fromUtf8(c.Text), 8, c.Top);
    bsSkinButton1->setEnabled(false);

    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' own handler computes the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar4, ScrollBar3};
    results.Live = {Label9, Label10, Label15, Label16, Label6, Label7, Label17, Label8, Label18};
    SetResults(results);
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    const QList<QWidget*> sliders{ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4};
    Run.Pause = [this] { return int(std::nearbyint(FirstPauseMs - step_ * PauseDropPerStep)); };
    Run.Finished = [this] { return step_ >= StepCount; };
    Run.OnStart = [this, sliders] {
        bsSkinButton1->setEnabled(true);
        SetControlsEnabled(sliders, {}, false);
        ShowEchoLabels();
        step_ = 0;
        WorkDistance = 0;
    };
    Run.OnStop = Run.OnFinish = [sliders] { SetControlsEnabled(sliders, {}, true); };
    Run.Step = [this] {
        ++step_;
        WorkDistance = step_ * StepLength;
        const TWorkResult r = MechanicalWork(ScrollBar1->value(), ScrollBar2->value() / 100.0, ScrollBar4->value(),
                                             ScrollBar3->value(), WorkDistance);
        Label6->setText(ResultText(WorkDistance, 1) + QStringLiteral(" m"));
        Label8->setText(ResultText(r.FrictionWork, 2) + QStringLiteral(" J"));
        Label17->setText(ResultText(r.ForceWork, 2) + QStringLiteral(" J"));
        Label18->setText(ResultText(r.NetWork, 2) + QStringLiteral(" J"));
        Label7->setText(ResultText(r.Speed, 2) + QStringLiteral(" m/s"));
        DrawSimulation(PaintBox2);
    };

    for (QLabel* value : {Label6, Label7, Label8, Label17, Label18, Label9, Label10, Label15, Label16})
        value->setMinimumWidth(value->parentWidget() == GroupBox2 ? 70 : 44);
    ScrollBar1Change();
}

void TMechanicalWorkWindow::ShowEchoLabels() {
    Label9->setText(ResultText(ScrollBar1->value(), 0) + QStringLiteral(" N"));
    Label10->setText(ResultText(ScrollBar2->value() / 100.0, 2));
    Label15->setText(ResultText(ScrollBar4->value(), 0) + QStringLiteral(" N"));
    Label16->setText(ResultText(ScrollBar3->value(), 0) + QStringLiteral(" °"));
}

void TMechanicalWorkWindow::ScrollBar1Change() {
    ShowEchoLabels();
    Label6->setText(QStringLiteral("0 m"));
    Label8->setText(QStringLiteral("0 J"));
    Label17->setText(QStringLiteral("0 J"));
    Label7->setText(QStringLiteral("0 m/s"));
    Label18->setText(QStringLiteral("0 J"));
    StopFlag = true;
    WorkDistance = 0;
    DrawSimulation(PaintBox2);
}

void TMechanicalWorkWindow::bsSkinButton1Click() {
    bsSkinButton1->setEnabled(false);
    ScrollBar1Change();
}

void TMechanicalWorkWindow::FormClose() {
    ReleaseForm(this, MechanicalWorkWindow);
}
