#pragma once
// "Superposition of oscillations": two sine oscillations and their sum, with their equations. Start runs an
// endless animation in cycles of 360 frames, one degree of phase a frame; Stop, Close and Esc end it.
#include <QPointer>
#include <QString>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// The equation texts of the picture from the slider positions (frequencies and amplitudes in hundredths,
// the phase difference in degrees), with the decimal sign of the locale.
struct TSuperpositionTexts {
    QString Y1;   // "Y1 = 1.60*SIN(2*Pi*0.500*X)" ...
    QString Y2;   // "Y2 = 1.00*SIN(2*Pi*0.80*X)"
    QString Yres; // "Yres = " with both parts
};
TSuperpositionTexts SuperpositionTexts(int f1, int a1, int phase, int f2, int a2);

class TSuperpositionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TSuperpositionWindow(QWidget* parent = nullptr);

    static constexpr int FramesPerCycle = 360;

    PaintBox* const Paintbox2 = PaintBox2;

    // f = Position / 100, A = Position / 100, the phase difference in degrees, the pause in ms.
    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Oscillation 1"), QRect(6, 4, 193, 92));
    QLabel* Label3 = AddLabel(Gb_AlleFormeln, QStringLiteral("Frequency f1 ="), 8, 20);
    QLabel* Label5 = AddLabel(Gb_AlleFormeln, QString(), 110, 20);
    QScrollBar* ScrollBar1 = AddScrollBar(Gb_AlleFormeln, QRect(8, 36, 177, 16), 1, 150, 50);
    QLabel* Label4 = AddLabel(Gb_AlleFormeln, QStringLiteral("Amplitude 1:"), 8, 56);
    QLabel* Label6 = AddLabel(Gb_AlleFormeln, QString(), 110, 56);
    QScrollBar* ScrollBar2 = AddScrollBar(Gb_AlleFormeln, QRect(8, 72, 177, 16), 0, 200, 160);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Oscillation 2"), QRect(6, 100, 193, 92));
    QLabel* Label9 = AddLabel(GroupBox1, QStringLiteral("Frequency f2 ="), 8, 20);
    QLabel* Label11 = AddLabel(GroupBox1, QString(), 110, 20);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox1, QRect(8, 36, 177, 16), 1, 150, 80);
    QLabel* Label10 = AddLabel(GroupBox1, QStringLiteral("Amplitude 2:"), 8, 56);
    QLabel* Label12 = AddLabel(GroupBox1, QString(), 110, 56);
    QScrollBar* ScrollBar5 = AddScrollBar(GroupBox1, QRect(8, 72, 177, 16), 0, 200, 100);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Phase difference"), QRect(6, 196, 193, 58));
    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("Phase diff.:"), 8, 20);
    QLabel* Label2 = AddLabel(GroupBox2, QString(), 110, 20);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox2, QRect(8, 36, 177, 16), -180, 180, 0);

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 258, 193, 82));
    QLabel* Label7 = AddLabel(GroupBox3, QStringLiteral("Delay:"), 8, 20);
    QScrollBar* ScrollBar7 = AddScrollBar(GroupBox3, QRect(8, 36, 177, 16), 0, 20, 0);
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox3, QStringLiteral("Opposite direction"), QRect(8, 56, 170, 20), false);

    QPushButton* Btn_Sim = AddButton(AbPanel1, TSimRun::StartCaption, QRect(8, 360, 85, 25));

    TSimRun Run{*this, Btn_Sim};

    // OnChange of the five sliders and OnClick of the check box: the value labels, then the picture.
    void ScrollBar1Change();
    void BitBtn1Click() { Run.Click(); }
    void bsSkinButton2Click() override;
    void Schlieen1Click() override;
    void FormClose() override;

private:
    void SuperpositionStep();
    void SetRunControlsEnabled(bool enabled);
    int frame_ = 0;
};

extern QPointer<TSuperpositionWindow> SuperpositionWindow;
