#include "simulations/oscillations/Superposition.h"

#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TSuperpositionWindow> SuperpositionWindow;

namespace {

const WindowRegistrar registerSuperpositionWindow(QStringLiteral("Schwingungsberlagerung1"),
                                                  FormWindow(QStringLiteral("Superposition of oscillations"),
                                                             SuperpositionWindow));

TSimFrameRow SuperpositionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 44;
    row.Caption = QStringLiteral("Superposition of oscillations");
    row.HelpContext = 7500;
    row.ClientBox = 6;
    row.Panels = {QRect(498, 69, 205, 400), QRect(32, 69, 460, 400)};
    row.Scene = {2, 2, QRect(5, 5, 450, 390), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::FrameOnly;
    row.CloseButton = {1, QRect(108, 360, 85, 25)};
    return row;
}

QString Hundredths(int position, int digits) {
    return ResultText(position / 100.0, digits);
}

} // namespace

TSuperpositionTexts SuperpositionTexts(int f1, int a1, int phase, int f2, int a2) {
    const QString sine = QStringLiteral("*SIN(2*Pi*");
    const QString shift = ResultText(phase * std::numbers::pi / 180, 3);
    QString y1;
    if (phase < 0)
        y1 = Hundredths(a1, 2) + sine + Hundredths(f1, 2) + QStringLiteral("*X") + shift + QStringLiteral(")");
    else if (phase > 0)
        y1 = Hundredths(a1, 2) + sine + Hundredths(f1, 2) + QStringLiteral("*X+") + shift + QStringLiteral(")");
    else
        y1 = Hundredths(a1, 2) + sine + Hundredths(f1, 3) + QStringLiteral("*X)");
    const QString y2 = Hundredths(a2, 2) + sine + Hundredths(f2, 2) + QStringLiteral("*X)");
    return {QStringLiteral("Y1 = ") + y1, QStringLiteral("Y2 = ") + y2, QStringLiteral("Yres = ") + y1 + "+" + y2};
}

TSuperpositionWindow::TSuperpositionWindow(QWidget* parent) : TSimForm(SuperpositionWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar7});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    Run.Order = TSimRun::PauseFirst;
    Run.ScreenPaced = true;
    Run.Pause = [this] { return ScrollBar7->value(); };
    Run.Step = [this] { SuperpositionStep(); };
    Run.OnStart = [this] {
        SuperpositionIdle = false;
        frame_ = 0;
        WavePhase = 0;
        SetRunControlsEnabled(false);
    };
    Run.OnStop = Run.OnFinish = [this] {
        SuperpositionIdle = true;
        SetRunControlsEnabled(true);
    };

    StopFlag = true;
    SuperpositionIdle = true;
    ScrollBar1Change();
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5};
    results.Live = {Label11, Label12, Label2};
    SetResults(results);
}

void TSuperpositionWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar7, CheckBox1}, {},
                       enabled);
}

void TSuperpositionWindow::ScrollBar1Change() {
    // The frequencies as the equations use them, not the slider's hundredths.
    const QString hertz = QStringLiteral(" Hz");
    ShowText(Label5, GeneralText(ScrollBar1->value() / 100.0) + hertz);
    ShowText(Label6, GeneralText(ScrollBar2->value() / 100.0));
    ShowText(Label11, GeneralText(ScrollBar4->value() / 100.0) + hertz);
    ShowText(Label12, GeneralText(ScrollBar5->value() / 100.0));
    ShowText(Label2, GeneralText(ScrollBar3->value()) + QStringLiteral(" °"));
    DrawSimulation(Paintbox2);
}

void TSuperpositionWindow::SuperpositionStep() {
    // A stop during the pause ends the run before the next picture.
    if (StopFlag) return;
    frame_ = frame_ % FramesPerCycle + 1;
    WavePhase = -frame_;
}

void TSuperpositionWindow::bsSkinButton2Click() {
    StopFlag = true;
    SuperpositionIdle = true;
}

void TSuperpositionWindow::Schlieen1Click() {
    bsSkinButton2Click();
    Close();
}

void TSuperpositionWindow::FormClose() {
    ReleaseForm(this, SuperpositionWindow);
}
