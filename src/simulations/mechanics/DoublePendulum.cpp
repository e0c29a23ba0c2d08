#include "simulations/mechanics/DoublePendulum.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TDoublePendulumWindow> DoublePendulumWindow;
TDoublePendulumModel DoublePendulum;
int DoublePendulumR1 = 13, DoublePendulumR2 = 10;

namespace {

const WindowRegistrar registerDoublePendulumWindow(QStringLiteral("ChaotischesPendel1"),
                                                   FormWindow(QStringLiteral("Double pendulum"), DoublePendulumWindow));

TSimFrameRow DoublePendulumWindowRow() {
    TSimFrameRow row = PendulumFrameRow(QStringLiteral("Double pendulum"), 5800);
    row.Panels = {QRect(422, 72, 280, 344), QRect(32, 72, 384, 344), QRect(32, 422, 670, 58)};
    row.Boxes = {{2, 2, QRect(6, 6, 372, 332), 0}};
    row.CloseButton = {3, QRect(520, 17, 90, 25)};
    return row;
}

// The run-time label is written from this output on.
constexpr int RuntimeFromFrame = 8;

const QString TwinCaption = QStringLiteral("Start 2 double pendulums");

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

QPoint Pixel(int px, double x, double y, double pixelsPerMetre) {
    return {px - TruncPixel(pixelsPerMetre * x), TDoublePendulumWindow::PivotY - TruncPixel(pixelsPerMetre * y)};
}

} // namespace

// ---------------------------------------------------------------- model

long double TDoublePendulumModel::UpperAccel(const TRKSystemState& s) const {
    const long double t1 = s.Pair(1).Y, w1 = s.Pair(1).DY;
    const long double t2 = s.Pair(2).Y, w2 = s.Pair(2).DY;
    const long double delta = t1 - t2;
    const long double d = 2 * M1 + M2 - M2 * std::cos(2 * delta);
    return (-G * (2 * M1 + M2) * std::sin(t1) - M2 * G * std::sin(t1 - 2 * t2) -
            2 * std::sin(delta) * M2 * (w2 * w2 * L2 + w1 * w1 * L1 * std::cos(delta))) /
               (L1 * d) -
           D * w1;
}

long double TDoublePendulumModel::LowerAccel(const TRKSystemState& s) const {
    const long double t1 = s.Pair(1).Y, w1 = s.Pair(1).DY;
    const long double t2 = s.Pair(2).Y, w2 = s.Pair(2).DY;
    const long double delta = t1 - t2;
    const long double d = 2 * M1 + M2 - M2 * std::cos(2 * delta);
    return 2 * std::sin(delta) *
               (w1 * w1 * L1 * (M1 + M2) + G * (M1 + M2) * std::cos(t1) + w2 * w2 * L2 * M2 * std::cos(delta)) /
               (L2 * d) -
           D * w2;
}

TDoublePendulumPositions DoublePendulumPositions(const TDoublePendulumModel& model, const TRKSystemState& s) {
    TDoublePendulumPositions p;
    p.X1 = model.L1 * std::sin(s.Pair(1).Y);
    p.Y1 = -model.L1 * std::cos(s.Pair(1).Y);
    p.X2 = p.X1 + model.L2 * std::sin(s.Pair(2).Y);
    p.Y2 = p.Y1 - model.L2 * std::cos(s.Pair(2).Y);
    return p;
}

// ---------------------------------------------------------------- window

TDoublePendulumWindow::TDoublePendulumWindow(QWidget* parent) : TPendulumForm(DoublePendulumWindowRow(), parent) {
    Speichern1 = Schlieen1;
    Speichern1->setObjectName(QStringLiteral("Speichern1"));
    StartP2X2Btn->setToolTip(QStringLiteral("The masses of the lower bobs differ by 0.0001"));
    PlaceAfterCaption(P2RuntimeLbl, Label25);
    Memo2 = new QPlainTextEdit(AbPanel2);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setGeometry(20, 20, 250, 70);
    Memo2->setReadOnly(true);
    Memo2->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; }"));
    Memo2->setPlainText(QStringLiteral("Chaos demo - Mass of lower bob multiplied \nby 1.0001 for a second double "
                                       "pendulum.  \n \nWatch for 20 seconds or so..."));
    SetLabelsVisible(false, {StartP2X2Btn, Memo2});
    Label9->move(Label8->x() + Label8->width() + 4, Label8->y());

    AbPanel2->setSurfaceGradient(true, toQColor(PendulumPictureTop), toQColor(PendulumPictureBottom));
    TrailPending = true;
    FrameCounter = 0;
    FrameBitmap.SetSize(PaintBox2->Width(), PaintBox2->Height());
    FrameBitmap.Canvas().Brush.Color = PendulumPictureEmpty;
    FrameBitmap.Canvas().Brush.Style = bsSolid;
    FrameBitmap.Canvas().FillRect(Rect(0, 0, FrameBitmap.Width(), FrameBitmap.Height()));

    // Gradient and ceiling line: the picture under every frame of a single pendulum.
    backdrop_.SetSize(PaintBox2->Width(), PaintBox2->Height());
    GradientFill(backdrop_.Canvas(), Rect(0, 0, backdrop_.Width(), backdrop_.Height()), false,
                 {PendulumPictureTop, PendulumPictureBottom});
    backdrop_.Canvas().Pen.Color = clBlack;
    backdrop_.Canvas().MoveTo(0, PivotY);
    backdrop_.Canvas().LineTo(backdrop_.Width(), PivotY);
    trail_.Assign(backdrop_);

    PaintBox2->OnPaint = [this] { ShowFrame(); };

    for (QScrollBar* bar : {Scrollbar1, P1TLenUD, P1TMassUd, Scrollbar2, P1BLenUD, P1BMassUD, Grav2UD, Damp2UD}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { Edit1Change(); });
    }
    connect(StartP2Btn, &QPushButton::clicked, this, [this] { StartP2BtnClick(); });
    connect(StartP2X2Btn, &QPushButton::clicked, this, [this] { StartP2X2BtnClick(); });

    Derivatives[0] = [this](const TRKSystemState& s) { return DoublePendulumUpperAccel(s); };
    Derivatives[1] = [this](const TRKSystemState& s) { return DoublePendulumLowerAccel(s); };

    Edit1Change();
    Tag = 1;
    StartP2Btn->setText(QStringLiteral("&Start"));
    // The sliders' own handler draws the start, the echoes and the emptied run time; they are disabled during a
    // run. "Record curve" acts on the next run only.
    TSimResults results;
    results.Inputs = {Scrollbar1, P1TLenUD, P1TMassUd, Scrollbar2, P1BLenUD, P1BMassUD, Grav2UD, Damp2UD, CheckBox1};
    results.Live = {Label11, Label12, Label13, Label20, Label21, Label22, Label23, Label24, P2RuntimeLbl};
    SetResults(results);
}

void TDoublePendulumWindow::ShowFrame() {
    BitBlt(PaintBox2->Canvas(), 0, 0, PaintBox2->Width(), PaintBox2->Height(), FrameBitmap.Image(), 0, 0);
}

void TDoublePendulumWindow::ClearTrail() {
    TrailPoints.clear();
    trail_.Assign(backdrop_);
}

void TDoublePendulumWindow::DrawDoublePendulum(int px, double x1, double y1, double x2, double y2) {
    ++FrameCounter;
    Canvas& c = FrameBitmap.Canvas();
    const QPoint p1 = Pixel(px, x1, y1, PixelsPerMetre);
    const QPoint p2 = Pixel(px, x2, y2, PixelsPerMetre);
    const bool recording = CheckBox1->isChecked() && !TwoPendulums;
    // The trail of the run so far lies under the pendulum.
    if (recording && !TrailPending && FrameCounter > 1)
        BitBlt(c, 0, 0, FrameBitmap.Width(), FrameBitmap.Height(), trail_.Image(), 0, 0);

    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clLime;
    c.MoveTo(px, PivotY);
    c.LineTo(p1.x(), p1.y());
    c.Ellipse(p1.x() - DoublePendulumR1, p1.y() - DoublePendulumR1, p1.x() + DoublePendulumR1,
              p1.y() + DoublePendulumR1);
    c.MoveTo(p1.x(), p1.y());
    c.LineTo(p2.x(), p2.y());
    c.Ellipse(p2.x() - DoublePendulumR2, p2.y() - DoublePendulumR2, p2.x() + DoublePendulumR2,
              p2.y() + DoublePendulumR2);

    // One segment per output goes into the trail picture; a frame never redraws the whole path.
    if (recording) {
        if (!TrailPoints.empty()) {
            Canvas& t = trail_.Canvas();
            t.Pen.Color = clBlack;
            t.Pen.Width = 1;
            t.Pen.Style = psSolid;
            t.MoveTo(TrailPoints.back().x(), TrailPoints.back().y());
            t.LineTo(p2.x(), p2.y());
        }
        TrailPoints.push_back(p2);
    }
    ShowFrame();
}

void TDoublePendulumWindow::PaceAndCount(const TRKSystemState& s, bool& goOn) {
    PaceOutput(s.X, H);
    ++OutputFrames;
    goOn = s.X < XEnd && RunGoesOn();
    if (OutputFrames > RuntimeFromFrame) {
        QString text = QString::asprintf("%6.1f s", s.X);
        if (DecimalComma) text.replace(QLatin1Char('.'), DecimalSign());
        SetText(P2RuntimeLbl, text);
    }
    if (OutputFrames % EventsEvery == 0) QCoreApplication::processEvents();
    ShowFrame();
}

bool TDoublePendulumWindow::DoublePendulumOutput(const TRKSystemState& s) {
    BitBlt(FrameBitmap.Canvas(), 0, 0, FrameBitmap.Width(), FrameBitmap.Height(), backdrop_.Image(), 0, 0);
    const TDoublePendulumPositions p = DoublePendulumPositions(DoublePendulum, s);
    DrawDoublePendulum(PivotX, p.X1, p.Y1, p.X2, p.Y2);
    bool goOn = false;
    PaceAndCount(s, goOn);
    return goOn;
}

bool TDoublePendulumWindow::RecordPositions(const TRKSystemState& s) {
    RecordedPositions.push_back(DoublePendulumPositions(DoublePendulum, s));
    return true;
}

bool TDoublePendulumWindow::TwinPendulumOutput(const TRKSystemState& s) {
    Canvas& c = FrameBitmap.Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, FrameBitmap.Width(), FrameBitmap.Height()));
    c.Pen.Color = clBlack;
    c.MoveTo(0, PivotY);
    c.LineTo(FrameBitmap.Width(), PivotY);

    // The recorded pendulum of the same output; the current state where there is none (the first output).
    const TDoublePendulumPositions now = DoublePendulumPositions(DoublePendulum, s);
    const size_t frame = size_t(OutputFrames);
    const TDoublePendulumPositions& recorded = frame < RecordedPositions.size() ? RecordedPositions[frame] : now;
    DrawDoublePendulum(TwinPivot1, recorded.X1, recorded.Y1, recorded.X2, recorded.Y2);
    DrawDoublePendulum(TwinPivot2, now.X1, now.Y1, now.X2, now.Y2);
    bool goOn = false;
    PaceAndCount(s, goOn);
    return goOn;
}

void TDoublePendulumWindow::DoublePendulumSetup(int Mode) {
    X0 = 0;
    XEnd = MaxRunSeconds;
    H = 1 / SamplesPerSecond;
    OutInterval = 1 / ReturnedSamplesPerSecond;
    SetNextDue(H);
    DoublePendulum.G = Grav2UD->value() / CentiPerUnit;
    DoublePendulum.D = Damp2UD->value() / CentiPerUnit;
    DoublePendulum.L1 = P1TLenUD->value() / CentiPerUnit;
    DoublePendulum.L2 = P1BLenUD->value() / CentiPerUnit;
    DoublePendulum.M1 = P1TMassUd->value();
    DoublePendulum.M2 = P1BMassUD->value();
    DoublePendulumR1 = P1TMassUd->value();
    DoublePendulumR2 = P1BMassUD->value();
    // Whichever way the rods point, each bob stays inside: the upper one within l1 of the pivot, the lower one
    // within l1 + l2.
    const int room = std::min({PivotX, PaintBox2->Width() - PivotX, PivotY, PaintBox2->Height() - PivotY}) - EdgeGap;
    PixelsPerMetre = std::min({MostPixelsPerMetre, (room - DoublePendulumR1) / DoublePendulum.L1,
                               (room - DoublePendulumR2) / (DoublePendulum.L1 + DoublePendulum.L2)});
    State = TRKSystemState{};
    State.X = X0;
    State.Pair(1) = {Scrollbar1->value() * -DegToRad, 0};
    State.Pair(2) = {Scrollbar2->value() * -DegToRad, 0};
    OutputFrames = 0;
    PairCount = 2;
    ResultCode = 0;
    TwinPivot1 = PaintBox2->Width() * 7 / 24;
    TwinPivot2 = PaintBox2->Width() * 17 / 24;
    if (Mode == 1)
        DoublePendulumOutput(State);
    else
        TwinPendulumOutput(State);
}

void TDoublePendulumWindow::SetSettingsEnabled(bool enabled) {
    SetControlsEnabled({Scrollbar1, P1TLenUD, P1TMassUd, Scrollbar2, P1BLenUD, P1BMassUD, Grav2UD, Damp2UD, CheckBox1},
                       {}, enabled);
}

void TDoublePendulumWindow::StartP2BtnClick() {
    if (Tag == 0) {
        Tag = 1;
        StartP2Btn->setText(QStringLiteral("&Start"));
        SetSettingsEnabled(true);
        StartP2X2Btn->setEnabled(true);
        return;
    }
    const LoopScope scope(*this);
    StartP2X2Btn->setEnabled(false);
    SetSettingsEnabled(false);
    TrailPending = false;
    TwoPendulums = false;
    FrameCounter = 0;
    ClearTrail();
    StartP2Btn->setText(QStringLiteral("&Stop"));
    Tag = 0;
    StopFlag = false;

    DoublePendulumSetup(1);
    StartClock();
    RungeKutta4System(
        State, ResultCode, PairCount, X0, XEnd, OutInterval, H, Derivatives,
        [this](const TRKSystemState& s) { return DoublePendulumOutput(s); }, StepTolerance);
    if (ResultCode != RKDone) ShowMessage(RKResultText(ResultCode));

    StopClock();
    StopFlag = true;
    StartP2Btn->setText(QStringLiteral("&Start"));
    Tag = 1;
    StartP2X2Btn->setEnabled(true);
    // Also after a run that reached its end, the settings can be changed again.
    SetSettingsEnabled(true);
}

void TDoublePendulumWindow::StartP2X2BtnClick() {
    if (Tag != 1) {
        Tag = 1;
        StartP2X2Btn->setText(TwinCaption);
        StartP2Btn->setEnabled(true);
        return;
    }
    const LoopScope scope(*this);
    StartP2Btn->setEnabled(false);
    TwoPendulums = true;
    StartP2X2Btn->setText(QStringLiteral("&Stop"));
    Tag = 0;
    StopFlag = false;
    RecordedPositions.clear();
    DoublePendulumSetup(2);
    StartClock();

    RungeKutta4System(
        State, ResultCode, PairCount, X0, XEnd, OutInterval, H, Derivatives,
        [this](const TRKSystemState& s) { return RecordPositions(s); }, StepTolerance);
    if (ResultCode == RKDone) {
        DoublePendulum.M2 *= TwinMassFactor;
        OutputFrames = 0;
        RungeKutta4System(
            State, ResultCode, PairCount, X0, XEnd, OutInterval, H, Derivatives,
            [this](const TRKSystemState& s) { return TwinPendulumOutput(s); }, StepTolerance);
    }
    if (ResultCode != RKDone) ShowMessage(RKResultText(ResultCode));

    StopClock();
    StopFlag = true;
    RecordedPositions.clear();
    RecordedPositions.shrink_to_fit();
    StartP2X2Btn->setText(TwinCaption);
    Tag = 1;
    StartP2Btn->setEnabled(true);
}

void TDoublePendulumWindow::Edit1Change() {
    FrameCounter = 0;
    Tag = 1;
    StartP2Btn->setText(QStringLiteral("&Start"));
    DoublePendulumSetup(1);
    ShowEchoLabels();
    // The time of an earlier run does not belong to the new start.
    SetText(P2RuntimeLbl, QString());
}

void TDoublePendulumWindow::ShowEchoLabels() {
    const auto echo = [](QLabel* label, QScrollBar* bar, const QString& unit) {
        SetText(label, QString::number(bar->value()) + unit);
    };
    echo(Label11, Scrollbar1, QStringLiteral(" °"));
    echo(Label12, P1TLenUD, QStringLiteral(" cm"));
    echo(Label13, P1TMassUd, QStringLiteral(" kg"));
    echo(Label20, Scrollbar2, QStringLiteral(" °"));
    echo(Label21, P1BLenUD, QStringLiteral(" cm"));
    echo(Label22, P1BMassUD, QStringLiteral(" kg"));
    echo(Label23, Grav2UD, QStringLiteral(" cm/s²"));
    echo(Label24, Damp2UD, QString());
}

void TDoublePendulumWindow::FormClose() {
    RecordedPositions.clear();
    TrailPoints.clear();
    ReleaseForm(this, DoublePendulumWindow);
}
