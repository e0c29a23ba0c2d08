#include "simulations/mechanics/NewtonThirdLaw.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TNewtonThirdLawWindow> NewtonThirdLawWindow;
double CartAcceleration = 0, CartDistance = 0, PullForceArrow = 0, CouplingForceArrow = 0, WeightArrow = 0;

namespace {

const QString Caption = QStringLiteral("Newton's third law");
const WindowRegistrar registerNewtonThirdLawWindow(QStringLiteral("DrittesNewtonschesGesetz1"),
                                                   FormWindow(Caption, NewtonThirdLawWindow));

TSimFrameRow NewtonThirdLawWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 57;
    row.Caption = Caption;
    row.HelpContext = 6300;
    row.Panels = {QRect(470, 69, 235, 134), QRect(32, 69, 430, 404), QRect(470, 208, 235, 140),
                  QRect(470, 353, 235, 120)};
    row.Scene = {2, 2, QRect(5, 5, 418, 388), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {12, 25};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {4, QRect(67, 70, 100, 25)};
    return row;
}

constexpr int MaxSteps = 60;
constexpr double StepMetres = 0.1;

struct TCaption {
    const char* Text;
    int Left;
    int Top;
};
constexpr TCaption Captions[] = {{"m:", 10, 25}, {"m<sub>1</sub>:", 10, 59}, {"m<sub>2</sub>:", 10, 93}};
constexpr TCaption ResultCaptions[] = {{"a =", 10, 22},
                                       {"F<sub>A</sub> = F<sub>B</sub> =", 10, 48},
                                       {"F<sub>12</sub> = -F<sub>21</sub> =", 10, 74},
                                       {"s =", 10, 100}};

} // namespace

double CartAccelerationOf(double m, double m1, double m2) {
    return m * CartGravity / (m + m1 + m2);
}

double CartStepPauseMs(int n, double a) {
    // s = a t^2 / 2: the carts reach n * 0.1 m after sqrt(2 * 0.1 n / a) s.
    return 1000 * (std::sqrt(2 * StepMetres * n / a) - std::sqrt(2 * StepMetres * (n - 1) / a));
}

TNewtonThirdLawWindow::TNewtonThirdLawWindow(QWidget* parent) : TSimForm(NewtonThirdLawWindowRow(), parent) {
    for (const TCaption& c : Captions)
        AddLabel(GroupBox1, QString::fromLatin1(c.Text), c.Left, c.Top);
    for (const TCaption& c : ResultCaptions)
        AddLabel(GroupBox2, QString::fromLatin1(c.Text), c.Left, c.Top);
    for (QLabel* value : {Label9, Label10, Label14, Label6, Label7, Label8, Label12})
        value->setMinimumWidth(100);
    Btn_Sim->setObjectName(QStringLiteral("Btn_Sim"));
    bsSkinButton1->setEnabled(false);
    for (QScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(slider, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.Pause = [this] { return static_cast<int>(std::lround(CartStepPauseMs(step_, CartAcceleration))); };
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        for (QScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3})
            slider->setEnabled(false);
        Compute();
        CartDistance = 0;
        step_ = 0;
    };
    Run.Finished = [this] { return step_ >= MaxSteps; };
    Run.Step = [this] {
        ++step_;
        CartDistance = step_ * StepMetres;
        Label12->setText(ResultText(CartDistance, 3) + QStringLiteral(" m"));
        DrawSimulation(PaintBox2);
    };
    const auto enable = [this] {
        for (QScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3})
            slider->setEnabled(true);
    };
    Run.OnStop = enable;
    Run.OnFinish = enable;

    CartDistance = 0;
    CartAcceleration = 0;
    ScrollBar1Change();
    Label12->setText(QStringLiteral("0 m"));
    CreatingForm = false;
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3};
    results.Live = {Label9, Label10, Label14, Label6, Label7, Label8, Label12};
    SetResults(results);
}

void TNewtonThirdLawWindow::Compute() {
    const double m = ScrollBar1->value() / 10.0;
    const double m1 = ScrollBar2->value() / 10.0;
    const double m2 = ScrollBar3->value() / 10.0;
    CartAcceleration = CartAccelerationOf(m, m1, m2);
    PullForceArrow = (m1 + m2) * CartAcceleration / CartArrowScale;
    CouplingForceArrow = m2 * CartAcceleration / CartArrowScale;
    WeightArrow = m * CartGravity / CartArrowScale;
    Label9->setText(ResultText(m, 1) + QStringLiteral(" kg"));
    Label10->setText(ResultText(m1, 1) + QStringLiteral(" kg"));
    Label14->setText(ResultText(m2, 1) + QStringLiteral(" kg"));
    Label6->setText(ResultText(CartAcceleration, 3) + QStringLiteral(" m/s²"));
    Label7->setText(ResultText((m1 + m2) * CartAcceleration, 3) + QStringLiteral(" N"));
    Label8->setText(ResultText(m2 * CartAcceleration, 3) + QStringLiteral(" N"));
}

void TNewtonThirdLawWindow::ScrollBar1Change() {
    Compute();
    if (!CreatingForm) DrawSimulation(PaintBox2);
}

void TNewtonThirdLawWindow::bsSkinButton1Click() {
    RequestStop();
    bsSkinButton1->setEnabled(false);
    CartDistance = 0;
    CartAcceleration = 0;
    Label12->setText(QStringLiteral("0 m"));
    ScrollBar1Change();
}

void TNewtonThirdLawWindow::FormClose() {
    ReleaseForm(this, NewtonThirdLawWindow);
}
