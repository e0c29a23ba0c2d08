#include "simulations/mechanics/Pulleys.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "painter/ScenePainter.h"

#include <algorithm>
#include <utility>

QPointer<TPulleysWindow> PulleysWindow;

namespace {

const WindowRegistrar registerPulleysWindow(QStringLiteral("Flaschenzug1"),
                                            FormWindow(QStringLiteral("Pulleys"), PulleysWindow));

TSimFrameRow PulleysWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 46;
    row.Caption = QStringLiteral("Pulleys");
    row.HelpContext = 5900;
    row.ClientBox = 6;
    row.Panels = {QRect(496, 69, 206, 407), QRect(32, 69, 458, 406)};
    row.Scene = {2, 2, QRect(5, 6, 448, 394), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(118, 374, 75, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    return row;
}

const QString NumberMask = QStringLiteral("99999,999;1; ");
const QString WholeMask = QStringLiteral("99999;1; ");
// Where the "Multiple" picture wants its three fields, inside the scene panel.
// The radii's fields end just inside the scene, wide enough for 99999.999.
const QPoint StrandsPlace(190, 93), SmallRadiusPlace(376, 78), LargeRadiusPlace(376, 108);
constexpr int NoResultMessage = 29;
// The results stand in one column just after their widest caption. The rows as designed: a heading, two rows of a
// caption and its value, the second heading a little further down, the box's bottom below the last row.
constexpr int ResultGap = 4;
constexpr int FirstHeadingTop = 18, RowStep = 20, BlockGap = 12, BottomRoom = 20;
// A value too wide for the room beside its caption (a distance of ten digits and more) stands on the line below it.
constexpr int WrappedValueStep = 16;

bool ReadNumber(const TMaskEdit* edit, double& value) {
    long double v = 0;
    if (!ReadNumberField(edit, v)) return false;
    value = double(v);
    return true;
}

void Show(QLabel* label, double value, const QString& unit) {
    label->setText(ResultText(value, 2) + unit);
    label->adjustSize();
}

// The result blocks top-down: as designed while every value fits beside its caption; a value that does not takes
// the line below its caption, and the rows after it and the box's bottom move down with it.
void PlaceResultRows(QGroupBox* box, const QList<QLabel*>& headings, const QList<std::pair<QLabel*, QLabel*>>& rows) {
    const int room = box->contentsRect().right() + 1;
    int column = 0;
    for (const auto& [caption, value] : rows)
        column = std::max(column, caption->geometry().right() + 1 + ResultGap);
    const qsizetype rowsPerBlock = rows.size() / headings.size();
    int top = FirstHeadingTop;
    for (qsizetype block = 0; block < headings.size(); ++block) {
        if (block > 0) top += BlockGap;
        headings[block]->move(headings[block]->x(), top);
        top += RowStep;
        for (qsizetype i = block * rowsPerBlock; i < (block + 1) * rowsPerBlock; ++i) {
            const auto& [caption, value] = rows[i];
            caption->move(caption->x(), top);
            if (column + value->width() > room && !value->text().isEmpty()) {
                top += WrappedValueStep;
                value->move(caption->x(), top);
            } else {
                value->move(column, top);
            }
            top += RowStep;
        }
    }
    box->resize(box->width(), top + BottomRoom);
}

} // namespace

TPulleyPair SimplePulleys(double F2, double s) {
    return {F2, s, F2 / 2, 2 * s};
}

std::optional<TPulley> CompoundPulley(double F2, double s, int n) {
    if (n < 1) return std::nullopt;
    return TPulley{F2 / n, n * s};
}

std::optional<TPulley> DifferentialPulley(double F2, double s, double r, double R) {
    if (!(r < R)) return std::nullopt;
    const long double gap = TypedDifference(R, r, NumberMaskDecimals(NumberMask));
    return TPulley{double(gap * F2 / (2 * R)), double(2 * R / gap * s)};
}

std::optional<TPulleyPair> MultiplePulleys(double F2, double s, int n, double r, double R) {
    const auto first = CompoundPulley(F2, s, n);
    const auto second = DifferentialPulley(F2, s, r, R);
    if (!first || !second) return std::nullopt;
    return TPulleyPair{first->Force, first->Distance, second->Force, second->Distance};
}

TPulleysWindow::TPulleysWindow(QWidget* parent) : TSimForm(PulleysWindowRow(), parent) {
    Ed_1->SetText(QStringLiteral("100"));
    Ed_2->SetText(QStringLiteral("12"));
    Ed_3->SetEditMask(WholeMask);
    Ed_3->SetText(QStringLiteral("4"));
    Ed_4->SetText(QStringLiteral("10"));
    Ed_5->SetText(QStringLiteral("20"));
    SetUpNumberEdits({Ed_1, Ed_2, Ed_4, Ed_5}, NumberMask);
    NormalizeMaskEdits({Ed_1, Ed_2, Ed_4, Ed_5});
    SelectAllOnEntry({Ed_3});
    for (QWidget* w : {static_cast<QWidget*>(Ed_3), static_cast<QWidget*>(Ed_4), static_cast<QWidget*>(Ed_5)})
        w->setVisible(false);
    for (QLabel* l : {Label7, Label10, Label5, Label12})
        l->clear();
    for (QLabel* heading : {Label1, Label4}) {
        heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
        heading->adjustSize();
    }
    LayOutResults();

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Enter in n moves on as in the other fields; leaving it empty gives 2.
    connect(Ed_3, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(Ed_3, &QLineEdit::editingFinished, this, [this] { Ed_3Exit(); });
    ClearResultsOnInputChange({Ed_1, Ed_2, Ed_3, Ed_4, Ed_5}, {Label7, Label10, Label5, Label12});
    // The picture draws the load and the strands as the fields are taken; the pulls wait for Calculate.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, Ed_1, Ed_2, Ed_3, Ed_4, Ed_5};
    results.Recompute = [this] { DrawSimulation(PaintBox2); };
    results.OnCalculate = {Label7, Label10, Label5, Label12};
    results.Calculate = Btn_Ebene_Berechnen;
    SetResults(results);
}

void TPulleysWindow::NumberEditLeaving(TMaskEdit* edit) {
    // An emptied n means two strands, however the field is left.
    if (edit == Ed_3 && RemoveBlanks(Ed_3->Text()).isEmpty()) Ed_3->SetText(QStringLiteral("2"));
}

void TPulleysWindow::NumberEditExit(TMaskEdit*) {}

void TPulleysWindow::LayOutResults() {
    PlaceResultRows(GroupBox3, {Label1, Label4},
                    {{Label8, Label7}, {Label9, Label10}, {Label6, Label5}, {Label11, Label12}});
}

void TPulleysWindow::Ed_3Exit() {
    if (RemoveBlanks(Ed_3->Text()).isEmpty()) Ed_3->SetText(QStringLiteral("2"));
    // The compound pulley is drawn with the strands n gives.
    if (Multiple()) DrawSimulation(PaintBox2);
}

bool TPulleysWindow::Taken(const TMaskEdit* edit, double& value) const {
    long double v = 0;
    if (!TakenNumber(edit, v)) return false;
    value = double(v);
    return true;
}

std::optional<int> TPulleysWindow::Strands() const {
    double n = 0;
    if (!Taken(Ed_3, n) || n != std::trunc(n)) return std::nullopt;
    return int(n);
}

void TPulleysWindow::PlaceMultipleEdits() {
    Ed_3->move(StrandsPlace);
    Ed_4->move(SmallRadiusPlace);
    Ed_5->move(LargeRadiusPlace);
}

void TPulleysWindow::RadioButton1Click() {
    for (QLabel* l : {Label7, Label10, Label5, Label12})
        l->clear();
    const bool multiple = Multiple();
    Label1->setText(multiple ? QStringLiteral("Compound pulley") : QStringLiteral("Fixed pulley"));
    Label4->setText(multiple ? QStringLiteral("Differential pulley") : QStringLiteral("Movable pulley"));
    Label1->adjustSize();
    Label4->adjustSize();
    LayOutResults();
    for (TMaskEdit* e : {Ed_3, Ed_4, Ed_5})
        e->setVisible(multiple);
    DrawSimulation(PaintBox2);
    // The picture's texts "n =", "r =", "R =" stand beside these places.
    if (multiple) PlaceMultipleEdits();
}

std::array<std::optional<double>, 2> TPulleysWindow::Pulls() const {
    double F = 0, s = 0, r = 0, R = 0;
    if (!Taken(Ed_1, F) || !Taken(Ed_2, s)) return {};
    if (!Multiple()) {
        const TPulleyPair p = SimplePulleys(F, s);
        return {p.Force1, p.Force2};
    }
    std::array<std::optional<double>, 2> pulls;
    if (const std::optional<int> n = Strands())
        if (const auto compound = CompoundPulley(F, s, *n)) pulls[0] = compound->Force;
    if (Taken(Ed_4, r) && Taken(Ed_5, R))
        if (const auto differential = DifferentialPulley(F, s, r, R)) pulls[1] = differential->Force;
    return pulls;
}

void TPulleysWindow::BitBtn1Click() {
    // The picture draws the pulls at the forces the fields give.
    DrawSimulation(PaintBox2);
    for (QLabel* l : {Label7, Label10, Label5, Label12})
        l->clear();
    double F = 0, s = 0, r = 0, R = 0;
    int n = 0;
    const bool read = ReadNumber(Ed_1, F) && ReadNumber(Ed_2, s) && ReadWholeNumberField(Ed_3, n) &&
                      ReadNumber(Ed_4, r) && ReadNumber(Ed_5, R);
    if (!read) {
        ShowMsg(NoResultMessage, {}, mtError, 0);
        return;
    }
    std::optional<TPulley> first, second;
    QStringList outOfRange;
    if (Multiple()) {
        // Each pulley's result shows whenever its own inputs allow one; the inputs that allow none are named.
        first = CompoundPulley(F, s, n);
        second = DifferentialPulley(F, s, r, R);
        if (!first) outOfRange << QStringLiteral("n must be at least 1.");
        if (!second) outOfRange << QStringLiteral("r must be less than R.");
    } else {
        const TPulleyPair p = SimplePulleys(F, s);
        first = TPulley{p.Force1, p.Distance1};
        second = TPulley{p.Force2, p.Distance2};
    }
    if (first) {
        Show(Label7, first->Force, QStringLiteral(" N"));
        Show(Label10, first->Distance, QStringLiteral(" m"));
    }
    if (second) {
        Show(Label5, second->Force, QStringLiteral(" N"));
        Show(Label12, second->Distance, QStringLiteral(" m"));
    }
    LayOutResults();
    if (!outOfRange.isEmpty()) ShowNoResult(outOfRange);
}

void TPulleysWindow::FormClose() {
    ReleaseForm(this, PulleysWindow);
}
