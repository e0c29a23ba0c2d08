#include "simulations/electricity/SwitchForm.h"

#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

namespace {
constexpr int SliderLeft = 8;
constexpr int SliderTop = 28;
constexpr int SliderRowHeight = 28;
constexpr int SliderWidth = 150;
constexpr int SliderHeight = 14;
// The caption sits this far above its bar, clear of the bar of the row before.
constexpr int CaptionRaise = 15;
} // namespace

TSimFrameRow TSwitchForm::SwitchRow(int form, const QString& caption, int help, int clientBox) {
    TSimFrameRow row;
    row.FormNumber = form;
    row.Caption = caption;
    row.HelpContext = help;
    row.ClientBox = clientBox;
    row.Panels = {QRect(450, 69, 256, 266), QRect(32, 69, 412, 266), QRect(32, 340, 674, 140)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.Boxes = {{5, 1, QRect(5, 5, 0, 0), 2}};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {3, QRect(572, 76, 90, 25)};
    return row;
}

TSwitchForm::TSwitchForm(const TSimFrameRow& row, const TRunTable& run, QWidget* parent)
    : TSimForm(row, parent), run_(run) {
    bsSkinButton4->setEnabled(false);
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton4, &QPushButton::clicked, this, [this] { bsSkinButton4Click(); });

    // Step first, then the events: a change made during the pass resets the window after it.
    Run.Order = TSimRun::PauseAfter;
    Run.PauseMs = run.PauseMs;
    Run.Step = [this] { RunStep(); };
    Run.Finished = [this] { return time_ >= run_.End; };
    Run.OnStart = [this] {
        bsSkinButton4->setEnabled(true);
        SetSwitchOpen(false);
        ReadParameters();
        time_ = 0;
        passes_ = 0;
    };
    Run.OnStop = [this] { DrawSimulation(PaintBox5); };
}

void TSwitchForm::Connect(const QList<QScrollBar*>& sliders, const QList<QCheckBox*>& boxes,
                          const QList<QLabel*>& results) {
    // A change also ends a run and brings back the origin state, so the handler is wired here rather than left
    // to the frame, which lets a run read its inputs itself.
    TSimResults table;
    for (QScrollBar* bar : sliders) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
        table.Inputs << bar;
    }
    for (QCheckBox* box : boxes) {
        connect(box, &QCheckBox::toggled, this, [this] { ScrollBar1Change(); });
        table.Inputs << box;
    }
    for (QLabel* label : std::as_const(echoes_))
        table.Live << label;
    for (QLabel* label : results)
        table.Live << label;
    SetResults(table);
    ScrollBar1Change();
}

QScrollBar* TSwitchForm::AddSlider(const QString& caption, int row, int min, int max, int position, QLabel*& value) {
    const int top = SliderTop + row * SliderRowHeight;
    AddLabel(GroupBox1, caption, SliderLeft, top - CaptionRaise);
    value = AddLabel(GroupBox1, QString(), SliderLeft + SliderWidth + 8, top);
    echoes_ << value;
    return AddScrollBar(GroupBox1, QRect(SliderLeft, top, SliderWidth, SliderHeight), min, max, position);
}

void TSwitchForm::SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void TSwitchForm::ScrollBar1Change() {
    ReadParameters();
    bsSkinButton4Click();
}

void TSwitchForm::bsSkinButton4Click() {
    Run.Stop();
    SetSwitchOpen(true);
    bsSkinButton4->setEnabled(false);
    ReadParameters();
    time_ = 0;
    passes_ = 0;
    ShowState(0, true);
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}

void TSwitchForm::RunStep() {
    ++passes_;
    // A product, not a running sum: the last pass lands on the end of the run.
    time_ = passes_ * run_.Step;
    ShowState(time_, false);
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}
