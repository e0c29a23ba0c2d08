/*
 * Runs the window for two series of measured value pairs. The pairs are held as texts in the
 * global lists Series1X to Series2Y, which the edits, files and examples fill and the list boxes
 * show. Most commands act on the series whose radio button is checked; SeriesOf bundles that
 * series' lists, widgets and numbers into a Series value. Calculate fills the four groups of
 * result labels and two hidden lists that the result prints read. The graph copies the global
 * lists into the graph input. unsaved_ marks series holding values not on disk, and ChangesSettled
 * asks about them before any command replaces them.
 */
#include "analysis/SeriesOfMeasurements.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/SeriesFile.h"
#include "analysis/Statistics.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "frame/func_layout.h"
#include "frame/func_messages.h"
#include "platform/TabListBox.h"

// Cleared when the window is created and when it closes. The values are kept as entered or read,
// not as parsed numbers.
QStringList Series1X;
QStringList Series1Y;
QStringList Series2X;
QStringList Series2Y;

// A QPointer, so it turns null when the window is deleted; the destructor also clears it while it
// still points here.
QPointer<TSeriesOfMeasurementsWindow> SeriesOfMeasurementsWindow;
// When set, ChooseFile answers through it instead of a file dialog, with the dialog's title and
// whether it saves.
std::function<QString(const QString& title, bool save)> TSeriesOfMeasurementsWindow::FileDialogHook;

namespace {

const QString WindowCaption = QStringLiteral("Series of measurements");
// Set on the four edits by FormCreate. The examples replace it with ExampleMask, and nothing in
// this window sets it back.
const QString EntryMask = QStringLiteral("#99999,999999;1; ");
// The examples allow eight integer digits from then on.
const QString ExampleMask = QStringLiteral("#99999999,999999;1; ");
const QString OpenFilter = QStringLiteral("Series of measurements files  *.mwd (*.mwd)");
const QString SaveFilter = QStringLiteral("Series of measurements files *.mwd (*.mwd)");
const QString OpenTitle = QStringLiteral("Open series of measurements file");
const QString SaveTitle = QStringLiteral("Save file");

// MsgFileExists is asked by SaveChecked before an existing file is replaced; MsgTooManyInputs is
// shown with MaxSeriesPairs when a series is full.
constexpr int MsgFileExists = 6;
constexpr int MsgTooManyInputs = 39;

// List lines: nine blanks, x, tab, y; values of files and examples with six decimals.
const QString LinePrefix = QStringLiteral("         ");
// Given to both list boxes, so the y text after the tab starts at the same place in every line.
constexpr int ListTabWidth = 90;
// Used only by FixedPairLine, that is for pairs from files and examples; pairs added by hand are
// listed as typed.
constexpr int LineDecimals = 6;
constexpr int LinePrecision = 18;

// The examples' pairs "x;y|x;y|...", written with a point.
const char* const Example1Pairs = "1.000;4.000|6.660;1.000|5.400;6.260|3.700;5.500|4.000;4.900|2.660;8.800|7.000;7.200|"
                                  "6.000;6.000";
const char* const Example2Series1 =
    "1.000;7.000|3.660;3.000|4.200;1.200|5.000;4.000|2.500;1.600|3.668;6.800|4.400;6.500|1.500;5.600|"
    "6.677;7.100|8.777;3.200|10.555;8.200|5.070;8.000|8.000;6.000|6.660;3.070|7.440;5.250|2.110;4.500|"
    "0.880;5.340|1.390;5.077|1.900;3.880|8.600;3.904|5.080;4.060|3.660;1.200|4.060;8.100|7.600;1.400|"
    "2.550;4.600|0.618;2.800|1.400;7.500|2.500;8.650|3.478;9.170|0.277;6.200|2.755;9.250|1.470;7.070|"
    "4.070;9.050|1.360;1.170|1.140;4.110|5.170;5.500|1.830;2.380|3.190;4.777|0.400;7.480|2.600;1.964|"
    "1.180;2.080|3.960;3.560|5.160;2.770|3.788;2.450";
const char* const Example2Series2 =
    "1.223;5.060|1.664;1.030|2.030;2.222|3.060;5.103|1.200;2.677|2.168;1.850|3.334;0.957|1.504;3.610|"
    "2.277;2.140|0.377;0.200|1.155;0.200|2.670;3.000|0.200;4.111|4.460;1.370|1.240;2.250|4.010;4.560|"
    "2.180;2.370|3.490;1.377|5.660;4.440|1.660;2.904|3.380;1.060|2.160;1.277|1.260;3.187|0.640;0.420|"
    "0.550;2.670|3.418;1.850|2.550;3.540|1.577;3.680|1.455;2.170|0.555;0.200|3.125;4.250|4.430;1.270|"
    "1.270;1.250|3.060;1.170|2.640;1.110|1.077;1.500|0.230;2.380|0.790;1.777|1.230;0.450|3.670;1.024|"
    "2.228;3.080|5.067;1.560|0.160;0.770|1.348;5.050";

// Appends to xs and ys without clearing them, so callers clear first. Each '.' becomes the
// system's decimal sign, and a pair without ';' gets an empty y.
void SplitPairs(const char* pairs, QStringList& xs, QStringList& ys) {
    for (const QString& pair : QString::fromLatin1(pairs).split(u'|')) {
        const QStringList xy = pair.split(u';');
        xs << QString(xy.value(0)).replace(u'.', DecimalSign());
        ys << QString(xy.value(1)).replace(u'.', DecimalSign());
    }
}

// Writes the texts unchanged: an added pair is listed exactly as entered.
QString PairLine(const QString& x, const QString& y) {
    return LinePrefix + x + QLatin1Char('\t') + y;
}

// A list line of a number text in fixed-point format.
QString FixedPairLine(const QString& x, const QString& y) {
    // The texts have already been checked as numbers, so the parse results are ignored.
    long double vx = 0, vy = 0;
    TryStrToFloat(x, vx);
    TryStrToFloat(y, vy);
    return PairLine(FixedText(vx, LinePrecision, LineDecimals), FixedText(vy, LinePrecision, LineDecimals));
}

// Headings of the results lists, per column.
struct ColumnHeading {
    QStringList Before;
    bool WithCount;
};
// Indexed by result column: 0 and 1 are the x and y of series 1, 2 and 3 those of series 2,
// matching Series::FirstColumn. The y headings start with two empty lines, which separate them
// from the x block in the same list.
const ColumnHeading ColumnHeadings[4] = {
    {{QStringLiteral("Series of measurements 1: Results x-values :"), QString()}, true},
    {{QString(), QString(), QStringLiteral("Series of measurements 1: Results y-values :"), QString()}, false},
    {{QStringLiteral("Series of measurements 2: Results x-values :"), QString()}, true},
    {{QString(), QString(), QStringLiteral("Series of measurements 2: Results y-values :"), QString()}, false},
};

const WindowRegistrar registerSeriesOfMeasurementsWindow(QStringLiteral("Mewertreihen1"),
                                                         FormWindow(WindowCaption, SeriesOfMeasurementsWindow));

// The frame description passed to TSimForm: sizes, panel rectangles and the close button. Its
// close button gives mrCancel.
TSimFrameRow SeriesOfMeasurementsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 0;
    row.Caption = WindowCaption;
    row.HelpContext = TSeriesOfMeasurementsWindow::HelpContextNumber;
    row.ClientSize = QSize(743, 493);
    row.ClientBox = 5;
    row.FrameLeft = 12;
    row.Background = TSimBackground::Direct;
    row.DirectFrameSize = QSize(714, 425);
    row.DirectBackgroundSize = QSize(814, 525);
    // Entry on the left (two series one above the other, so that both list columns show), results and
    // commands on the right.
    row.Panels = {
        QRect(244, 69, 478, 352), QRect(16, 69, 222, 413), QRect(244, 428, 478, 54), QRect(), QRect(), QRect()};
    row.Scene = TSimBoxPlace{0, 0, {}, 0};
    row.WritePlotOrigin = false;
    row.CloseButton = {3, QRect(356, 14, 110, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

} // namespace

// CreateControls must run before FormCreate, which sets the masks and texts of the edits made
// there.
TSeriesOfMeasurementsWindow::TSeriesOfMeasurementsWindow(QWidget* parent)
    : TSimForm(SeriesOfMeasurementsWindowRow(), parent) {
    setObjectName(QStringLiteral("Form179"));
    CreateControls();
    CreateMenus();
    FormCreate();
}

TSeriesOfMeasurementsWindow::~TSeriesOfMeasurementsWindow() {
    if (SeriesOfMeasurementsWindow == this) SeriesOfMeasurementsWindow = nullptr;
}

void TSeriesOfMeasurementsWindow::CreateControls() {

    // Entry: series 1 above series 2, each with its radio button, X and Y edit, list and count. The edits stand one
    // above the other, each as wide as the list: side by side they could not show a number of the mask whole.
    constexpr int left = 6, width = 210, editTop = 24, editStep = 24, listTop = editTop + 2 * editStep + 2,
                  listHeight = 74, countGap = 4, captionWidth = 14;
    constexpr int series2Top = listTop + listHeight + 24;
    // Builds one series block and returns its radio button and its X and Y edits. The edits sit at
    // top + 24 and top + 48, each with its caption 14 pixels wide in front.
    const auto entry = [this](int top, const QString& caption, bool checked, const char* radioName, const char* xName,
                              const char* yName) {
        QRadioButton* rb = AddRadioButton(AbPanel2, caption, QRect(left, top, width, 20), checked);
        rb->setObjectName(QString::fromLatin1(radioName));
        const auto edit = [this](const char* name, const char* caption, int y) {
            AddNamedLabel(AbPanel2, nullptr, QString::fromLatin1(caption), left, y + 3);
            TMaskEdit* e = AddMaskEdit(AbPanel2, QRect(left + captionWidth, y, width - captionWidth, 21));
            e->setObjectName(QString::fromLatin1(name));
            return e;
        };
        TMaskEdit* x = edit(xName, "X:", top + editTop);
        TMaskEdit* y = edit(yName, "Y:", top + editTop + editStep);
        return std::tuple{rb, x, y};
    };
    std::tie(Rb_1, Ed_A, Ed_B) = entry(6, QStringLiteral("Series of measurements 1"), true, "Rb_1", "Ed_A", "Ed_B");
    std::tie(Rb_2, Ed_C, Ed_D) =
        entry(6 + series2Top, QStringLiteral("Series of measurements 2"), false, "Rb_2", "Ed_C", "Ed_D");
    // The chain A, B, C, D lets Tab run from series 1 into series 2.
    setTabOrder(Ed_A, Ed_B);
    setTabOrder(Ed_B, Ed_C);
    setTabOrder(Ed_C, Ed_D);

    auto list = [](QWidget* parent, const char* name, const QRect& r) {
        auto* box = new TTabListBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(r);
        box->SetTabWidth(ListTabWidth);
        // Click focus only, so Tab goes from edit to edit and never stops in the lists.
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    };
    Panel1 = new QWidget(AbPanel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(left, 6 + listTop, width, listHeight);
    Lb_Koord = list(Panel1, "Lb_Koord", QRect(0, 0, width, listHeight));
    // The box starts 6 pixels higher and its list sits 6 pixels inside it. Its list thus lands at
    // 6 + 172 + 74 = 252, exactly series2Top below series 1's list at 80.
    GroupBox6 = AddGroupBox(AbPanel2, QString(), QRect(left, 6 + series2Top + listTop - 6, width, listHeight + 6));
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    GroupBox6->setFlat(true);
    Lb_Koord2 = list(GroupBox6, "Lb_Koord2", QRect(0, 6, width, listHeight));
    // count1Top = 6 + 74 + 74 + 4 = 158, and count2Top = 158 + 172 = 330.
    constexpr int count1Top = 6 + listTop + listHeight + countGap, count2Top = count1Top + series2Top;
    Lbl_LIn = AddNamedLabel(AbPanel2, "Lbl_LIn", QStringLiteral("Count of values:"), left, count1Top);
    // Placed on its caption's spot at first; PlaceAfterCaption moves it behind the caption once
    // the fonts are set.
    Lbl_Anz_Pkt = AddNamedLabel(AbPanel2, "Lbl_Anz_Pkt", QStringLiteral("0"), left, count1Top);
    Label93 = AddNamedLabel(AbPanel2, "Label93", QStringLiteral("Count of values:"), left, count2Top);
    Lbl_Anz_Pkt2 = AddNamedLabel(AbPanel2, "Lbl_Anz_Pkt2", QStringLiteral("0"), left, count2Top);
    for (QLabel* l : {Lbl_Anz_Pkt, Lbl_Anz_Pkt2})
        l->setMinimumWidth(60);

    // buttonTop = 330 + 24 = 354. button2 = 6 + 210 - 102 = 114 puts the right-hand buttons flush
    // with the right edge of the lists.
    constexpr int buttonTop = count2Top + 24, buttonWidth = 102, button2 = left + width - buttonWidth;
    Btn_Uebernehmen =
        AddNamedButton(AbPanel2, "Btn_Uebernehmen", QStringLiteral("&Add"), QRect(left, buttonTop, buttonWidth, 25));
    Btn_Loeschen = AddNamedButton(AbPanel2, "Btn_Loeschen", QStringLiteral("&Delete"),
                                  QRect(button2, buttonTop, buttonWidth, 25), false);
    Btn_Ersetzen = AddNamedButton(AbPanel2, "Btn_Ersetzen", QStringLiteral("&Replace"),
                                  QRect(left, buttonTop + 30, buttonWidth, 25), false);
    Btn_Alles_Loesch = AddNamedButton(AbPanel2, "Btn_Alles_Loesch", QStringLiteral("D&elete all"),
                                      QRect(button2, buttonTop + 30, buttonWidth, 25), false);

    // Results: four groups of eight labels.
    const QString captions[8] = {QStringLiteral("Min. :"),
                                 QStringLiteral("Max. :"),
                                 QStringLiteral("Mean  x\u0304 :"),
                                 QStringLiteral("Median  x\u0303 :"),
                                 QStringLiteral("Variance  s\u00b2 :"),
                                 QStringLiteral("Stand dev.  s :"),
                                 QStringLiteral("Geom. mean :"),
                                 QStringLiteral("Harmon. mean :")};
    struct Group {
        QGroupBox** Box;
        const char* Name;
        QString Caption;
        QRect Bounds;
        std::array<QLabel**, 8> Values;
        std::array<const char*, 8> Names;
    };
    // The captions tell the four groups apart, so the groups take the whole width of the panel.
    constexpr int groupLeft = 3, groupTop = 4, groupW = 235, groupH = 170;
    // group2Left = 3 + 235 + 3 = 241 and group2Top = 4 + 170 + 4 = 178 give a two by two grid of
    // groups.
    constexpr int group2Left = groupLeft + groupW + 3, group2Top = groupTop + groupH + 4;
    const Group groups[] = {
        {&GroupBox2,
         "GroupBox2",
         QStringLiteral("Series of measurements 1: Results x-values"),
         QRect(groupLeft, groupTop, groupW, groupH),
         {&Lbl_Min, &Lbl_Max, &Lbl_Mittel, &Lbl_Median, &Lbl_Varianz, &Lbl_Standard, &LbL_Geom, &LbL_Harmon},
         {"Lbl_Min", "Lbl_Max", "Lbl_Mittel", "Lbl_Median", "Lbl_Varianz", "Lbl_Standard", "LbL_Geom", "LbL_Harmon"}},
        {&GroupBox3,
         "GroupBox3",
         QStringLiteral("Series of measurements 1: Results y-values"),
         QRect(group2Left, groupTop, groupW, groupH),
         {&Lbl_MinY, &Lbl_MaxY, &Lbl_MittelY, &Lbl_MedianY, &Lbl_VarianzY, &Lbl_StandardY, &LbL_GeomY, &LbL_HarmonY},
         {"Lbl_MinY", "Lbl_MaxY", "Lbl_MittelY", "Lbl_MedianY", "Lbl_VarianzY", "Lbl_StandardY", "LbL_GeomY",
          "LbL_HarmonY"}},
        {&GroupBox4,
         "GroupBox4",
         QStringLiteral("Series of measurements 2: Results x-values"),
         QRect(groupLeft, group2Top, groupW, groupH),
         {&Lbl_MinX2, &Lbl_MaxX2, &Lbl_MittelX2, &Lbl_MedianX2, &Lbl_VarianzX2, &Lbl_StandardX2, &LbL_GeomX2,
          &LbL_HarmonX2},
         {"Lbl_MinX2", "Lbl_MaxX2", "Lbl_MittelX2", "Lbl_MedianX2", "Lbl_VarianzX2", "Lbl_StandardX2", "LbL_GeomX2",
          "LbL_HarmonX2"}},
        {&GroupBox5,
         "GroupBox5",
         QStringLiteral("Series of measurements 2: Results y-values"),
         QRect(group2Left, group2Top, groupW, groupH),
         {&Lbl_MinY2, &Lbl_MaxY2, &Lbl_MittelY2, &Lbl_MedianY2, &Lbl_VarianzY2, &Lbl_StandardY2, &LbL_GeomY2,
          &LbL_HarmonY2},
         {"Lbl_MinY2", "Lbl_MaxY2", "Lbl_MittelY2", "Lbl_MedianY2", "Lbl_VarianzY2", "Lbl_StandardY2", "LbL_GeomY2",
          "LbL_HarmonY2"}},
    };
    constexpr int firstRow = 22, rowStep = 18, valueLeft = 96;
    for (const Group& g : groups) {
        QGroupBox* box = AddGroupBox(AbPanel1, g.Caption, g.Bounds);
        box->setObjectName(QString::fromLatin1(g.Name));
        // The long captions need the box's width: the title starts close to the border, in the plain weight.
        box->setStyleSheet(box->styleSheet() +
                           QStringLiteral(" QGroupBox { font-weight: normal; } QGroupBox::title { left: 3px; }"));
        *g.Box = box;
        // The value labels start hidden and empty; ComputeColumn fills them and makes them
        // visible, and ClearResults hides them again.
        for (int i = 0; i < 8; ++i) {
            AddNamedLabel(box, nullptr, captions[i], 8, firstRow + i * rowStep);
            QLabel* value = AddNamedLabel(box, g.Names[i], QString(), valueLeft, firstRow + i * rowStep);
            value->setMinimumWidth(groupW - valueLeft - 4);
            value->setVisible(false);
            *g.Values[i] = value;
        }
    }

    // Commands.
    Btn_Graph = AddNamedButton(AbPanel3, "Btn_Graph", QStringLiteral("&Graph"), QRect(12, 14, 110, 25), false);
    Btn_Berechnen =
        AddNamedButton(AbPanel3, "Btn_Berechnen", QStringLiteral("&Calculate"), QRect(184, 14, 110, 25), false);
    // The close button made by the frame; it may be missing, so every use checks it first.
    Btn_Abbruch = bsSkinButton2;
    if (Btn_Abbruch) Btn_Abbruch->setObjectName(QStringLiteral("Btn_Abbruch"));

    // Never shown: the result lines that Calculate writes here are read by the result prints.
    Lb_Ergebnisse = new QListWidget(this);
    Lb_Ergebnisse->setObjectName(QStringLiteral("Lb_Ergebnisse"));
    Lb_Ergebnisse->setVisible(false);
    Lb_Ergebnisse2 = new QListWidget(this);
    Lb_Ergebnisse2->setObjectName(QStringLiteral("Lb_Ergebnisse2"));
    Lb_Ergebnisse2->setVisible(false);
    // A group box's style sheet would leave the box and the controls inside it with the application's font,
    // and the list of series 1 sits in a plain panel that must match the list of series 2.
    for (QWidget* box :
         std::initializer_list<QWidget*>{GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6, Panel1}) {
        box->setFont(font());
        for (QWidget* child : box->findChildren<QWidget*>())
            child->setFont(font());
    }
    PlaceAfterCaption(Lbl_Anz_Pkt, Lbl_LIn);
    PlaceAfterCaption(Lbl_Anz_Pkt2, Label93);

    connect(Btn_Uebernehmen, &QPushButton::clicked, this, [this] { Btn_UebernehmenClick(); });
    connect(Btn_Loeschen, &QPushButton::clicked, this, [this] { Btn_LoeschenClick(); });
    connect(Btn_Ersetzen, &QPushButton::clicked, this, [this] { Btn_ErsetzenClick(); });
    connect(Btn_Alles_Loesch, &QPushButton::clicked, this, [this] { Btn_Alles_LoeschClick(); });
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { Btn_BerechnenClick(); });
    connect(Btn_Graph, &QPushButton::clicked, this, [this] { Btn_GraphClick(); });
    // The buttons act on the checked series, however it became checked (a click, Tab into its edit, a command).
    for (QRadioButton* rb : {Rb_1, Rb_2})
        connect(rb, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) UpdateButtons(Checked(), 2);
        });
    // The filter (eventFilter) chooses the series on a click or when an edit gains focus.
    for (TMaskEdit* e : {Ed_A, Ed_B, Ed_C, Ed_D})
        e->installEventFilter(this);
}

void TSeriesOfMeasurementsWindow::CreateMenus() {
    // The frame's "&Close" gives way to the File menu's close item; its Print menu gets the list prints.
    Schlieen1->setVisible(false);
    QAction* printMenu = Drucken1->menuAction();

    M_Datei = AddNamedMenu("M_Datei", QStringLiteral("&File"), printMenu);
    ffnen1 = AddNamedMenuItem(M_Datei, "ffnen1", QStringLiteral("Open"));
    M_Speichern = AddNamedMenuItem(M_Datei, "M_Speichern", QStringLiteral("Save"));
    // Disabled until there are pairs; M_DateiClick sets it again each time the File menu opens.
    M_Speichern->setEnabled(false);
    M_Datei->addSeparator();
    Beenden2 = AddNamedMenuItem(M_Datei, "Beenden2", QStringLiteral("Close"));

    Beispiele1 = AddNamedMenu("Beispiele1", QStringLiteral("&Examples"), printMenu);
    Beispiel11 = AddNamedMenuItem(Beispiele1, "Beispiel11", QStringLiteral("Example &1 numerically"));
    Beispiel2 = AddNamedMenuItem(Beispiele1, "Beispiel2", QStringLiteral("Example &2 numerically"));
    Beispiele1->addSeparator();
    Beispiel1numerisch2 = AddNamedMenuItem(Beispiele1, "Beispiel1numerisch2", QStringLiteral("Example &1 graphically"));
    Beispiel1numerisch3 = AddNamedMenuItem(Beispiele1, "Beispiel1numerisch3", QStringLiteral("Example &2 graphically"));

    QAction* first = DarstellunginZwischenablagekopieren1;
    // Inserts each print item before the first existing item of the Print menu, so the list prints
    // come first.
    auto print = [this, first](const char* name, const QString& caption) {
        auto* a = new QAction(caption, Drucken1);
        a->setObjectName(QString::fromLatin1(name));
        Drucken1->insertAction(first, a);
        return a;
    };
    Kennzahlendrucken1 = print("Kennzahlendrucken1", QStringLiteral("Print series of measurements 1"));
    Mewertreihe2drucken1 = print("Mewertreihe2drucken1", QStringLiteral("Print series of measurements 2"));
    Drucken1->insertSeparator(first);
    Ergebnissedrucken1 = print("Ergebnissedrucken1", QStringLiteral("Print results series of measurements 1"));
    ErgebnisseMewertreihe2drucken1 =
        print("ErgebnisseMewertreihe2drucken1", QStringLiteral("Print results series of measurements 2"));
    Drucken1->insertSeparator(first);

    connect(M_Datei, &QMenu::aboutToShow, this, [this] { M_DateiClick(); });
    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(); });
    connect(M_Speichern, &QAction::triggered, this, [this] { M_SpeichernClick(); });
    connect(Beenden2, &QAction::triggered, this, [this] { Close(); });
    connect(Beispiel11, &QAction::triggered, this, [this] { Beispiel11Click(); });
    connect(Beispiel2, &QAction::triggered, this, [this] { Beispiel2Click(); });
    connect(Beispiel1numerisch2, &QAction::triggered, this, [this] { Beispiel1numerisch2Click(); });
    connect(Beispiel1numerisch3, &QAction::triggered, this, [this] { Beispiel1numerisch3Click(); });
    connect(Kennzahlendrucken1, &QAction::triggered, this, [this] { Kennzahlendrucken1Click(); });
    connect(Mewertreihe2drucken1, &QAction::triggered, this, [this] { Mewertreihe2drucken1Click(); });
    connect(Ergebnissedrucken1, &QAction::triggered, this, [this] { Ergebnissedrucken1Click(); });
    connect(ErgebnisseMewertreihe2drucken1, &QAction::triggered, this,
            [this] { ErgebnisseMewertreihe2drucken1Click(); });
}

// ---------------------------------------------------------------- creation, activation, keys, closing

void TSeriesOfMeasurementsWindow::FormCreate() {
    // Takes the graph slot of this opener and saves a snapshot, which RunGraphicExample restores
    // after showing an example.
    GraphSlot = uint8_t(GraphSlotFor(GraphOpener::Series));
    SaveGraphSnapshot();
    Series1X.clear();
    Series1Y.clear();
    Series2X.clear();
    Series2Y.clear();
    SetUpNumberEdits({Ed_A, Ed_B, Ed_C, Ed_D}, EntryMask);
    for (TMaskEdit* e : {Ed_A, Ed_B, Ed_C, Ed_D})
        e->SetText(QStringLiteral("1"));
    NormalizeMaskEdits({Ed_A, Ed_B, Ed_C, Ed_D});
    if (Btn_Abbruch) Btn_Abbruch->setFocus();
}

void TSeriesOfMeasurementsWindow::FormActivate() {
    SetMainStatusText(1, QStringLiteral(" ") + WindowCaption);
}

void TSeriesOfMeasurementsWindow::changeEvent(QEvent* event) {
    TSimForm::changeEvent(event);
    // The status text is set only while the window is active and not yet closed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Closed()) FormActivate();
}

// Returns true when it handled the key. Enter outside the four edits returns false and is handled
// elsewhere.
bool TSeriesOfMeasurementsWindow::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* from = focusWidget();
        if (from != Ed_A && from != Ed_B && from != Ed_C && from != Ed_D) return false;
        // Enter moves on; it never adds a pair.
        if (from == Ed_B && Rb_1->isChecked()) {
            Ed_A->setFocus();
        } else if (from == Ed_D) {
            Ed_C->setFocus();
            Rb_2->setChecked(true);
        } else {
            focusNextChild();
        }
        return true;
    }
    return false;
}

bool TSeriesOfMeasurementsWindow::FormCloseQuery() {
    // Asks for series 1 first; if the user keeps series 1, series 2 is not asked and the window
    // stays open.
    return ChangesSettled(1) && ChangesSettled(2);
}

void TSeriesOfMeasurementsWindow::FormClose() {
    Series1X.clear();
    Series1Y.clear();
    Series2X.clear();
    Series2Y.clear();
    // Only the window the global pointer points to releases it through that pointer; any other
    // instance releases just itself.
    if (SeriesOfMeasurementsWindow == this)
        ReleaseForm(this, SeriesOfMeasurementsWindow);
    else
        ReleaseForm(this);
}

// ---------------------------------------------------------------- the series

TSeriesOfMeasurementsWindow::Series TSeriesOfMeasurementsWindow::SeriesOf(int number) {
    // Fields in order: lists, list box, count label, edits, first result column, number. Any
    // number other than 2 gives series 1.
    if (number == 2) return {&Series2X, &Series2Y, Lb_Koord2, Lbl_Anz_Pkt2, Ed_C, Ed_D, 2, 2};
    return {&Series1X, &Series1Y, Lb_Koord, Lbl_Anz_Pkt, Ed_A, Ed_B, 0, 1};
}

TSeriesOfMeasurementsWindow::Series TSeriesOfMeasurementsWindow::Checked() {
    return SeriesOf(Rb_2->isChecked() ? 2 : 1);
}

QList<QWidget*> TSeriesOfMeasurementsWindow::ColumnLabels(int column) const {
    switch (column) {
    case 0:
        return {Lbl_Min, Lbl_Max, Lbl_Mittel, Lbl_Median, Lbl_Varianz, Lbl_Standard, LbL_Geom, LbL_Harmon};
    case 1:
        return {Lbl_MinY, Lbl_MaxY, Lbl_MittelY, Lbl_MedianY, Lbl_VarianzY, Lbl_StandardY, LbL_GeomY, LbL_HarmonY};
    case 2:
        return {Lbl_MinX2,     Lbl_MaxX2,      Lbl_MittelX2, Lbl_MedianX2,
                Lbl_VarianzX2, Lbl_StandardX2, LbL_GeomX2,   LbL_HarmonX2};
    // Column 3 and any column past it give the labels of series 2's y column.
    default:
        return {Lbl_MinY2,     Lbl_MaxY2,      Lbl_MittelY2, Lbl_MedianY2,
                Lbl_VarianzY2, Lbl_StandardY2, LbL_GeomY2,   LbL_HarmonY2};
    }
}

// needed is the pair count from which Calculate and Graph turn on. Adding by hand passes 2, an
// opened file passes 1, so a file with a single pair can be calculated but a single typed pair
// cannot.
void TSeriesOfMeasurementsWindow::UpdateButtons(const Series& s, int needed) {
    const int n = s.X->size();
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Alles_Loesch}, {M_Speichern}, n > 0);
    SetControlsEnabled({Btn_Berechnen, Btn_Graph}, {nullptr}, n >= needed);
}

void TSeriesOfMeasurementsWindow::ShowPairs(const Series& s) {
    s.List->clear();
    for (int i = 0; i < s.X->size(); ++i)
        s.List->addItem(FixedPairLine(s.X->at(i), s.Y->at(i)));
    // The count comes from the list, which has just been rebuilt from the series lists.
    s.Count->setText(QString::number(s.X->size()));
}

bool TSeriesOfMeasurementsWindow::EntryPair(const Series& s, QString& x, QString& y) {
    // The edits are normalised first, and a failure leaves x and y untouched. The texts kept are
    // the edits' texts without blanks, not SeriesValueText's converted copy.
    if (!NormalizeMaskEdits({Ed_A, Ed_B, Ed_C, Ed_D})) return false;
    x = RemoveBlanks(s.EdX->Text());
    y = RemoveBlanks(s.EdY->Text());
    for (const QString& t : {x, y}) {
        if (SeriesValueText(t).isEmpty()) {
            ShowMessage(QStringLiteral("'%1' is not a valid number !").arg(t));
            return false;
        }
    }
    return true;
}

void TSeriesOfMeasurementsWindow::Ed_AClick(TMaskEdit* edit) {
    SelectAllIfMaskEdit(edit);
    // Ed_A and Ed_B belong to series 1 and the other two edits to series 2.
    const bool first = edit == Ed_A || edit == Ed_B;
    (first ? Rb_1 : Rb_2)->setChecked(true);
    UpdateButtons(Checked(), 2);
}

bool TSeriesOfMeasurementsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto* e = qobject_cast<TMaskEdit*>(watched); e == Ed_A || e == Ed_B || e == Ed_C || e == Ed_D) Ed_AClick(e);
    } else if (event->type() == QEvent::FocusIn) {
        // Entering an edit chooses its series; the focus coming back with the window (after a question) or after a
        // menu does not, or it would undo the series a command has just chosen.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the X edits choose a series on focus; reaching Ed_B or Ed_D by Tab leaves the
        // checked series alone.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Ed_A) Rb_1->setChecked(true);
            if (watched == Ed_C) Rb_2->setChecked(true);
        }
    }
    return TSimForm::eventFilter(watched, event);
}

void TSeriesOfMeasurementsWindow::Btn_UebernehmenClick() {
    const Series s = Checked();
    // A series holds no more pairs than its file may: a longer one could be saved but never opened again.
    if (s.X->size() >= MaxSeriesPairs) {
        NormalizeMaskEdits({Ed_A, Ed_B, Ed_C, Ed_D});
        ShowMsg(MsgTooManyInputs, {QString::number(MaxSeriesPairs)}, mtError, 0);
        return;
    }
    QString x, y;
    if (!EntryPair(s, x, y)) return;
    // Enabled ahead of the add, since the list is about to hold at least one pair.
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Alles_Loesch}, {nullptr}, true);
    s.List->addItem(PairLine(x, y));
    *s.X << x;
    *s.Y << y;
    SetUnsaved(s, true);
    // Any results shown are from the old pairs, so they are cleared.
    ClearResults(s);
    s.List->setCurrentRow(s.List->count() - 1);
    // The count is taken from the list, which holds the same number of lines as the series' lists.
    s.Count->setText(QString::number(s.List->count()));
    UpdateButtons(s, 2);
}

void TSeriesOfMeasurementsWindow::Btn_LoeschenClick() {
    NormalizeMaskEdits({Ed_A, Ed_B, Ed_C, Ed_D});
    const Series s = Checked();
    // The list gets the focus so that its current row stays shown.
    s.List->setFocus();
    const int k = s.List->currentRow();
    if (k >= 0 && k < s.X->size()) {
        s.X->removeAt(k);
        s.Y->removeAt(k);
        SetUnsaved(s, true);
        ClearResults(s);
        delete s.List->takeItem(k);
        // The selection moves to the row above the removed one, or stays on the top row: of three
        // rows, deleting row 2 selects row 1 and deleting row 0 selects row 0.
        if (s.List->count() > 0) s.List->setCurrentRow(k > 0 ? k - 1 : 0);
    }
    s.Count->setText(QString::number(s.List->count()));
    UpdateButtons(s, 2);
}

void TSeriesOfMeasurementsWindow::Btn_ErsetzenClick() {
    const Series s = Checked();
    const int k = s.List->currentRow();
    // Only a selected row inside the series can be replaced. The count stays as it is, so it is
    // not written again.
    if (k < 0 || k >= s.X->size()) return;
    QString x, y;
    if (!EntryPair(s, x, y)) return;
    (*s.X)[k] = x;
    (*s.Y)[k] = y;
    SetUnsaved(s, true);
    ClearResults(s);
    s.List->item(k)->setText(PairLine(x, y));
    s.List->setCurrentRow(k);
}

void TSeriesOfMeasurementsWindow::Btn_Alles_LoeschClick() {
    NormalizeMaskEdits({Ed_A, Ed_B, Ed_C, Ed_D});
    // Asks about unsaved pairs of the checked series first; a kept series is not cleared.
    if (!ChangesSettled(Checked().Number)) return;
    const Series s = Checked();
    // An empty series holds nothing to save.
    SetUnsaved(s, false);
    s.X->clear();
    s.Y->clear();
    s.List->clear();
    s.Count->setText(QStringLiteral("0"));
    ClearResults(s);
    // Save goes off as well as the buttons that need pairs, since the series is now empty.
    SetControlsEnabled({Btn_Loeschen, Btn_Alles_Loesch, Btn_Ersetzen, Btn_Berechnen, Btn_Graph}, {M_Speichern}, false);
}

// ---------------------------------------------------------------- calculation and graph

void TSeriesOfMeasurementsWindow::ComputeColumn(const QStringList& values, int column, QListWidget* results) {
    // The values as written: the list lines may show them shortened.
    const TStatisticsResult r = ComputeStatistics(values);
    const ColumnHeading& heading = ColumnHeadings[column];
    results->addItems(heading.Before);
    results->addItems(StatisticsResultLines(r, TStatNumberFormat::Fixed, heading.WithCount));

    const auto text = [](const TStatNumber& v, bool valid) {
        return StatResultText(v, valid, TStatNumberFormat::Fixed);
    };
    // Variance and deviation, geometric mean and harmonic mean each go through StatResultText with
    // their own validity flag.
    const QString texts[8] = {text(r.Minimum, true),
                              text(r.Maximum, true),
                              text(r.Mean, true),
                              text(r.Median, true),
                              text(r.Variance, r.SpreadValid),
                              text(r.StdDeviation, r.SpreadValid),
                              text(r.GeometricMean, r.GeometricValid),
                              text(r.HarmonicMean, r.HarmonicValid)};
    const QList<QWidget*> labels = ColumnLabels(column);
    for (int i = 0; i < labels.size(); ++i)
        static_cast<QLabel*>(labels[i])->setText(texts[i]);
    SetLabelsVisible(true, labels);
}

void TSeriesOfMeasurementsWindow::Btn_BerechnenClick() {
    Lb_Ergebnisse->clear();
    Lb_Ergebnisse2->clear();
    // A series without pairs has no results: none of an earlier calculation stays beside its count of 0.
    if (Lb_Koord->count() > 0) {
        ComputeColumn(Series1X, 0, Lb_Ergebnisse);
        ComputeColumn(Series1Y, 1, Lb_Ergebnisse);
    } else {
        ClearResults(SeriesOf(1));
    }
    if (Lb_Koord2->count() > 0) {
        ComputeColumn(Series2X, 2, Lb_Ergebnisse2);
        ComputeColumn(Series2Y, 3, Lb_Ergebnisse2);
    } else {
        ClearResults(SeriesOf(2));
    }
}

void TSeriesOfMeasurementsWindow::Btn_GraphClick() {
    // Both objects live for the whole function. The graph input is filled between BeginGraphInput
    // and EndGraphInput, around the showing of the graph window.
    const GraphScalingScope scaling(GraphOpener::Series);
    GraphInput& in = BeginGraphInput(GraphOpener::Series);
    in.Series1X = Series1X;
    in.Series1Y = Series1Y;
    in.Series2X = Series2X;
    in.Series2Y = Series2Y;
    EnsureForm(GraphWindow);
    ShowForm(GraphWindow, 1);
    EndGraphInput();
}

// ---------------------------------------------------------------- examples

bool TSeriesOfMeasurementsWindow::RunNumericExample(int number) {
    // The example replaces both series: pairs not on disk are asked for first.
    if (!ChangesSettled(1) || !ChangesSettled(2)) return false;
    (number == 2 ? Rb_2 : Rb_1)->setChecked(true);
    Lb_Koord->clear();
    Lb_Koord2->clear();
    Series1X.clear();
    Series1Y.clear();
    Series2X.clear();
    Series2Y.clear();
    // The examples need the wider mask. The edits get "0" and are normalised under it.
    SetNumberMasks({Ed_A, Ed_B, Ed_C, Ed_D}, ExampleMask);
    for (TMaskEdit* e : {Ed_A, Ed_B, Ed_C, Ed_D})
        e->SetText(QStringLiteral("0"));
    NormalizeMaskEdits({Ed_A, Ed_B, Ed_C, Ed_D});
    if (number == 2) {
        SplitPairs(Example2Series1, Series1X, Series1Y);
        SplitPairs(Example2Series2, Series2X, Series2Y);
    } else {
        SplitPairs(Example1Pairs, Series1X, Series1Y);
    }
    for (int i = 1; i <= 2; ++i) {
        const Series s = SeriesOf(i);
        ShowPairs(s);
        // The first pair is selected in each series that has pairs.
        if (s.List->count() > 0) s.List->setCurrentRow(0);
    }
    // The example's pairs are no entered values: closing does not ask for them.
    for (int i = 1; i <= 2; ++i)
        SetUnsaved(SeriesOf(i), false);
    // Enabled for the checked series, which always has pairs after an example.
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch}, {nullptr}, true);
    // The example opens with its results already calculated.
    Btn_BerechnenClick();
    return true;
}

void TSeriesOfMeasurementsWindow::RunGraphicExample(int number) {
    // Stops without a graph when the user keeps values not on disk.
    if (!RunNumericExample(number)) return;
    ExampleShown = true;
    Btn_GraphClick();
    // The graph is shown before the snapshot from FormCreate is restored.
    RestoreGraphSnapshot();
}

void TSeriesOfMeasurementsWindow::Beispiel11Click() {
    RunNumericExample(1);
}

void TSeriesOfMeasurementsWindow::Beispiel2Click() {
    RunNumericExample(2);
}

void TSeriesOfMeasurementsWindow::Beispiel1numerisch2Click() {
    RunGraphicExample(1);
}

void TSeriesOfMeasurementsWindow::Beispiel1numerisch3Click() {
    RunGraphicExample(2);
}

// ---------------------------------------------------------------- printing

void TSeriesOfMeasurementsWindow::PrintLines(unsigned char job, const QStringList& column1, const QStringList& column2,
                                             const QStringList& lines) {
    PrintJobRequest request;
    request.Job = job;
    request.Column1 = column1;
    request.Column2 = column2;
    request.Lines = lines;
    // The request is stored before the print form is ensured; the preview runs only if the form
    // exists afterwards.
    PrintRequest = request;
    EnsurePrintForm(ListPrinterWindow, job);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep);
}

namespace {
QStringList ListLines(const QListWidget* box) {
    QStringList lines;
    for (int i = 0; i < box->count(); ++i)
        lines << box->item(i)->text();
    return lines;
}
} // namespace

void TSeriesOfMeasurementsWindow::Kennzahlendrucken1Click() {
    // The series prints pass the value texts as two columns. The result prints pass the hidden
    // lists' lines, which stay empty until Calculate has run.
    PrintLines(PrintJobSeries1, Series1X, Series1Y, {});
}

void TSeriesOfMeasurementsWindow::Mewertreihe2drucken1Click() {
    PrintLines(PrintJobSeries2, Series2X, Series2Y, {});
}

void TSeriesOfMeasurementsWindow::Ergebnissedrucken1Click() {
    PrintLines(PrintJobSeriesResults1, {}, {}, ListLines(Lb_Ergebnisse));
}

void TSeriesOfMeasurementsWindow::ErgebnisseMewertreihe2drucken1Click() {
    PrintLines(PrintJobSeriesResults2, {}, {}, ListLines(Lb_Ergebnisse2));
}

// ---------------------------------------------------------------- files

void TSeriesOfMeasurementsWindow::M_DateiClick() {
    // Save is offered only when the checked series has pairs.
    M_Speichern->setEnabled(Checked().List->count() > 0);
}

QString TSeriesOfMeasurementsWindow::ChooseFile(const QString& title, bool save) {
    return ChooseSeriesFile(this, FileDialogHook, title, save, SeriesFilesFolder(), save ? SaveFilter : OpenFilter);
}

bool TSeriesOfMeasurementsWindow::LoadSeriesFile(const QString& Name) {
    const Series s = Checked();
    // A file that cannot be read changes nothing: the series, its list and its buttons stay as they were.
    QStringList xs, ys;
    // Read into local lists: a refused file leaves the series, its list and its buttons as they
    // were.
    if (!ReadSeriesFile(Name, xs, ys, MaxSeriesPairs)) return false;
    *s.X = xs;
    *s.Y = ys;
    // Values just read from disk count as saved.
    SetUnsaved(s, false);
    ShowPairs(s);
    ClearResults(s);
    if (s.List->count() > 0)
        s.List->setCurrentRow(0);
    else
        s.EdX->setFocus();
    return true;
}

void TSeriesOfMeasurementsWindow::ffnen1Click() {
    // The pairs the file replaces are asked for first.
    if (!ChangesSettled(Checked().Number)) return;
    const QString name = ChooseFile(OpenTitle, false);
    // A cancelled dialog gives an empty name: nothing is read, and the count is written again
    // unchanged.
    if (!name.isEmpty() && !LoadSeriesFile(name)) return;
    const Series s = Checked();
    // After a load with pairs, one pair is enough for Calculate and Graph. An empty load leaves
    // the buttons as they were.
    if (s.List->count() > 0) UpdateButtons(s, 1);
    s.Count->setText(QString::number(s.List->count()));
}

bool TSeriesOfMeasurementsWindow::SaveSeriesFile(const QString& Name) {
    const Series s = Checked();
    // A save that failed or was cancelled keeps the pairs marked as not on disk: closing asks for them again.
    if (!SaveSeriesWithProgress(this, ProgressDelayMs, Name, *s.X, *s.Y)) return false;
    SetUnsaved(s, false);
    return true;
}

QString TSeriesOfMeasurementsWindow::SeriesName(int number) const {
    // The radio button's caption without its '&' accelerator, as in "Series of measurements 1".
    return QString((number == 2 ? Rb_2 : Rb_1)->text()).remove(u'&');
}

bool TSeriesOfMeasurementsWindow::SaveChecked() {
    // Two series share the window: the dialog says which one it saves.
    const QString name = ChooseFile(SaveTitle + QStringLiteral(": ") + SeriesName(Checked().Number), true);
    if (name.isEmpty()) return false;
    // ChooseSeriesFile opens its dialog without an overwrite check, so an existing file is asked
    // about here; No cancels the save.
    if (QFile::exists(name) && AskMsg(MsgFileExists, {name}, mtWarning, mbYes | mbNo, 0) != mrYes) return false;
    return SaveSeriesFile(name);
}

void TSeriesOfMeasurementsWindow::M_SpeichernClick() {
    SaveChecked();
}

void TSeriesOfMeasurementsWindow::SetUnsaved(const Series& s, bool unsaved) {
    // unsaved_ holds one flag per series: index 0 for series 1, index 1 for series 2.
    unsaved_[s.Number - 1] = unsaved;
}

bool TSeriesOfMeasurementsWindow::ChangesSettled(int number) {
    const Series s = SeriesOf(number);
    // Nothing to ask when the series is marked saved or holds no pairs.
    if (!unsaved_[number - 1] || s.X->isEmpty()) return true;
    (number == 2 ? Rb_2 : Rb_1)->setChecked(true);
    // A No marks nothing: the pairs stay unsaved until the command replaces them, so that a command that stops
    // later (a cancelled dialog, a refused file, the other series' save given up) leaves them to be asked for again.
    return EnteredValuesMayGo([this] { return SaveChecked(); }, SeriesName(number));
}

void TSeriesOfMeasurementsWindow::ClearResults(const Series& s) {
    // Hides and empties both result columns of the series, then clears that series' hidden results
    // list.
    SetLabelsVisible(false, ColumnLabels(s.FirstColumn) + ColumnLabels(s.FirstColumn + 1));
    for (QWidget* label : ColumnLabels(s.FirstColumn) + ColumnLabels(s.FirstColumn + 1))
        static_cast<QLabel*>(label)->clear();
    (s.Number == 2 ? Lb_Ergebnisse2 : Lb_Ergebnisse)->clear();
}
