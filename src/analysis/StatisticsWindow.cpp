#include "analysis/StatisticsWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/RecentFiles.h"
#include "analysis/SeriesFile.h"
#include "analysis/Statistics.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_ini.h"
#include "frame/func_messages.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"

double StatMinimum = 0;
double StatMaximum = 0;
double StatMean = 0;
double StatVariance = 0;
double StatStdDeviation = 0;
double HistogramStart = 0;
double HistogramMean = 0;
double HistogramVariance = 0;

QPointer<TStatisticsWindow> StatisticsWindow;
std::function<QString(const QString& title, bool save)> TStatisticsWindow::FileDialogHook;

namespace {

const QString WindowCaption = QStringLiteral("Statistical analysis of measured values");
const QString WindowCaptionBlank = QStringLiteral(" Statistical analysis of measured values   ");
const QString EntryMask = QStringLiteral("#99999999,999999;1; ");
const QString ClassMask = QStringLiteral("999,999;1; ");
const QString RecentSection = QStringLiteral("Analyse");
const QString FilesFolder = QStringLiteral("Files");
const QString FileFilter = QStringLiteral("Measured values file *.anf (*.anf)");
const QString FileSuffix = QStringLiteral("anf");

// Numbered messages.
constexpr int MsgFileExists = 6;
constexpr int MsgTooManyValues = 14;
constexpr int MsgBadValues = 22;

// Value lines: 6 decimals, aligned for 10 integer digits.
constexpr int AlignDigits = 10;
constexpr int ValueDecimals = MeasuredValueDecimals;

// The line the list shows (and the print prints, trimmed) for a value text.
QString ValueLine(const QString& text) {
    return AlignedNumberLine(text, AlignDigits, ValueDecimals);
}
// A value of an .anf file must fit the aligned line.
constexpr double MaxFileValue = MeasuredValueLimit;
constexpr int ValuePrecision = 18;

// The position of an item of the File menu from which the recent files and the close item follow.
constexpr int FixedFileItems = 5;

// The examples: values and class width, written with a point.
const QStringList Example1Values = {QStringLiteral("1.234000"), QStringLiteral("1.756000"), QStringLiteral("1.141000"),
                                    QStringLiteral("1.244000"), QStringLiteral("3.030000"), QStringLiteral("1.822000"),
                                    QStringLiteral("1.514000"), QStringLiteral("1.318000"), QStringLiteral("1.111000"),
                                    QStringLiteral("0.400000")};
const QString Example1ClassWidth = QStringLiteral("0.5");
const QStringList Example2Values = {QStringLiteral("1.000000"), QStringLiteral("1.200000"), QStringLiteral("1.100000"),
                                    QStringLiteral("1.300000"), QStringLiteral("1.500000")};
const QString Example2ClassWidth = QStringLiteral("1");

// A text written with a point, in the system's decimal sign.
QString WithDecimalSign(QString text) {
    return text.replace(u'.', DecimalSign());
}

// One line of an .anf file as a value text in the system's decimal sign: either sign is read; a number that
// is not in the file's own form is written with 6 decimals. False for a line that is no number, a value too large
// for the list or one its 6 decimals would show as 0.
bool FileValueText(const QString& line, QString& text) {
    const QChar sign = DecimalSign();
    QString t = line.trimmed();
    t.replace(sign == u',' ? u'.' : u',', sign);
    long double v = 0;
    if (!TryStrToFloat(t, v) || !std::isfinite(double(v)) || std::fabs(double(v)) >= MaxFileValue) return false;
    static const QRegularExpression commaForm(QStringLiteral("^-?\\d{1,10},\\d{1,6}$"));
    static const QRegularExpression pointForm(QStringLiteral("^-?\\d{1,10}\\.\\d{1,6}$"));
    if (!(sign == u',' ? commaForm : pointForm).match(t).hasMatch()) {
        if (ShownAsZero(v, ValueDecimals)) return false;
        t = FixedText(v, ValuePrecision, ValueDecimals);
    }
    text = t;
    return true;
}

bool IsLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A line in the file's own form (blanks around, an optional "-", 1 to 10 integer digits, either decimal sign,
// 1 to 6 decimals) as its value text in the system's decimal sign, read without a number conversion: the lines
// of a long file are so. Empty for every other line.
QString OwnFormValueText(const char* line, qsizetype length) {
    qsizetype begin = 0, end = length;
    while (begin < end && IsLineBlank(line[begin]))
        ++begin;
    while (end > begin && IsLineBlank(line[end - 1]))
        --end;
    qsizetype i = begin;
    if (i < end && line[i] == '-') ++i;
    const qsizetype integerStart = i;
    while (i < end && IsAsciiDigit(line[i]))
        ++i;
    const qsizetype integerDigits = i - integerStart;
    if (integerDigits < 1 || integerDigits > AlignDigits || i == end || (line[i] != '.' && line[i] != ',')) return {};
    const qsizetype signAt = i++;
    while (i < end && IsAsciiDigit(line[i]))
        ++i;
    const qsizetype decimals = i - signAt - 1;
    if (i != end || decimals < 1 || decimals > ValueDecimals) return {};
    QString text = QString::fromLatin1(line + begin, end - begin);
    text[signAt - begin] = DecimalSign();
    return text;
}

// What the damaged-file messages call a file of this kind.
const QString ValueFileKind = QStringLiteral("file of measured values");

// Why a line that holds no value is refused: more than one field, or a field that is no number.
QString ValueLineReason(int lineNumber, const QString& raw) {
    static const QRegularExpression separator(QStringLiteral("[ \\t;]+"));
    const QStringList fields = raw.trimmed().split(separator, Qt::SkipEmptyParts);
    if (fields.size() > 1) return FieldCountReason(lineNumber, fields.size(), 1);
    const QString reason = NumberFieldReason(lineNumber, raw);
    return reason.isEmpty() ? QStringLiteral("Line %1 holds no value this window takes.").arg(lineNumber) : reason;
}

// Why the line of a value FileValueText does not take is refused: no number, too large, or so small that the
// list would show it as 0 (a value shown as 0 and counted as 0 would be lost unnoticed, and saved as 0).
QString RefusedValueText(const QString& name, int lineNumber, const QString& raw) {
    QString t = raw.trimmed();
    t.replace(u',', u'.');
    long double v = 0;
    switch (ReadNumberText(t, v, u'.')) {
    case NumberTextRead::NoNumber:
    case NumberTextRead::TooLarge:
        return FileDamagedText(name, ValueLineReason(lineNumber, raw));
    case NumberTextRead::TooSmall: // below every number, however far: shown as 0 like any value too small
        return FileValueShownAsZeroText(name, raw.trimmed(), lineNumber);
    case NumberTextRead::Number:
        break;
    }
    if (!std::isfinite(double(v)) || std::fabs(double(v)) >= MaxFileValue)
        return FileValueOutsideText(name, raw.trimmed(), MaxFileValue);
    return FileValueShownAsZeroText(name, raw.trimmed(), lineNumber);
}

QString TooManyFileValuesText(const QString& name) {
    return QStringLiteral("The file %1 holds more than %2 values; the window takes at most %2 values.")
        .arg(QDir::toNativeSeparators(name))
        .arg(TStatisticsWindow::MaxFileValues);
}

// A value line of an .anf file takes at most this many bytes with its line end; a file larger than
// MaxFileValues such lines is refused before it is read.
constexpr qint64 MaxValueLineBytes = 32;
constexpr qint64 MaxValueFileBytes = TStatisticsWindow::MaxFileValues * MaxValueLineBytes;
// A line as the window saves it takes at least this many bytes ("0.000000" and CR LF): room for the values of
// a file of its size is made at once.
constexpr qint64 MinSavedLineBytes = 10;
// A longer line is no value line.
constexpr qint64 LineBufferBytes = 256;
// Lines read between two looks at the clock and the progress.
constexpr int ProgressStepLines = 1 << 16;

// What the progress says of each step of the calculation (TStatisticsStep).
const std::array<QString, 5> CalculationStepTexts = {
    QStringLiteral("Reading the values ..."), QStringLiteral("Sorting the values ..."),
    QStringLiteral("Adding up the values ..."), QStringLiteral("Calculating the geometric and harmonic means ..."),
    QStringLiteral("Deciding a mean on a rounding boundary exactly ...")};

enum class ValueFileRead {
    Done,
    Failed,    // damaged, missing or too many values: the reader's message
    Unchanged, // refused for its size or for holding no values (with a message), or cancelled: nothing changes
};

// Reads an .anf file (CR LF or LF; empty lines skipped) line by line. A read that takes longer than the progress's
// delay shows its progress and can be cancelled. values is changed only when the whole file was read.
ValueFileRead ReadValueFile(const QString& name, TTextList& values, WorkProgress& progress) {
    // A message takes the place of the progress.
    const auto say = [&progress](const QString& text) {
        progress.Close();
        ShowFileMessage(text);
    };
    QFile file;
    if (!SafeOpenFile(name, file, MaxValueFileBytes)) {
        if (LastFileError() == EFBIG) {
            say(FileTooLargeText(name, MaxValueFileBytes));
            return ValueFileRead::Unchanged;
        }
        say(FileReadFailedText(name));
        return ValueFileRead::Failed;
    }
    const qint64 size = file.size();
    progress.Step(QStringLiteral("Reading %1 ...").arg(QFileInfo(name).fileName()), size);
    // The texts as saved, which the list shows as aligned lines.
    TTextList read;
    bool anyLine = false; // a line besides a byte order mark
    // Room that is made but not filled costs no memory.
    read.reserve(size / MinSavedLineBytes, size);
    char buffer[LineBufferBytes];
    for (int lineNumber = 1;; ++lineNumber) {
        const qint64 length = file.readLine(buffer, LineBufferBytes);
        // A read that fails part-way is no end of the file: nothing of it is taken.
        const int readError = file.error() != QFileDevice::NoError ? EIO : SimulatedReadError(name);
        if (readError != 0) {
            say(FileDamagedText(name, FileFailureReason(name, readError, false)));
            return ValueFileRead::Failed;
        }
        if (length <= 0) break;
        const qsizetype mark = lineNumber == 1 ? ByteOrderMarkLength(buffer, length) : 0;
        const char* lineBytes = buffer + mark;
        const qsizetype lineLength = length - mark;
        anyLine = anyLine || lineLength > 0;
        QString text = OwnFormValueText(lineBytes, lineLength);
        const QString raw = text.isEmpty() ? Cp1252::decode(QByteArray(lineBytes, lineLength)) : QString();
        const bool longLine = length == LineBufferBytes - 1 && buffer[length - 1] != '\n';
        const bool foreign = text.isEmpty() && Cp1252::firstForeignLine({raw.trimmed()}) >= 0;
        const QString strayMark = StrayByteOrderMarkReason(lineNumber, raw);
        if (longLine || foreign || !strayMark.isEmpty()) {
            const QString reason = !strayMark.isEmpty() ? strayMark
                                   : foreign            ? ForeignLineReason(lineNumber, ValueFileKind)
                                             : QStringLiteral("Line %1 is longer than any value line.").arg(lineNumber);
            say(FileDamagedText(name, reason));
            return ValueFileRead::Failed;
        }
        if (!text.isEmpty() || !raw.trimmed().isEmpty()) {
            if (read.size() >= TStatisticsWindow::MaxFileValues) {
                say(TooManyFileValuesText(name));
                return ValueFileRead::Failed;
            }
            if (text.isEmpty() && !FileValueText(raw, text)) {
                say(RefusedValueText(name, lineNumber, raw));
                return ValueFileRead::Failed;
            }
            read << text;
        }
        if (lineNumber % ProgressStepLines == 0 && !progress.Show(file.pos())) return ValueFileRead::Unchanged;
    }
    if (progress.Cancelled()) return ValueFileRead::Unchanged;
    // The window writes an empty file for an empty list (New, Save of no values): it opens as an empty list. A file
    // of lines none of which holds a value is no file the window wrote.
    if (read.isEmpty() && anyLine) {
        say(FileEmptyText(name));
        return ValueFileRead::Unchanged;
    }
    values = std::move(read);
    return ValueFileRead::Done;
}

const WindowRegistrar registerStatisticsWindow(QStringLiteral("Statistischemewertanalyse1"),
                                               FormWindow(WindowCaption, StatisticsWindow));

TSimFrameRow StatisticsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 0;
    row.Caption = WindowCaption;
    row.HelpContext = TStatisticsWindow::HelpContextNumber;
    row.ClientSize = QSize(732, 493);
    row.ClientBox = 5;
    row.Background = TSimBackground::Direct;
    row.DirectBackgroundSize = QSize(793, 525);
    row.Panels = {QRect(304, 75, 397, 238),
                  QRect(32, 75, 262, 400),
                  QRect(304, 321, 397, 88),
                  QRect(304, 417, 397, 58),
                  QRect(),
                  QRect()};
    row.Scene = TSimBoxPlace{0, 0, {}, 0};
    row.WritePlotOrigin = false;
    row.CloseButton = {4, QRect(272, 16, 110, 25)};
    row.CloseResult = mrCancel;
    return row;
}

} // namespace

TStatisticsWindow::TStatisticsWindow(QWidget* parent) : TSimForm(StatisticsWindowRow(), parent) {
    setObjectName(QStringLiteral("FoMesswert"));
    CreateControls();
    CreateMenus();
    FormCreate();
}

TStatisticsWindow::~TStatisticsWindow() {
    if (StatisticsWindow == this) StatisticsWindow = nullptr;
}

void TStatisticsWindow::CreateControls() {

    // Entry and list.
    GroupBox2 = AddGroupBox(AbPanel2, QStringLiteral("Measured values"), QRect(8, 6, 246, 388));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    Label2 = AddNamedLabel(GroupBox2, "Label2", QStringLiteral("Values"), 12, 22);
    Ed_Eingabe = AddMaskEdit(GroupBox2, QRect(12, 40, 150, 21));
    Ed_Eingabe->setObjectName(QStringLiteral("Ed_Eingabe"));
    Lb_Werte = new TLineListBox(GroupBox2); // a value file may fill it with millions of lines
    Lb_Werte->setObjectName(QStringLiteral("Lb_Werte"));
    Lb_Werte->setGeometry(12, 70, 150, 270);
    Lb_Werte->setFocusPolicy(Qt::ClickFocus);
    // The list keeps the value texts and shows each as its aligned line.
    Lb_Werte->SetLineFormat(ValueLine);
    Label3 = AddNamedLabel(GroupBox2, "Label3", QStringLiteral("Count of values:"), 12, 352);
    Lbl_Anzahl = AddNamedLabel(GroupBox2, "Lbl_Anzahl", QStringLiteral("0"), 122, 352);
    Lbl_Anzahl->setMinimumWidth(40);
    Btn_Uebernehmen =
        AddNamedButton(GroupBox2, "Btn_Uebernehmen", QStringLiteral("&Add"), QRect(166, 38, 74, 25), true);
    Btn_Loeschen = AddNamedButton(GroupBox2, "Btn_Loeschen", QStringLiteral("&Delete"), QRect(166, 70, 74, 25), false);
    Btn_Ersetzen =
        AddNamedButton(GroupBox2, "Btn_Ersetzen", QStringLiteral("&Replace"), QRect(166, 100, 74, 25), false);
    Btn_Alles_Loesch =
        AddNamedButton(GroupBox2, "Btn_Alles_Loesch", QStringLiteral("&Delete all"), QRect(166, 130, 74, 25), false);

    // Results.
    GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(8, 6, 381, 226));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    const struct {
        const char* CaptionName;
        QString Caption;
        const char* ValueName;
        QLabel** CaptionLabel;
        QLabel** ValueLabel;
    } rows[] = {
        {"Lbl_1", QStringLiteral("Minimum :"), "Lbl_Min", &Lbl_1, &Lbl_Min},
        {"Lbl_2", QStringLiteral("Maximum :"), "Lbl_Max", &Lbl_2, &Lbl_Max},
        {"Lbl_3", QStringLiteral("Mean  x\u0304 :"), "Lbl_Mittel", &Lbl_3, &Lbl_Mittel},
        {"Lbl_4", QStringLiteral("Median  x\u0303 :"), "Lbl_Median", &Lbl_4, &Lbl_Median},
        {"Lbl_5", QStringLiteral("Variance  s\u00b2 :"), "Lbl_Varianz", &Lbl_5, &Lbl_Varianz},
        {"Lbl_6", QStringLiteral("Standard dev.  s :"), "Lbl_Standard", &Lbl_6, &Lbl_Standard},
        {"Label13", QStringLiteral("Geometric mean :"), "LbL_Geom", &Label13, &LbL_Geom},
        {"Label14", QStringLiteral("Harmonic mean :"), "LbL_Harmon", &Label14, &LbL_Harmon},
        {"Label15", QStringLiteral("Quadratic mean :"), "LbL_Quadrat", &Label15, &LbL_Quadrat},
        {"Label16", QStringLiteral("Coefficient of variation:"), "LbL_Koeff", &Label16, &LbL_Koeff},
    };
    constexpr int firstRow = 24, rowStep = 20, valueLeft = 190;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        *rows[i].CaptionLabel =
            AddNamedLabel(GroupBox3, rows[i].CaptionName, rows[i].Caption, 14, firstRow + i * rowStep);
        QLabel* value = AddNamedLabel(GroupBox3, rows[i].ValueName, QString(), valueLeft, firstRow + i * rowStep);
        value->setMinimumWidth(180);
        value->setVisible(false);
        *rows[i].ValueLabel = value;
    }

    // Display.
    GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Display"), QRect(8, 4, 381, 78));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label5 = AddNamedLabel(GroupBox1, "Label5", QStringLiteral("Class width:"), 14, 24);
    Ed_Klasse = AddMaskEdit(GroupBox1, QRect(100, 20, 80, 21));
    Ed_Klasse->setObjectName(QStringLiteral("Ed_Klasse"));
    Chb_Normalverteil =
        AddCheckBox(GroupBox1, QStringLiteral("Show normal distribution"), QRect(14, 50, 200, 20), false);
    Chb_Normalverteil->setObjectName(QStringLiteral("Chb_Normalverteil"));
    Chb_Normalverteil->setFocusPolicy(Qt::ClickFocus);
    Chb_Werte = AddCheckBox(GroupBox1, QStringLiteral("Show values"), QRect(230, 50, 140, 20), false);
    Chb_Werte->setObjectName(QStringLiteral("Chb_Werte"));

    // Commands.
    Btn_Graph = AddNamedButton(AbPanel4, "Btn_Graph", QStringLiteral("&Graph"), QRect(14, 16, 110, 25), false);
    Btn_Berechnen =
        AddNamedButton(AbPanel4, "Btn_Berechnen", QStringLiteral("Calc&ulate"), QRect(143, 16, 110, 25), false);
    Btn_Fertig = bsSkinButton2;
    if (Btn_Fertig) Btn_Fertig->setObjectName(QStringLiteral("Btn_Fertig"));

    Lb_Ergebnisse = new QListWidget(this);
    Lb_Ergebnisse->setObjectName(QStringLiteral("Lb_Ergebnisse"));
    Lb_Ergebnisse->setVisible(false);

    connect(Btn_Uebernehmen, &QPushButton::clicked, this, [this] { Btn_UebernehmenClick(); });
    connect(Btn_Loeschen, &QPushButton::clicked, this, [this] { Btn_LoeschenClick(); });
    connect(Btn_Ersetzen, &QPushButton::clicked, this, [this] { Btn_ErsetzenClick(); });
    connect(Btn_Alles_Loesch, &QPushButton::clicked, this, [this] { Btn_Alles_LoeschClick(); });
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { Btn_BerechnenClick(Btn_Berechnen); });
    connect(Btn_Graph, &QPushButton::clicked, this, [this] { Btn_GraphClick(); });
    connect(Lb_Werte, &TLineListBox::itemClicked, this, [this] { Lb_WerteClick(); });
    connect(Lb_Werte, &TLineListBox::itemDoubleClicked, this, [this] { Lb_WerteDblClick(); });
}

void TStatisticsWindow::CreateMenus() {
    // The frame's "&Close" gives way to the File menu's close item; its Print menu gets the list prints.
    Schlieen1->setVisible(false);
    QAction* printMenu = Drucken1->menuAction();

    M_Datei = AddNamedMenu("M_Datei", QStringLiteral("&File"), printMenu);
    M_Neu = AddNamedMenuItem(M_Datei, "M_Neu", QStringLiteral("&New"));
    M_Neu->setEnabled(false);
    ffnen1 = AddNamedMenuItem(M_Datei, "ffnen1", QStringLiteral("&Open"));
    Speichern1 = AddNamedMenuItem(M_Datei, "Speichern1", QStringLiteral("&Save"));
    Speichernunter1 = AddNamedMenuItem(M_Datei, "Speichernunter1", QStringLiteral("Save a&s ..."));
    N1 = M_Datei->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));

    Beispiele1 = AddNamedMenu("Beispiele1", QStringLiteral("&Examples"), printMenu);
    Beispiell11 = AddNamedMenuItem(Beispiele1, "Beispiell11", QStringLiteral("Example &1 numerically"));
    Beispiel21 = AddNamedMenuItem(Beispiele1, "Beispiel21", QStringLiteral("Example &2 numerically"));
    Beispiele1->addSeparator();
    Beispiel31 = AddNamedMenuItem(Beispiele1, "Beispiel31", QStringLiteral("Example &1 graphically"));
    Beispiel41 = AddNamedMenuItem(Beispiele1, "Beispiel41", QStringLiteral("Example &2 graphically"));

    QAction* first = DarstellunginZwischenablagekopieren1;
    Kennzahlendrucken1 = new QAction(QStringLiteral("Print measured values"), Drucken1);
    Kennzahlendrucken1->setObjectName(QStringLiteral("Kennzahlendrucken1"));
    Ergebnissedrucken1 = new QAction(QStringLiteral("Print results"), Drucken1);
    Ergebnissedrucken1->setObjectName(QStringLiteral("Ergebnissedrucken1"));
    Drucken1->insertAction(first, Kennzahlendrucken1);
    Drucken1->insertAction(first, Ergebnissedrucken1);
    Drucken1->insertSeparator(first);
    Drucken2 = Ausdrucken1;
    Drucken2->setObjectName(QStringLiteral("Drucken2"));

    connect(M_Neu, &QAction::triggered, this, [this] { M_NeuClick(); });
    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(); });
    connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(); });
    connect(Speichernunter1, &QAction::triggered, this, [this] { Speichernunter1Click(); });
    connect(Beispiell11, &QAction::triggered, this, [this] { Beispiell11Click(); });
    connect(Beispiel21, &QAction::triggered, this, [this] { Beispiel21Click(); });
    connect(Beispiel31, &QAction::triggered, this, [this] { Beispiel31Click(); });
    connect(Beispiel41, &QAction::triggered, this, [this] { Beispiel41Click(); });
    connect(Kennzahlendrucken1, &QAction::triggered, this, [this] { Kennzahlendrucken1Click(); });
    connect(Ergebnissedrucken1, &QAction::triggered, this, [this] { Ergebnissedrucken1Click(); });
}

// ---------------------------------------------------------------- creation, activation, keys, closing

void TStatisticsWindow::FormCreate() {
    GraphSlot = uint8_t(GraphSlotFor(GraphOpener::Statistics));
    SaveGraphSnapshot();

    ClassBounds.clear();
    ClassCounts.clear();
    HasFileName = false;
    modified_ = false;
    fileName_.clear();
    ValueTexts.clear();
    LoadedValueTexts.clear();

    LoadRecentFiles();

    ShowInLabels = true;
    SetUpNumberEdits({Ed_Eingabe}, EntryMask);
    SetUpNumberEdits({Ed_Klasse}, ClassMask);
    Ed_Klasse->SetText(QStringLiteral("1"));
    NormalizeMaskEdits({Ed_Klasse});
    ShowCount(0);
    ShowNormalCurve = false;
}

void TStatisticsWindow::FormActivate() {
    SetMainStatusText(1, QStringLiteral(" ") + WindowCaption);
    NormalizeMaskEdits({Ed_Eingabe, Ed_Klasse});
    Ed_Eingabe->selectAll();
}

void TStatisticsWindow::changeEvent(QEvent* event) {
    TSimForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Closed()) FormActivate();
}

void TStatisticsWindow::NumberEditExit(TMaskEdit* edit) {
    if (edit == Ed_Eingabe) FormActivate();
}

bool TStatisticsWindow::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Btn_UebernehmenClick();
        return true;
    }
    return false;
}

bool TStatisticsWindow::FormCloseQuery() {
    if (!modified_) return true;
    if (!WantsSaveBeforeClosing(fileName_, Lb_Werte->count() > 0)) return true;
    Speichern1Click();
    // A save that failed (its message was shown) or was given up keeps the window and its values open.
    return !modified_;
}

void TStatisticsWindow::FormClose() {
    WriteRecentFiles(RecentSection, RecentFiles);
    SortedValues.clear();
    ValueTexts.clear();
    LoadedValueTexts.clear();
    ClassBounds.clear();
    ClassCounts.clear();
    if (StatisticsWindow == this)
        ReleaseForm(this, StatisticsWindow);
    else
        ReleaseForm(this);
}

void TStatisticsWindow::CloseWindow() {
    Close();
}

// ---------------------------------------------------------------- the list

QList<QWidget*> TStatisticsWindow::ResultLabels() const {
    return {Lbl_Min,      Lbl_Max,  Lbl_Mittel, Lbl_Median,  Lbl_Varianz,
            Lbl_Standard, LbL_Geom, LbL_Harmon, LbL_Quadrat, LbL_Koeff};
}

QStringList TStatisticsWindow::ResultLabelTexts() const {
    QStringList texts{Lbl_Anzahl->text()};
    for (QWidget* w : ResultLabels())
        texts << static_cast<QLabel*>(w)->text();
    return texts;
}

void TStatisticsWindow::SetResultLabelsVisible(bool visible) {
    SetLabelsVisible(visible, ResultLabels());
    // Hidden results go with their lines and the sorted copy, which belong to the values they were computed from:
    // nothing holds them valid any more.
    if (!visible) {
        Lb_Ergebnisse->clear();
        StatisticsValid = false;
        SortedValues = {};
    }
}

// The label grows with the count: a value file may bring millions of values.
void TStatisticsWindow::ShowCount(qsizetype count) {
    Lbl_Anzahl->setText(QString::number(count));
    Lbl_Anzahl->adjustSize();
}

void TStatisticsWindow::SetEntryToZero() {
    Ed_Eingabe->SetText(DecimalComma ? QStringLiteral("0,0") : QStringLiteral("0.0"));
    NormalizeMaskEdits({Ed_Eingabe});
}

TStatisticsResult TStatisticsWindow::ListStatistics(std::vector<double>& sorted, WorkProgress* progress) const {
    // The values as typed or read, which the lines may show shortened; the lines (blanks around a value are read
    // over) where the two are not in step.
    const TTextList& texts = ValueTexts.size() == Lb_Werte->count() ? ValueTexts : Lb_Werte->LineTexts();
    if (!progress) return ComputeStatistics(texts, &sorted);
    // Each step says what it does; the dialog moves and the window repaints as it goes on.
    const auto show = [progress, shown = std::optional<TStatisticsStep>()](TStatisticsStep step, qsizetype done,
                                                                           qsizetype total) mutable {
        if (step != shown) {
            shown = step;
            progress->Step(CalculationStepTexts[size_t(step)], total);
        }
        return progress->Show(done);
    };
    return ComputeStatistics(texts, &sorted, show);
}

// True when the entry holds a digit; otherwise the value message (an entry of letters only would otherwise
// count as 0). An entry with digits is taken or refused by the field's rule.
bool TStatisticsWindow::EntryHoldsNumber() {
    if (Ed_Eingabe->Text().contains(QRegularExpression(QStringLiteral("\\d")))) return true;
    ShowMsg(MsgBadValues, {}, mtWarning, 0);
    Ed_Eingabe->setFocus();
    return false;
}

bool TStatisticsWindow::EntryFitsTheList() {
    // The list and the saved texts stay in step: a text the list cannot show is not kept either.
    if (!AlignedNumberLine(Ed_Eingabe->Text(), AlignDigits, ValueDecimals).isEmpty()) return true;
    ShowMsg(MsgBadValues, {}, mtWarning, 0);
    Ed_Eingabe->setFocus();
    return false;
}

void TStatisticsWindow::ValuesChanged() {
    modified_ = true;
    SetResultLabelsVisible(false);
}

// A command that is refused changes nothing: the values, their results and their mark of unsaved changes stay.
void TStatisticsWindow::Btn_UebernehmenClick() {
    if (!EntryHoldsNumber()) return;
    if (!NormalizeMaskEdits({Ed_Eingabe})) return;
    if (Lb_Werte->count() >= MaxValues) {
        ShowMsg(MsgTooManyValues, {}, mtWarning, 0);
        return;
    }
    if (!EntryFitsTheList()) return;
    ValuesChanged();
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Alles_Loesch}, {nullptr}, true);
    const QString text = RemoveBlanks(Ed_Eingabe->Text());
    Lb_Werte->addItem(text);
    ValueTexts << text;
    ShowCount(Lb_Werte->count());
    SetEntryToZero();
    Lb_Werte->setCurrentRow(Lb_Werte->count() - 1);
    Ed_Eingabe->setFocus();
    SetControlsEnabled({Btn_Berechnen, Btn_Graph}, {nullptr}, Lb_Werte->count() >= 2);
    Ed_Eingabe->selectAll();
}

void TStatisticsWindow::Btn_LoeschenClick() {
    NormalizeMaskEdits({Ed_Eingabe});
    const int i = Lb_Werte->currentRow();
    // No line chosen: nothing to delete.
    if (i < 0 || i >= Lb_Werte->count()) {
        Ed_Eingabe->setFocus();
        return;
    }
    ValuesChanged();
    Lb_Werte->RemoveLine(i);
    if (i < ValueTexts.size()) ValueTexts.removeAt(i);
    if (Lb_Werte->count() > 0) Lb_Werte->setCurrentRow(std::max(0, i - 1));
    ShowCount(Lb_Werte->count());
    const int n = Lb_Werte->count();
    if (n == 0) SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Berechnen}, {nullptr}, false);
    SetControlsEnabled({Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch}, {nullptr}, n >= 2);
    Ed_Eingabe->setFocus();
}

void TStatisticsWindow::Btn_ErsetzenClick() {
    if (!EntryHoldsNumber()) return;
    if (!NormalizeMaskEdits({Ed_Eingabe})) return;
    const int i = Lb_Werte->currentRow();
    // No line chosen: nothing to replace.
    if (i < 0 || i >= Lb_Werte->count()) {
        Ed_Eingabe->setFocus();
        return;
    }
    if (!EntryFitsTheList()) return;
    ValuesChanged();
    const QString text = RemoveBlanks(Ed_Eingabe->Text());
    Lb_Werte->SetLine(i, text);
    if (i < ValueTexts.size()) ValueTexts.replace(i, text);
    SetEntryToZero();
    Ed_Eingabe->setFocus();
}

void TStatisticsWindow::Btn_Alles_LoeschClick() {
    if (!AskToSave(false)) return;
    GiveUpValues();
    ValuesChanged();
    ValueTexts.clear();
    ShowCount(0);
    Lb_Werte->clear();
    Ed_Eingabe->clear();
    SetNumberMasks({Ed_Eingabe}, EntryMask);
    NormalizeMaskEdits({Ed_Eingabe});
    SetControlsEnabled({Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch, Btn_Ersetzen, Btn_Loeschen}, {nullptr}, false);
    Ed_Eingabe->setFocus();
}

void TStatisticsWindow::Lb_WerteClick() {
    Ed_Eingabe->setFocus();
}

void TStatisticsWindow::Lb_WerteDblClick() {
    if (const int row = Lb_Werte->currentRow(); row >= 0) {
        const QString line = Lb_Werte->Line(row);
        const int blank = line.indexOf(u' ');
        Ed_Eingabe->SetText((blank >= 0 ? line.mid(blank) : line).trimmed());
        NormalizeMaskEdits({Ed_Eingabe});
    }
    Ed_Eingabe->selectAll();
}

void TStatisticsWindow::UpdateButtonStates() {
    const int n = Lb_Werte->count();
    if (n == 0) {
        SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Alles_Loesch, Btn_Graph, Btn_Berechnen}, {nullptr}, false);
        return;
    }
    SetControlsEnabled({Btn_Uebernehmen, Btn_Loeschen, Btn_Ersetzen, Btn_Alles_Loesch}, {nullptr}, true);
    SetControlsEnabled({Btn_Graph, Btn_Berechnen}, {nullptr}, n >= 2);
    Lb_Werte->setCurrentRow(0);
}

// ---------------------------------------------------------------- calculation and graph

bool TStatisticsWindow::Btn_BerechnenClick(QObject* Sender) {
    if (Sender && Sender == Btn_Berechnen) ShowInLabels = true;
    if (Sender && Sender == Btn_Graph) ShowInLabels = false;
    WorkProgress progress(this, ProgressDelayMs);
    std::vector<double> sorted;
    const TStatisticsResult r = ListStatistics(sorted, &progress);
    if (WorkCancelled(progress)) return false;
    const bool calculated = Calculate(r, std::move(sorted), &progress);
    progress.Close();
    // Only Graph's histogram reads the sorted copy, in its own command: ten million values take 80 MB.
    SortedValues = {};
    return calculated;
}

// Cancelled work leaves the values and the earlier results as they were, and says so.
bool TStatisticsWindow::WorkCancelled(WorkProgress& progress) {
    if (!progress.Cancelled()) return false;
    progress.Close();
    ShowMessage(WorkProgress::CancelledText());
    return true;
}

bool TStatisticsWindow::Calculate(const TStatisticsResult& r, std::vector<double>&& sorted, WorkProgress* progress) {
    Lb_Ergebnisse->clear();
    if (r.Count == 0 || (r.Minimum.IsZero() && r.Maximum.IsZero())) {
        StatisticsValid = false;
        if (progress) progress->Close();
        ShowMsg(MsgBadValues, {}, mtWarning, 0);
        return false;
    }
    StatisticsValid = true;
    SortedValues = std::move(sorted);
    StatMinimum = double(r.Minimum);
    StatMaximum = double(r.Maximum);
    StatMean = double(r.Mean);
    StatVariance = double(r.Variance);
    StatStdDeviation = double(r.StdDeviation);

    Lb_Ergebnisse->addItems(StatisticsResultLines(r, TStatNumberFormat::General, true));
    if (ShowInLabels) {
        const auto text = [](const TStatNumber& v, bool valid) {
            return StatResultText(v, valid, TStatNumberFormat::General);
        };
        Lbl_Min->setText(text(r.Minimum, true));
        Lbl_Max->setText(text(r.Maximum, true));
        Lbl_Mittel->setText(text(r.Mean, true));
        Lbl_Median->setText(text(r.Median, true));
        Lbl_Varianz->setText(text(r.Variance, r.SpreadValid));
        Lbl_Standard->setText(text(r.StdDeviation, r.SpreadValid));
        LbL_Geom->setText(text(r.GeometricMean, r.GeometricValid));
        LbL_Harmon->setText(text(r.HarmonicMean, r.HarmonicValid));
        LbL_Quadrat->setText(text(r.QuadraticMean, true));
        LbL_Koeff->setText(text(r.CoefficientOfVariation, r.CoefficientValid));
    }
    SetResultLabelsVisible(true);
    return true;
}

void TStatisticsWindow::Btn_GraphClick() {
    // Whatever goes wrong, no histogram state is left behind for the next graph.
    const auto resetGraph = [this](bool failed) {
        HistogramMode = false;
        if (failed) {
            ClassBounds.clear();
            ClassCounts.clear();
            if (GraphWindow) GraphWindow->close();
        }
        EndGraphInput();
    };
    try {
        // The values are read and calculated once, and the classes are counted before the calculation, so
        // that a class width that does not fit the values is said at once.
        OperationFormMode = 0;
        WorkProgress progress(this, ProgressDelayMs);
        std::vector<double> sorted;
        const TStatisticsResult r = ListStatistics(sorted, &progress);
        if (WorkCancelled(progress)) return;
        long double width = 0;
        if (!ReadNumberField(Ed_Klasse, width)) width = 0;
        if (r.Count > 0 && !(r.Minimum.IsZero() && r.Maximum.IsZero())) {
            const THistogramStatus fits = HistogramClassesFit(double(r.Minimum), double(r.Maximum), double(width));
            if (fits != THistogramStatus::Ok) progress.Close();
            if (fits == THistogramStatus::ClassWidthNotPositive) {
                ShowMessage(QStringLiteral("The class width must be greater than 0 !"));
                return;
            }
            if (fits == THistogramStatus::TooManyClasses) {
                ShowMessage(QStringLiteral("The class width is too small: the histogram may have at most %1 classes !")
                                .arg(MaxHistogramClasses));
                return;
            }
        }
        ShowInLabels = true;
        if (!Calculate(r, std::move(sorted), &progress)) return;

        progress.Step(QStringLiteral("Counting the classes ..."));
        THistogramClasses classes;
        const THistogramStatus status =
            BuildHistogramClasses(SortedValues, StatMinimum, StatMaximum, double(width), classes);
        SortedValues = {};
        if (status != THistogramStatus::Ok) return;
        HistogramStart = classes.HistogramStart;
        StatMinimum = HistogramStart;
        ClassBounds = ClassBoundTexts(classes);
        ClassCounts = ClassCountTexts(classes);

        HistogramMode = true;
        RadianMode = true;
        GraphInput& in = BeginGraphInput(GraphOpener::Statistics);
        in.ShowBarValues = Chb_Werte->isChecked();
        in.HistogramStart = HistogramStart;
        in.ClassBounds = ClassBounds;
        in.ClassCounts = ClassCounts;
        // Before the window is made: it opens with the normal curve's peak in view.
        in.HistogramMean = StatMean;
        in.HistogramVariance = StatVariance;
        const QPointer<TStatisticsWindow> self(this);
        in.ResultLabels = [self] { return self ? self->ResultLabelTexts() : QStringList(); };

        progress.Close();
        EnsureForm(GraphWindow);
        ShowNormalCurve = Chb_Normalverteil->isChecked();
        HistogramVariance = StatVariance;
        HistogramMean = StatMean;
        GraphInputData.HistogramVariance = HistogramVariance;
        GraphInputData.HistogramMean = HistogramMean;
        ShowForm(GraphWindow, 1);
        resetGraph(false);
    } catch (const std::exception&) {
        ClearControlTexts(this, ResultLabels());
        resetGraph(true);
    }
}

// ---------------------------------------------------------------- examples

void TStatisticsWindow::RunNumericExample(const QStringList& values, const QString& classWidth) {
    GiveUpValues();
    SetNumberMasks({Ed_Klasse}, ClassMask);
    Ed_Klasse->SetText(WithDecimalSign(classWidth));
    NormalizeMaskEdits({Ed_Eingabe, Ed_Klasse});
    ValueTexts.clear();
    for (const QString& v : values)
        ValueTexts << WithDecimalSign(v);
    Lb_Werte->SetLines(ValueTexts);
    ShowCount(values.size());
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch}, {nullptr}, true);
    ShowInLabels = true;
    Btn_BerechnenClick(nullptr);
    Lb_Werte->setCurrentRow(0);
}

void TStatisticsWindow::RunGraphicExample(bool showValues, const QStringList& values, const QString& classWidth) {
    ExampleShown = true;
    GraphShowText = true;
    Chb_Werte->setChecked(showValues);
    Chb_Normalverteil->setChecked(true);
    RunNumericExample(values, classWidth);
    StatisticsExampleGraph = true;
    Btn_GraphClick();
    StatisticsExampleGraph = false;
    RestoreGraphSnapshot();
}

// The examples replace the values: those not on disk are asked for first.
void TStatisticsWindow::Beispiell11Click() {
    if (AskToSave(false)) RunNumericExample(Example1Values, Example1ClassWidth);
}

void TStatisticsWindow::Beispiel21Click() {
    if (AskToSave(false)) RunNumericExample(Example2Values, Example2ClassWidth);
}

void TStatisticsWindow::Beispiel31Click() {
    if (AskToSave(false)) RunGraphicExample(true, Example1Values, Example1ClassWidth);
}

void TStatisticsWindow::Beispiel41Click() {
    if (AskToSave(false)) RunGraphicExample(false, Example2Values, Example2ClassWidth);
}

// ---------------------------------------------------------------- printing, clipboard, help

void TStatisticsWindow::PrintList(PrintJobRequest request) {
    request.Owner = this;
    const unsigned char job = request.Job;
    PrintRequest = std::move(request);
    EnsurePrintForm(ListPrinterWindow, job);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep);
}

void TStatisticsWindow::Kennzahlendrucken1Click() {
    // The print reads the list's own texts, a line at a time: millions of values are not copied.
    PrintJobRequest request;
    request.Job = PrintJobMeasuredValues;
    request.LineTexts = Lb_Werte->LineTexts();
    request.LineFormat = ValueLine;
    PrintList(std::move(request));
}

void TStatisticsWindow::Ergebnissedrucken1Click() {
    ShowInLabels = false;
    // A calculation that was cancelled or found no results prints nothing.
    if (!Btn_BerechnenClick(Ergebnissedrucken1)) return;
    PrintJobRequest request;
    request.Job = PrintJobStatisticsResults;
    for (int i = 0; i < Lb_Ergebnisse->count(); ++i)
        request.Lines << Lb_Ergebnisse->item(i)->text();
    PrintList(std::move(request));
}

void TStatisticsWindow::Drucken2Click() {
    Ausdrucken1Click();
}

// ---------------------------------------------------------------- files

void TStatisticsWindow::LoadRecentFiles() {
    ReadRecentFiles(RecentSection, RecentFiles);
    RebuildRecentMenu(QStringLiteral("&Close"), false);
}

void TStatisticsWindow::RebuildRecentMenu(const QString& closeCaption, bool alwaysSeparator) {
    RebuildRecentFileItems(
        M_Datei, recentActions_, RecentFiles, [this](const QString& name) { OpenRecentFile(name); }, closeCaption,
        [this] { CloseWindow(); }, alwaysSeparator);
    Q_ASSERT(M_Datei->actions().size() == FixedFileItems + recentActions_.size());
}

void TStatisticsWindow::UpdateRecentFiles(const QString& Name) {
    PushRecentFile(RecentFiles, Name);
    RebuildRecentMenu(QStringLiteral("&Exit"), true);
}

bool TStatisticsWindow::WriteValueFile(const QString& Name, const TTextList& texts) {
    WorkProgress progress(this, ProgressDelayMs);
    const auto step = [&progress](const QString& text) {
        return [&progress, text, started = false](qint64 done, qint64 total) mutable {
            if (!started) progress.Step(text, total);
            started = true;
            return progress.Show(done);
        };
    };
    const QString file = QFileInfo(Name).fileName();
    QString why;
    const bool saved = SaveStrings(Name, texts, &why, step(QStringLiteral("Preparing %1 ...").arg(file)),
                                   step(QStringLiteral("Writing %1 ...").arg(file)));
    progress.Close();
    // A Cancel that came once the file was being replaced did not stop the save: what failed then is said.
    if (!saved) ShowMessage(why.isEmpty() ? WorkProgress::SaveCancelledText(Name) : FileWriteFailedText(Name));
    return saved;
}

bool TStatisticsWindow::SaveValuesFile(const QString& Name) {
    // A save that fails or is cancelled keeps the values marked as changed, so that nothing is lost unnoticed.
    if (!WriteValueFile(Name, ValueTexts)) return false;
    UpdateRecentFiles(Name);
    modified_ = false;
    M_Neu->setEnabled(true);
    return true;
}

void TStatisticsWindow::RestoreValuesFile(const QString& Name) {
    // The file keeps what it holds: answering "No" discards the changes, it writes nothing.
    UpdateRecentFiles(Name);
    modified_ = false;
}

void TStatisticsWindow::ShowValues(const TTextList& texts) {
    ValueTexts = texts;
    LoadedValueTexts = texts;
    Lb_Werte->SetLines(texts);
    ShowCount(Lb_Werte->count());
}

bool TStatisticsWindow::LoadValuesFile(const QString& Name) {
    // One progress from the read to the filled list.
    WorkProgress progress(this, ProgressDelayMs);
    TTextList values;
    const ValueFileRead result = ReadValueFile(Name, values, progress);
    // A file that is not read whole changes nothing: the values, their file name and the title stay as they were
    // (the current file is not read again: it may be the one that failed, and its message is shown once).
    if (result != ValueFileRead::Done) {
        UpdateButtonStates();
        return false;
    }
    GiveUpValues();
    ShowValues(values);
    SetResultLabelsVisible(false);
    Ed_Eingabe->clear();
    SetNumberMasks({Ed_Eingabe}, EntryMask);
    NormalizeMaskEdits({Ed_Eingabe});
    SetControlsEnabled({Btn_Berechnen, Btn_Graph, Btn_Alles_Loesch, Btn_Ersetzen, Btn_Loeschen}, {nullptr}, false);
    UpdateRecentFiles(Name);
    UpdateButtonStates();
    HasFileName = true;
    M_Neu->setEnabled(true);
    modified_ = false;
    return true;
}

void TStatisticsWindow::ClearValues() {
    fileName_.clear();
    setWindowTitle(WindowCaptionBlank);
    ValueTexts.clear();
    LoadedValueTexts.clear();
    Lb_Werte->clear();
    ShowCount(0);
    SetResultLabelsVisible(false);
    modified_ = false;
}

void TStatisticsWindow::SetFileCaption() {
    setWindowTitle(WindowCaptionBlank + QStringLiteral("[ ") + QFileInfo(fileName_).fileName() + QStringLiteral(" ]"));
}

QString TStatisticsWindow::ChooseFile(const QString& title, bool save) {
    QString name;
    if (FileDialogHook) {
        name = FileDialogHook(title, save);
    } else {
        const QString folder = QDir(ProgramDir).filePath(FilesFolder);
        name = save ? QFileDialog::getSaveFileName(this, title, folder, FileFilter, nullptr,
                                                   QFileDialog::DontConfirmOverwrite)
                    : QFileDialog::getOpenFileName(this, title, folder, FileFilter);
    }
    if (save && !name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QLatin1Char('.') + FileSuffix;
    return name;
}

bool TStatisticsWindow::MayWrite(const QString& Name) {
    return !QFile::exists(Name) || AskMsg(MsgFileExists, {Name}, mtWarning, mbYes | mbNo, 0) == mrYes;
}

bool TStatisticsWindow::AskToSave(bool forNew) {
    // The answer is kept with the command: a No gives nothing up here. The values stay unsaved until the command
    // goes on and replaces them (GiveUpValues), so that one that stops later leaves them to be asked for again.
    if (!modified_) return true;
    if (!fileName_.isEmpty())
        return AskMsg(MsgFileChanged, {fileName_}, mtConfirmation, mbYes | mbNo, 0) != mrYes ||
               SaveValuesFile(fileName_);
    if (forNew || Lb_Werte->count() == 0) return true;
    if (AskMsg(MsgSaveInputs, {}, mtConfirmation, mbYes | mbNo, 0) != mrYes) return true;
    Speichernunter1Click();
    return !modified_;
}

void TStatisticsWindow::GiveUpValues() {
    // The file keeps what it holds; the edits on screen go with the command that replaces them.
    if (!fileName_.isEmpty())
        RestoreValuesFile(fileName_);
    else
        modified_ = false;
}

void TStatisticsWindow::M_NeuClick() {
    if (AskToSave(true)) {
        const QString name = ChooseFile(QStringLiteral("New file"), true);
        // The window changes only once the new, empty file is written: a failed New leaves it as it was.
        if (!name.isEmpty() && MayWrite(name)) {
            if (WriteValueFile(name, TTextList())) {
                GiveUpValues();
                HasFileName = true;
                ClearValues();
                fileName_ = name;
                UpdateRecentFiles(name);
                M_Neu->setEnabled(true);
                SetFileCaption();
            }
        }
    }
    UpdateButtonStates();
}

void TStatisticsWindow::ffnen1Click() {
    if (!AskToSave(false)) {
        UpdateButtonStates();
        return;
    }
    const QString name = ChooseFile(QStringLiteral("Open measured values file"), false);
    if (name.isEmpty()) {
        UpdateButtonStates();
        return;
    }
    if (LoadValuesFile(name)) {
        fileName_ = name;
        SetFileCaption();
        UpdateButtonStates();
    }
}

void TStatisticsWindow::Speichern1Click() {
    if (HasFileName && !fileName_.isEmpty())
        SaveValuesFile(fileName_);
    else
        Speichernunter1Click();
}

void TStatisticsWindow::Speichernunter1Click() {
    const QString name = ChooseFile(QStringLiteral("Save file"), true);
    if (name.isEmpty() || !MayWrite(name)) return;
    if (!SaveValuesFile(name)) return;
    fileName_ = name;
    SetFileCaption();
    HasFileName = true;
}

void TStatisticsWindow::OpenRecentFile(const QString& Name) {
    if (!AskToSave(false)) return;
    if (LoadValuesFile(Name)) {
        fileName_ = Name;
        SetFileCaption();
        modified_ = false;
        M_Neu->setEnabled(true);
    }
}
