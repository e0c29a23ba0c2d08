#include "simulations/mechanics/UniformMotion.h"

#include <QDir>

#include <algorithm>
#include <cmath>

#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "painter/TimeDiagrams.h"

QPointer<TUniformMotionWindow> UniformMotionWindow;

namespace {

const WindowRegistrar registerUniformMotionWindow(QStringLiteral("GleichfrmigeBewegung1"),
                                                  FormWindow(QStringLiteral("Uniform motion"), UniformMotionWindow));

TSimFrameRow UniformMotionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 6;
    row.Caption = QStringLiteral("Uniform motion");
    row.HelpContext = 4100;
    row.ClientBox = 7;
    row.FrameBox = 4;
    row.RightBar = 6;
    row.BottomBar = 5;
    row.Panels = {QRect(30, 165, 335, 198), QRect(30, 67, 675, 94), QRect(371, 165, 334, 198),
                  QRect(30, 368, 675, 116)};
    row.Scene = {1, 2, QRect(5, 6, 663, 80), 1};
    // The diagram boxes: the window draws them itself; the diagrams give them their size.
    row.Boxes = {{2, 1, QRect(5, 6, 0, 0), 0}, {3, 3, QRect(5, 6, 0, 0), 0}};
    row.PlotOrigin = {0, 20};
    row.Repaint = TSimRepaint::Empty;
    row.TimerInterval = 5000;
    row.CloseButton = {4, QRect(592, 78, 75, 25)};
    row.UsesSimStopped = true;
    return row;
}

constexpr double CarStart = -10;
constexpr double MarkStart = 10;
// The car stops 2 world units (2.5 car lengths of 0.8) past its end mark.
constexpr double Overrun = 2;

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

TUniformMotionWindow::TUniformMotionWindow(QWidget* parent) : TSimForm(UniformMotionWindowRow(), parent) {
    FirstPaint = true;
    bsSkinButton1->setEnabled(false);
    BodyX1 = CarStart;
    BodyX2 = MarkStart;
    ShowSettings();
    // A picture that cannot be read leaves the bitmap empty; nothing is reported.
    LandscapeBitmap.LoadFromFile(QDir(ProgramDir).filePath(QStringLiteral("Picts/Landschaft.bmp")));
    SimStopped = true;

    connect(Scr_V2, &QScrollBar::valueChanged, this, [this] { Scr_V2Change(); });
    connect(Scr_V1, &QScrollBar::valueChanged, this, [this] { Scr_V2Change(); });
    connect(Scr_Weg, &QScrollBar::valueChanged, this, [this] { Scr_WegChange(); });
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) RadioButton1Click();
        });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    // Each diagram box paints only itself.
    PaintBox2->OnPaint = [this] { DrawDistanceDiagram(PaintBox2); };
    PaintBox3->OnPaint = [this] { DrawVelocityDiagram(PaintBox3); };

    Run.PauseMs = 10;
    Run.Order = TSimRun::PauseAfter;
    Run.OnStart = [this] {
        // Without a speed (in accelerated motion: neither an acceleration nor an initial velocity), or with the car
        // starting where a pass ends (the start position at the road's end), there is nothing to show: the run
        // ends at once, the car where it stands, instead of repeating empty passes.
        noRun_ = !HasPass();
        bsSkinButton1->setEnabled(true);
        if (!noRun_) {
            BodyX1 = Scr_Weg->value() + CarStart;
            BodyX2 = MarkStart - Scr_Weg->value();
        }
        SetSettingsEnabled(false);
        passActive_ = false;
        passes_ = 0;
    };
    Run.Finished = [this] {
        if (noRun_) return true;
        if (passActive_) return false;
        // Between two passes: another one only in repeat mode.
        return passes_ > 0 && !CheckBox1->isChecked();
    };
    Run.Step = [this] { CarStep(); };
    Run.OnStop = [this] { SetSettingsEnabled(true); };
    Run.OnFinish = [this] { SetSettingsEnabled(true); };
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {Scr_V2, Scr_Weg, Scr_V1, RadioButton2, RadioButton1};
    SetResults(results);
}

TCarMotion TUniformMotionWindow::CarMotion() const {
    TCarMotion motion;
    motion.Uniform = UniformMode();
    motion.A = Scr_V2->value() / 100.0;
    motion.V0 = Scr_V1->value() / 10.0;
    motion.StartMark = Scr_Weg->value();
    motion.Time = passSteps_ * (motion.Uniform ? UniformPassSeconds : AcceleratedPassSeconds);
    motion.PassEnd = PassEnd();
    motion.Running = !SimStopped;
    return motion;
}

bool TUniformMotionWindow::HasPass() const {
    const bool moves = Scr_V2->value() > 0 || (!UniformMode() && Scr_V1->value() > 0);
    return moves && !PassOver(CarStart);
}

double TUniformMotionWindow::CarX(const TCarMotion& motion, int steps) const {
    const double t = steps * (motion.Uniform ? UniformPassSeconds : AcceleratedPassSeconds);
    return CarStart + (CarDistance(motion, t) - CarDistance(motion, 0)) /
                          (motion.Uniform ? UniformMetresPerUnit : AcceleratedMetresPerUnit);
}

bool TUniformMotionWindow::PassOver(double carX) const {
    return carX >= MarkStart - Scr_Weg->value() + Overrun;
}

double TUniformMotionWindow::PassEnd() const {
    if (!HasPass()) return 0;
    TCarMotion motion;
    motion.Uniform = UniformMode();
    motion.A = Scr_V2->value() / 100.0;
    motion.V0 = Scr_V1->value() / 10.0;
    const double pass = motion.Uniform ? UniformPassSeconds : AcceleratedPassSeconds;
    // The road in metres, the time its law takes for it (a t²/2 + v0 t = L solved without cancelling), and the
    // step that first reaches it as the pass counts.
    const double road = (MarkStart - Scr_Weg->value() + Overrun - CarStart) *
                        (motion.Uniform ? UniformMetresPerUnit : AcceleratedMetresPerUnit);
    const double time = motion.Uniform
                            ? road / motion.A
                            : 2 * road / (motion.V0 + std::sqrt(motion.V0 * motion.V0 + 2 * motion.A * road));
    int steps = std::max(1, int(std::ceil(time / pass)));
    while (steps > 1 && PassOver(CarX(motion, steps - 1)))
        --steps;
    while (!PassOver(CarX(motion, steps)))
        ++steps;
    return steps * pass;
}

void TUniformMotionWindow::ShowSettings() {
    const bool uniform = UniformMode();
    SetText(Label4, ResultText(Scr_V1->value() / 10.0, 1) + QStringLiteral(" m/s"));
    SetText(Label6,
            ResultText(Scr_V2->value() / 100.0, 2) + (uniform ? QStringLiteral(" m/s") : QStringLiteral(" m/s²")));
    SetText(Label3, ResultText(Scr_Weg->value() * (uniform ? UniformMetresPerUnit : AcceleratedMetresPerUnit), 0) +
                        QStringLiteral(" m"));
}

void TUniformMotionWindow::DrawAll() {
    DrawSimulation(PaintBox1);
    DrawDistanceDiagram(PaintBox2);
    DrawVelocityDiagram(PaintBox3);
}

void TUniformMotionWindow::Scr_V2Change() {
    ShowSettings();
    bsSkinButton1Click();
}

void TUniformMotionWindow::Scr_WegChange() {
    BodyX1 = CarStart;
    BodyX2 = MarkStart;
    ShowSettings();
    bsSkinButton1Click();
}

void TUniformMotionWindow::RadioButton1Click() {
    BodyX1 = CarStart;
    BodyX2 = MarkStart;
    ShowSettings();
    DrawAll();
    const bool uniform = UniformMode();
    SetText(Label5, uniform ? QStringLiteral("Velocity v:") : QStringLiteral("Acceleration a:"));
    SetLabelsVisible(!uniform, {Label1, Label4, Scr_V1});
}

void TUniformMotionWindow::bsSkinButton1Click() {
    bsSkinButton1->setEnabled(false);
    SimStopped = true;
    BodyX1 = CarStart;
    BodyX2 = MarkStart - Scr_Weg->value();
    DrawAll();
}

void TUniformMotionWindow::SetSettingsEnabled(bool Enabled) {
    SetControlsEnabled({Scr_V1, RadioButton1, Scr_V2, RadioButton2, Scr_Weg, CheckBox1}, {}, Enabled);
}

void TUniformMotionWindow::CarStep() {
    if (!passActive_) {
        // A new pass: the car from the start at its time 0, the end mark by the start position.
        passSteps_ = 0;
        BodyX1 = CarStart;
        BodyX2 = MarkStart - Scr_Weg->value();
        passActive_ = true;
        ++passes_;
    }
    // The car where its law puts it at its time, on the road's scale.
    ++passSteps_;
    BodyX1 = CarX(CarMotion(), passSteps_);
    DrawAll();
    if (PassOver(BodyX1)) passActive_ = false;
}

void TUniformMotionWindow::PaintBox1Paint() {
    if (FirstPaint) {
        Timer2Timer();
        FirstPaint = false;
    } else {
        DrawSimulation(PaintBox1);
    }
}

void TUniformMotionWindow::Timer2Timer() {
    if (FirstPaint) {
        BitBlt(PaintBox1->Canvas(), 0, 0, LandscapeBitmap.Width(), LandscapeBitmap.Height(), LandscapeBitmap.Image(), 0,
               0);
        DrawSimulation(PaintBox1);
    }
    FirstPaint = false;
}

void TUniformMotionWindow::FormClose() {
    LandscapeBitmap.SetSize(0, 0);
    ReleaseForm(this, UniformMotionWindow);
}
