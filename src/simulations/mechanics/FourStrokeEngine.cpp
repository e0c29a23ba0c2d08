#include "simulations/mechanics/FourStrokeEngine.h"

#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"

QPointer<TFourStrokeEngineWindow> FourStrokeEngineWindow;

namespace {

const WindowRegistrar registerFourStrokeEngineWindow(QStringLiteral("N4TaktMotor1"),
                                                     FormWindow(QStringLiteral("Four stroke engine"),
                                                                FourStrokeEngineWindow));

TSimFrameRow FourStrokeEngineWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 11;
    row.Caption = QStringLiteral("Four stroke engine");
    row.HelpContext = 3900;
    row.ClientBox = 5;
    row.Panels = {QRect(418, 69, 284, 407), QRect(32, 69, 380, 350), QRect(32, 424, 380, 52)};
    row.Scene = {2, 2, QRect(5, 5, 370, 340), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {3, QRect(280, 14, 75, 25)};
    return row;
}

constexpr double CrankRadius = 2;
constexpr double CrankCentreY = -5.5;
// The point beside the crank pin.
constexpr double PinMarkOffset = 0.2;

struct TStrokeText {
    int Top; // of the memo, below its heading
    int Lines;
    const char* Text;
};
constexpr TStrokeText StrokeTexts[] = {
    {34, 3,
     "As the piston starts going down, the inlet valve is \nopened. A mixture of air and gas is sucked in. As \nit "
     "reaches the bottom the valve closes."},
    {102, 6,
     "The piston starts going up, caused by the force of \nthe turning crankshaft. When it reaches the top, \nthe "
     "air/gas mixture reaches a certain \ncompression which is highly explosive.\n\n"},
    {208, 6,
     "The electric circuit connected to the spark plug is \nturned on. The spark plug causes a spark in the \ndense "
     "mixture of air and gas. The spark starts \nthe explosion in the cylinder on top of the piston.\nThis expansion "
     "caused by the explosion pushes\nthe piston down."},
    {314, 5,
     "As the piston goes up again, the outlet valve \nopens. The used air (smoke) from the explosion \nescapes "
     "through the outlet valve. As the piston\nreaches the top, the outlet valve closes. The \ncycle is then "
     "repeated."},
};
constexpr int MemoLeft = 6;
constexpr int MemoWidth = 264;
constexpr int MemoLineHeight = 13;
constexpr int MemoPadding = 6;
// The texts keep their line breaks; a size smaller than the form's lets the longest line fit the memo.
constexpr double MemoPoints = 7;

// Through the style sheet, which the skin's rules for text boxes would otherwise win over.
void SetTextColor(QWidget* w, TColor color) {
    w->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(color).name()));
}

} // namespace

int EngineStroke(int step) {
    if (step < 1) return 0;
    if (step <= EngineIntakeEnd) return 1;
    if (step <= EngineCompressionEnd) return 2;
    if (step <= EnginePowerEnd) return 3;
    return 4;
}

void SetEngineStep(int step) {
    const double a = step * std::numbers::pi / 180;
    EngineStep = step;
    ScenePoints[1] = CrankRadius * std::sin(a);
    ScenePoints[2] = CrankRadius * std::cos(a) + CrankCentreY;
    ScenePoints[3] = CrankRadius * std::sin(a) + PinMarkOffset;
    ScenePoints[4] = CrankRadius * std::cos(a) + CrankCentreY;
}

TFourStrokeEngineWindow::TFourStrokeEngineWindow(QWidget* parent) : TSimForm(FourStrokeEngineWindowRow(), parent) {
    QPlainTextEdit* const memos[] = {Memo1, Memo2, Memo3, Memo4};
    for (int i = 0; i < 4; ++i) {
        QPlainTextEdit* memo = memos[i];
        const TStrokeText& t = StrokeTexts[i];
        memo->setGeometry(MemoLeft, t.Top, MemoWidth, t.Lines * MemoLineHeight + MemoPadding);
        memo->setPlainText(QString::fromLatin1(t.Text));
        memo->setReadOnly(true);
        // No caret in the texts: a click leaves the focus where it is.
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setTextInteractionFlags(Qt::NoTextInteraction);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setFont(MakeFont(QStringLiteral("MS Sans Serif"), MemoPoints));
        memo->document()->setDocumentMargin(2);
    }
    ShowStroke(0);

    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Button1Click(); });
    Run.Order = TSimRun::PauseFirst;
    Run.ScreenPaced = true;
    Run.Pause = [this] { return ScrollBar1->maximum() - ScrollBar1->value(); };
    Run.Step = [this] { EngineStepOn(); };
    Run.OnStart = [this] {
        ScrollBar1->setEnabled(false);
        angle_ = 0;
        for (int i = 1; i <= 4; ++i)
            ScenePoints[i] = 0;
    };
    Run.OnStop = Run.OnFinish = [this] { ScrollBar1->setEnabled(true); };

    // At rest the crank points straight up.
    SetEngineStep(0);
    // The speed acts on the next run only: the engine at rest stays as it stands.
    TSimResults results;
    results.Inputs = {ScrollBar1};
    SetResults(results);
}

void TFourStrokeEngineWindow::ShowStroke(int step) {
    const int stroke = EngineStroke(step);
    if (stroke == shownStroke_) return;
    shownStroke_ = stroke;
    QWidget* const headings[] = {Label1, Label2, Label3, Label4};
    QWidget* const memos[] = {Memo1, Memo2, Memo3, Memo4};
    for (int i = 0; i < 4; ++i) {
        const TColor color = stroke == i + 1 ? clRed : clBlack;
        SetTextColor(headings[i], color);
        SetTextColor(memos[i], color);
    }
}

void TFourStrokeEngineWindow::EngineStepOn() {
    // After 720° the next cycle begins at 1°.
    angle_ = angle_ % EngineCycle + 1;
    SetEngineStep(angle_);
    ShowStroke(angle_);
}

void TFourStrokeEngineWindow::FormClose() {
    ReleaseForm(this, FourStrokeEngineWindow);
}
