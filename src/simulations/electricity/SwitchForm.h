#pragma once
// The family of the switching windows (RC, RL, RLC circuit): sliders in "Pre-settings", values in "Results",
// Start/Stop, Origin and Close. Every slider (and check box) runs the change handler, which writes the
// parameter labels and then the origin handler: a change during a run ends it and shows the origin state.
// A run advances the time in fixed steps from 0; each pass writes the labels and hand-over variables and
// redraws the time curve (Paintbox2) and the circuit sketch (PaintBox5).
#include <QCheckBox>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

class TSwitchForm : public TSimForm {
    Q_OBJECT
public:
    // Time step and end of a run (in the window's time unit) and the pause of a pass in ms.
    struct TRunTable {
        double Step;
        double End;
        int PauseMs;
    };

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Pre-settings"), QRect(6, 4, 310, 132));
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(320, 4, 246, 132));
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(572, 12, 90, 25));
    QPushButton* bsSkinButton4 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(572, 44, 90, 25));
    TSimRun Run{*this, Btn_Sim};

    // Elapsed time and passes of the run going on (or of the last one); 0 in the origin state.
    double Time() const { return time_; }
    int Passes() const { return passes_; }

    void ScrollBar1Change();
    void bsSkinButton4Click();
    void Btn_SimClick() { Run.Click(); }
    // One pass of the run loop.
    void RunStep();

protected:
    // The family's frame: time curve in AbPanel2, sketch in AbPanel1, controls in AbPanel3.
    static TSimFrameRow SwitchRow(int form, const QString& caption, int help, int clientBox);
    TSwitchForm(const TSimFrameRow& row, const TRunTable& run, QWidget* parent);
    // Wires the sliders and check boxes to the change handler and names them with the results for the frame; then
    // the origin state is shown.
    void Connect(const QList<QScrollBar*>& sliders, const QList<QCheckBox*>& boxes, const QList<QLabel*>& results);
    // A slider with its value label in the Pre-settings box: caption above, bar, label at its right.
    QScrollBar* AddSlider(const QString& caption, int row, int min, int max, int position, QLabel*& value);

    // The model from the sliders, and the labels of the parameters.
    virtual void ReadParameters() = 0;
    // Results and hand-over variables at time t (the switch flag is set by the family).
    virtual void ShowState(double t, bool origin) = 0;
    virtual void SetSwitchOpen(bool open) = 0;

    static void SetText(QLabel* label, const QString& text);

private:
    TRunTable run_;
    // The values beside the sliders.
    QList<QLabel*> echoes_;
    double time_ = 0;
    int passes_ = 0;
};
