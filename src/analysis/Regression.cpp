/*
 * Runs the Regression window. The user types x and y values into two lists, picks one of six fit
 * kinds, and gets the fitted function and correlation coefficient, a graph, a printout, or an .rgf
 * file of the pairs. Each list line has a full-precision text at the same index in XValueTexts or
 * YValueTexts; the fit, the graph and the file read those texts, and the lists only display them.
 * Modified, FileName and HasFileName record whether the pairs match a file. Delete all, the
 * examples, New and Open call AskToSave first and then GiveUpPairs before replacing the pairs.
 * Fits run through FitWithProgress, which can be cancelled, and ShowGraph passes the coefficients
 * to the graph window.
 */
#include "analysis/Regression.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <cmath>
#include <vector>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/RecentFiles.h"
#include "analysis/RegressionFit.h"
#include "analysis/SeriesFile.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_ini.h"
#include "frame/func_layout.h"
#include "frame/func_messages.h"
#include "platform/IniFile.h"
#include "platform/WrapLabel.h"

// Set by ShowGraph from CoefM and CoefN, converted to double, and also copied into the GraphInput.
double RegressionM = 0;
double RegressionN = 0;

// Points at the open window. The destructor and FormClose reset it only when it still names that
// window.
QPointer<TRegressionWindow> RegressionWindow;
// When set, ChooseFile calls it instead of a file dialog; an empty result means no file was
// chosen.
std::function<QString(const QString& title, bool save)> TRegressionWindow::FileDialogHook;

namespace {

const QString WindowCaption = QStringLiteral(" Regression");
const QString WindowTitle = QStringLiteral("Regression");
// Mask for both entry fields, applied by SetUpNumberEdits in FormCreate and re-applied by
// SetNumberMasks after Delete all and in the examples.
const QString EntryMask = QStringLiteral("#99999999,999999;1; ");
const QString RecentSection = QStringLiteral("Regression");
const QString FilesFolder = QStringLiteral("Files");
const QString OpenTitle = QStringLiteral("Open regression file");
const QString SaveTitle = QStringLiteral("Save regression file");
const QString NewTitle = QStringLiteral("New regression file");
const QString OpenFilter = QStringLiteral("Regression files *.rgf (*.rgf)");
const QString SaveFilter = QStringLiteral("Regression file *.rgf (*.rgf)");
const QString FileSuffix = QStringLiteral("rgf");

// Numbered messages.
constexpr int MsgFileExists = 6;
constexpr int MsgTooManyValues = 14;
constexpr int MsgTooFewPairs = 15;
constexpr int MsgNoResult = 20;
constexpr int MsgUnequalCounts = 21;
constexpr int MsgBadValue = 22;

// List lines: 6 decimals, aligned for 10 integer digits (the entry allows 9 with its sign).
constexpr int AlignDigits = 10;
constexpr int ValueDecimals = 6;
// Passed to FixedText together with ValueDecimals for values that ListValueText cannot show as
// written.
constexpr int ValuePrecision = 18;

// The File menu's fixed items: New, Open, Save, Save as, separator.
constexpr int FixedFileItems = 5;

// The row of each item is the kind number passed to the fit, so the order must match the kind
// constants: row 0 linear, row 3 reciprocal, row 5 trigonometric, as ExampleKinds relies on.
const char* const KindItems[] = {
    "Y = M*X+N            linear",      "Y = A+B*LN(X)       logarithmic",   "Y = A*X^B             power",
    "Y = A+B/X             reciprocal", "Y = A*B^X             exponential", "Y = A+B*SIN(X)      trigonometric",
};

// The examples: the same six pairs, fitted as kind 0, 3 and 5.
const char* const ExampleX[] = {"4.100000", "1.300000", "1.200000", "1.500000", "1.100000", "2.200000"};
const char* const ExampleY[] = {"2.100000", "2.400000", "1.600000", "7.400000", "7.500000", "3.400000"};
// Example menu item k (numerical or graphical) fits with ExampleKinds[k].
constexpr int ExampleKinds[] = {RegressionLinear, RegressionReciprocal, RegressionTrigonometric};

// "4.100000" becomes "4,100000" when DecimalSign() is a comma, so the examples are entered the
// same way a user types them.
QString WithDecimalSign(QString text) {
    return text.replace(u'.', DecimalSign());
}

// The number of a list line: its text from the first blank on, trimmed (the whole line without one).
QString LineNumber(const QString& line) {
    // For "3   12,5" the blank at index 1 leaves "   12,5", which trims to "12,5". A line that
    // starts with a blank is simply trimmed whole.
    const qsizetype blank = line.indexOf(u' ');
    return (blank >= 0 ? line.mid(blank) : line).trimmed();
}

QStringList Lines(const QListWidget* box) {
    QStringList lines;
    for (int i = 0; i < box->count(); ++i)
        lines << box->item(i)->text();
    return lines;
}

// The list line shows a value as written when it fits the line (at most ten integer digits and six decimals),
// otherwise with six decimals; the fit, the graph and the file take the value as written.
QString ListValueText(const QString& value) {
    // Static, so the pattern is compiled once. "-12.5" and "3,25" pass unchanged. "12345678901.5"
    // (eleven integer digits), "1.1234567" (seven decimals) and "5" (no decimals) fail and are
    // reformatted with six decimals.
    static const QRegularExpression form(QStringLiteral("^-?\\d{1,10}[.,]\\d{1,6}$"));
    if (form.match(value).hasMatch()) return value;
    long double v = 0;
    TryStrToFloat(value, v);
    return FixedText(v, ValuePrecision, ValueDecimals);
}

// Reads an .rgf file: every line a pair, each value below MeasuredValueLimit in size; a damaged or missing file, or
// more pairs than the lists take, gets its message and false, and the lists are left as they were.
bool ReadPairsFile(const QString& name, QStringList& xs, QStringList& ys) {
    QStringList fx, fy;
    // Reads into temporaries and copies only on success, so a failed read leaves the caller's
    // lists untouched. MaxValues caps the number of pairs.
    if (!ReadSeriesFile(name, fx, fy, TRegressionWindow::MaxValues)) return false;
    xs = fx;
    ys = fy;
    return true;
}

// Registers this form's creator under the key "Regression1".
const WindowRegistrar registerRegressionWindow(QStringLiteral("Regression1"),
                                               FormWindow(WindowTitle, RegressionWindow));

// Layout description consumed by the TSimForm constructor. Panels holds the three panels the
// controls are placed on; the close button sits in panel 3 and returns mrCancel.
TSimFrameRow RegressionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 0;
    row.Caption = WindowTitle;
    row.HelpContext = TRegressionWindow::HelpContextNumber;
    row.ClientSize = QSize(732, 493);
    row.ClientBox = 6;
    row.Background = TSimBackground::Direct;
    row.DirectBackgroundSize = QSize(793, 525);
    row.Panels = {
        QRect(442, 75, 259, 290), QRect(32, 75, 400, 400), QRect(442, 375, 259, 100), QRect(), QRect(), QRect()};
    row.Scene = TSimBoxPlace{0, 0, {}, 0};
    row.WritePlotOrigin = false;
    row.CloseButton = {3, QRect(136, 56, 110, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

} // namespace

// The order matters: FormCreate uses the entries and the kind list from CreateControls and
// rebuilds the recent items into M_Datei from CreateMenus.
TRegressionWindow::TRegressionWindow(QWidget* parent) : TSimForm(RegressionWindowRow(), parent) {
    setObjectName(QStringLiteral("Form37"));
    setWindowTitle(WindowCaption);
    CreateControls();
    CreateMenus();
    FormCreate();
}

TRegressionWindow::~TRegressionWindow() {
    // Another window may already have taken the global pointer; it is cleared only if it still
    // names this one.
    if (RegressionWindow == this) RegressionWindow = nullptr;
}

void TRegressionWindow::CreateControls() {
    // The value lists get ClickFocus, so Tab passes over them; the kind list is switched to
    // StrongFocus below so it can be reached from the keyboard.
    auto list = [](QWidget* parent, const char* name, const QRect& r) {
        auto* box = new QListWidget(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(r);
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    };

    // Pairs of values: one column for x, one for y.
    constexpr int colX = 10, colY = 200, colWidth = 170;
    GroupBox1 = AddGroupBox(AbPanel2, QStringLiteral("Pairs of values"), QRect(6, 4, 388, 270));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = AddNamedLabel(GroupBox1, "Label1", QStringLiteral("x - value:"), colX, 20);
    Label2 = AddNamedLabel(GroupBox1, "Label2", QStringLiteral("y - value:"), colY, 20);
    Ed_EingabeX = AddMaskEdit(GroupBox1, QRect(colX, 38, colWidth, 21));
    Ed_EingabeX->setObjectName(QStringLiteral("Ed_EingabeX"));
    Ed_EingabeY = AddMaskEdit(GroupBox1, QRect(colY, 38, colWidth, 21));
    Ed_EingabeY->setObjectName(QStringLiteral("Ed_EingabeY"));
    Lb_XWerte = list(GroupBox1, "Lb_XWerte", QRect(colX, 66, colWidth, 168));
    Lb_YWerte = list(GroupBox1, "Lb_YWerte", QRect(colY, 66, colWidth, 168));
    Label3 = AddNamedLabel(GroupBox1, "Label3", QStringLiteral("Count x - values:"), colX, 242);
    Lbl_Links = AddNamedLabel(GroupBox1, "Lbl_Links", QStringLiteral("0"), colX, 242);
    Label4 = AddNamedLabel(GroupBox1, "Label4", QStringLiteral("Count y - values:"), colY, 242);
    Lbl_Rechts = AddNamedLabel(GroupBox1, "Lbl_Rechts", QStringLiteral("0"), colY, 242);
    // The counts start at the same x as their captions and are then moved to just after them; the
    // minimum width leaves room for more digits.
    PlaceAfterCaption(Lbl_Links, Label3);
    PlaceAfterCaption(Lbl_Rechts, Label4);
    for (QLabel* l : {Lbl_Links, Lbl_Rechts})
        l->setMinimumWidth(40);

    Rg_Werte = AddGroupBox(AbPanel2, QStringLiteral("Values"), QRect(6, 278, 176, 44));
    Rg_Werte->setObjectName(QStringLiteral("Rg_Werte"));
    Rg_WerteX = AddRadioButton(Rg_Werte, QStringLiteral("x - values"), QRect(8, 18, 80, 20), true);
    Rg_WerteY = AddRadioButton(Rg_Werte, QStringLiteral("y - values"), QRect(90, 18, 80, 20), false);
    Btn_Uebernehmen =
        AddNamedButton(AbPanel2, "Btn_Uebernehmen", QStringLiteral("&Add"), QRect(190, 284, 64, 25), true);
    Btn_Ersetzen = AddNamedButton(AbPanel2, "Btn_Ersetzen", QStringLiteral("&Replace"), QRect(258, 284, 64, 25), false);
    Btn_Loeschen = AddNamedButton(AbPanel2, "Btn_Loeschen", QStringLiteral("&Delete"), QRect(326, 284, 64, 25), false);

    GroupBox3 = AddGroupBox(AbPanel2, QStringLiteral("Type of regression"), QRect(6, 324, 388, 72));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Lb_Regress_Art = list(GroupBox3, "Lb_Regress_Art", QRect(8, 16, 372, 50));
    Lb_Regress_Art->setFocusPolicy(Qt::StrongFocus);
    for (const char* item : KindItems)
        Lb_Regress_Art->addItem(QString::fromLatin1(item));

    // Results.
    GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 4, 247, 280));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label5 = AddNamedLabel(GroupBox2, "Label5", QStringLiteral("Regression function:"), 10, 24);
    // The function breaks between its terms, so a long coefficient is never cut at the box's edge.
    Lbl_Regress = new TWrapLabel(GroupBox2);
    Lbl_Regress->setObjectName(QStringLiteral("Lbl_Regress"));
    Lbl_Regress->move(10, 46);
    Label6 = AddNamedLabel(GroupBox2, "Label6", QStringLiteral("Correlation coefficient:"), 10, 100);
    Lbl_Koeff = AddNamedLabel(GroupBox2, "Lbl_Koeff", QString(), 10, 122);
    for (QLabel* l : {Lbl_Regress, Lbl_Koeff}) {
        l->setFixedWidth(228);
        l->setVisible(false);
    }
    Lbl_Regress->setMinimumHeight(40);
    Lbl_Regress->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Commands.
    Btn_Alles_Loesch =
        AddNamedButton(AbPanel3, "Btn_Alles_Loesch", QStringLiteral("D&elete all"), QRect(12, 18, 110, 25), false);
    Btn_Graph = AddNamedButton(AbPanel3, "Btn_Graph", QStringLiteral("&Graph"), QRect(136, 18, 110, 25), false);
    Btn_Berechnen =
        AddNamedButton(AbPanel3, "Btn_Berechnen", QStringLiteral("&Calculate"), QRect(12, 56, 110, 25), false);
    // Btn_Fertig takes the frame's close button, which can be null, hence the check before naming
    // it.
    Btn_Fertig = bsSkinButton2;
    if (Btn_Fertig) Btn_Fertig->setObjectName(QStringLiteral("Btn_Fertig"));

    connect(Btn_Uebernehmen, &QPushButton::clicked, this, [this] { Btn_UebernehmenClick(); });
    connect(Btn_Ersetzen, &QPushButton::clicked, this, [this] { Btn_ErsetzenClick(); });
    connect(Btn_Loeschen, &QPushButton::clicked, this, [this] { Btn_LoeschenClick(); });
    connect(Btn_Alles_Loesch, &QPushButton::clicked, this, [this] { Btn_Alles_LoeschClick(); });
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { Btn_BerechnenClick(); });
    connect(Btn_Graph, &QPushButton::clicked, this, [this] { Btn_GraphClick(); });
    // Both radio buttons share one handler, which reads the checked button through CurrentTarget.
    connect(Rg_WerteX, &QRadioButton::clicked, this, [this] { Rg_WerteClick(); });
    connect(Rg_WerteY, &QRadioButton::clicked, this, [this] { Rg_WerteClick(); });
    // A single click on a list switches the entry side; a double click also copies the clicked
    // value into that side's entry.
    connect(Lb_XWerte, &QListWidget::itemClicked, this, [this] { Ed_EingabeXClick(); });
    connect(Lb_YWerte, &QListWidget::itemClicked, this, [this] { Ed_EingabeYClick(); });
    connect(Lb_XWerte, &QListWidget::itemDoubleClicked, this, [this] { Lb_XWerteDblClick(); });
    connect(Lb_YWerte, &QListWidget::itemDoubleClicked, this, [this] { Lb_YWerteDblClick(); });
    // The results name the function of the kind they were fitted for.
    ClearResultsOnInputChange({Lb_Regress_Art}, [this] { ClearResults(); });
    // The filter sees mouse presses in the entries, so clicking an entry also selects its side
    // (see eventFilter).
    for (TMaskEdit* e : {Ed_EingabeX, Ed_EingabeY})
        e->installEventFilter(this);
}

void TRegressionWindow::CreateMenus() {
    // The frame's "&Close" gives way to the File menu's close item.
    Schlieen1->setVisible(false);
    QAction* printMenu = Drucken1->menuAction();

    M_Datei = AddNamedMenu("M_Datei", QStringLiteral("&File"), printMenu);
    M_Neu = AddNamedMenuItem(M_Datei, "M_Neu", QStringLiteral("&New"));
    M_Neu->setEnabled(false);
    ffnen1 = AddNamedMenuItem(M_Datei, "ffnen1", QStringLiteral("Open"));
    Speichern1 = AddNamedMenuItem(M_Datei, "Speichern1", QStringLiteral("Save"));
    Speichernunter1 = AddNamedMenuItem(M_Datei, "Speichernunter1", QStringLiteral("Save as ..."));
    M_Datei->addSeparator();

    Beispiele1 = AddNamedMenu("Beispiele1", QStringLiteral("&Examples"), printMenu);
    // Three numerical items, a separator, then three graphical items; all six are connected in the
    // loop below.
    for (int k = 0; k < 3; ++k)
        ExampleNumerically[k] = Beispiele1->addAction(QStringLiteral("Example &%1 numerically").arg(k + 1));
    Beispiele1->addSeparator();
    for (int k = 0; k < 3; ++k)
        ExampleGraphically[k] = Beispiele1->addAction(QStringLiteral("Example &%1 graphically").arg(k + 1));
    // Only the first numerical item gets an object name and its own handler, Beispiell11Click. The
    // other five go through Beispiel21Click.
    ExampleNumerically[0]->setObjectName(QStringLiteral("Beispiell11"));

    DruckenPaare = new QAction(QStringLiteral("&Print pairs of values"), Drucken1);
    DruckenPaare->setObjectName(QStringLiteral("DruckenPaare"));
    Drucken1->insertAction(DarstellunginZwischenablagekopieren1, DruckenPaare);
    Drucken1->insertSeparator(DarstellunginZwischenablagekopieren1);

    connect(M_Neu, &QAction::triggered, this, [this] { M_NeuClick(); });
    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(); });
    connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(); });
    connect(Speichernunter1, &QAction::triggered, this, [this] { Speichernunter1Click(); });
    // Example 1 numerically skips Beispiel21Click, so it does not set ExampleShown or
    // GraphShowText and does not restore the graph snapshot.
    connect(ExampleNumerically[0], &QAction::triggered, this, [this] { Beispiell11Click(); });
    for (int k = 0; k < 3; ++k) {
        const int kind = ExampleKinds[k];
        if (k > 0)
            connect(ExampleNumerically[k], &QAction::triggered, this, [this, kind] { Beispiel21Click(kind, false); });
        connect(ExampleGraphically[k], &QAction::triggered, this, [this, kind] { Beispiel21Click(kind, true); });
    }
    connect(DruckenPaare, &QAction::triggered, this, [this] { Drucken1Click(); });
}

// ---------------------------------------------------------------- creation, activation, keys, closing

void TRegressionWindow::FormCreate() {
    // The snapshot saved here is what RestoreGraphSnapshot brings back after each example run
    // through Beispiel21Click.
    GraphSlot = uint8_t(GraphSlotFor(GraphOpener::Regression));
    SaveGraphSnapshot();
    HasFileName = false;
    Modified = false;
    FileName.clear();
    LoadRecentFiles();
    SetUpNumberEdits({Ed_EingabeX, Ed_EingabeY}, EntryMask);
    // The window opens with the linear kind selected.
    Lb_Regress_Art->setCurrentRow(RegressionLinear);
}

void TRegressionWindow::FormActivate() {
    SetMainStatusText(1, WindowCaption);
    NormalizeMaskEdits({Ed_EingabeX, Ed_EingabeY});
    Ed_EingabeX->selectAll();
    UpdateCounts();
}

void TRegressionWindow::changeEvent(QEvent* event) {
    TSimForm::changeEvent(event);
    // Runs each time the window becomes active, except after it has been closed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Closed()) FormActivate();
}

bool TRegressionWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only presses are handled. The event still goes to the base filter, so the edit receives the
    // click as usual.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Ed_EingabeX) Ed_EingabeXClick();
        if (watched == Ed_EingabeY) Ed_EingabeYClick();
    }
    return TSimForm::eventFilter(watched, event);
}

void TRegressionWindow::NumberEditExit(TMaskEdit* edit) {
    // Other mask edits on the form are ignored.
    if (edit != Ed_EingabeX && edit != Ed_EingabeY) return;
    NormalizeMaskEdits({edit});
    edit->selectAll();
}

// Escape closes the window. Return or Enter in an entry acts like Add. Anywhere else, false lets
// the key be handled normally.
bool TRegressionWindow::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* from = focusWidget();
        if (from != Ed_EingabeX && from != Ed_EingabeY) return false;
        Btn_UebernehmenClick();
        return true;
    }
    return false;
}

bool TRegressionWindow::FormCloseQuery() {
    // Values that are not on disk are asked for whatever their counts; unequal counts cannot be saved (the
    // message says why), so Yes then keeps the window open.
    if (!Modified) return true;
    if (!WantsSaveBeforeClosing(FileName, Lb_XWerte->count() > 0 || Lb_YWerte->count() > 0)) return true;
    Speichern1Click();
    // A save that failed or was given up keeps the window and its pairs open.
    return !Modified;
}

void TRegressionWindow::FormClose() {
    // The recent files are stored before the value texts are released.
    WriteRecentFiles(RecentSection, RecentFiles);
    XValueTexts.clear();
    YValueTexts.clear();
    LoadedXTexts.clear();
    LoadedYTexts.clear();
    RegressionXValues.clear();
    RegressionYValues.clear();
    if (RegressionWindow == this)
        ReleaseForm(this, RegressionWindow);
    else
        ReleaseForm(this);
}

void TRegressionWindow::CloseWindow() {
    Close();
}

// ---------------------------------------------------------------- the lists

int TRegressionWindow::ValuesIndex() const {
    // 0 means the x side and 1 the y side; SetValuesIndex and SelectEdit use the same numbering.
    return Rg_WerteY->isChecked() ? 1 : 0;
}

void TRegressionWindow::SetValuesIndex(int index) {
    (index == 1 ? Rg_WerteY : Rg_WerteX)->setChecked(true);
}

// Bundles the list, entry and text store of the selected side, so Add, Replace and Delete use one
// code path for x and y.
TRegressionWindow::Target TRegressionWindow::CurrentTarget() {
    if (ValuesIndex() == 1) return {Lb_YWerte, Ed_EingabeY, &YValueTexts};
    return {Lb_XWerte, Ed_EingabeX, &XValueTexts};
}

void TRegressionWindow::UpdateCounts() {
    Lbl_Links->setText(QString::number(Lb_XWerte->count()));
    Lbl_Rechts->setText(QString::number(Lb_YWerte->count()));
}

void TRegressionWindow::SetResultsVisible(bool visible) {
    SetLabelsVisible(visible, {Lbl_Regress, Lbl_Koeff});
}

void TRegressionWindow::ClearResults() {
    Lbl_Regress->clear();
    Lbl_Koeff->clear();
    SetResultsVisible(false);
}

void TRegressionWindow::SetEntryToZero(TMaskEdit* edit) {
    // Resets the entry to zero with the decimal sign currently in use, ready for the next value.
    edit->SetText(DecimalComma ? QStringLiteral("0,0") : QStringLiteral("0.0"));
    NormalizeMaskEdits({edit});
}

void TRegressionWindow::UpdateRegressionButtons() {
    const int n = Lb_XWerte->count();
    // Calculate and Graph need equal counts and at least three pairs: three x with three y enables
    // them, three x with two y does not.
    SetControlsEnabled({Btn_Graph, Btn_Berechnen}, {nullptr}, n == Lb_YWerte->count() && n > 2);
}

// The mask drops letters: an entry without a digit would be taken as 0, so it gets the value message.
bool TRegressionWindow::EntryHoldsNumber(TMaskEdit* edit) {
    // For example, an entry of only a minus sign and a comma has no digit and is refused with the
    // value message.
    if (edit->Text().contains(QRegularExpression(QStringLiteral("\\d")))) return true;
    ShowMsg(MsgBadValue, {}, mtWarning, 0);
    edit->setFocus();
    return false;
}

void TRegressionWindow::Btn_UebernehmenClick() {
    // Stops if either entry fails NormalizeMaskEdits.
    if (!NormalizeMaskEdits({Ed_EingabeX, Ed_EingabeY})) return;
    const Target t = CurrentTarget();
    if (!EntryHoldsNumber(t.Edit)) return;
    Modified = true;
    Btn_Alles_Loesch->setEnabled(true);
    // The limit is checked on both lists, so a full x list also refuses a new y value.
    if (Lb_XWerte->count() >= MaxValues || Lb_YWerte->count() >= MaxValues) {
        ShowMsg(MsgTooManyValues, {}, mtError, 0);
        SetResultsVisible(false);
        return;
    }
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen}, {nullptr}, true);
    ClearResults();
    // The list and the saved texts stay in step: a text the list cannot take is not kept either.
    if (AddAlignedNumber(t.List, 0, t.Edit->Text(), AlignDigits, ValueDecimals))
        *t.Texts << RemoveBlanks(t.Edit->Text());
    SetEntryToZero(t.Edit);
    t.List->setCurrentRow(t.List->count() - 1);
    t.Edit->setFocus();
    t.Edit->selectAll();
    UpdateRegressionButtons();
    UpdateCounts();
}

void TRegressionWindow::Btn_ErsetzenClick() {
    if (!NormalizeMaskEdits({Ed_EingabeX, Ed_EingabeY})) return;
    const Target t = CurrentTarget();
    if (!EntryHoldsNumber(t.Edit)) return;
    Modified = true;
    const int i = t.List->currentRow();
    // The text store changes only when the list accepted the value and the row also exists in the
    // store, so the two stay at the same index.
    if (i >= 0 && AddAlignedNumber(t.List, 1, t.Edit->Text(), AlignDigits, ValueDecimals) && i < t.Texts->size()) {
        (*t.Texts)[i] = RemoveBlanks(t.Edit->Text());
        ClearResults();
    }
    // Keeps the selection on the replaced row.
    t.List->setCurrentRow(i);
    SetEntryToZero(t.Edit);
    t.Edit->setFocus();
}

void TRegressionWindow::Btn_LoeschenClick() {
    NormalizeMaskEdits({Ed_EingabeX, Ed_EingabeY});
    Modified = true;
    const Target t = CurrentTarget();
    const int i = t.List->currentRow();
    if (i >= 0 && i < t.List->count()) {
        // takeItem only detaches the row, so it is deleted here. After deleting row 3, row 2 is
        // selected; after deleting row 0, the new row 0 is selected.
        delete t.List->takeItem(i);
        if (i < t.Texts->size()) t.Texts->removeAt(i);
        ClearResults();
        if (t.List->count() > 0) t.List->setCurrentRow(std::max(0, i - 1));
    }
    t.Edit->setFocus();
    // Delete all stays enabled while either list has values.
    if (Lb_XWerte->count() == 0 && Lb_YWerte->count() == 0) Btn_Alles_Loesch->setEnabled(false);
    if (t.List->count() == 0) SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen}, {nullptr}, false);
    UpdateRegressionButtons();
    UpdateCounts();
}

void TRegressionWindow::Btn_Alles_LoeschClick() {
    // Goes on when the user declines or when the save succeeds. A save that fails or is cancelled
    // stops here and leaves the pairs intact.
    if (!AskToSave(false)) return;
    GiveUpPairs();
    // Set after GiveUpPairs has cleared it, so the emptied window counts as changed.
    Modified = true;
    XValueTexts.clear();
    YValueTexts.clear();
    Lb_XWerte->clear();
    Lb_YWerte->clear();
    Ed_EingabeX->clear();
    Ed_EingabeY->clear();
    UpdateCounts();
    SetResultsVisible(false);
    SetNumberMasks({Ed_EingabeX, Ed_EingabeY}, EntryMask);
    NormalizeMaskEdits({Ed_EingabeX, Ed_EingabeY});
    DisableValueButtons();
}

void TRegressionWindow::DisableValueButtons() {
    SetControlsEnabled({Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch, Btn_Ersetzen, Btn_Loeschen}, {nullptr}, false);
}

void TRegressionWindow::Rg_WerteClick() {
    const Target t = CurrentTarget();
    t.Edit->setFocus();
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen}, {nullptr}, t.List->count() > 0);
}

void TRegressionWindow::SelectEdit(int index) {
    SetValuesIndex(index);
    TMaskEdit* edit = index == 1 ? Ed_EingabeY : Ed_EingabeX;
    edit->setFocus();
    edit->selectAll();
}

void TRegressionWindow::Ed_EingabeXClick() {
    SelectEdit(0);
}

void TRegressionWindow::Ed_EingabeYClick() {
    SelectEdit(1);
}

void TRegressionWindow::CopyEntryToEdit(int index) {
    QListWidget* list = index == 1 ? Lb_YWerte : Lb_XWerte;
    TMaskEdit* edit = index == 1 ? Ed_EingabeY : Ed_EingabeX;
    if (QListWidgetItem* item = list->currentItem()) {
        edit->SetText(LineNumber(item->text()));
        NormalizeMaskEdits({edit});
    }
    SelectEdit(index);
}

void TRegressionWindow::Lb_XWerteDblClick() {
    CopyEntryToEdit(0);
}

void TRegressionWindow::Lb_YWerteDblClick() {
    CopyEntryToEdit(1);
}

// ---------------------------------------------------------------- the fit and the graph

void TRegressionWindow::FitRegression(bool handover) {
    // Kept so that a cancelled fit can restore the previous validity.
    const bool wasValid = FitValid;
    FitValid = true;
    const int n = Lb_XWerte->count();
    // Unequal counts or fewer than two pairs. QuietFit only suppresses this message; the results
    // are hidden either way.
    if (n != Lb_YWerte->count() || n < 2) {
        if (!QuietFit) ShowMsg(MsgTooFewPairs, {}, mtError, 0);
        SetResultsVisible(false);
        FitValid = false;
        return;
    }
    // With no selected row (-1), the fit uses kind 0.
    const int kind = std::max(0, Lb_Regress_Art->currentRow());
    // Worked out before anything changes: a Cancel leaves the results and the graph's points as they were.
    const std::optional<TRegressionFit> fitted = FitWithProgress(kind);
    if (!fitted) {
        FitValid = wasValid;
        return;
    }
    const TRegressionFit& fit = *fitted;
    // The values as taken, in full: the lists may show them shortened.
    RegressionXValues = XValueTexts;
    RegressionYValues = YValueTexts;
    SetResultsVisible(true);
    // Domain hides the results and shows the kind's own message, but FitValid stays true. Other
    // failures set it to false.
    if (fit.Status == TRegressionStatus::Domain) {
        SetResultsVisible(false);
        if (!QuietFit) ShowMsg(RegressionDomainMessage(kind), {}, mtInformation, 0);
        return;
    }
    if (fit.Status != TRegressionStatus::Ok) {
        SetResultsVisible(false);
        FitValid = false;
        ShowMsg(MsgNoResult, {}, mtInformation, 0);
        return;
    }
    // Kept for ShowGraph, which converts them to double.
    CoefM = fit.M;
    CoefN = fit.N;
    RegressionFormula = RegressionFunctionText(kind, fit, DecimalSign());
    Lbl_Regress->setText(QStringLiteral("Y = ") + RegressionFormula);
    Lbl_Koeff->setText(FixedDecimalText(fit.RShown, DecimalSign()));
    if (handover) ShowGraph();
}

std::optional<TRegressionFit> TRegressionWindow::FitWithProgress(int kind) {
    // ProgressDelayMs is passed as the delay before the progress display appears.
    WorkProgress progress(this, ProgressDelayMs);
    // A pass over the values and one over their sums, again at each precision the digits need.
    progress.Step(QStringLiteral("Fitting the regression function ..."), 2 * XValueTexts.size());
    TRegressionFit fit = ::FitRegression(kind, XValueTexts, YValueTexts,
                                         [&progress](qsizetype done, qsizetype) { return progress.Show(done); });
    progress.Close();
    // Only Stopped counts as a cancel. Every other status, including failures, is returned for
    // FitRegression to report.
    if (fit.Status != TRegressionStatus::Stopped) return fit;
    ShowMessage(WorkProgress::CancelledText());
    return std::nullopt;
}

void TRegressionWindow::ShowGraph() {
    const int kind = std::max(0, Lb_Regress_Art->currentRow());
    // The flag is true only while the graph window is shown, and it is reset right after ShowForm
    // returns.
    RegressionGraphMode = true;
    RegressionM = double(CoefM);
    RegressionN = double(CoefN);
    // The trigonometric kind switches RadianMode on and leaves it on afterwards.
    if (kind == RegressionTrigonometric) RadianMode = true;
    GraphInput& in = BeginGraphInput(GraphOpener::Regression);
    in.RegressionXValues = RegressionXValues;
    in.RegressionYValues = RegressionYValues;
    in.RegressionM = RegressionM;
    in.RegressionN = RegressionN;
    in.RegressionKindIndex = kind;
    in.CurveFromCoefficients = true;
    // The labels are read later through a QPointer, so once this window is gone the callback
    // returns an empty list instead of touching deleted labels.
    const QPointer<TRegressionWindow> self(this);
    in.ResultLabels = [self]() -> QStringList {
        if (!self) return {};
        // Returns the x count and the correlation coefficient as they stand when the callback
        // runs.
        return {self->Lbl_Links->text(), self->Lbl_Koeff->text()};
    };
    EnsureForm(GraphWindow);
    ShowForm(GraphWindow, 1);
    RegressionGraphMode = false;
    EndGraphInput();
}

void TRegressionWindow::Btn_BerechnenClick() {
    // A user-started fit reports its problems.
    QuietFit = false;
    FitRegression(false);
}

void TRegressionWindow::Btn_GraphClick() {
    // One fit brings the labels up to date and hands the coefficients over.
    QuietFit = false;
    FitRegression(true);
}

// ---------------------------------------------------------------- examples

void TRegressionWindow::RunExample(int kind, bool graphically) {
    // GiveUpPairs clears Modified, and nothing below sets it again, so the example pairs are not
    // marked as changed.
    GiveUpPairs();
    Lb_XWerte->clear();
    Lb_YWerte->clear();
    Lb_Regress_Art->setCurrentRow(kind);
    SetNumberMasks({Ed_EingabeX, Ed_EingabeY}, EntryMask);
    for (TMaskEdit* e : {Ed_EingabeX, Ed_EingabeY})
        e->SetText(QStringLiteral("0"));
    NormalizeMaskEdits({Ed_EingabeX, Ed_EingabeY});
    XValueTexts.clear();
    YValueTexts.clear();
    // Each example value is added to the list and to the text store in the same order, so the
    // indexes match.
    for (const char* v : ExampleX) {
        const QString text = WithDecimalSign(QString::fromLatin1(v));
        AddAlignedNumber(Lb_XWerte, 0, text, AlignDigits, ValueDecimals);
        XValueTexts << text;
    }
    for (const char* v : ExampleY) {
        const QString text = WithDecimalSign(QString::fromLatin1(v));
        AddAlignedNumber(Lb_YWerte, 0, text, AlignDigits, ValueDecimals);
        YValueTexts << text;
    }
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch}, {nullptr}, true);
    // The numerical fit runs first. A graphical example then fits again through Btn_GraphClick to
    // hand the coefficients to the graph.
    Btn_BerechnenClick();
    UpdateCounts();
    if (graphically) Btn_GraphClick();
    // The graph window may close this window; in that case its lists are not touched again.
    if (Closed()) return;
    Lb_XWerte->setCurrentRow(0);
    Lb_YWerte->setCurrentRow(0);
}

// The examples replace the values: those not on disk are asked for first.
void TRegressionWindow::Beispiell11Click() {
    if (!AskToSave(false)) return;
    RunExample(RegressionLinear, false);
}

void TRegressionWindow::Beispiel21Click(int kind, bool graphically) {
    if (!AskToSave(false)) return;
    // ExampleShown and GraphShowText are set only for this run. The graph state saved in
    // FormCreate is then restored.
    ExampleShown = true;
    GraphShowText = true;
    RunExample(kind, graphically);
    ExampleShown = false;
    RestoreGraphSnapshot();
}

// ---------------------------------------------------------------- printing

namespace {
QString FitText(int kind, const TRegressionFit& fit) {
    // Empty for any status other than Ok, so a failed fit prints no function line.
    if (fit.Status != TRegressionStatus::Ok) return QString();
    return QStringLiteral("Y = ") + RegressionFunctionText(kind, fit, DecimalSign());
}
} // namespace

QString TRegressionWindow::CurrentFitText() const {
    const int kind = std::max(0, Lb_Regress_Art->currentRow());
    // Refits without a progress display or a cancel callback.
    return FitText(kind, ::FitRegression(kind, XValueTexts, YValueTexts));
}

void TRegressionWindow::Drucken1Click() {
    // A cancelled fit ends the print: nothing is printed or previewed.
    const int kind = std::max(0, Lb_Regress_Art->currentRow());
    // The fit runs with a progress display, and a cancel ends the print before any request is
    // made.
    const std::optional<TRegressionFit> fit = FitWithProgress(kind);
    if (!fit) return;
    PrintJobRequest request;
    request.Job = PrintJobRegression;
    request.Column1 = Lines(Lb_XWerte);
    request.Column2 = Lines(Lb_YWerte);
    request.RegressionKind = Lb_Regress_Art->currentItem() ? Lb_Regress_Art->currentItem()->text() : QString();
    request.RegressionFunction = FitText(kind, *fit);
    // The value count comes from the y count label.
    request.ValueCount = Lbl_Rechts->text();
    // The request is stored before EnsurePrintForm, so the printer form finds it when it builds
    // the regression job.
    PrintRequest = request;
    EnsurePrintForm(ListPrinterWindow, PrintJobRegression);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);
}

// ---------------------------------------------------------------- files

void TRegressionWindow::LoadRecentFiles() {
    ReadRecentFiles(RecentSection, RecentFiles);
    // The first build uses "&Close" with no forced separator; rebuilds after a save or load use
    // "&Exit" and always add the separator.
    RebuildRecentMenu(QStringLiteral("&Close"), false);
}

void TRegressionWindow::RebuildRecentMenu(const QString& closeCaption, bool alwaysSeparator) {
    RebuildRecentFileItems(
        M_Datei, recentActions_, RecentFiles, [this](const QString& name) { OpenRecentFile(name); }, closeCaption,
        [this] { CloseWindow(); }, alwaysSeparator);
    // Checks that M_Datei holds exactly the five fixed items plus the rebuilt ones. Two files give
    // two entries, a separator and the close item, so nine actions in all.
    Q_ASSERT(M_Datei->actions().size() == FixedFileItems + recentActions_.size());
}

void TRegressionWindow::UpdateRecentFiles(const QString& Name) {
    PushRecentFile(RecentFiles, Name);
    // This runs after every save, load or New, so the menu is rebuilt with the new name included.
    RebuildRecentMenu(QStringLiteral("&Exit"), true);
}

bool TRegressionWindow::SavePairsFile(const QString& Name) {
    // A line holds a pair: values without their partner have no place in the file, and are not dropped from it.
    if (XValueTexts.size() != YValueTexts.size()) {
        ShowMsg(MsgUnequalCounts, {}, mtError, 0);
        return false;
    }
    // A save that fails or is cancelled keeps the pairs marked as changed, so that nothing is lost unnoticed.
    if (!SaveSeriesWithProgress(this, ProgressDelayMs, Name, XValueTexts, YValueTexts)) return false;
    // The file now holds the pairs: they are its loaded copy.
    LoadedXTexts = XValueTexts;
    // These copies are only replaced by a completed save.
    LoadedYTexts = YValueTexts;
    UpdateRecentFiles(Name);
    Modified = false;
    // New is enabled only after the first successful save, load or New.
    M_Neu->setEnabled(true);
    return true;
}

void TRegressionWindow::RestorePairsFile(const QString& Name) {
    // Declining to save discards the changes: the file keeps what it holds, nothing is written over it.
    UpdateRecentFiles(Name);
    Modified = false;
}

void TRegressionWindow::ShowPairs(const QStringList& xs, const QStringList& ys) {
    // The loaded texts go into the store unchanged; the lists get a possibly shortened display
    // text from ListValueText.
    XValueTexts = xs;
    YValueTexts = ys;
    LoadedXTexts = xs;
    LoadedYTexts = ys;
    Lb_XWerte->clear();
    Lb_YWerte->clear();
    for (const QString& t : xs)
        AddAlignedNumber(Lb_XWerte, 0, ListValueText(t), AlignDigits, ValueDecimals);
    for (const QString& t : ys)
        AddAlignedNumber(Lb_YWerte, 0, ListValueText(t), AlignDigits, ValueDecimals);
    // When both lists have values, the y side is the one left selected, because SetValuesIndex(1)
    // runs last.
    if (!xs.isEmpty()) {
        Lb_XWerte->setCurrentRow(0);
        SetValuesIndex(0);
    }
    if (!ys.isEmpty()) {
        Lb_YWerte->setCurrentRow(0);
        SetValuesIndex(1);
    }
    // Focus goes to the side that can take a value. With both lists empty, the x entry gets it
    // last.
    if (xs.isEmpty()) Ed_EingabeY->setFocus();
    if (ys.isEmpty()) Ed_EingabeX->setFocus();
    UpdateCounts();
    SetValueButtons();
    ClearResults();
}

void TRegressionWindow::SetValueButtons() {
    const int nx = int(XValueTexts.size()), ny = int(YValueTexts.size());
    if (nx == 0 && ny == 0) {
        DisableValueButtons();
    } else {
        SetControlsEnabled({Btn_Alles_Loesch, Btn_Ersetzen, Btn_Loeschen}, {nullptr}, true);
        // Same rule as UpdateRegressionButtons: at least three pairs and equal counts.
        SetControlsEnabled({Btn_Berechnen, Btn_Graph}, {nullptr}, nx == ny && nx >= 3);
    }
}

bool TRegressionWindow::LoadPairsFile(const QString& Name) {
    QStringList xs, ys;
    // A file that is not read whole changes nothing but its message: the pairs, their results, the file name and
    // the title stay as they were (the current file is not read again: it may be the one that failed).
    if (!ReadPairsFile(Name, xs, ys)) return false;
    // The file has been read successfully at this point, so the current pairs can be given up.
    GiveUpPairs();
    ShowPairs(xs, ys);
    UpdateRecentFiles(Name);
    HasFileName = true;
    M_Neu->setEnabled(true);
    Modified = false;
    return true;
}

void TRegressionWindow::ClearPairs() {
    FileName.clear();
    // Drops the file name from the title and leaves trailing blanks after the caption.
    setWindowTitle(WindowCaption + QStringLiteral("  "));
    XValueTexts.clear();
    YValueTexts.clear();
    LoadedXTexts.clear();
    LoadedYTexts.clear();
    Lb_XWerte->clear();
    Lb_YWerte->clear();
    UpdateCounts();
    SetResultsVisible(false);
    Modified = false;
}

void TRegressionWindow::SetFileCaption() {
    // For FileName "C:/data/pairs.rgf" the title becomes " Regression   [ pairs.rgf ]".
    setWindowTitle(WindowCaption + QStringLiteral("   [ ") + QFileInfo(FileName).fileName() + QStringLiteral(" ]"));
}

QString TRegressionWindow::ChooseFile(const QString& title, bool save) {
    QString name;
    if (FileDialogHook) {
        name = FileDialogHook(title, save);
    } else {
        const QString folder = QDir(ProgramDir).filePath(FilesFolder);
        // The dialog does not confirm overwriting because MayWrite asks with the program's own
        // message.
        name = save ? QFileDialog::getSaveFileName(this, title, folder, SaveFilter, nullptr,
                                                   QFileDialog::DontConfirmOverwrite)
                    : QFileDialog::getOpenFileName(this, title, folder, OpenFilter);
    }
    // "pairs" becomes "pairs.rgf", while "pairs.txt" is kept as typed. Open names are never
    // changed.
    if (save && !name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + FileSuffix;
    return name;
}

bool TRegressionWindow::MayWrite(const QString& Name) {
    // A name that does not exist yet is written without asking.
    return !QFile::exists(Name) || AskMsg(MsgFileExists, {Name}, mtWarning, mbYes | mbNo, 0) == mrYes;
}

bool TRegressionWindow::AskToSave(bool forNew) {
    // The answer is kept with the command: a No gives nothing up here. The pairs stay unsaved until the command
    // goes on and replaces them (GiveUpPairs), so that one that stops later leaves them to be asked for again.
    if (!Modified) return true;
    // With a known file, No goes on without saving, and Yes goes on only if the save succeeds.
    if (!FileName.isEmpty())
        return AskMsg(MsgFileChanged, {FileName}, mtConfirmation, mbYes | mbNo, 0) != mrYes || SavePairsFile(FileName);
    // Unnamed pairs are not asked about for New, or when both lists are empty.
    if (forNew || (Lb_XWerte->count() == 0 && Lb_YWerte->count() == 0)) return true;
    if (AskMsg(MsgSaveInputs, {}, mtConfirmation, mbYes | mbNo, 0) != mrYes) return true;
    // Save as may be cancelled; then Modified stays true and the command stops.
    Speichernunter1Click();
    return !Modified;
}

void TRegressionWindow::GiveUpPairs() {
    // The file keeps what it holds; the edits on screen go with the command that replaces them.
    if (!FileName.isEmpty())
        RestorePairsFile(FileName);
    else
        Modified = false;
}

void TRegressionWindow::M_NeuClick() {
    if (AskToSave(true)) {
        const QString name = ChooseFile(NewTitle, true);
        // The window changes only once the new, empty file is written: a New that stops leaves the pairs.
        if (!name.isEmpty() && MayWrite(name)) {
            // An empty file is written first. If that fails, the current pairs and file name stay.
            if (SaveSeriesWithProgress(this, ProgressDelayMs, name, {}, {})) {
                GiveUpPairs();
                HasFileName = true;
                // ClearPairs clears FileName, so the new name is set after it.
                ClearPairs();
                FileName = name;
                UpdateRecentFiles(name);
                M_Neu->setEnabled(true);
                SetFileCaption();
            }
        }
    }
    // The value buttons follow the pairs that are left: a New that stopped keeps them usable.
    SetValueButtons();
}

void TRegressionWindow::ffnen1Click() {
    if (!AskToSave(false)) return;
    const QString name = ChooseFile(OpenTitle, false);
    if (name.isEmpty()) return;
    // FileName and the title change only after the file has been read.
    if (LoadPairsFile(name)) {
        FileName = name;
        SetFileCaption();
    }
}

// Same as Open but without a dialog. The name comes from the recent-files menu item.
void TRegressionWindow::OpenRecentFile(const QString& Name) {
    if (!AskToSave(false)) return;
    if (LoadPairsFile(Name)) {
        FileName = Name;
        SetFileCaption();
        Modified = false;
        M_Neu->setEnabled(true);
    }
}

void TRegressionWindow::Speichern1Click() {
    // Compares the list counts. SavePairsFile checks the text stores as well.
    if (Lb_XWerte->count() != Lb_YWerte->count()) {
        ShowMsg(MsgUnequalCounts, {}, mtError, 0);
        return;
    }
    // A file reached only through New or Open has HasFileName set; without it, Save behaves like
    // Save as.
    if (HasFileName && !FileName.isEmpty())
        SavePairsFile(FileName);
    else
        Speichernunter1Click();
}

void TRegressionWindow::Speichernunter1Click() {
    if (Lb_XWerte->count() != Lb_YWerte->count()) {
        ShowMsg(MsgUnequalCounts, {}, mtError, 0);
        return;
    }
    const QString name = ChooseFile(SaveTitle, true);
    // A cancelled dialog or a refused overwrite leaves the file name and title as they were.
    if (name.isEmpty() || !MayWrite(name)) return;
    // The name and title change only after the pairs are written.
    if (!SavePairsFile(name)) return;
    FileName = name;
    SetFileCaption();
    HasFileName = true;
}
