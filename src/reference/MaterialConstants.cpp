#include "reference/MaterialConstants.h"

#include <QAction>
#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_lists.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/SafeFile.h"
#include "platform/TabListBox.h"

QPointer<TMaterialConstantsWindow> MaterialConstantsWindow;

const TMaterialQuantity MaterialQuantities[MaterialQuantityCount] = {
    {"Atomic radius", "in [pm]"},
    {"Refractive index", ""},
    {"Density", "in [kg/m³]"},
    {"Dynamic viscosity", "in [10⁻⁶ Pa·s]"},
    {"Elastic compliance 1/E", "in [1/GPa]"},
    {"Density of gases", "in [kg/m³]"},
    {"Mohs hardness", ""},
    {"Calorific value", "in [MJ/kg]"},
    {"Ionic radius", "in [pm]"},
    {"Ionization energy", "in [eV]"},
    {"Compressibility", "in [10⁻¹¹ 1/Pa]"},
    {"Linear expansion coefficient", "in [10⁻⁶/K]"},
    {"Air resistance coefficient", ""},
    {"Relative permeability", ""},
    {"Relative permittivity", ""},
    {"Poisson's ratio", ""},
    {"Coefficients of static friction", ""},
    {"Coefficients of kinetic friction", ""},
    {"Speed of sound", "in [m/s]"},
    {"Melting point", "in [°C]"},
    {"Heat of fusion", "in [kJ/kg]"},
    {"Shear modulus", "in [10¹⁰ N/m²]"},
    {"Boiling point", "in [°C]"},
    {"Heat of vaporization", "in [kJ/kg]"},
    {"Electrical resistivity", "in [Ω·mm²/m]"},
    {"Work function", "in [eV]"},
    {"Thermal conductivity", "in [W/(m·K)]"},
    {"Volume expansion coefficient", "in [10⁻⁵/K]"},
    {"Specific heat capacity", "in [kJ/(kg·K)]"},
    {"Heat conductivity", "in [W/(m·K)]"},
    {"Efficiency", "in %"},
    {"Tensile strength", "in [10⁷ N/m²]"},
};

namespace {

const WindowRegistrar registerMaterialConstantsWindow(QStringLiteral("Funk1"), RefFormWindow(MaterialConstantsWindow));

// The window opens on the first quantity of its table ("Atomic radius"), wherever the English order put it.
constexpr int StartQuantity = 0;
constexpr int MaterialTabWidth = 120;
// Pixels between the widest material and the value column.
constexpr int ValueColumnGap = 12;
constexpr int MessageBothFieldsNeeded = 8;
constexpr int GroupBoxMargin = 6;
// Rows made between two reports of the progress: a few milliseconds' work.
constexpr size_t ListStepRows = 1 << 13;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    button->setAutoDefault(false);
    return button;
}

// The section number after "[" (all its digits), or -1 for any other line.
int HeaderNumber(const QString& line) {
    if (!IsHeaderShaped(line)) return -1;
    int end = 1;
    while (end < line.size() && line[end].isDigit())
        ++end;
    return line.mid(1, end - 1).toInt();
}

// A file without the header of section n gets it before the first header of a later section, or at its end; so
// every section stands where the readers look for it.
void AddMissingHeaders(QStringList& lines) {
    for (int n = 1; n <= MaterialQuantityCount; ++n) {
        qsizetype later = -1;
        bool present = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int number = HeaderNumber(lines[i]);
            present = present || number == n;
            if (number > n && later < 0) later = i;
        }
        if (!present)
            lines.insert(later < 0 ? lines.size() : later,
                         QStringLiteral("[%1] %2").arg(n).arg(QLatin1String(MaterialQuantities[n - 1].Name)));
    }
}

const QString FileLeftText = QStringLiteral("The file is left as it is.");
const QString ReadingText = QStringLiteral("Reading the list ...");
const QString ListingText = QStringLiteral("Listing ...");

QString MaterialFileName() {
    return QDir(ProgramDir).filePath(QStringLiteral("Lists/Matconst.emm"));
}

// True when the system finds nothing under the name, not even a link: the name itself is missing, or its folder.
bool NothingAtName(const QString& fileName) {
    struct stat info {};
    return ::lstat(QFile::encodeName(fileName).constData(), &info) != 0 && errno == ENOENT;
}

// Why a name the system finds opens no file: it is a link to a name where nothing is.
QString LinkToNothingReason(const QString& fileName) {
    struct stat info {};
    if (::lstat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return FileFailureReason(fileName, ENOENT, false);
    const QString target = QFile::decodeName(ResolveFileName(fileName).Path);
    return QStringLiteral("The name is a link to %1, which does not exist.").arg(QDir::toNativeSeparators(target));
}

// Makes the folder of a list file where it is missing (not its parents: the program's folder stands). made tells
// whether it made it, so that a failed save can take it away again. False, why set, when the system refused it.
bool MakeListFolder(const QString& fileName, bool& made, QString& why) {
    const QString folder = QFileInfo(fileName).path();
    made = ::mkdir(QFile::encodeName(folder).constData(), 0777) == 0;
    const int error = errno;
    if (made || error == EEXIST) return true;
    why = QStringLiteral("The folder %1 could not be made. ").arg(QDir::toNativeSeparators(folder)) +
          FileFailureReason(folder, error, true);
    return false;
}

} // namespace

int MaterialSectionHeader(const QStringList& lines, int section) {
    return int(SectionRange(lines, section).Begin);
}

QStringList MaterialEntries(const QStringList& lines, int position) {
    QStringList entries;
    const LineRange section = SectionRange(lines, position + 1);
    if (section.Begin < 0) return entries;
    for (qsizetype i = section.Begin + 1; i + 1 < section.End; i += 2)
        entries << lines[i] + u'\t' + lines[i + 1];
    return entries;
}

bool InsertMaterialEntry(QStringList& lines, int position, const QString& material, const QString& value,
                         QString* why) {
    for (const QString& text : {material, value}) {
        if (QString refusal = ListEntryRefusal(text); !refusal.isEmpty()) {
            if (why) *why = refusal;
            return false;
        }
    }
    // The sections as the readers find them, or no change: the entry would not land where the list shows it.
    if (QString reason = SectionOrderReason(lines); !reason.isEmpty()) {
        if (why) *why = reason;
        return false;
    }
    QStringList changed = lines;
    // A new (or foreign) file: the headers first, so that the entry lands in its section.
    if (SectionRange(changed, position + 1).Begin < 0) AddMissingHeaders(changed);
    const LineRange section = SectionRange(changed, position + 1);
    if (section.Begin < 0) return false; // a guard: the headers added keep the order
    changed.insert(section.End, ListEntryText(value));
    changed.insert(section.End, ListEntryText(material));
    lines = changed;
    return true;
}

bool DeleteMaterialEntry(QStringList& lines, int position, const QString& material, const QString& value) {
    const LineRange section = SectionRange(lines, position + 1);
    if (section.Begin < 0) return false;
    for (qsizetype i = section.Begin + 1; i + 1 < section.End; i += 2) {
        if (ListEntryText(lines[i]) == ListEntryText(material) && ListEntryText(lines[i + 1]) == ListEntryText(value)) {
            lines.remove(i, 2);
            return true;
        }
    }
    return false;
}

TMaterialConstantsWindow::TMaterialConstantsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm331"), parent) {
    AbPanel2 = AddPanel(2, QRect(32, 74, 673, 296));
    GroupBox2 = new QGroupBox(QStringLiteral("Material constants"), AbPanel2);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(GroupBoxMargin, GroupBoxMargin, AbPanel2->width() - 2 * GroupBoxMargin,
                           AbPanel2->height() - 2 * GroupBoxMargin);
    Label1 = MakeLabel(GroupBox2, "Label1", QStringLiteral("Physical quantity"), 10, 20);
    Lb_Links = new TTabListBox(GroupBox2);
    Lb_Links->setObjectName(QStringLiteral("Lb_Links"));
    Lb_Links->setGeometry(10, 38, 230, 238);
    // Shown by name; each item keeps its section of the list file.
    QStringList quantities;
    for (const TMaterialQuantity& q : MaterialQuantities)
        quantities << QString::fromUtf8(q.Name);
    AddInEnglishOrder(Lb_Links, quantities);
    Label2 = MakeLabel(GroupBox2, "Label2", QStringLiteral("Material"), 252, 20);
    Lb_Rechts = new TTabLineListBox(GroupBox2);
    Lb_Rechts->setObjectName(QStringLiteral("Lb_Rechts"));
    Lb_Rechts->setGeometry(250, 38, 401, 238);
    Lb_Rechts->SetTabWidth(MaterialTabWidth);
    Lbl_Wert = MakeLabel(GroupBox2, "Lbl_Wert", QStringLiteral("Value"), 0, 20);
    Lbl_Einheit = MakeLabel(GroupBox2, "Lbl_Einheit", QString(), 0, 20);
    PlaceValueColumn();

    AbPanel1 = AddPanel(1, QRect(32, 374, 673, 107));
    GroupBox3 = new QGroupBox(QStringLiteral("Data"), AbPanel1);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(GroupBoxMargin, GroupBoxMargin, AbPanel1->width() - 2 * GroupBoxMargin,
                           AbPanel1->height() - 2 * GroupBoxMargin);
    Label3 = MakeLabel(GroupBox3, "Label3", QStringLiteral("Material:"), 10, 30);
    Edit1 = new QLineEdit(GroupBox3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(80, 26, 250, 21);
    // An entry is one line of the list file.
    Edit1->setMaxLength(int(MaxListLineChars));
    Label4 = MakeLabel(GroupBox3, "Label4", QStringLiteral("Value:"), 10, 62);
    Ed_Wert = new TMaskEdit(GroupBox3);
    Ed_Wert->setObjectName(QStringLiteral("Ed_Wert"));
    Ed_Wert->setGeometry(80, 58, 120, 21);
    Ed_Wert->SetMaxLength(int(MaxListLineChars));
    Ed_Wert->installEventFilter(this);
    Btn_Uebernehmen = MakeButton(GroupBox3, "Btn_Uebernehmen", QStringLiteral("&Use"), QRect(350, 24, 90, 25));
    Btn_Loeschen = MakeButton(GroupBox3, "Btn_Loeschen", QStringLiteral("&Delete"), QRect(350, 56, 90, 25));
    Btn_Fertig = AddCloseButton(GroupBox3, 530, 40);

    connect(Lb_Links, &QListWidget::currentRowChanged, this, &TMaterialConstantsWindow::Lb_LinksClick);
    connect(Btn_Uebernehmen, &QPushButton::clicked, this, &TMaterialConstantsWindow::Button1Click);
    connect(Btn_Loeschen, &QPushButton::clicked, this, &TMaterialConstantsWindow::Button2Click);
    // The list report has an item of its own at the head of the Print menu: a menu that opens a submenu
    // starts nothing itself.
    if (Drucken1) {
        PrintListItem = new QAction(QStringLiteral("Print material list"), Drucken1);
        PrintListItem->setObjectName(QStringLiteral("PrintListItem"));
        Drucken1->insertAction(Drucken1->actions().value(0), PrintListItem);
        Drucken1->insertSeparator(Drucken1->actions().value(1));
        connect(PrintListItem, &QAction::triggered, this, &TMaterialConstantsWindow::Drucken1Click);
    }
    FormCreate();
}

void TMaterialConstantsWindow::FormCreate() {
    FrameCreate();
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Base, toQColor(clWindow));
    Edit1->setPalette(pal);
    ListFileName = MaterialFileName();
    {
        const QSignalBlocker quiet(Lb_Links); // the section is shown once, here
        SetCurrentNameIndex(Lb_Links, StartQuantity);
    }
    Lb_LinksClick();
}

void TMaterialConstantsWindow::ShowSection() {
    WorkProgress progress(this, ProgressDelayMs);
    ShowSection(progress);
}

void TMaterialConstantsWindow::ShowSection(WorkProgress& progress) {
    Lb_Rechts->clear();
    shownPairs_.clear();
    // A long list is read, sorted and listed in steps between which the window paints; cancelled, the list stays
    // empty.
    QStringList section;
    ReadRefusal why;
    if (!LoadScrambledSection(ListFileName, section, CurrentNameIndex(Lb_Links) + 1, MaterialListShape, &why,
                              ProgressStep(progress, ReadingText))) {
        if (progress.Cancelled()) return;
        progress.Close();
        TbsSkinMessage message;
        message.MessageDlg(ListReadRefusedText(ListFileName, why), mtError, mbOK, 0);
    }
    ShownRows shown;
    if (!MakeRows(section, shown, progress)) return;
    ShowRows(shown);
    // The rows' width measured here, between events, and not in the list's first layout with the window's paint.
    if (progress.Show(shown.Rows.size())) Lb_Rechts->RowWidth();
}

bool TMaterialConstantsWindow::MakeRows(QStringList& section, ShownRows& shown, WorkProgress& progress) {
    // The section holds its header as line 0; the entries follow in pairs. They are sorted once, by the list's own
    // order (the system's collation), and handed to the list in that order at once.
    QStringList texts;
    texts.reserve(section.size() / 2);
    qsizetype bytes = 0;
    progress.Step(ReadingText, section.size());
    for (int i = 2; i < section.size(); i += 2) {
        texts << section[i - 1] + u'\t' + section[i];
        bytes += texts.last().size();
        if (size_t(i / 2) % ListStepRows == 0 && !progress.Show(i)) return false;
    }
    const std::vector<int> order = CollatedOrder(texts, QCollator(QLocale::system().collation()), &progress);
    if (progress.Cancelled()) return false;
    shown.Rows.reserve(texts.size(), bytes);
    shown.Pairs.reserve(2 * texts.size(), bytes);
    progress.Step(ListingText, qint64(order.size()));
    for (size_t r = 0; r < order.size(); ++r) {
        const int k = order[r];
        shown.Rows << texts[k];
        shown.Pairs << section[2 * k + 1] << section[2 * k + 2];
        // Each text given back once it is listed: a long list freed at once would hold the window.
        texts[k] = QString();
        section[2 * k + 1] = QString();
        section[2 * k + 2] = QString();
        if ((r + 1) % ListStepRows == 0 && !progress.Show(qint64(r + 1))) return false;
    }
    return true;
}

void TMaterialConstantsWindow::ShowRows(const ShownRows& shown) {
    shownPairs_ = shown.Pairs;
    Lb_Rechts->SetLines(shown.Rows);
    PlaceValueColumn();
}

void TMaterialConstantsWindow::PlaceValueColumn() {
    // The values stand in one column right of the widest material, so that a long name does not push its
    // value to a tab stop out of sight; never left of the designed column.
    const int widest = qRound(Lb_Rechts->WidestFirstField());
    Lb_Rechts->SetTabWidth(std::max(MaterialTabWidth, Lb_Rechts->TabWidthFor(widest + ValueColumnGap)));
    const int valueColumn = Lb_Rechts->x() + Lb_Rechts->frameWidth() + static_cast<int>(Lb_Rechts->TabStopPixels());
    Lbl_Wert->move(valueColumn, Lbl_Wert->y());
    Lbl_Einheit->move(valueColumn + Lbl_Wert->width() + 6, Lbl_Einheit->y());
}

void TMaterialConstantsWindow::Lb_LinksClick() {
    const int position = CurrentNameIndex(Lb_Links);
    if (position < 0 || position >= MaterialQuantityCount) return;
    ShowSection();
    Lbl_Einheit->setText(QString::fromUtf8(MaterialQuantities[position].UnitLabel));
    Lbl_Einheit->adjustSize();
}

bool TMaterialConstantsWindow::ReadList(QStringList& lines, RewriteRead& read, WorkProgress& progress) {
    if (LoadScrambledLines(ListFileName, lines, read, MaterialListShape, ProgressStep(progress, ReadingText)))
        return true;
    // A list that is gone is made anew by the change, with all its sections; a name that still leads somewhere (a
    // link pointing nowhere) is no list to make.
    if (read.Missing && NothingAtName(ListFileName)) {
        const qint64 maxBytes = read.Refusal.MaxBytes;
        read.Refusal = ReadRefusal();
        read.Refusal.MaxBytes = maxBytes;
        lines.clear();
        return true;
    }
    progress.Close();
    if (progress.Cancelled()) {
        ShowMessage(WorkProgress::SaveCancelledText(ListFileName));
        return false;
    }
    // Read as missing, and yet a name is there: said as what it is, not as a list without lines.
    if (read.Missing) {
        read.Refusal.ForeignLine = 0;
        read.Refusal.Reason = LinkToNothingReason(ListFileName);
    }
    TbsSkinMessage message;
    message.MessageDlg(ListReadRefusedText(ListFileName, read.Refusal) + u'\n' + FileLeftText, mtError, mbOK, 0);
    return false;
}

void TMaterialConstantsWindow::WriteList(RewriteRead& read, const QStringList& lines, WorkProgress& progress) {
    // The list as it will show the file is made before the file is changed: once the new contents are being put in
    // place, a Cancel is no longer taken and the command goes to its end.
    const LineRange range = SectionRange(lines, CurrentNameIndex(Lb_Links) + 1);
    QStringList section = range.Begin < 0 ? QStringList() : lines.mid(range.Begin, range.End - range.Begin);
    ShownRows shown;
    QString why;
    bool stopped = !MakeRows(section, shown, progress);
    // A list made anew may need its folder too; a save that fails takes it away again.
    bool madeFolder = false;
    if (!stopped && (!read.Missing || MakeListFolder(ListFileName, madeFolder, why))) {
        const RewriteSteps steps{ProgressStep(progress, QStringLiteral("Storing the list ...")),
                                 ProgressStep(progress, QStringLiteral("Writing the list ..."))};
        if (RewriteScrambledList(read, lines, steps, &why, &stopped)) {
            ShowRows(shown);
            // The rows' width measured after an event turn, as for any list shown; a Cancel that came too late for
            // the write leaves the events turning all the same.
            progress.Step(ListingText);
            if (progress.Cancelled()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            Lb_Rechts->RowWidth();
            return;
        }
    }
    progress.Close();
    if (madeFolder) QDir().rmdir(QFileInfo(ListFileName).path());
    if (stopped) {
        ShowMessage(WorkProgress::SaveCancelledText(ListFileName));
        return;
    }
    TbsSkinMessage message;
    message.MessageDlg(read.Whole() ? FileWriteFailedText(ListFileName, why)
                                    : ListReadRefusedText(ListFileName, read.Refusal) + u'\n' + FileLeftText,
                       mtError, mbOK, 0);
    // A list that was to be made is still missing, as the list (empty) shows it: said once is enough.
    if (read.Missing) return;
    // A Cancel that came too late for the write is not taken for the list either.
    if (progress.Cancelled())
        ShowSection();
    else
        ShowSection(progress);
}

void TMaterialConstantsWindow::Button1Click() {
    if (ListEntryText(Ed_Wert->text()).isEmpty() || ListEntryText(Edit1->text()).isEmpty()) {
        ShowMsg(MessageBothFieldsNeeded, {}, mtInformation, 0);
        return;
    }
    // What the list file cannot hold as an entry is refused where it was typed.
    for (QLineEdit* field : {Edit1, static_cast<QLineEdit*>(Ed_Wert)}) {
        if (const QString refusal = ListEntryRefusal(field->text()); !refusal.isEmpty()) {
            ShowMessage(refusal);
            field->setFocus();
            return;
        }
    }
    // A temperature in °C below absolute zero is no value.
    const int quantity = CurrentNameIndex(Lb_Links);
    long double value = 0;
    if (quantity >= 0 && quantity < MaterialQuantityCount &&
        QString::fromUtf8(MaterialQuantities[quantity].UnitLabel).contains(QStringLiteral("°C")) &&
        TryStrToFloat(Ed_Wert->text().trimmed(), value) && !CelsiusTemperaturesPossible({double(value)}))
        return;
    // One progress from the read to the list shown again: a long list takes its time at every step.
    WorkProgress progress(this, ProgressDelayMs);
    QStringList lines;
    RewriteRead read;
    if (!ReadList(lines, read, progress)) return;
    QString why;
    if (!InsertMaterialEntry(lines, quantity, Edit1->text(), Ed_Wert->text(), &why)) {
        progress.Close();
        TbsSkinMessage message;
        message.MessageDlg(FileDamagedText(ListFileName, why) + u'\n' + FileLeftText, mtError, mbOK, 0);
        return;
    }
    WriteList(read, lines, progress);
}

void TMaterialConstantsWindow::Button2Click() {
    const qsizetype row = Lb_Rechts->currentRow();
    if (row < 0 || 2 * row + 1 >= shownPairs_.size()) return; // nothing chosen: nothing to delete
    const QString material = shownPairs_.at(2 * row);
    const QString value = shownPairs_.at(2 * row + 1);
    WorkProgress progress(this, ProgressDelayMs);
    QStringList lines;
    RewriteRead read;
    if (!ReadList(lines, read, progress)) return;
    if (!DeleteMaterialEntry(lines, CurrentNameIndex(Lb_Links), material, value)) {
        // Changed since it was shown: the list shows the file as it is now.
        progress.Close();
        TbsSkinMessage message;
        message.MessageDlg(QStringLiteral("The entry \"%1\" with the value \"%2\" is no longer in the file %3 !")
                               .arg(material, value, QDir::toNativeSeparators(ListFileName)),
                           mtError, mbOK, 0);
        ShowSection(progress);
        return;
    }
    WriteList(read, lines, progress);
}

void TMaterialConstantsWindow::Drucken1Click() {
    PrintRequest = PrintJobRequest{};
    PrintRequest.Job = PrintJobMaterialConstants;
    PrintRequest.Lines = Lb_Rechts->Lines();
    if (Lb_Links->currentItem()) PrintRequest.Title = Lb_Links->currentItem()->text();
    PrintRequest.Unit = Lbl_Einheit->text();
    EnsurePrintForm(ListPrinterWindow, PrintJobMaterialConstants);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);
}

bool TMaterialConstantsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Ed_Wert && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1->setFocus();
            return true;
        }
    }
    return TRefForm::eventFilter(watched, event);
}

void TMaterialConstantsWindow::FormClose() {
    ReleaseForm(this, MaterialConstantsWindow);
}
