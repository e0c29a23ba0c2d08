#pragma once
// The Start/Stop pattern of the animated windows. The window owns one TSimRun (a member declared after
// Btn_Sim: TSimRun Run{*this, Btn_Sim};), gives it its step, end condition, pause and the controls to
// disable, and wires its Start button to Click():
//
//     Run.Step = [this] { ...compute, hand-over variables, labels...; DrawSimulation(PaintBox2); };
//     Run.Finished = [this] { return t >= 2 * M_PI; };
//     Run.PauseMs = 10;
//     Run.Order = TSimRun::PauseFirst;                       // for windows that let events run before the pause
//     Run.OnStart = [this] { SetControlsEnabled({...}, {}, false); };
//     Run.OnStop = Run.OnFinish = [this] { SetControlsEnabled({...}, {}, true); };
//     connect(Btn_Sim, &QPushButton::clicked, this, [this] { Run.Click(); });
//
// A run whose steps outpace the screen only computes in its step and leaves the drawing to the loop:
//
//     Run.ScreenPaced = true;
//     Run.Draw = [this] { DrawSimulation(PaintBox2); DrawSimulation(PaintBox5); };
//
// One pass of the loop: (events, pause,) step, (events, pause,) then the stop flag. The loop holds a
// TSimForm::LoopScope, so closing the window during a run (Close, Esc, menu) stops the loop and the window
// closes once the loop has unwound.
#include <QPointer>
#include <QString>

#include <functional>

class QPushButton;
class TSimForm;

class TSimRun {
public:
    enum TPauseOrder {
        PauseAfter, // step, then events and pause
        PauseFirst, // events and pause, then step
    };

    // startButton: Btn_Sim, whose caption shows the state ("&Start" while idle, "&Stop" while running).
    explicit TSimRun(TSimForm& form, QPushButton* startButton = nullptr);
    ~TSimRun();
    void SetStartButton(QPushButton* startButton) { button_ = startButton; }
    QPushButton* StartButton() const { return button_; }
    TSimRun(const TSimRun&) = delete;
    TSimRun& operator=(const TSimRun&) = delete;

    // One pass: compute the next state, write the hand-over variables and labels, draw (unless the loop draws:
    // Draw set, or a ScreenPaced run).
    std::function<void()> Step;
    // The end condition, tested before each pass; empty: the loop runs until it is stopped.
    std::function<bool()> Finished;
    // The pause of a pass in ms; Pause (when set) gives it per pass instead (a speed slider, the model).
    int PauseMs = 10;
    std::function<int()> Pause;
    TPauseOrder Order = PauseAfter;
    // What a pass shows, drawn by the loop after the step (for steps that only compute).
    std::function<void()> Draw;
    // For runs whose pictures need not follow their steps one by one: the loop, not the step, draws (Draw, or
    // the scene box when Draw is empty). Such a run keeps the pace of its first moments, when it draws every
    // pass, but draws a pass only when a screen can show a new picture, and the passes in between neither let
    // events through nor pause: they sleep their pauses and the drawing time they save at once. So events
    // only ever meet the picture of the state the run stands in, and a run that ends on a pass not drawn
    // draws it then.
    bool ScreenPaced = false;
    // Start clicked, before the loop: disable what must not change during a run.
    std::function<void()> OnStart;
    // Stop clicked: enable it again (the loop ends after its current pass).
    std::function<void()> OnStop;
    // After the loop, however it ended.
    std::function<void()> OnFinish;

    static inline const QString StartCaption = QStringLiteral("&Start");
    static inline const QString StopCaption = QStringLiteral("&Stop");

    // Btn_SimClick: starts the run when the caption reads "&Start" (and returns when the run has ended),
    // otherwise asks the running loop to stop.
    void Click();
    // Only the loop, without caption and controls, for windows that start it some other way.
    void RunLoop();
    // From a paint handler: body runs from the event loop instead, and not at all while a loop is running
    // then (a paint during a run leaves the drawing to the running loop).
    void Later(std::function<void()> body);
    bool Running() const { return running_ > 0; }
    // Sets the window's run stop flag.
    void Stop();

    // Lets events run, then waits ms milliseconds with events still flowing.
    static void Wait(int ms);

private:
    int PassPause() const;
    void DrawPass();

    TSimForm& form_;
    QPointer<QPushButton> button_;
    int running_ = 0;
};
