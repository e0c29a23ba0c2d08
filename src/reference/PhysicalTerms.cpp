#include "reference/PhysicalTerms.h"

#include <QCollator>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_lists.h"
#include "platform/AbPanel.h"
#include "platform/TabListBox.h"

QPointer<TPhysicalTermsWindow> PhysicalTermsWindow;

namespace {

const WindowRegistrar registerPhysicalTermsWindow(QStringLiteral("MathematischeAusdrckeDeutschEnglisch1"),
                                                  RefFormWindow(PhysicalTermsWindow));

// The second column starts this many average characters after the longest term of the first one.
constexpr int TermsColumnGap = 2;
constexpr int GroupBoxMargin = 6;
// Lines split between two reports of the progress: a few milliseconds' work.
constexpr int ReadStepLines = 1 << 13;
const QString TermSeparator = QStringLiteral("   ");

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QGroupBox* MakeGroupBox(AbPanel* panel, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, panel);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(GroupBoxMargin, GroupBoxMargin, panel->width() - 2 * GroupBoxMargin,
                     panel->height() - 2 * GroupBoxMargin);
    return box;
}

// Why a dictionary of lines lines (line 0 its heading) that gave no term pair is refused.
QString NoTermReason(qsizetype lines) {
    const QString rule = QStringLiteral("each line after the first holds a German term, three blanks and its English "
                                        "term.");
    return (lines == 0 ? QStringLiteral("The file holds no line; ") : QStringLiteral("The file holds no term; ")) +
           rule;
}

} // namespace

void SortTermItems(QStringList& items, bool germanFirst, WorkProgress* progress) {
    // A fixed language, so the order does not depend on the machine's locale: German puts ä, ö, ü beside a, o,
    // u and ß beside ss, which English terms do not hold.
    QCollator collator(germanFirst ? QLocale(QLocale::German, QLocale::Germany)
                                   : QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const std::vector<int> order = CollatedOrder(items, collator, progress);
    if (progress && progress->Cancelled()) return;
    QStringList sorted;
    sorted.reserve(items.size());
    for (const int k : order)
        sorted << std::move(items[k]);
    items = std::move(sorted);
}

std::optional<std::pair<QString, QString>> SplitTermLine(const QString& line) {
    const qsizetype p = line.indexOf(TermSeparator);
    if (p < 0) return std::nullopt;
    std::pair terms{line.left(p).trimmed(), line.mid(p + 1).trimmed()};
    // A line of blanks holds no term.
    if (terms.first.isEmpty() && terms.second.isEmpty()) return std::nullopt;
    return terms;
}

TPhysicalTermsWindow::TPhysicalTermsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm4"), parent) {
    AbPanel1 = AddPanel(1, QRect(32, 74, 160, 327));
    GroupBox1 = MakeGroupBox(AbPanel1, "GroupBox1", QStringLiteral("Selection"));
    GroupBox1->resize(GroupBox1->width(), 84);
    RadioButton2 = new QRadioButton(QStringLiteral("English - German"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(12, 24, 136, 20);
    RadioButton2->setChecked(true);
    RadioButton1 = new QRadioButton(QStringLiteral("German - English"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(12, 50, 136, 20);
    Btn_Fertig = AddCloseButton(AbPanel1, 25, 286);

    AbPanel3 = AddPanel(3, QRect(198, 74, 507, 327));
    GroupBox3 = MakeGroupBox(AbPanel3, "GroupBox3", QStringLiteral("Terms"));
    ListBox1 = new TTabLineListBox(GroupBox3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(10, 22, GroupBox3->width() - 20, 252);
    Label1 = MakeLabel(GroupBox3, "Label1", QStringLiteral("Count:"), 12, 288);
    Label2 = MakeLabel(GroupBox3, "Label2", QString(), 60, 288);
    Label3 = MakeLabel(GroupBox3, "Label3", QStringLiteral("Item no.:"), 200, 288);
    Label4 = MakeLabel(GroupBox3, "Label4", QString(), 260, 288);
    for (QLabel* label : {Label2, Label4})
        label->resize(80, label->height());

    connect(RadioButton1, &QRadioButton::clicked, this, &TPhysicalTermsWindow::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TPhysicalTermsWindow::RadioButton1Click);
    // The item number follows the selection however it moves (click, keys, a new list).
    connect(ListBox1, &TTabLineListBox::currentRowChanged, this, &TPhysicalTermsWindow::ListBox1Click);
    if (DruckenItem) connect(DruckenItem, &QAction::triggered, this, &TPhysicalTermsWindow::Drucken1Click);
    FormCreate();
}

void TPhysicalTermsWindow::FormCreate() {
    FrameCreate();
    SetControlsColor(this, DialogControlColor, {});
    ListFileName = QDir(ProgramDir).filePath(QStringLiteral("Lists/Phys.ems"));
    LoadTermsDictionary();
    Label4->setText(QStringLiteral("0"));
}

void TPhysicalTermsWindow::LoadTermsDictionary() {
    ListBox1->clear();
    // A long list is read and sorted in steps between which the window paints; cancelled, the list stays empty.
    WorkProgress progress(this);
    QStringList lines;
    ReadRefusal why;
    const bool read =
        LoadScrambledList(ListFileName, lines, &why, ProgressStep(progress, QStringLiteral("Reading the list ...")));
    if (!read && !progress.Cancelled()) {
        progress.Close();
        TbsSkinMessage message;
        message.MessageDlg(ListReadRefusedText(ListFileName, why), mtError, mbOK, 0);
    }
    const qsizetype lineCount = lines.size();
    const bool germanFirst = RadioButton1->isChecked();
    QStringList items;
    progress.Step(QStringLiteral("Reading the list ..."), lines.size());
    for (int i = 1; i < lines.size(); ++i) {
        if (i % ReadStepLines == 0 && !progress.Show(i)) break;
        const auto terms = SplitTermLine(lines[i]);
        // Each line given back once it is split: a long list freed at once would hold the window.
        lines[i] = QString();
        if (!terms) continue;
        const auto& [german, english] = *terms;
        items << (germanFirst ? german + u'\t' + english : english + u'\t' + german).trimmed();
    }
    // A list without a single term is no dictionary: refused as the other lists refuse an empty file.
    if (read && items.isEmpty() && !progress.Cancelled()) {
        progress.Close();
        why.ForeignLine = 1;
        why.Reason = NoTermReason(lineCount);
        TbsSkinMessage message;
        message.MessageDlg(ListReadRefusedText(ListFileName, why), mtError, mbOK, 0);
    }
    if (!progress.Cancelled()) SortTermItems(items, germanFirst, &progress);
    // The rows handed over in steps, each item given back once it is kept.
    TTextList rows;
    progress.Step(QStringLiteral("Listing ..."), items.size());
    for (qsizetype i = 0; i < items.size() && !progress.Cancelled(); ++i) {
        if ((i + 1) % ReadStepLines == 0 && !progress.Show(i + 1)) break;
        rows << items[i];
        items[i] = QString();
    }
    if (progress.Cancelled()) rows.clear();
    ListBox1->SetLines(rows);
    FitTermsColumn();
    // The rows' width measured here, between events, and not in the list's first layout with the window's paint.
    if (progress.Show(rows.size())) ListBox1->RowWidth();
    Label2->setText(QString::number(ListBox1->count()));
}

void TPhysicalTermsWindow::FitTermsColumn() {
    // Both terms whole: the second column starts just after the longest first term.
    ListBox1->ensurePolished();
    ListBox1->SetTabWidth(ListBox1->TabWidthFor(ListBox1->WidestFirstField() +
                                                TermsColumnGap * TTabListBox::AverageCharWidth(ListBox1->font())));
}

void TPhysicalTermsWindow::RadioButton1Click() {
    LoadTermsDictionary();
}

void TPhysicalTermsWindow::ListBox1Click() {
    Label4->setText(QString::number(ListBox1->currentRow() + 1));
}

void TPhysicalTermsWindow::Drucken1Click() {
    PrintRequest = PrintJobRequest{};
    PrintRequest.Job = PrintJobTerms;
    PrintRequest.Lines = ListBox1->Lines();
    PrintRequest.GermanEnglish = RadioButton1->isChecked();
    EnsurePrintForm(ListPrinterWindow, PrintJobTerms);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);
}

void TPhysicalTermsWindow::FormClose() {
    ReleaseForm(this, PhysicalTermsWindow);
}
