#include "simulations/heat/GasBox.h"

#include <QPolygon>
#include <QRandomGenerator>

#include <cmath>

#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

namespace {

constexpr int GasTimerMs = 50;
constexpr int PistonInset = 8;     // the piston sits 8 px inside the cylinder panel, as the box does
constexpr int PistonWallGap = 6;   // the gas is that much narrower than the piston
constexpr int MoleculeHalfSize = 3; // molecule discs are 7 x 7 px
constexpr int JiggleX = 10, JiggleY = 5;

// A uniform random step in -reach .. reach for which low < from + step < high; 0 when there is none.
int StepInside(int from, int reach, int low, int high) {
    const int first = std::max(-reach, low + 1 - from);
    const int last = std::min(reach, high - 1 - from);
    if (first > last) return 0;
    return first + int(QRandomGenerator::global()->bounded(last - first + 1));
}

int Random(int k) {
    return k > 0 ? int(QRandomGenerator::global()->bounded(k)) : 0;
}

// Arrow sizes: the shaft and head grow by these fractions of k.
int Round(double v) {
    return int(std::nearbyint(v));
}

} // namespace

int PistonOffsetBetween(double value, double high, double low) {
    return Round((high - value) * TGasForm::OffsetRange / (high - low) + TGasForm::TopOffset);
}

// ---------------------------------------------------------------- the piston box

TGasForm::TGasForm(const TSimFrameRow& row, TForceArrow arrow, int pistonOffset, QWidget* parent)
    : TSimForm(row, parent), arrow_(arrow) {
    ScrollBar3->hide();
    GasBoxBitmap.SetSize(PaintBox6->Width(), PaintBox6->Height());
    PaintBox6->OnPaint = [this] {
        BitBlt(PaintBox6->Canvas(), 0, 0, PaintBox6->Width(), PaintBox6->Height(), GasBoxBitmap.Image(), 0, 0);
    };
    GasBoxWidth = AbPanel2->width() - PistonWallGap;
    GasBoxHeight = PaintBox6->Height();
    PistonOffset = pistonOffset;
    AbPanel2->move(AbPanel1->x() + PistonInset, AbPanel1->y() + PistonOffset);
    AbPanel2->raise();
    CreateGasMolecules(MoleculeTotal);

    Timer1 = new QTimer(this);
    Timer1->setInterval(GasTimerMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TGasForm::CreateGasMolecules(int n) {
    GasMoleculeCount = n;
    GasMolecules.assign(size_t(n) + 1, GasMolecule{});
    for (int i = 1; i <= n; ++i) {
        GasMolecule& m = GasMolecules[size_t(i)];
        m.Color = clBlue;
        m.X = Random(GasBoxWidth - 5) + 6;
        m.Y = Random(GasBoxHeight - 5 - PistonOffset) + PistonOffset + 4;
    }
}

void TGasForm::JiggleGasMolecules() {
    Canvas& c = GasBoxBitmap.Canvas();
    c.Brush.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, GasBoxBitmap.Width(), GasBoxBitmap.Height()));
    c.Pen.Color = clWhite;
    c.Pen.Style = psSolid;
    c.Brush.Color = clBlue;
    for (int i = 1; i <= GasMoleculeCount; ++i) {
        GasMolecule& m = GasMolecules[size_t(i)];
        m.X += StepInside(m.X, JiggleX, 5, GasBoxWidth);
        m.Y += StepInside(m.Y, JiggleY, PistonOffset + 5, GasBoxHeight);
        c.Brush.Color = m.Color;
        c.Ellipse(m.X + MoleculeHalfSize, m.Y + MoleculeHalfSize, m.X - MoleculeHalfSize, m.Y - MoleculeHalfSize);
    }
    if (arrow_ != TForceArrow::None) {
        const int cx = AbPanel2->width() / 2;
        const int b = PistonOffset - AbPanel2->height() + 4;
        const int k = arrow_ == TForceArrow::Growing ? PistonOffset - (ScrollBar3->maximum() - 100) : 0;
        const int shaft = 10 + Round(k / 6.0);
        const int head = 25 + Round(k / 4.0);
        const int neck = b - 30 - k / 2;
        const int tail = b - 50 - Round(k / 1.5);
        const QPolygon points{QPoint(cx - shaft, tail), QPoint(cx - shaft, neck), QPoint(cx - head, neck),
                              QPoint(cx, b),           QPoint(cx + head, neck), QPoint(cx + shaft, neck),
                              QPoint(cx + shaft, tail)};
        c.Pen.Color = clWhite;
        c.Brush.Color = clGreen;
        c.Polygon(points);
    }
    BitBlt(PaintBox6->Canvas(), 0, 0, PaintBox6->Width(), PaintBox6->Height(), GasBoxBitmap.Image(), 0, 0);
}

void TGasForm::ScrollBar3Change() {
    Timer1->stop();
    GasBoxWidth = AbPanel2->width() - PistonWallGap;
    GasBoxHeight = PaintBox6->Height();
    AbPanel2->move(AbPanel1->x() + PistonInset, AbPanel1->y() + PistonOffset);
    GasMolecules.clear();
    CreateGasMolecules(MoleculeTotal);
    Timer1->start();
}

void TGasForm::MovePiston(int offset) {
    PistonOffset = offset;
    ScrollBar3Change();
    JiggleGasMolecules();
}

void TGasForm::StopGasBox() {
    Timer1->stop();
    GasMolecules.clear();
    GasMoleculeCount = 0;
}

// ---------------------------------------------------------------- the single-process windows

TSimFrameRow GasProcessRow(int formNumber, const QString& caption, int helpContext, int pistonOffset) {
    TSimFrameRow row;
    row.FormNumber = formNumber;
    row.Caption = caption;
    row.HelpContext = helpContext;
    row.ClientBox = 7;
    constexpr QRect cylinder(30, 75, 145, 310);
    row.Panels = {cylinder,
                  QRect(cylinder.x() + PistonInset, cylinder.y() + pistonOffset, 129, 12),
                  QRect(181, 75, 312, 310),
                  QRect(498, 75, 206, 310),
                  QRect(28, 390, 677, 88)};
    // The painter sizes the two diagram boxes.
    row.Scene = {2, 3, QRect(5, 5, 0, 0), 1};
    row.Boxes = {{5, 4, QRect(5, 5, 0, 0), 2}, {6, 1, QRect(8, 8, 129, 294), 0}};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {5, QRect(533, 50, 85, 25)};
    return row;
}

TGasProcessForm::TGasProcessForm(const TSimFrameRow& row, const TControls& controls, TForceArrow arrow,
                                 int pistonOffset, QWidget* parent)
    : TGasForm(row, arrow, pistonOffset, parent), moves_(controls.VolumeHigh != controls.VolumeLow),
      high_(controls.VolumeHigh), low_(controls.VolumeLow) {
    GroupBox1 = AddGroupBox(AbPanel5, controls.PresetCaption, QRect(8, 4, 250, 78));
    AddLabel(GroupBox1, controls.SliderCaption, 12, 34);
    ScrollBar1 = AddScrollBar(GroupBox1, QRect(32, 34, 130, 16), controls.Min, controls.Max, controls.Position);
    Label3 = AddLabel(GroupBox1, QString(), 172, 35);
    GroupBox2 = AddGroupBox(AbPanel5, QStringLiteral("Results"), QRect(266, 4, 210, 78));
    QLabel* const values[] = {Label11 = AddLabel(GroupBox2, QString(), 48, 18),
                              Label9 = AddLabel(GroupBox2, QString(), 48, 37),
                              Label10 = AddLabel(GroupBox2, QString(), 48, 56)};
    const int rows = int(controls.ResultCaptions.size());
    for (int i = 0; i < 3; ++i) {
        if (i < rows) {
            AddLabel(GroupBox2, controls.ResultCaptions[i], 12, values[i]->y());
            values[i]->setMinimumWidth(120);
        } else {
            values[i]->hide();
        }
    }
    Label3->setMinimumWidth(70);
    Btn_Sim = AddButton(AbPanel5, TSimRun::StartCaption, QRect(486, 14, 85, 25));
    bsSkinButton4 = AddButton(AbPanel5, QStringLiteral("&Origin"), QRect(580, 14, 85, 25));
    bsSkinButton4->setEnabled(false);
    Run.SetStartButton(Btn_Sim);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton4, &QPushButton::clicked, this, [this] { bsSkinButton4Click(); });

    Run.PauseMs = controls.PauseMs;
    Run.Finished = [this] { return finished_; };
    Run.ScreenPaced = true;
    Run.Step = [this] { RunStep(); };
    Run.Draw = [this] {
        if (moves_) MovePiston(PistonOffset);
        DrawBoth();
    };
    Run.OnStart = [this] {
        bsSkinButton4->setEnabled(true);
        ScrollBar1->setEnabled(false);
        finished_ = false;
        StartRun();
    };
    Run.OnStop = Run.OnFinish = [this] { ScrollBar1->setEnabled(true); };

    // The slider's own handler computes the rest state, its labels and both diagrams; the table names them for
    // the frame. The diagrams stand still between inputs; the molecules, from random places, are the window's own
    // box and no diagram of the painter.
    TSimResults results;
    results.Inputs = {ScrollBar1};
    results.Live = {Label3};
    for (QLabel* value : {Label11, Label9, Label10})
        if (!value->isHidden()) results.Live << value;
    // The molecules start at random places.
    results.MovingPictures = {PaintBox6};
    SetResults(results);
}

QString TGasProcessForm::Value(double v, const QString& unit) {
    return ResultText(v, 1) + unit;
}

void TGasProcessForm::DrawBoth() {
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}

void TGasProcessForm::ScrollBar1Change() {
    RestState();
    // The piston stands where the rest state puts it, also after a stopped run.
    if (moves_) {
        const int rest = PistonOffsetBetween(Volume(), high_, low_);
        if (rest != PistonOffset) MovePiston(rest);
    }
    DrawBoth();
}

void TGasProcessForm::RunStep() {
    if (!NextState()) {
        finished_ = true;
        return;
    }
    ShowState();
    if (moves_) PistonOffset = PistonOffsetBetween(Volume(), high_, low_);
}

void TGasProcessForm::bsSkinButton4Click() {
    Run.Stop();
    bsSkinButton4->setEnabled(false);
    ScrollBar1Change();
    if (!moves_) return;
    OriginState();
    MovePiston(TopOffset);
}
