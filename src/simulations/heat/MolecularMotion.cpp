#include "simulations/heat/MolecularMotion.h"

#include <QRandomGenerator>

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TMolecularMotionWindow> MolecularMotionWindow;

namespace {

const WindowRegistrar registerMolecularMotionWindow(QStringLiteral("Molekularbewegung1"),
                                                    FormWindow(QStringLiteral("Molecular motion"),
                                                               MolecularMotionWindow));

TSimFrameRow MolecularMotionWindowRow() {
    TSimFrameRow row;
    row.Caption = QStringLiteral("Molecular motion");
    row.HelpContext = 5000;
    row.Panels = {QRect(28, 390, 678, 94), QRect(28, 70, 678, 315)};
    row.Scene = {2, 2, QRect(5, 6, 665, 297), 0};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(550, 35, 110, 25)};
    return row;
}

// One molecule step takes at least 100 µs; a frame begins with a 1 ms pause.
constexpr qint64 StepNanoseconds = 100'000;
constexpr int FramePauseMs = 1;

constexpr int MoleculeTotal = 40;
constexpr double BlueMass = 10, RedMass = 2;
constexpr double BlueTop = 45;
// The red molecules start at random heights below the blue row, this far clear of it: more than a blue molecule
// moves in its first step (at most 4.9 px), so that every disc starts inside the box and apart.
constexpr double RedClearance = 10;
} // namespace

// ---------------------------------------------------------------- molecules

bool TMolecularMotionWindow::TMolecule::VectorWanted() const {
    return Color == clRed ? form_.CheckBox1->isChecked() : form_.CheckBox2->isChecked();
}

void TMolecularMotionWindow::TMolecule::Draw() {
    Canvas& c = form_.MoleculeBitmap.Canvas();
    vectorShown_ = VectorWanted();
    if (vectorShown_) {
        c.Pen.Color = Color == clRed ? clWhite : clYellow;
        c.MoveTo(RoundPixel(X), RoundPixel(Y));
        c.LineTo(RoundPixel(PrevX), RoundPixel(PrevY));
    }
    c.Pen.Color = Color;
    c.Brush.Color = Color;
    c.Brush.Style = bsSolid;
    c.Ellipse(DiscBounds(*this));
}

void TMolecularMotionWindow::TMolecule::Erase() {
    Canvas& c = form_.MoleculeBitmap.Canvas();
    c.Pen.Color = BackColor;
    c.Brush.Color = BackColor;
    c.Brush.Style = bsSolid;
    if (vectorShown_) {
        c.MoveTo(RoundPixel(X), RoundPixel(Y));
        c.LineTo(RoundPixel(PrevX), RoundPixel(PrevY));
    }
    c.Ellipse(DiscBounds(*this));
}

// ---------------------------------------------------------------- window

TMolecularMotionWindow::TMolecularMotionWindow(QWidget* parent)
    : TParticleForm(MolecularMotionWindowRow(), parent), pacer_(StepNanoseconds) {
    BoxWidth = PaintBox2->Width();
    BoxHeight = PaintBox2->Height();
    MoleculeBitmap.SetSize(BoxWidth, BoxHeight);

    PaintBox2->OnPaint = [this] {
        BitBlt(PaintBox2->Canvas(), 0, 0, BoxWidth, BoxHeight, MoleculeBitmap.Image(), 0, 0);
    };
    OpenRunning(Run, Btn_Sim);
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    for (QCheckBox* box : {CheckBox1, CheckBox2})
        connect(box, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });

    Run.Order = TSimRun::PauseFirst;
    Run.PauseMs = FramePauseMs;
    Run.ScreenPaced = true;
    Run.Step = [this] { RunFrame(); };
    Run.Draw = [this] { BitBlt(PaintBox2->Canvas(), 0, 0, BoxWidth, BoxHeight, MoleculeBitmap.Image(), 0, 0); };
    Run.OnStart = [this] {
        Canvas& c = MoleculeBitmap.Canvas();
        c.Pen.Color = BackColor;
        c.Brush.Color = BackColor;
        c.Brush.Style = bsSolid;
        c.Rectangle(0, 0, BoxWidth, BoxHeight);
        // The run lets events through before its first step: they meet the emptied box, not the molecules of
        // the set-up.
        Run.Draw();
    };

    Setup();

    // The boxes' own handler draws every molecule again at once, during a run as well (where the frame leaves the
    // inputs to the run); each later draw reads them too. The molecules start at random heights and move.
    TSimResults results;
    results.Inputs = {CheckBox1, CheckBox2};
    results.MovingPictures = {PaintBox2};
    SetResults(results);
}

void TMolecularMotionWindow::Setup() {
    const int blueCount = MoleculeTotal / 3;
    const int redCount = MoleculeTotal - blueCount;
    const int a = (BoxWidth / (blueCount + 1) - 10) / 2;
    const int c = (BoxWidth / (redCount + 1) - 10) / 2;
    QRandomGenerator* random = QRandomGenerator::global();

    Molecules.clear();
    for (int j = 1; j <= blueCount; ++j)
        Molecules.push_back(std::make_unique<TMolecule>(*this, a, BlueMass, a + j * (2 * a + 10), BlueTop,
                                                        random->bounded(60) - 20, random->bounded(40) - 10, clBlue));
    const int redTop = int(std::ceil(BlueTop + a + c + RedClearance));
    const int redBottom = BoxHeight - c - 1;
    for (int i = blueCount + 1; i <= MoleculeTotal; ++i)
        Molecules.push_back(std::make_unique<TMolecule>(*this, c, RedMass, c + (i - blueCount) * (2 * c + 10),
                                                        redTop + random->bounded(std::max(1, redBottom - redTop + 1)),
                                                        0, 0, clRed));
    MoleculeCount = MoleculeTotal;

    Canvas& canvas = MoleculeBitmap.Canvas();
    canvas.Brush.Color = BackColor;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(0, 0, BoxWidth, BoxHeight));
    for (const auto& m : Molecules)
        m->Move();
}

void TMolecularMotionWindow::ResolveCollisions() {
    ::ResolveCollisions(Molecules, TimeStep);
}

void TMolecularMotionWindow::RunFrame() {
    pacer_.StartFrame();
    for (size_t i = 0; i < Molecules.size(); ++i) {
        Molecules[i]->Move();
        Molecules[i]->CheckWalls();
        KeepApart(Molecules, {i}, BoxWidth, BoxHeight);
        ResolveCollisions();
    }
    // The collision test's parting steps move molecules as well.
    KeepApart(Molecules, BoxWidth, BoxHeight);
    pacer_.EndFrame(qint64(Molecules.size()));
}

void TMolecularMotionWindow::CheckBox1Click() {
    // All off first, so no erased vector leaves a gap in a disc drawn before it.
    for (const auto& m : Molecules)
        m->Erase();
    for (const auto& m : Molecules)
        m->Draw();
    BitBlt(PaintBox2->Canvas(), 0, 0, BoxWidth, BoxHeight, MoleculeBitmap.Image(), 0, 0);
}

void TMolecularMotionWindow::FormClose() {
    Molecules.clear();
    ReleaseForm(this, MolecularMotionWindow);
}
