#include "simulations/oscillations/Waves.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TWavesWindow> WavesWindow;

namespace {

const WindowRegistrar registerWavesWindow(QStringLiteral("Wellen1"), FormWindow(QStringLiteral("Waves"), WavesWindow));

TSimFrameRow WavesWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 63;
    row.Caption = QStringLiteral("Waves");
    row.HelpContext = 4400;
    row.ClientBox = 5;
    row.Panels = {QRect(32, 390, 673, 92), QRect(32, 69, 673, 315)};
    row.Scene = {2, 2, QRect(5, 5, 663, 305), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(570, 50, 90, 25)};
    return row;
}

} // namespace

TWavesWindow::TWavesWindow(QWidget* parent) : TSimForm(WavesWindowRow(), parent) {
    StopFlag = false;
    Label1->move(Label2->x() + Label2->width() + 4, Label2->y());
    SetUnitSteps({ScrollBar1, ScrollBar2});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    Paintbox2->OnPaint = [this] { Paintbox2Paint(); };

    Run.Order = TSimRun::PauseFirst;
    Run.ScreenPaced = true;
    // The pause comes once a cycle; within a cycle the drawing sets the pace.
    Run.Pause = [this] { return frame_ % FramesPerCycle == 0 ? CyclePauseMs : 0; };
    Run.Step = [this] { WaveStep(); };
    Run.OnStart = [this] {
        frame_ = 0;
        SetSlidersEnabled(false);
    };
    Run.OnStop = [this] { SetSlidersEnabled(true); };
    Run.OnFinish = [this] {
        SetSlidersEnabled(true);
        StopFlag = true;
    };

    WavePhase = 0;
    ScrollBar1Change();
    SetSlidersEnabled(false);
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2};
    results.Live = {Label21, Label22, Label1};
    SetResults(results);
}

void TWavesWindow::SetSlidersEnabled(bool enabled) {
    SetControlsEnabled({ScrollBar1, ScrollBar2}, {}, enabled);
}

void TWavesWindow::ScrollBar1Change() {
    EchoPosition(Label21, ScrollBar1, 1, 0, QStringLiteral(" Hz"));
    EchoPosition(Label22, ScrollBar2, 100, 2, QString());
    if (!CreatingForm) DrawSimulation(Paintbox2);
}

void TWavesWindow::Btn_SimClick() {
    Run.Click();
}

void TWavesWindow::Paintbox2Paint() {
    // A paint draws the wave as it stands; the run is started once, from the event loop, when the window is
    // first painted, and a later paint never starts it again.
    DrawSimulation(Paintbox2);
    if (started_) return;
    started_ = true;
    Run.Later([this] {
        if (Btn_Sim->text() != TSimRun::StopCaption) return; // stopped before it began
        Btn_Sim->setText(TSimRun::StartCaption);
        Run.Click();
    });
}

void TWavesWindow::WaveStep() {
    frame_ = frame_ % FramesPerCycle + 1;
    WavePhase = -frame_ * 360.0 / FramesPerCycle;
}

void TWavesWindow::FormClose() {
    ReleaseForm(this, WavesWindow);
}
