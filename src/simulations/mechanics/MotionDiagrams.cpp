#include "simulations/mechanics/MotionDiagrams.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/TabListBox.h"

QPointer<TMotionDiagramsWindow> MotionDiagramsWindow;
double MotionX = 0, MotionValue = 0, MotionPrevX = 0, MotionPrevValue = 0;
double MotionAccel = 0, MotionDistance = 0;
std::array<double, 6> MotionSegmentEnds{};

namespace {

const QString Captions[] = {QStringLiteral("Displacement and velocity"), QStringLiteral("Velocity and acceleration")};
constexpr int HelpContexts[] = {4200, 4300};

TSimFrameRow MotionDiagramsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 55;
    row.Caption = Captions[MotionDiagramMode == 1 ? 1 : 0];
    row.HelpContext = HelpContexts[MotionDiagramMode == 1 ? 1 : 0];
    row.ClientSize = {732, 495};
    row.Panels = {QRect(32, 280, 417, 201), QRect(32, 72, 417, 202), QRect(456, 72, 249, 409)};
    row.Scene = {2, 2, QRect(5, 5, 405, 190), 1};
    row.Boxes = {{5, 1, QRect(5, 5, 405, 190), 2}};
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::SceneOnly;
    row.CloseButton = {3, QRect(77, 360, 95, 25)};
    return row;
}

const WindowRegistrar registerMotionDiagramsWindow(QStringLiteral("BewegungundGeschwindigkeit1"),
                                                   FormWindow(Captions[0], MotionDiagramsWindow));
const WindowRegistrar registerMotionDiagramsWindowMode1(QStringLiteral("GeschwindigkeitundBeschleunigung1"),
                                                        FormWindow(Captions[1], MotionDiagramsWindow));

constexpr int MotionTabWidth = 40;
constexpr int StepPauseMs = 200;
// After Origin the number line shows the first segment's acceleration.
constexpr double OriginAccel = 1.5;
const char* const SegmentNames[] = {"AB", "BC", "CD", "DE", "EF"};

QString Units(int mode) {
    return mode == 0 ? QStringLiteral(" m/s") : QStringLiteral(" m/s²");
}

} // namespace

const std::array<double, MotionSegments + 1>& MotionCorners(int mode) {
    static const std::array<double, MotionSegments + 1> positions{-100, 50, -125, 100, -75, 50};
    static const std::array<double, MotionSegments + 1> velocities{-10, 5, -12.5, 10, -7.5, 5};
    return mode == 1 ? velocities : positions;
}

TMotionStep MotionStepAt(int mode, int i, std::array<double, 6>& ends) {
    const auto& corners = MotionCorners(mode);
    TMotionStep s;
    s.Segment = (i - 1) / MotionStepsPerSegment + 1;
    const int x0 = (s.Segment - 1) * MotionStepsPerSegment;
    const double y0 = corners[s.Segment - 1];
    const double y1 = corners[s.Segment];
    const double t = i - x0;
    s.Slope = (y1 - y0) / MotionStepsPerSegment;
    s.Value = y0 + s.Slope * t;
    if (mode == 0) {
        s.Within = s.Slope * t;
        return s;
    }
    // Uniform acceleration from the segment's start velocity y0.
    ends[0] = 0;
    s.Within = t * t * s.Slope / 2 + t * y0;
    ends[s.Segment] =
        y0 * MotionStepsPerSegment + ends[s.Segment - 1] + s.Slope * MotionStepsPerSegment * MotionStepsPerSegment / 2;
    s.Distance = ends[s.Segment - 1] + s.Within;
    return s;
}

TMotionDiagramsWindow::TMotionDiagramsWindow(QWidget* parent)
    : TSimForm(MotionDiagramsWindowRow(), parent), mode_(MotionDiagramMode == 1 ? 1 : 0) {
    ListBox1 = new TTabListBox(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 38, 217, 150);
    ListBox1->SetTabWidth(MotionTabWidth);
    for (QLabel* label : {Label1, Label6, Label7})
        label->setMinimumWidth(140);
    if (mode_ == 1) {
        Label8->setText(QStringLiteral("a"));
        Label4->setText(QStringLiteral("a ="));
    }
    Btn_Sim->setObjectName(QStringLiteral("Btn_Sim"));
    bsSkinButton1->setEnabled(false);
    Label6->setText(QStringLiteral("0 m"));
    Label7->setText(QStringLiteral("0") + Units(mode_));
    MotionDistance = 0;
    MotionAccel = OriginAccel;
    ResetPoint();

    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.PauseMs = StepPauseMs;
    Run.OnStart = [this] {
        bsSkinButton1->setEnabled(true);
        ListBox1->clear();
        Label6->clear();
        Label7->clear();
        Label3->setText(QStringLiteral("s ="));
        Label4->setText(mode_ == 0 ? QStringLiteral("v =") : QStringLiteral("a ="));
        ResetPoint();
        step_ = 0;
    };
    Run.Finished = [this] { return step_ >= MotionSteps; };
    Run.Step = [this] { Advance(); };
    // No settings: the motion is compiled in, and Start and Origin are commands, so no result waits on an input.
    SetResults(TSimResults{});
    CreatingForm = false;
}

void TMotionDiagramsWindow::ResetPoint() {
    MotionX = MotionPrevX = 0;
    MotionValue = MotionPrevValue = MotionCorners(mode_)[0];
    MotionSegmentEnds.fill(0);
}

void TMotionDiagramsWindow::Advance() {
    ++step_;
    const TMotionStep s = MotionStepAt(mode_, step_, MotionSegmentEnds);
    const QString name = QLatin1String(SegmentNames[s.Segment - 1]);
    Label1->setText(QStringLiteral("Segment ") + name + u':');
    if (step_ > 1) {
        MotionPrevX = MotionX;
        MotionPrevValue = MotionValue;
    }
    MotionX = step_;
    MotionValue = s.Value;
    const int decimals = mode_ == 0 ? 1 : 2;
    if (mode_ == 1) {
        MotionDistance = s.Distance;
        MotionAccel = s.Slope;
    }
    Label6->setText(ResultText(s.Within, decimals) + QStringLiteral(" m"));
    Label7->setText(ResultText(s.Slope, decimals) + Units(mode_));
    if (step_ % MotionStepsPerSegment == 0) {
        ListBox1->addItem(name + u':' + u'\t' + Label6->text().trimmed() + u'\t' + Label7->text().trimmed());
        if (mode_ == 1 && s.Segment == MotionSegments)
            for (QLabel* label : {Label1, Label3, Label6, Label4, Label7})
                label->clear();
    }
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}

void TMotionDiagramsWindow::bsSkinButton1Click() {
    RequestStop();
    bsSkinButton1->setEnabled(false);
    MotionDistance = 0;
    MotionAccel = OriginAccel;
    ResetPoint();
    Label1->setText(QStringLiteral("Segment AB:"));
    Label6->setText(QStringLiteral("0 m"));
    Label7->setText(QStringLiteral("0") + Units(mode_));
    Label3->setText(QStringLiteral("s ="));
    Label4->setText(mode_ == 0 ? QStringLiteral("v =") : QStringLiteral("a ="));
    ListBox1->clear();
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}

void TMotionDiagramsWindow::FormClose() {
    ReleaseForm(this, MotionDiagramsWindow);
}
