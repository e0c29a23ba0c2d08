#include "simulations/mechanics/Pendulum.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "frame/MainWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "painter/TimeDiagrams.h"
#include "simulations/RungeKutta4.h"

QPointer<TPendulumWindow> PendulumWindow;

namespace {

const WindowRegistrar registerPendulumWindow(QStringLiteral("Pendel1"),
                                             FormWindow(QStringLiteral("Pendulum"), PendulumWindow));

TSimFrameRow PendulumWindowRow() {
    TSimFrameRow row = PendulumFrameRow(QStringLiteral("Pendulum"), 5700);
    row.Panels = {QRect(358, 286, 344, 192), QRect(32, 72, 342, 206), QRect(32, 286, 322, 192),
                  QRect(382, 72, 320, 206)};
    // The pendulum, the velocity and the elongation diagram; the window paints them itself.
    row.Boxes = {{6, 2, QRect(5, 5, 332, 196), 0}, {1, 3, QRect(6, 6, 310, 180), 0}, {2, 1, QRect(6, 6, 332, 180), 0}};
    row.CloseButton = {4, QRect(170, 168, 90, 25)};
    return row;
}

// The picture: the gradient, the green ceiling bar, the rod from the pivot (TPendulumWindow::PivotY) and a green bob.
constexpr int PivotY = TPendulumWindow::PivotY;
constexpr int CeilingHalfWidth = 100;
constexpr int CeilingTop = 2;
constexpr int PlumbMargin = 10;
constexpr int RodWidth = 2;
constexpr int BobRadius = TPendulumWindow::BobRadius;
// Pixels between the bob and the picture's side or bottom edge, at the longest rod.
constexpr int BobMargin = 2;
// The rod is three quarters of the picture's height for 1 m, or shorter where the longest rod would not fit.
constexpr double RodShare = 0.75;
// The diagrams draw from their paint handlers only for the first samples; later the outputs keep them current.
constexpr int PaintedSamples = 10;
// The diagrams' shared pictures reach this far past their boxes.
constexpr int SharedExtraWidth = 43, SharedExtraHeight = 75;

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// The diagrams read the samples back to draw and to scale: every digit of the double, so that they draw what was
// computed (QString::number alone keeps six).
void AppendSample(QStringList* list, double value) {
    if (list) list->append(QString::number(value, 'g', std::numeric_limits<double>::max_digits10));
}

void FillWhite(Bitmap& bitmap, int width, int height) {
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush.Color = clWhite;
    bitmap.Canvas().Brush.Style = bsSolid;
    bitmap.Canvas().FillRect(Rect(0, 0, width, height));
}

} // namespace

TPendulumWindow::TPendulumWindow(QWidget* parent) : TPendulumForm(PendulumWindowRow(), parent) {
    Speichern1 = Schlieen1;
    Speichern1->setObjectName(QStringLiteral("Speichern1"));
    Memo1 = new QPlainTextEdit(AbPanel4);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 6, 308, 150);
    Memo1->setReadOnly(true);
    SetLabelsVisible(false, {ShowValues, Memo1, Label8, Label9, Label10});
    // The Greek letters follow their captions.
    for (auto [caption, letter] : {std::pair{Label1, Label5}, std::pair{Label4, Label6}})
        letter->move(caption->x() + caption->width() + 4, caption->y());

    AbPanel2->setSurfaceGradient(true, toQColor(PendulumPictureTop), toQColor(PendulumPictureBottom));
    picture_.SetSize(PaintBox6->Width(), PaintBox6->Height());
    picture_.Canvas().Brush.Color = PendulumPictureEmpty;
    picture_.Canvas().FillRect(Rect(0, 0, picture_.Width(), picture_.Height()));
    SampleCount = 0;
    FrameCounter = 0;
    FillWhite(FrameBitmap, PaintBox1->Width() + SharedExtraWidth, PaintBox1->Height() + SharedExtraHeight);
    if (FrameBitmap2)
        FillWhite(*FrameBitmap2, PaintBox2->Width() + SharedExtraWidth, PaintBox2->Height() + SharedExtraHeight);

    PaintBox6->OnPaint = [this] {
        BitBlt(PaintBox6->Canvas(), 0, 0, PaintBox6->Width(), PaintBox6->Height(), picture_.Image(), 0, 0);
    };
    const auto diagrams = [this](PaintBox* box, void (*draw)(PaintBox*), const Bitmap* shared) {
        box->OnPaint = [box, draw, shared] {
            if (SampleCount <= PaintedSamples)
                draw(box);
            else if (shared)
                BitBlt(box->Canvas(), 0, 0, box->Width(), box->Height(), shared->Image(), 0, 0);
        };
    };
    diagrams(PaintBox1, DrawPendulumVelocityDiagram, &FrameBitmap);
    diagrams(PaintBox2, DrawPendulumElongationDiagram, FrameBitmap2.get());

    for (QScrollBar* bar : {DegUD, LenUD, GravUD, DampUD}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { DegUDChange(); });
    }
    connect(P1RunBtn, &QPushButton::clicked, this, [this] { P1RunBtnClick(); });
    connect(ShowValues, &QCheckBox::clicked, this, [this] { ShowValuesClick(); });

    Tag = 1;
    P1RunBtn->setText(QStringLiteral("&Start"));
    PendulumSetup();
    ShowEchoLabels();
    // The sliders' own handler draws the start and the echoes; they are disabled during a run.
    TSimResults results;
    results.Inputs = {DegUD, LenUD, GravUD, DampUD};
    results.Live = {Label11, Label12, Label13, Label14};
    SetResults(results);
}

long double TPendulumWindow::PendulumDerivative(double, double Y, double DY) const {
    return -static_cast<long double>(Damping) * DY - static_cast<long double>(Gravity) / Length * std::sin(Y);
}

void TPendulumWindow::DrawPendulum(double theta) {
    Canvas& c = picture_.Canvas();
    const int w = picture_.Width();
    const int h = picture_.Height();
    GradientFill(c, Rect(0, 0, w, h), false, {PendulumPictureTop, PendulumPictureBottom});

    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clGreen;
    c.FillRect(Rect(Cx - CeilingHalfWidth, CeilingTop, Cx + CeilingHalfWidth, PivotY));

    constexpr int top = TPendulumWindow::PictureTopLine;
    c.MoveTo(0, top);
    c.LineTo(w, top);
    c.MoveTo(0, top);
    c.LineTo(0, h);
    c.MoveTo(w - 1, top);
    c.LineTo(w - 1, h);
    c.MoveTo(0, h - 1);
    c.LineTo(w, h - 1);

    c.Brush.Style = bsClear;
    c.Pen.Style = psDash;
    c.MoveTo(Cx, PivotY);
    c.LineTo(Cx, h - PlumbMargin);

    // A positive angle swings the bob to the left.
    const int bx = Cx - TruncPixel(std::sin(theta) * L);
    const int by = TruncPixel(std::cos(theta) * L) + PivotY;
    c.Pen.Style = psSolid;
    c.Pen.Width = RodWidth;
    c.MoveTo(Cx, PivotY);
    c.LineTo(bx, by);
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clGreen;
    c.Ellipse(bx - BobRadius, by - BobRadius, bx + BobRadius, by + BobRadius);

    BitBlt(PaintBox6->Canvas(), 0, 0, PaintBox6->Width(), PaintBox6->Height(), picture_.Image(), 0, 0);
}

bool TPendulumWindow::PendulumOutput(double t, double theta, double omega) {
    if (ShowValues->isChecked()) Memo1->appendPlainText(QString::asprintf("%4.2f  %15.4f  %15.4f ", t, theta, omega));

    ++FrameCounter;
    ++SampleCount;
    // The diagrams show the bob's path: velocity and elongation along the arc, with the slider's sign.
    AppendSample(SampleList1.get(), t);
    AppendSample(SampleList2.get(), -Length * omega);
    AppendSample(SampleList3.get(), -Length * theta);
    DrawPendulumVelocityDiagram(PaintBox1);
    DrawPendulumElongationDiagram(PaintBox2);

    DrawPendulum(theta);

    PaceOutput(t, H);

    if (++outputCount_ % EventsEvery == 0) QCoreApplication::processEvents();
    return RunGoesOn();
}

void TPendulumWindow::PendulumSetup() {
    Theta0 = -DegUD->value() * DegToRad;
    Length = LenUD->value() / CentiPerUnit;
    Gravity = GravUD->value() / CentiPerUnit;
    Damping = DampUD->value() / CentiPerUnit;
    XEnd = MaxRunSeconds;
    H = 1 / SamplesPerSecond;
    OutInterval = 1 / ReturnedSamplesPerSecond;
    // Halving keeps the outputs on whole steps.
    RKStep = H;
    if (Gravity > 0) {
        const double period = 2 * std::numbers::pi * std::sqrt(Length / Gravity);
        while (RKStep > period / StepsPerPeriod)
            RKStep /= 2;
    }
    SetNextDue(H);
    Cx = PaintBox6->Width() / 2;
    // The longest rod swung level keeps the bob inside the picture's sides and bottom.
    const double room = std::min(Cx, PaintBox6->Height() - PivotY) - BobRadius - BobMargin;
    const double pixelsPerMetre = std::min(PaintBox6->Height() * RodShare, room / (LenUD->maximum() / CentiPerUnit));
    L = TruncPixel(pixelsPerMetre * Length);
    PendulumOutput(0, Theta0, 0);
}

void TPendulumWindow::SetSlidersEnabled(bool enabled) {
    SetControlsEnabled({DegUD, LenUD, GravUD, DampUD, ShowValues}, {}, enabled);
}

void TPendulumWindow::P1RunBtnClick() {
    if (Tag == 0) {
        Tag = 1;
        P1RunBtn->setText(QStringLiteral("&Start"));
        SetSlidersEnabled(true);
        return;
    }
    const LoopScope scope(*this);
    SetSlidersEnabled(false);
    FrameCounter = 0;
    SampleCount = 0;
    ClearSamples();
    P1RunBtn->setText(QStringLiteral("&Stop"));
    Tag = 0;
    StopFlag = false;

    PendulumSetup();
    outputCount_ = 0;
    ResultCode = 0;
    Memo1->clear();
    StartClock();

    RungeKutta4(
        ResultCode, 0, XEnd, Theta0, 0, OutInterval, RKStep,
        [this](double x, double y, double dy) { return PendulumDerivative(x, y, dy); },
        [this](double x, double y, double dy) { return PendulumOutput(x, y, dy); });
    if (ResultCode != RKDone) Memo1->appendPlainText(RKResultText(ResultCode));

    StopClock();
    StopFlag = true;
    Tag = 1;
    P1RunBtn->setText(QStringLiteral("&Start"));
    // Also after a run that reached its end, the settings can be changed again.
    SetSlidersEnabled(true);
}

void TPendulumWindow::DegUDChange() {
    SampleCount = 0;
    FrameCounter = 0;
    // The diagrams start again from the new start alone: an earlier run's samples would set their first point
    // and the velocity scale.
    ClearSamples();
    Memo1->clear();
    Tag = 1;
    P1RunBtn->setText(QStringLiteral("&Start"));
    PendulumSetup();
    ShowEchoLabels();
}

void TPendulumWindow::ClearSamples() {
    for (auto* list : {SampleList1.get(), SampleList2.get(), SampleList3.get()})
        if (list) list->clear();
}

void TPendulumWindow::ShowValuesClick() {
    SetLabelsVisible(ShowValues->isChecked(), {Memo1, Label8, Label9, Label10});
}

void TPendulumWindow::ShowEchoLabels() {
    SetText(Label11, QString::number(DegUD->value()) + QStringLiteral(" °"));
    SetText(Label12, QString::number(LenUD->value()) + QStringLiteral(" cm"));
    SetText(Label13, QString::number(GravUD->value()) + QStringLiteral(" cm/s²"));
    SetText(Label14, QString::number(DampUD->value()));
}

void TPendulumWindow::FormClose() {
    picture_.SetSize(0, 0);
    ReleaseForm(this, PendulumWindow);
}
