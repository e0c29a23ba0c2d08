#include "simulations/heat/BrownianMotion.h"

#include <QRandomGenerator>

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"

QPointer<TBrownianMotionWindow> BrownianMotionWindow;

namespace {

const WindowRegistrar registerBrownianMotionWindow(QStringLiteral("BrownscheBewegung1"),
                                                   FormWindow(QStringLiteral("Brownian motion"), BrownianMotionWindow));

constexpr QRect MoleculeBox(5, 6, 320, 297);

TSimFrameRow BrownianMotionWindowRow() {
    TSimFrameRow row;
    row.Caption = QStringLiteral("Brownian motion");
    row.HelpContext = 4900;
    row.Panels = {QRect(370, 72, 333, 311), QRect(31, 72, 333, 311), QRect(31, 387, 673, 94)};
    row.Scene = {2, 2, MoleculeBox, 0};
    row.Boxes = {{5, 1, MoleculeBox, 0}};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {3, QRect(554, 35, 110, 25)};
    return row;
}

// One molecule step takes at least 50 µs.
constexpr qint64 StepNanoseconds = 50'000;
constexpr TColor TrackColor = clYellow;
constexpr TColor TrackBackColor = clBlack;

// The big blue molecule and the two rows of small ones.
constexpr double BigRadius = 10, BigMass = 10, BigSpeed = -5;
constexpr double SmallRadius = 3, SmallMass = 1, SmallSpeed = -20;
constexpr int RowLength = 29;
constexpr double UpperRowY = -150, LowerRowY = 250;

} // namespace

// ---------------------------------------------------------------- molecules

void TBrownianMotionWindow::TMolecule::Draw() {
    if (Color == clBlue) {
        ++form_.BlueMoveCount;
        form_.Label2->setText(QString::number(form_.BlueMoveCount));
        Canvas& track = form_.TrackBitmap.Canvas();
        track.Pen.Color = TrackColor;
        track.MoveTo(RoundPixel(X), RoundPixel(Y));
        track.LineTo(RoundPixel(PrevX), RoundPixel(PrevY));
    }
    form_.discs_.Draw(form_.MoleculeBitmap.Image(), DiscBounds(*this), Color);
}

void TBrownianMotionWindow::TMolecule::Erase() {
    Canvas& c = form_.MoleculeBitmap.Canvas();
    c.Pen.Color = BackColor;
    c.MoveTo(RoundPixel(X), RoundPixel(Y));
    c.LineTo(RoundPixel(PrevX), RoundPixel(PrevY));
    form_.discs_.Draw(form_.MoleculeBitmap.Image(), DiscBounds(*this), BackColor);
}

// ---------------------------------------------------------------- window

TBrownianMotionWindow::TBrownianMotionWindow(QWidget* parent)
    : TParticleForm(BrownianMotionWindowRow(), parent), pacer_(StepNanoseconds) {
    BoxWidth = PaintBox2->Width();
    BoxHeight = PaintBox2->Height();
    MoleculeBitmap.SetSize(BoxWidth, BoxHeight);
    TrackBitmap.SetSize(PaintBox5->Width(), PaintBox5->Height());
    for (QLabel* value : {Label1, Label2})
        value->setMinimumWidth(80);

    PaintBox2->OnPaint = [this] {
        BitBlt(PaintBox2->Canvas(), 0, 0, BoxWidth, BoxHeight, MoleculeBitmap.Image(), 0, 0);
    };
    PaintBox5->OnPaint = [this] {
        BitBlt(PaintBox5->Canvas(), 0, 0, PaintBox5->Width(), PaintBox5->Height(), TrackBitmap.Image(), 0, 0);
    };
    OpenRunning(Run, Btn_Sim);
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton3, &QPushButton::clicked, this, [this] { bsSkinButton3Click(); });

    Run.PauseMs = 0;
    Run.ScreenPaced = true;
    Run.Step = [this] { RunFrame(); };
    Run.Draw = [this] { ShowBitmaps(); };
    Run.OnStart = [this] {
        // The counts are those of this run from its start on, not the last run's until the next count.
        CollisionCount = 0;
        BlueMoveCount = 0;
        Label1->setText(QStringLiteral("0"));
        Label2->setText(QStringLiteral("0"));
        Canvas& c = MoleculeBitmap.Canvas();
        c.Pen.Color = BackColor;
        c.Brush.Color = BackColor;
        c.Brush.Style = bsSolid;
        c.Rectangle(0, 0, BoxWidth, BoxHeight);
    };

    Setup();
    QRandomGenerator* random = QRandomGenerator::global();
    for (size_t i = 1; i < Molecules.size(); ++i)
        Molecules[i]->Color = RGB(random->bounded(256), random->bounded(256), random->bounded(256));
    CollisionCount = 0;
    BlueMoveCount = 0;
    Label1->setText(QStringLiteral("0"));
    Label2->setText(QStringLiteral("0"));

    // No input: the counts are those of the run, and the molecules and their path move on their own.
    TSimResults results;
    results.MovingPictures = {PaintBox2, PaintBox5};
    SetResults(results);
}

void TBrownianMotionWindow::Setup() {
    CollisionCount = 0;
    Canvas& track = TrackBitmap.Canvas();
    track.Brush.Color = TrackBackColor;
    track.Brush.Style = bsSolid;
    track.FillRect(Rect(0, 0, BoxWidth, BoxHeight));

    Molecules.clear();
    Molecules.resize(MoleculeSlots);
    Molecules[0] =
        std::make_unique<TMolecule>(*this, BigRadius, BigMass, BoxWidth / 2, BoxHeight / 2, BigSpeed, BigSpeed, clBlue);
    for (int i = 2; i <= RowLength + 1; ++i) {
        const double x = 10 * i + 3;
        Molecules[i - 1] =
            std::make_unique<TMolecule>(*this, SmallRadius, SmallMass, x, UpperRowY, SmallSpeed, SmallSpeed, BackColor);
        Molecules[i + RowLength - 1] =
            std::make_unique<TMolecule>(*this, SmallRadius, SmallMass, x, LowerRowY, SmallSpeed, SmallSpeed, BackColor);
    }
    MoleculeCount = MoleculeSlots;

    Canvas& c = MoleculeBitmap.Canvas();
    c.Brush.Color = BackColor;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, BoxWidth, BoxHeight));
    for (const auto& m : Molecules)
        m->Move();
}

void TBrownianMotionWindow::RunFrame() {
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

void TBrownianMotionWindow::ResolveCollisions() {
    if (const int hits = ::ResolveCollisions(Molecules, TimeStep, collisions_); hits > 0) {
        CollisionCount += hits;
        Label1->setText(QString::number(CollisionCount));
    }
}

void TBrownianMotionWindow::ShowBitmaps() {
    BitBlt(PaintBox2->Canvas(), 0, 0, BoxWidth, BoxHeight, MoleculeBitmap.Image(), 0, 0);
    BitBlt(PaintBox5->Canvas(), 0, 0, PaintBox5->Width(), PaintBox5->Height(), TrackBitmap.Image(), 0, 0);
}

void TBrownianMotionWindow::bsSkinButton3Click() {
    Canvas& track = TrackBitmap.Canvas();
    track.Brush.Color = TrackBackColor;
    track.Brush.Style = bsSolid;
    track.FillRect(Rect(0, 0, BoxWidth, BoxHeight));
    BitBlt(PaintBox5->Canvas(), 0, 0, PaintBox5->Width(), PaintBox5->Height(), TrackBitmap.Image(), 0, 0);
}

void TBrownianMotionWindow::FormClose() {
    Molecules.clear();
    ReleaseForm(this, BrownianMotionWindow);
}
