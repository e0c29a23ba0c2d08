#pragma once
// "Waves": a travelling transverse wave of given frequency and amplitude. The animation starts by itself when
// the window is first shown and runs in cycles of 354 frames until it is stopped; the painter's block draws
// the wave and writes the momentary elongation at its scale into Label1.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

class TWavesWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TWavesWindow(QWidget* parent = nullptr);

    static constexpr int FramesPerCycle = 354;
    static constexpr int CyclePauseMs = 10;

    PaintBox* const Paintbox2 = PaintBox2;

    // f = Position / 100 waves per world unit (shown as the position in Hz), A = Position / 100.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings / Results"), QRect(6, 4, 540, 82));
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Frequency:"), 10, 22);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox2, QRect(84, 21, 150, 16), 1, 50, 5);
    QLabel* Label21 = AddLabel(GroupBox2, QString(), 242, 22);
    QLabel* Label5 = AddLabel(GroupBox2, QStringLiteral("Amplitude:"), 10, 52);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox2, QRect(84, 51, 150, 16), 10, 1000, 800);
    QLabel* Label22 = AddLabel(GroupBox2, QString(), 242, 52);
    QLabel* Label2 = AddLabel(GroupBox2, QStringLiteral("Momentary elongation: y ="), 300, 37);
    QLabel* Label1 = AddLabel(GroupBox2, QString(), 450, 37);

    // "&Stop" at first: the wave runs from the start.
    QPushButton* Btn_Sim = AddButton(AbPanel1, TSimRun::StopCaption, QRect(570, 12, 90, 25));

    TSimRun Run{*this, Btn_Sim};

    // Both sliders: the value labels, then the picture (not while the window is being built).
    void ScrollBar1Change();
    void Btn_SimClick();
    void Paintbox2Paint();
    void FormClose() override;

private:
    void WaveStep();
    void SetSlidersEnabled(bool enabled);
    int frame_ = 0;
    bool started_ = false;
};

extern QPointer<TWavesWindow> WavesWindow;
