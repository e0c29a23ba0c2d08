#pragma once
// "Four stroke engine": the crank turns through the 720° of one working cycle after another; the heading
// and text of the stroke under way turn red. The picture is drawn from EngineStep and ScenePoints.
#include <QPlainTextEdit>
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Crank angles (degrees) at which the strokes end: intake, compression, power, exhaust.
constexpr int EngineIntakeEnd = 180;
constexpr int EngineCompressionEnd = 360;
constexpr int EnginePowerEnd = 540;
constexpr int EngineCycle = 720;

// The stroke (1 .. 4) under way at crank angle step (1 .. 720); 0 at rest.
int EngineStroke(int step);
// EngineStep := step and the crank pin into ScenePoints (crank radius 2 about (0, -5.5)).
void SetEngineStep(int step);

class TFourStrokeEngineWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TFourStrokeEngineWindow(QWidget* parent = nullptr);

    // The four strokes, their headings and texts.
    QGroupBox* Groupbox1 = AddGroupBox(AbPanel1, QStringLiteral("Procedure"), QRect(4, 4, 276, 397));
    QLabel* Label1 = AddLabel(Groupbox1, QStringLiteral("1. Step (Intake):"), 8, 18);
    QPlainTextEdit* Memo1 = new QPlainTextEdit(Groupbox1);
    QLabel* Label2 = AddLabel(Groupbox1, QStringLiteral("2. Step (Compression):"), 8, 86);
    QPlainTextEdit* Memo2 = new QPlainTextEdit(Groupbox1);
    QLabel* Label3 = AddLabel(Groupbox1, QStringLiteral("3. Step (Power):"), 8, 192);
    QPlainTextEdit* Memo3 = new QPlainTextEdit(Groupbox1);
    QLabel* Label4 = AddLabel(Groupbox1, QStringLiteral("4. Step (Exhaust):"), 8, 298);
    QPlainTextEdit* Memo4 = new QPlainTextEdit(Groupbox1);

    // The speed: to the right faster, the pause per crank degree is 50 - Position ms (at the right end as fast as
    // drawing allows, where it starts).
    QLabel* Label55 = AddLabel(AbPanel3, QStringLiteral("Velocity:"), 10, 6);
    QScrollBar* ScrollBar1 = AddScrollBar(AbPanel3, QRect(10, 24, 130, 16), 0, 50, 50);
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(190, 14, 75, 25));

    TSimRun Run{*this, Btn_Sim};

    void Button1Click() { Run.Click(); }
    // One crank degree on: hand-over variables, stroke colours, picture.
    void EngineStepOn();
    // Colours the stroke of crank angle step red and the others black.
    void ShowStroke(int step);
    void FormClose() override;

private:
    int angle_ = 0;
    int shownStroke_ = -1;
};

extern QPointer<TFourStrokeEngineWindow> FourStrokeEngineWindow;
