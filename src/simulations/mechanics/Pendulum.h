#pragma once
// "Pendulum": a damped mathematical pendulum, integrated with RungeKutta4 and paced to the wall clock. The
// window draws the pendulum itself (PaintBox6) and feeds the painter's two time diagrams through the sample
// lists: SampleList1 the time (s), SampleList2 the bob's velocity v = l·ω (m/s), SampleList3 its elongation
// along the arc s = l·θ (m), as C-locale number texts. The model's θ counts to the left (the slider's sign
// turned); the diagrams count as the slider does, negative on the left. The run flag is the form's Tag
// (0 running, 1 stopped).
#include <QPlainTextEdit>
#include <QPointer>

#include "platform/Bitmap.h"
#include "simulations/mechanics/PendulumForm.h"

class TPendulumWindow : public TPendulumForm {
    Q_OBJECT
public:
    explicit TPendulumWindow(QWidget* parent = nullptr);

    // Slider start values: angle in degrees (the sign is turned: -40 starts 40° to the left), length in cm,
    // gravity in cm/s², damping in 1/100 s.
    static constexpr int DegStart = -40, LenStart = 100, GravStart = 981, DampStart = 10;
    // The hidden computational parameters, read at every set-up: run time, steps and outputs per simulated
    // second.
    double MaxRunSeconds = 300, SamplesPerSecond = 100, ReturnedSamplesPerSecond = 25;
    // Outputs between two turns of the event loop during a run.
    static constexpr int EventsEvery = 8;

    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel4, QStringLiteral("Pre-settings"), QRect(6, 6, 308, 150));
    // One row per slider: caption, slider, echo label; the sliders start clear of the longest caption.
    QLabel* Label1 = AddLabel(Gb_AlleFormeln, QStringLiteral("Initial angle"), 10, 24);
    QLabel* Label5 = AddLabel(Gb_AlleFormeln, QStringLiteral("α"), 80, 24);
    QScrollBar* DegUD = AddScrollBar(Gb_AlleFormeln, QRect(136, 22, 80, 16), -90, 90, DegStart);
    QLabel* Label11 = AddLabel(Gb_AlleFormeln, QString(), 224, 23);
    QLabel* Label2 = AddLabel(Gb_AlleFormeln, QStringLiteral("Pendulum length l :"), 10, 56);
    QScrollBar* LenUD = AddScrollBar(Gb_AlleFormeln, QRect(136, 54, 80, 16), 1, 110, LenStart);
    QLabel* Label12 = AddLabel(Gb_AlleFormeln, QString(), 224, 55);
    QLabel* Label3 = AddLabel(Gb_AlleFormeln, QStringLiteral("Gravity g :"), 10, 88);
    QScrollBar* GravUD = AddScrollBar(Gb_AlleFormeln, QRect(136, 86, 80, 16), 0, 10000, GravStart);
    QLabel* Label13 = AddLabel(Gb_AlleFormeln, QString(), 224, 87);
    QLabel* Label4 = AddLabel(Gb_AlleFormeln, QStringLiteral("Damping"), 10, 120);
    QLabel* Label6 = AddLabel(Gb_AlleFormeln, QStringLiteral("δ"), 60, 120);
    QScrollBar* DampUD = AddScrollBar(Gb_AlleFormeln, QRect(136, 118, 80, 16), 0, 100, DampStart);
    QLabel* Label14 = AddLabel(Gb_AlleFormeln, QString(), 224, 119);
    QPushButton* P1RunBtn = AddButton(AbPanel4, QStringLiteral("&Start"), QRect(60, 168, 90, 25));

    // Kept hidden: nothing shows them. Checked, every output writes a line of t, θ and ω to the memo.
    QCheckBox* ShowValues = AddCheckBox(AbPanel4, QStringLiteral("Show values"), QRect(6, 196, 100, 18), false);
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label8 = AddLabel(AbPanel4, QStringLiteral("t in [s]"), 6, 196);
    QLabel* Label9 = AddLabel(AbPanel4, QStringLiteral("s (v-t)"), 60, 196);
    QLabel* Label10 = AddLabel(AbPanel4, QStringLiteral("s (y-t)"), 120, 196);

    // The menu's "&Close" item of this window.
    QAction* Speichern1 = nullptr;

    // The model: start angle (rad), length (m), gravity (m/s²), damping (1/s), step, output interval and run
    // time (s); the picture's pivot x and rod length in pixels.
    double Theta0 = 0, Length = 1, Gravity = 9.81, Damping = 0.1;
    double H = 0.01, OutInterval = 0.04, XEnd = 300;
    // The integrator's step: H, halved until a small swing's period takes at least StepsPerPeriod steps, so that a
    // short pendulum under strong gravity keeps its energy; the outputs stay every OutInterval.
    double RKStep = 0.01;
    static constexpr double StepsPerPeriod = 200;
    int Cx = 0, L = 0;
    // The bob's radius and the pivot's row in the picture: the pivot stands a bob's radius below the picture's
    // top line, so that a bob swung level with it (±90°) is drawn whole.
    static constexpr int BobRadius = 12;
    static constexpr int PictureTopLine = 1;
    static constexpr int PivotY = PictureTopLine + 1 + BobRadius;
    // The integrator's result of the last run.
    uint8_t ResultCode = 0;

    // θ'' = -d ω - (g / l) sin θ.
    long double PendulumDerivative(double X, double Y, double DY) const;
    // One output: samples, diagrams, the pendulum, pacing; true while the run goes on.
    bool PendulumOutput(double t, double theta, double omega);
    // Reads the controls into the model and draws the start position (one output).
    void PendulumSetup();
    void P1RunBtnClick();
    void DegUDChange();
    void ShowValuesClick();
    // The pendulum picture, as last drawn.
    const Bitmap& Picture() const { return picture_; }

    void FormClose() override;

protected:
    void StartButtonClick() override { P1RunBtnClick(); }

private:
    void SetSlidersEnabled(bool enabled);
    void ClearSamples();
    void ShowEchoLabels();
    void DrawPendulum(double theta);

    Bitmap picture_;
    int outputCount_ = 0;
};

extern QPointer<TPendulumWindow> PendulumWindow;
