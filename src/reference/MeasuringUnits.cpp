#include "reference/MeasuringUnits.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_lists.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/TabListBox.h"

QPointer<TMeasuringUnitsWindow> MeasuringUnitsWindow;

namespace {

const WindowRegistrar registerMeasuringUnitsWindow(QStringLiteral("Maeinheiten1"), RefFormWindow(MeasuringUnitsWindow));

struct UnitsQuantity {
    const char* Name;
    int ScrollWidth; // horizontal extent of the table in pixels; 0: no horizontal scrolling
};
const UnitsQuantity UnitsQuantities[UnitsQuantityCount] = {
    {"Time", 1140},    {"Length", 1220}, {"Mass", 1140}, {"Force", 800},     {"Volume", 1140}, {"Velocity", 950},
    {"Pressure", 950}, {"Area", 1140},   {"Power", 880}, {"Temperature", 0}, {"Angle", 620},   {"Energy", 1140},
};

const QString FactorMask = QStringLiteral("99999,999;1; ");
constexpr int UnitsTabWidth = 50;
constexpr long double SmallCell = 0.001L;
constexpr long double LargeCell = 10000.0L;
constexpr int CellDecimals = 3;
// The lines of a section kept from the list: its header and the pairs of one unit more than a table takes, enough
// for the table to refuse a longer section as it refuses that one.
constexpr qsizetype KeptSectionLines = 1 + 2 * (MaxUnitsPerSection + 1);
const QString ReadingText = QStringLiteral("Reading the list ...");

// The sections 1 to UnitsQuantityCount of the list's lines, each where the section readers find it, in steps of the
// progress: false once it is cancelled.
bool SplitSections(const QStringList& lines, QList<QStringList>& sections, WorkProgress& progress) {
    QList<LineRange> ranges;
    if (!SectionRanges(lines, UnitsQuantityCount, ranges, ProgressStep(progress, ReadingText))) return false;
    sections = QList<QStringList>(UnitsQuantityCount);
    for (int n = 0; n < UnitsQuantityCount; ++n)
        if (ranges[n].Begin >= 0)
            sections[n] = lines.mid(ranges[n].Begin, std::min(ranges[n].End - ranges[n].Begin, KeptSectionLines));
    return true;
}

} // namespace

QString FormatUnitValue(long double v) {
    if (std::fabs(v) >= SmallCell && std::fabs(v) <= LargeCell) return FloatToDisplay(true, v);
    // "d.ddde+XX" from the standard form, then the program's shape: the decimal sign, "E", the sign and
    // the exponent without leading zeros.
    const QString standard = QString::number(static_cast<double>(v), 'e', CellDecimals);
    const qsizetype e = standard.indexOf(u'e');
    QString mantissa = standard.left(e);
    mantissa.replace(u'.', DecimalSign());
    const int exponent = standard.mid(e + 1).toInt();
    return mantissa + u'E' + (exponent < 0 ? u'-' : u'+') + QString::number(std::abs(exponent));
}

bool BuildUnitsTableLines(const QStringList& section, long double x, QStringList& lines, QStringList& names,
                          QString& error) {
    lines.clear();
    names.clear();
    QList<long double> factors;
    // Counted before any factor is read: a section of many lines is refused at once.
    if ((section.size() - 1) / 2 > MaxUnitsPerSection) {
        error = QStringLiteral("This table holds more than %1 units !").arg(MaxUnitsPerSection);
        return false;
    }
    for (int i = 1; i + 1 < section.size(); i += 2) {
        long double f = 0;
        if (!TryStrToFloat(section[i + 1].trimmed(), f, u'.') || !(f > 0) || !std::isfinite(f)) {
            error = QStringLiteral("The factor of the unit %1 is not a valid number !").arg(section[i]);
            names.clear();
            return false;
        }
        names << section[i];
        factors << f;
    }
    QString header;
    for (const QString& name : std::as_const(names))
        header += u'\t' + name;
    lines << header << QString();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString row = names[i];
        for (qsizetype k = 0; k < names.size(); ++k)
            row += u'\t' + FormatUnitValue(x * factors[i] / factors[k]);
        lines << QString() << row;
    }
    return true;
}

TMeasuringUnitsWindow::TMeasuringUnitsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm5"), parent) {
    const QFont bold = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    AbPanel2 = AddPanel(2, QRect(32, 72, 673, 345));
    GroupBox1 = new QGroupBox(QStringLiteral("Quantity"), AbPanel2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 134, 194);
    Lb_Links = new QListWidget(GroupBox1);
    Lb_Links->setObjectName(QStringLiteral("Lb_Links"));
    Lb_Links->setGeometry(8, 24, 118, 162);
    Lb_Links->setFont(bold);
    for (const UnitsQuantity& q : UnitsQuantities)
        Lb_Links->addItem(QString::fromUtf8(q.Name));
    GroupBox3 = new QGroupBox(QStringLiteral("Units - factors"), AbPanel2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(150, 8, 495, 316);
    Lb_Rechts = new TTabListBox(GroupBox3);
    Lb_Rechts->setObjectName(QStringLiteral("Lb_Rechts"));
    Lb_Rechts->setGeometry(14, 24, 467, 278);
    Lb_Rechts->setFont(bold);
    Lb_Rechts->SetTabWidth(UnitsTabWidth);
    ListBox1 = new QListWidget(AbPanel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();

    AbPanel1 = AddPanel(1, QRect(32, 424, 673, 57));
    Label2 = new QLabel(QStringLiteral("Factor:"), AbPanel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(40, 24);
    Ed_Faktor = new TMaskEdit(AbPanel1);
    Ed_Faktor->setObjectName(QStringLiteral("Ed_Faktor"));
    Ed_Faktor->setGeometry(104, 22, 74, 19);
    Btn_Ebene_Berechnen = new QPushButton(QStringLiteral("&Calculate"), AbPanel1);
    Btn_Ebene_Berechnen->setObjectName(QStringLiteral("Btn_Ebene_Berechnen"));
    Btn_Ebene_Berechnen->setGeometry(282, 16, 110, 25);
    Btn_Ebene_Berechnen->setAutoDefault(false);
    bsSkinButton2 = AddCloseButton(AbPanel1, 539, 16);
    SelectAllOnEntry({Ed_Faktor});

    // The table follows the selection however it moves: a click, the arrow keys or a program.
    connect(Lb_Links, &QListWidget::currentRowChanged, this, &TMeasuringUnitsWindow::Lb_LinksClick);
    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, &TMeasuringUnitsWindow::Btn_Ebene_BerechnenClick);
    connect(Ed_Faktor, &QLineEdit::editingFinished, this, [this] { Ed_FaktorExit(); });
    FormCreate();
}

void TMeasuringUnitsWindow::FormCreate() {
    FrameCreate();
    ListFileName = QDir(ProgramDir).filePath(QStringLiteral("Lists/Einheiten.emm"));
    {
        const QSignalBlocker quiet(Lb_Links); // the table is built once, here
        Lb_Links->setCurrentRow(0);
    }
    BuildUnitsTable(1);
    ResetFactor();
}

void TMeasuringUnitsWindow::ResetFactor() {
    SetNumberMasks({Ed_Faktor}, FactorMask);
    Ed_Faktor->SetText(QStringLiteral("1"));
    NormalizeMaskEdits({Ed_Faktor});
}

void TMeasuringUnitsWindow::Ed_FaktorExit() {
    long double x = 0;
    // The table beside the field belongs to the factor it shows.
    if (NormalizeOnExit(Ed_Faktor) && ReadNumberField(Ed_Faktor, x) && x != tableFactor_) BuildUnitsTable(x);
}

void TMeasuringUnitsWindow::Lb_LinksClick() {
    BuildUnitsTable(1);
    ResetFactor();
}

void TMeasuringUnitsWindow::Btn_Ebene_BerechnenClick() {
    long double x = 0;
    const QString text = RemoveBlanks(Ed_Faktor->Text());
    if (!ReadNumberField(Ed_Faktor, x)) {
        TbsSkinMessage message;
        message.MessageDlg(QStringLiteral("'%1' is not a valid number !").arg(text), mtError, mbOK, 0);
        return; // the table stays as it was
    }
    BuildUnitsTable(x);
}

bool TMeasuringUnitsWindow::ReadList() {
    // The list read and split in steps between which the window paints; cancelled, nothing is kept.
    WorkProgress progress(this);
    QStringList lines;
    ReadRefusal why;
    bool read = LoadScrambledList(ListFileName, lines, &why, ProgressStep(progress, ReadingText));
    if (progress.Cancelled()) return false;
    // Taken only with every section standing where the section readers find it, as a section reader takes it.
    int line = 0;
    if (const QString reason = read ? SectionOrderReason(lines, &line, UnitsListShape) : QString(); !reason.isEmpty()) {
        why.ForeignLine = line;
        why.Reason = reason;
        read = false;
    }
    QList<QStringList> sections;
    if ((read && !SplitSections(lines, sections, progress)) ||
        !ReleaseListLines(lines, 0, lines.size(), ProgressStep(progress, ReadingText)))
        return false;
    lines.clear();
    listRead_ = true;
    listTaken_ = read;
    refusal_ = why;
    sections_ = std::move(sections);
    return true;
}

void TMeasuringUnitsWindow::BuildUnitsTable(long double x) {
    const int position = Lb_Links->currentRow();
    if (position < 0 || position >= UnitsQuantityCount) return;
    tableFactor_ = x;
    Lb_Rechts->clear();
    ListBox1->clear();
    // Read once for the window; a read cancelled shows no table, and the next table reads the list again.
    if (!listRead_ && !ReadList()) return;
    const QStringList section = listTaken_ ? sections_.value(position) : QStringList();
    QStringList lines;
    QStringList names;
    QString error;
    const bool built = BuildUnitsTableLines(section, x, lines, names, error);
    if (!listTaken_ || !built) {
        TbsSkinMessage message;
        message.MessageDlg(listTaken_ ? error : ListReadRefusedText(ListFileName, refusal_), mtError, mbOK, 0);
    }
    if (!built) return;
    ListBox1->addItems(names);
    Lb_Rechts->addItems(lines);
    const int scrollWidth = UnitsQuantities[position].ScrollWidth;
    Lb_Rechts->setHorizontalScrollBarPolicy(scrollWidth > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TMeasuringUnitsWindow::FormClose() {
    ReleaseForm(this, MeasuringUnitsWindow);
}
