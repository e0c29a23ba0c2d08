#pragma once
// "Uniform motion": a car drives over a landscape in uniform or uniformly accelerated motion, with a
// distance-time and a velocity-time diagram beside the picture. The window moves the car (BodyX1, its end
// mark BodyX2); the painter draws the road and, through the scene's picture hook, the landscape and the car;
// the two diagrams are stand-alone time diagrams on their own boxes. The stop flag is SimStopped.
#include <QPointer>

#include "painter/TimeDiagrams.h"
#include "platform/Bitmap.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

class TUniformMotionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TUniformMotionWindow(QWidget* parent = nullptr);

    // The car's time per pass of the loop (a time-lapse): 1 s in uniform motion, 0.2 s accelerated; and the road's
    // metres per world unit, as the start position counts them.
    static constexpr double UniformPassSeconds = 1, AcceleratedPassSeconds = 0.2;
    static constexpr double UniformMetresPerUnit = 2, AcceleratedMetresPerUnit = 20;

    // Pre-settings and selection.
    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel4, QStringLiteral("Pre-settings"), QRect(6, 4, 378, 106));
    QLabel* Label5 = AddLabel(Gb_AlleFormeln, QStringLiteral("Acceleration a:"), 10, 20);
    QScrollBar* Scr_V2 = AddScrollBar(Gb_AlleFormeln, QRect(10, 38, 110, 16), 0, 100, 20);
    QLabel* Label6 = AddLabel(Gb_AlleFormeln, QString(), 10, 60);
    QLabel* Label2 = AddLabel(Gb_AlleFormeln, QStringLiteral("Initial position s:"), 132, 20);
    QScrollBar* Scr_Weg = AddScrollBar(Gb_AlleFormeln, QRect(132, 38, 110, 16), 0, 22, 0);
    QLabel* Label3 = AddLabel(Gb_AlleFormeln, QString(), 132, 60);
    QLabel* Label1 = AddLabel(Gb_AlleFormeln, QStringLiteral("Initial velocity v:"), 254, 20);
    QScrollBar* Scr_V1 = AddScrollBar(Gb_AlleFormeln, QRect(254, 38, 110, 16), 0, 400, 80);
    QLabel* Label4 = AddLabel(Gb_AlleFormeln, QString(), 254, 60);
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel4, QStringLiteral("Selection"), QRect(390, 4, 194, 106));
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Unif. accelerated motion"), QRect(8, 20, 180, 20), true);
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox1, QStringLiteral("Unif. motion"), QRect(8, 44, 180, 20), false);
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox1, QStringLiteral("Simulation"), QRect(8, 76, 180, 20), false);
    QPushButton* Btn_Sim = AddButton(AbPanel4, TSimRun::StartCaption, QRect(592, 14, 75, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel4, QStringLiteral("&Origin"), QRect(592, 46, 75, 25));

    TSimRun Run{*this, Btn_Sim};

    // The landscape shown on the first paint, before the painter's first picture; empty when it cannot be read.
    Bitmap LandscapeBitmap;
    bool FirstPaint = true;

    bool UniformMode() const { return RadioButton1->isChecked(); }
    // The motion the settings give, at the car's own time of its pass: what the car and both diagrams follow.
    TCarMotion CarMotion() const;
    // Whether the settings move the car at all and leave it road to drive.
    bool HasPass() const;
    // The car's time when its pass ends, worked out from the settings: the first of its steps that puts it past
    // its end mark (0 without a pass).
    double PassEnd() const;
    void Scr_V2Change();
    void Scr_WegChange();
    void RadioButton1Click();
    void bsSkinButton1Click();
    void Btn_SimClick() { Run.Click(); }
    void SetSettingsEnabled(bool Enabled);
    // One pass of the car loop: the car one step on, picture and diagrams.
    void CarStep();
    void PaintBox1Paint();
    void Timer2Timer() override;
    void FormClose() override;

private:
    void ShowSettings();
    void DrawAll();
    // Where the car stands after this many steps of its pass, and whether that ends the pass.
    double CarX(const TCarMotion& motion, int steps) const;
    bool PassOver(double carX) const;

    bool passActive_ = false;
    int passes_ = 0;
    // Steps of the current pass so far: the car's time is this many pass times.
    int passSteps_ = 0;
    bool noRun_ = false;
};

extern QPointer<TUniformMotionWindow> UniformMotionWindow;
