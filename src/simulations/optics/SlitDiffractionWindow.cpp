#include "simulations/optics/SlitDiffractionWindow.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"
#include "simulations/optics/SlitDiffraction.h"

QPointer<TSlitDiffractionWindow> SlitDiffractionWindow;
bool SlitFunctionHidden = true;

namespace {

const QString Caption = QStringLiteral("Slit diffraction");
const WindowRegistrar registerSlitDiffractionWindow(QStringLiteral("Doppelspalt1"),
                                                    FormWindow(Caption, SlitDiffractionWindow));

TSimFrameRow SlitDiffractionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 48;
    row.Caption = Caption;
    row.HelpContext = 8600;
    row.Panels = {QRect(499, 69, 206, 146), QRect(32, 69, 462, 362), QRect(32, 436, 673, 48),
                  QRect(499, 219, 206, 212)};
    row.Scene = {2, 2, QRect(5, 5, 400, 321), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::Full;
    // Narrower than elsewhere: "Number of slits n: 8" ends just left of it.
    row.CloseButton = {3, QRect(600, 12, 65, 25)};
    return row;
}

// Slider limits of the single slit and of the double and N slits.
constexpr int SingleMinDistance = 20, SingleMinWaveLength = 100;
constexpr int MultiMinDistance = 100, MultiMinWaveLength = 200;
// What a switch to two or N slits sets.
constexpr int MultiSpacing = 500, MultiDistance = 200, DoubleWaveLength = 200, NWaveLength = 500;
constexpr double SpacingScale = 10;

// Raises a position below the new minimum without a change notification.
void SetMinimumQuietly(QScrollBar* slider, int minimum) {
    const QSignalBlocker block(slider);
    slider->setMinimum(minimum);
}

void SetQuietly(QScrollBar* slider, int position) {
    const QSignalBlocker block(slider);
    slider->setValue(position);
}

} // namespace

TSlitDiffractionWindow::TSlitDiffractionWindow(QWidget* parent) : TSimForm(SlitDiffractionWindowRow(), parent) {
    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(6, 18, 182, 184);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The results are for reading only: no caret.
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
    Label9->setFont(MakeFont(QStringLiteral("Symbol"), 8, 0));
    // Each value one blank after its caption in the fonts they have; "λ:" stays one word.
    for (auto [value, caption] : {std::pair{Label8, Label1}, std::pair{Label13, Label2}, std::pair{Label5, Label4},
                                  std::pair{Label9, Label3}, std::pair{Label7, Label6}})
        PlaceAfterCaption(value, caption);
    PlaceRightOf(Label10, Label9, PieceGap);
    PlaceAfterCaption(Label14, Label10);
    Label4->hide();
    Label5->hide();
    ScrollBar4->hide();
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7), static_cast<QWidget*>(ScrollBar5)})
        w->hide();
    CheckBox2->hide();

    for (QScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5}) {
        slider->setSingleStep(1);
        slider->setPageStep(1);
    }

    // Every input is followed through the table, however it changed. The mode buttons come first: a fresh
    // window given these inputs sets a mode's start values before the sliders take theirs.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, RadioButton3, ScrollBar1, ScrollBar2,
                      ScrollBar4,   ScrollBar3,   ScrollBar5,   CheckBox1,  CheckBox2};
    results.Live = {Label8, Label13, Label5, Label14, Label7, Memo1};
    results.Recompute = [this] { ShowSettings(); };
    SetResults(results);
    ShowSettings();
    CreatingForm = false;
}

int TSlitDiffractionWindow::SlitCount() const {
    if (RadioButton1->isChecked()) return 1;
    if (RadioButton2->isChecked()) return 2;
    return ScrollBar5->value();
}

double TSlitDiffractionWindow::SlitSize() const {
    return RadioButton1->isChecked() ? ScrollBar2->value() : ScrollBar4->value() / SpacingScale;
}

void TSlitDiffractionWindow::ShowValues() {
    Label8->setText(ResultText(ScrollBar1->value(), 0) + QStringLiteral(" cm"));
    Label13->setText(ResultText(ScrollBar2->value(), 0) + QStringLiteral(" µm"));
    Label14->setText(ResultText(ScrollBar3->value(), 0) + QStringLiteral(" nm"));
    Label5->setText(ResultText(ScrollBar4->value() / SpacingScale, 1) + QStringLiteral(" µm"));
    Label7->setText(QString::number(ScrollBar5->value()));
    for (QLabel* label : {Label8, Label13, Label14, Label5, Label7})
        label->adjustSize();
}

void TSlitDiffractionWindow::FillResults() {
    const bool single = RadioButton1->isChecked();
    QStringList rows;
    // Each row names its order and gives the position on the screen in cm.
    for (const TDiffractionOrder& order : DiffractionOrders(ScrollBar1->value(), SlitSize(), ScrollBar3->value())) {
        const QString x = ResultText(order.X, 2);
        rows << (single ? QStringLiteral("Minimum %1: %2 cm") : QStringLiteral("Maximum %1: %2 cm"))
                    .arg(order.Order)
                    .arg(x);
    }
    Memo1->setPlainText(rows.join(u'\n'));
}

TSlitDiffractionWindow::TMode TSlitDiffractionWindow::Mode() const {
    if (RadioButton1->isChecked()) return TMode::Single;
    return RadioButton2->isChecked() ? TMode::Double : TMode::Many;
}

void TSlitDiffractionWindow::ApplyModeStart(TMode mode) {
    // n goes back to its least value at every change of mode.
    SetQuietly(ScrollBar5, ScrollBar5->minimum());
    if (mode == TMode::Single) return;
    SetQuietly(ScrollBar4, MultiSpacing);
    SetQuietly(ScrollBar1, MultiDistance);
    SetQuietly(ScrollBar3, mode == TMode::Double ? DoubleWaveLength : NWaveLength);
}

void TSlitDiffractionWindow::ShowSettings() {
    const TMode mode = Mode();
    if (mode != modeShown_) {
        ApplyModeStart(mode);
        modeShown_ = mode;
    }
    SlitFunctionHidden = !CheckBox1->isChecked();

    const bool single = mode == TMode::Single;
    Label2->setVisible(single);
    Label13->setVisible(single);
    ScrollBar2->setVisible(single);
    Label4->setVisible(!single);
    Label5->setVisible(!single);
    ScrollBar4->setVisible(!single);
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7), static_cast<QWidget*>(ScrollBar5)})
        w->setVisible(mode == TMode::Many);
    CheckBox2->setVisible(CheckBox1->isChecked());

    // A position below a mode's minimum is raised to it without a notification: everything below reads it.
    SetMinimumQuietly(ScrollBar1, single ? SingleMinDistance : MultiMinDistance);
    SetMinimumQuietly(ScrollBar3, single ? SingleMinWaveLength : MultiMinWaveLength);
    ShowValues();
    FillResults();
    if (!CreatingForm) DrawSimulation(PaintBox2);
}

void TSlitDiffractionWindow::FormClose() {
    ReleaseForm(this, SlitDiffractionWindow);
}
