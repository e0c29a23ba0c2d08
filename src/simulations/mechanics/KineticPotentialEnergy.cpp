#include "simulations/mechanics/KineticPotentialEnergy.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TKineticPotentialEnergyWindow> KineticPotentialEnergyWindow;
double TrackX = 0, TrackHeight = 0, PotentialEnergyKJ = 0, KineticEnergyKJ = 0;

namespace {

const WindowRegistrar registerKineticPotentialEnergyWindow(QStringLiteral("KinetischeundpotentielleEnergie1"),
                                                           FormWindow(QStringLiteral("Kinetic and potential energy"),
                                                                      KineticPotentialEnergyWindow));

TSimFrameRow KineticPotentialEnergyWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 59;
    row.Caption = QStringLiteral("Kinetic and potential energy");
    row.HelpContext = 4700;
    row.Panels = {QRect(472, 69, 235, 300), QRect(32, 69, 433, 202), QRect(472, 375, 235, 102),
                  QRect(32, 277, 433, 200)};
    row.Scene = {2, 2, QRect(5, 6, 422, 190), 1};
    row.Boxes = {{5, 4, QRect(5, 6, 422, 183), 2}};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::SceneOnly;
    row.CloseButton = {3, QRect(158, 38, 70, 25)};
    return row;
}

constexpr double Gravity = 9.81;
constexpr double StartHeight = 19;
constexpr double StepLength = 0.1; // m per pass
// The run ends once the body has come this close to the bottom.
constexpr double BottomHeight = 0.2;
constexpr int PauseMs = 20;
constexpr double JoulesPerKJ = 1000;

struct TCaption {
    const char* Text;
    int Top;
};
constexpr TCaption ResultCaptions[] = {
    {"x =", 22},
    {"h =", 44},
    {"v =", 66},
    {"E<sub>pot.</sub> = m*g*h =", 96},
    {"E<sub>kin.</sub> = 1/2*m*v&sup2; =", 124},
    {"E<sub>total</sub> = E<sub>pot.</sub> + E<sub>kin.</sub>", 152},
};

} // namespace

double TrackHeightAt(double x) {
    return 0.00003 * std::pow(x, 5) - 0.00204 * std::pow(x, 4) + 0.04414 * std::pow(x, 3) - 0.32141 * x * x -
           0.08026 * x + 19;
}

TKineticPotentialEnergyWindow::TKineticPotentialEnergyWindow(QWidget* parent)
    : TSimForm(KineticPotentialEnergyWindowRow(), parent) {
    AddLabel(GroupBox1, QStringLiteral("m:"), 8, 31);
    for (const TCaption& c : ResultCaptions)
        AddLabel(GroupBox2, QString::fromUtf8(c.Text), 8, c.Top);
    for (QLabel* value : {Label16, Label6, Label7, Label2, Label10, Label13, Label25, Label30})
        value->setMinimumWidth(value == Label25 || value == Label30 ? 200 : 64);
    bsSkinButton1->setEnabled(false);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.PauseMs = PauseMs;
    Run.Finished = [this] { return !(lastHeight_ > BottomHeight); };
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        ScrollBar1->setEnabled(false);
        step_ = 0;
        lastHeight_ = StartHeight;
        speed_ = 0;
        ShowState(0, StartHeight);
    };
    Run.OnStop = [this] { ScrollBar1->setEnabled(true); };
    Run.Step = [this] {
        const double x = step_ * StepLength;
        lastHeight_ = TrackHeightAt(x);
        ShowState(x, lastHeight_);
        DrawBoth();
        ++step_;
    };
    Run.OnFinish = [this] {
        // At the bottom (not after a stop): all the energy is kinetic.
        if (!StopFlag) {
            ShowState(step_ * StepLength, 0);
            DrawBoth();
        }
        StopFlag = true;
        ScrollBar1->setEnabled(true);
    };

    ScrollBar1Change();
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1};
    results.Live = {Label16, Label6, Label7, Label2, Label10, Label13, Label25, Label30};
    SetResults(results);
}

void TKineticPotentialEnergyWindow::ShowState(double x, double h) {
    const double m = Mass();
    const double e0 = m * Gravity * StartHeight;
    const double ep = m * Gravity * h;
    const double ek = e0 - ep;
    if (2 * ek / m > 0) speed_ = std::sqrt(2 * ek / m);
    TrackX = x;
    TrackHeight = h;
    PotentialEnergyKJ = ep / JoulesPerKJ;
    KineticEnergyKJ = ek / JoulesPerKJ;

    Label16->setText(ResultText(m, 1) + QStringLiteral(" kg"));
    Label6->setText(ResultText(x, 1) + QStringLiteral(" m"));
    Label7->setText(ResultText(h, 2) + QStringLiteral(" m"));
    Label2->setText(ResultText(speed_, 2) + QStringLiteral(" m/s"));
    Label10->setText(ResultText(ep, 0) + QStringLiteral(" J"));
    Label13->setText(ResultText(ek, 0) + QStringLiteral(" J"));
    Label25->setText(QStringLiteral(" = ") + ResultText(ep, 0) + QStringLiteral(" J + ") + ResultText(ek, 0) +
                     QStringLiteral(" J "));
    Label30->setText(QStringLiteral(" = ") + ResultText(e0, 0) + QStringLiteral(" J"));
}

void TKineticPotentialEnergyWindow::DrawBoth() {
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}

void TKineticPotentialEnergyWindow::ScrollBar1Change() {
    speed_ = 0;
    ShowState(0, StartHeight);
    DrawBoth();
}

void TKineticPotentialEnergyWindow::bsSkinButton1Click() {
    StopFlag = true;
    bsSkinButton1->setEnabled(false);
    ScrollBar1Change();
}

void TKineticPotentialEnergyWindow::FormClose() {
    ReleaseForm(this, KineticPotentialEnergyWindow);
}
