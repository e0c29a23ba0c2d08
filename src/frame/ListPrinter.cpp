#include "frame/ListPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>
#include <utility>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include "frame/MessageWindow.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"

PrintJobRequest PrintRequest;
QStringList PrintLines;
QStringList PrintColumn1;
QStringList PrintColumn2;
QStringList PrintColumn3;
QStringList PrintColumn4;
int PrintRow = 0;
QPointer<TListPrinterWindow> ListPrinterWindow;
std::function<int(ReportPreviewDialog& dialog)> ReportPreviewHook;
int ReportProgressDelayMs = WorkProgress::DefaultDelayMs;
// Freeing the blocks of hundreds of megabytes in one call holds the caller for a tenth of a second and more.
qint64 PrintPagesFreePiece = qint64(64) << 20;

namespace {

// Band layout in 96-dpi pixels of the printable area.
constexpr int kTitleTop = 24;
constexpr int kRepHeaderHeight = 100;
constexpr int kRepColumnHeaderTop = 72;
constexpr int kRep1HeaderHeight = 160;
constexpr int kRep1RegressionHeaderHeight = 200;
// The correlation's result lines under the title, one below the other.
constexpr int kResultTop = 64;
constexpr int kResultStep = 22;
const char* const kResultFields[] = {"QRLabel26", "QRLabel27", "QRLabel28"};
constexpr int kDetailHeight = 20;
constexpr int kFooterHeight = 30;
constexpr int kFooterTop = 8;
constexpr int kFooterTextLeft = 590;
constexpr int kFooterNumberLeft = 640;

constexpr double kTitleSize = 16;
constexpr double kHeadingSize = 12;
constexpr double kRowSize = 10;

const QString kFontName = QStringLiteral("Arial");
const QString kPageText = QStringLiteral("Page : ");

ReportField Label(const QString& name, int left, int top, double size, TFontStyles style) {
    ReportField field;
    field.Name = name;
    field.Left = left;
    field.Top = top;
    field.FontName = kFontName;
    field.FontSize = size;
    field.FontStyle = style;
    return field;
}

ReportField Title(const QString& name) {
    ReportField field = Label(name, 0, kTitleTop, kTitleSize, fsBold | fsUnderline);
    field.Alignment = Qt::AlignHCenter;
    return field;
}

ReportField DateTimeField(const QString& name) {
    ReportField field = Label(name, 0, 0, kRowSize, 0);
    field.Kind = ReportFieldKind::DateTime;
    field.Alignment = Qt::AlignRight;
    return field;
}

void AddFooter(ReportBand& band, const QString& textName, const QString& numberName) {
    band.Height = kFooterHeight;
    ReportField text = Label(textName, kFooterTextLeft, kFooterTop, kRowSize, 0);
    text.Text = kPageText;
    ReportField number = Label(numberName, kFooterNumberLeft, kFooterTop, kRowSize, 0);
    number.Kind = ReportFieldKind::PageNumber;
    band.Fields = {text, number};
}

// Split at the first tab: the text before it and the text after it. Without a tab the part before is empty
// and the whole line is the part after.
void SplitAtTab(const QString& line, QString& before, QString& after) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    before = tab < 0 ? QString() : line.left(tab);
    after = line.mid(tab + 1);
}

QStringList Trimmed(const QStringList& list) {
    QStringList result;
    result.reserve(list.size());
    for (const QString& item : list)
        result << item.trimmed();
    return result;
}

// The cell of the row being printed: a blank and the item. A column shorter than the row source has an empty
// cell there.
std::optional<QString> RowItem(const QStringList& list) {
    const int index = PrintRow - 1;
    if (index < 0 || index >= list.size()) return std::nullopt;
    return list[index];
}

QString Cell(const QStringList& list) {
    const std::optional<QString> item = RowItem(list);
    return item ? QLatin1Char(' ') + *item : QString();
}

bool IsRep1Job(unsigned char job) {
    switch (job) {
    case PrintJobRegression:
    case PrintJobCorrelation:
    case PrintJobSpaceLattice:
    case PrintJobMaterialConstants:
    case PrintJobFormulas:
    case PrintJobVariables:
    case PrintJobTerms:
        return true;
    default:
        return false;
    }
}

void ReportFailure(const QString& reason) {
    ShowMessage(QStringLiteral("The list could not be printed.\n%1").arg(reason));
}

// PreviewReport's way in: the print window previews and then releases itself; any other owner's report page
// is just previewed.
bool PreviewForOwner(QWidget* ownerForm, ReportPage* report) {
    if (auto* printWindow = qobject_cast<TListPrinterWindow*>(ownerForm)) return printWindow->Preview(report);
    return PreviewReportPage(report, ownerForm);
}

[[maybe_unused]] const bool PreviewPluggedIn = (SetReportPreview(&PreviewForOwner), true);

} // namespace

TListPrinterWindow::TListPrinterWindow(QWidget* parent) : QDialog(parent), Rep(new ReportPage), Rep1(new ReportPage) {
    setObjectName(QStringLiteral("FoDruck"));
    buildRep();
    buildRep1();
    FormCreate();
}

TListPrinterWindow::~TListPrinterWindow() {
    // The lists belong to the live print window; a newer one keeps its own.
    if (ListPrinterWindow.isNull() || ListPrinterWindow == this) FormClose();
    delete Rep;
    delete Rep1;
}

void TListPrinterWindow::buildRep() {
    Rep->Name = QStringLiteral("Rep");
    ReportBand& header = Rep->PageHeader;
    header.Height = kRepHeaderHeight;
    header.Fields = {Title(QStringLiteral("QRLabel1")), DateTimeField(QStringLiteral("QRSysData2"))};
    const char* headings[] = {"QRLabel6", "QRLabel7", "QRLabel8", "QRLabel9"};
    int left = 8;
    for (const char* name : headings) {
        header.Fields.push_back(
            Label(QString::fromLatin1(name), left, kRepColumnHeaderTop, kHeadingSize, fsBold | fsUnderline));
        left += 192;
    }
    header.BeforePrint = [this] { QRBand1BeforePrint(); };

    ReportBand& detail = Rep->Detail;
    detail.Height = kDetailHeight;
    detail.Fields = {Label(QStringLiteral("QRLabel2"), 0, 0, kRowSize, fsBold),
                     Label(QStringLiteral("QRLabel4"), 192, 0, kRowSize, fsBold),
                     Label(QStringLiteral("QRLabel5"), 384, 0, kRowSize, fsBold),
                     Label(QStringLiteral("QRLabel10"), 576, 0, kRowSize, fsBold)};
    detail.Field(QStringLiteral("QRLabel2")).OnPrint = [this](QString& v) { QRLabel1Print(v); };
    detail.Field(QStringLiteral("QRLabel4")).OnPrint = [this](QString& v) { QRLabel4Print(v); };

    AddFooter(Rep->PageFooter, QStringLiteral("QRLabel3"), QStringLiteral("QRSysData3"));
    Rep->BeforePrint = [this] { Rep1BeforePrint(); };
    Rep->NeedData = [this] { return RepNeedData(); };
    Rep->SeekData = [](qint64 row) { PrintRow = int(row); };
}

void TListPrinterWindow::buildRep1() {
    Rep1->Name = QStringLiteral("Rep1");
    ReportBand& header = Rep1->PageHeader;
    header.Height = kRep1HeaderHeight;
    header.Fields = {Title(QStringLiteral("QRLabel17")), DateTimeField(QStringLiteral("QRSysData4")),
                     Label(QStringLiteral("QRLabel11"), 8, 80, kHeadingSize, fsBold)};
    const struct {
        const char* name;
        int left;
    } headings[] = {{"QRLabel18", 8},   {"QRLabel19", 96},  {"QRLabel20", 184},
                    {"QRLabel21", 272}, {"QRLabel22", 360}, {"QRLabel23", 576}};
    for (const auto& h : headings)
        header.Fields.push_back(Label(QString::fromLatin1(h.name), h.left, 128, kHeadingSize, fsBold | fsUnderline));
    int resultTop = kResultTop;
    for (const char* name : kResultFields) {
        header.Fields.push_back(Label(QString::fromLatin1(name), 8, resultTop, kRowSize, fsBold));
        resultTop += kResultStep;
    }
    header.BeforePrint = [this] { QRBand6BeforePrint(); };

    ReportBand& detail = Rep1->Detail;
    detail.Height = kDetailHeight;
    const struct {
        const char* name;
        int left;
    } cells[] = {{"QRLabel12", 0},   {"QRLabel13", 88},  {"QRLabel14", 176},
                 {"QRLabel15", 264}, {"QRLabel24", 352}, {"QRLabel25", 576}};
    for (const auto& c : cells)
        detail.Fields.push_back(Label(QString::fromLatin1(c.name), c.left, 0, kRowSize, fsBold));
    detail.Field(QStringLiteral("QRLabel12")).OnPrint = [this](QString& v) { QRLabel12Print(v); };
    detail.Field(QStringLiteral("QRLabel14")).OnPrint = [this](QString& v) { QRLabel14Print(v); };
    detail.Field(QStringLiteral("QRLabel24")).OnPrint = [this](QString& v) { QRLabel24Print(v); };
    detail.Field(QStringLiteral("QRLabel25")).OnPrint = [this](QString& v) { QRLabel25Print(v); };

    AddFooter(Rep1->PageFooter, QStringLiteral("QRLabel16"), QStringLiteral("QRSysData1"));
    Rep1->BeforePrint = [this] { Rep1BeforePrint(); };
    Rep1->NeedData = [this] { return RepNeedData(); };
    Rep1->SeekData = [](qint64 row) { PrintRow = int(row); };
}

void TListPrinterWindow::FormCreate() {
    PrintLines.clear();
    PrintColumn1.clear();
    PrintColumn2.clear();
    PrintColumn3.clear();
    PrintColumn4.clear();
    job = PrintJob;
    // An order left from another job is not printed.
    if (PrintRequest.Job == job) order = PrintRequest;
    PrintRequest = PrintJobRequest();

    QString before;
    QString after;
    switch (job) {
    case PrintJobMeasuredValues:
        // The values are read where they print, one row at a time.
        if (order.LineTexts.isEmpty()) order.LineTexts = TTextList(order.Lines);
        order.Lines.clear();
        break;
    case PrintJobRegression:
        PrintColumn1 = Trimmed(order.Column1);
        PrintColumn2 = Trimmed(order.Column2);
        break;
    case PrintJobCorrelation:
        PrintLines = order.Lines;
        for (const QString& line : std::as_const(PrintLines)) {
            SplitAtTab(line, before, after);
            PrintColumn1 << before;
            PrintColumn2 << after;
        }
        PrintColumn3 = order.Column3;
        PrintColumn4 = order.Column4;
        break;
    case PrintJobSpaceLattice:
        PrintLines = order.Lines;
        for (const QString& line : std::as_const(PrintLines)) {
            QString rest = line;
            for (QStringList* column : {&PrintColumn1, &PrintColumn2, &PrintColumn3}) {
                SplitAtTab(rest, before, after);
                *column << before;
                rest = after;
            }
            PrintColumn4 << rest;
        }
        break;
    case PrintJobMaterialConstants:
    case PrintJobTerms:
        PrintLines = order.Lines;
        for (const QString& line : std::as_const(PrintLines)) {
            SplitAtTab(line, before, after);
            PrintColumn1 << before;
            PrintColumn2 << after;
        }
        break;
    default:
        break;
    }
}

int TListPrinterWindow::rowCount() const {
    switch (job) {
    case PrintJobMeasuredValues:
        return int(order.LineTexts.size());
    case PrintJobStatisticsResults:
    case PrintJobSeriesResults1:
    case PrintJobSeriesResults2:
        return int(order.Lines.size());
    case PrintJobSeries1:
    case PrintJobSeries2:
    case PrintJobFormulas:
    case PrintJobVariables:
        return int(order.Column1.size());
    case PrintJobRegression:
    case PrintJobCorrelation:
    case PrintJobSpaceLattice:
    case PrintJobMaterialConstants:
    case PrintJobTerms:
        return int(PrintColumn1.size());
    default:
        return 0;
    }
}

void TListPrinterWindow::Rep1BeforePrint() {
    PrintRow = 0;
}

bool TListPrinterWindow::RepNeedData() {
    const bool more = PrintRow < rowCount();
    ++PrintRow;
    return more;
}

void TListPrinterWindow::QRBand1BeforePrint() {
    ReportBand& header = Rep->PageHeader;
    ReportBand& detail = Rep->Detail;
    detail.Field(QStringLiteral("QRLabel4")).Left = 192;
    header.Field(QStringLiteral("QRLabel7")).Left = 200;
    for (const char* name : {"QRLabel4", "QRLabel5", "QRLabel6", "QRLabel7", "QRLabel8", "QRLabel9", "QRLabel10"}) {
        for (ReportBand* band : {&header, &detail}) {
            if (ReportField* field = band->FindField(QString::fromLatin1(name))) field->Enabled = false;
        }
    }
    if (job == PrintJobSeries1 || job == PrintJobSeries2) {
        // The two columns of a series, headed as its X and Y fields.
        detail.Field(QStringLiteral("QRLabel4")).Enabled = true;
        header.Field(QStringLiteral("QRLabel6")).Enabled = true;
        header.Field(QStringLiteral("QRLabel6")).Text = QStringLiteral("X-Values");
        header.Field(QStringLiteral("QRLabel7")).Enabled = true;
        header.Field(QStringLiteral("QRLabel7")).Text = QStringLiteral("Y-Values");
    }

    QString title;
    switch (job) {
    case PrintJobMeasuredValues:
        title = QStringLiteral("Statistical analysis - Measured values");
        break;
    case PrintJobStatisticsResults:
        title = QStringLiteral("Statistical analysis - Results");
        break;
    case PrintJobSeries1:
        title = QStringLiteral("Series of measurements 1");
        break;
    case PrintJobSeries2:
        title = QStringLiteral("Series of measurements 2");
        break;
    case PrintJobSeriesResults1:
        title = QStringLiteral("Results series of measurements 1");
        break;
    case PrintJobSeriesResults2:
        title = QStringLiteral("Results series of measurements 2");
        break;
    default:
        break;
    }
    header.Field(QStringLiteral("QRLabel1")).Text = title;
}

void TListPrinterWindow::QRBand6BeforePrint() {
    ReportBand& header = Rep1->PageHeader;
    ReportBand& detail = Rep1->Detail;
    auto h = [&header](const char* name) -> ReportField& { return header.Field(QString::fromLatin1(name)); };
    auto d = [&detail](const char* name) -> ReportField& { return detail.Field(QString::fromLatin1(name)); };

    // Which labels this job uses; the others do not print.
    const bool regression = job == PrintJobRegression;
    const bool correlation = job == PrintJobCorrelation;
    const bool lattice = job == PrintJobSpaceLattice;
    const bool material = job == PrintJobMaterialConstants;
    const bool formulas = job == PrintJobFormulas;
    const bool variables = job == PrintJobVariables;
    const bool terms = job == PrintJobTerms;
    h("QRLabel11").Enabled = regression;
    h("QRLabel18").Enabled = regression || correlation || material || formulas || variables || terms;
    h("QRLabel19").Enabled = false;
    h("QRLabel20").Enabled = regression || correlation || material || variables;
    h("QRLabel21").Enabled = false;
    h("QRLabel22").Enabled = regression || correlation || formulas || variables || terms;
    h("QRLabel23").Enabled = regression || correlation;
    d("QRLabel12").Enabled = IsRep1Job(job);
    d("QRLabel13").Enabled = false;
    d("QRLabel14").Enabled = regression || correlation || lattice || material || variables;
    d("QRLabel15").Enabled = false;
    d("QRLabel24").Enabled = correlation || lattice || formulas || variables || terms;
    d("QRLabel25").Enabled = (correlation && !order.Column4.isEmpty()) || lattice;
    for (int i = 0; i < int(std::size(kResultFields)); ++i) {
        ReportField& line = h(kResultFields[i]);
        line.Enabled = correlation && i < order.Results.size();
        line.Text = order.Results.value(i);
    }

    QString title;
    switch (job) {
    case PrintJobRegression: {
        header.Height = kRep1RegressionHeaderHeight;
        for (const char* name : {"QRLabel11", "QRLabel22", "QRLabel23"})
            h(name).FontSize = kRowSize;
        h("QRLabel22").FontStyle &= ~fsUnderline;
        h("QRLabel23").FontStyle &= ~fsUnderline;
        h("QRLabel22").Left = 8;
        h("QRLabel22").Top = 70;
        h("QRLabel23").Left = 8;
        h("QRLabel23").Top = 100;
        h("QRLabel11").Top = 130;
        h("QRLabel18").Top = 170;
        h("QRLabel20").Top = 170;
        title = QStringLiteral("Regression");
        // "Y = M*X+N            linear": the formula up to its first double blank, then the kind's name.
        const QString kind = order.RegressionKind.trimmed();
        const qsizetype k = kind.indexOf(QStringLiteral("  ")) + 1; // 1-based; 0 without a double blank
        h("QRLabel22").Text = QStringLiteral("Kind of regression : ") + kind.left(k) + QStringLiteral("   (") +
                              kind.mid(qMax<qsizetype>(k - 1, 0)).trimmed() + QLatin1Char(')');
        QString function = QStringLiteral("Regression function : ");
        if (order.RegressionFunction.compare(QStringLiteral("Lbl_Regress"), Qt::CaseInsensitive) != 0)
            function += order.RegressionFunction;
        h("QRLabel23").Text = function;
        h("QRLabel11").Text = QStringLiteral("Number of values: ") + order.ValueCount.trimmed();
        h("QRLabel18").Text = QStringLiteral("X-Values");
        h("QRLabel20").Text = QStringLiteral("Y-Values");
        break;
    }
    case PrintJobCorrelation:
        // The results stand under the title, the value columns below them.
        header.Height = kRep1RegressionHeaderHeight;
        for (const char* name : {"QRLabel18", "QRLabel20", "QRLabel22", "QRLabel23"})
            h(name).Top = 170;
        title = QStringLiteral("Association between measured values");
        h("QRLabel18").Text = QStringLiteral("X-Values");
        h("QRLabel20").Text = QStringLiteral("Y-Values");
        h("QRLabel22").Text = order.Formula1.trimmed();
        h("QRLabel23").Text = order.Formula2.trimmed();
        break;
    case PrintJobSpaceLattice:
        title = QStringLiteral("Space grid structures - ") + order.Title;
        break;
    case PrintJobMaterialConstants:
        title = order.Title;
        h("QRLabel18").Text = QStringLiteral("Material");
        h("QRLabel20").Text = QStringLiteral("Value ") + order.Unit;
        break;
    case PrintJobFormulas:
        title = QStringLiteral("Formula library - Saved formulae");
        h("QRLabel18").Text = QStringLiteral("Formula");
        h("QRLabel22").Text = QStringLiteral("Designation");
        break;
    case PrintJobVariables:
        title = QStringLiteral("Formula library - Defined variables");
        h("QRLabel18").Text = QStringLiteral("Variable");
        h("QRLabel20").Text = QStringLiteral("Value");
        h("QRLabel22").Text = QStringLiteral("Designation");
        break;
    case PrintJobTerms:
        // The title names the languages in the order of the columns.
        if (order.GermanEnglish) {
            title = QStringLiteral("Physical terms German - English");
            h("QRLabel18").Text = QStringLiteral("German");
            h("QRLabel22").Text = QStringLiteral("English");
        } else {
            title = QStringLiteral("Physical terms English - German");
            h("QRLabel18").Text = QStringLiteral("English");
            h("QRLabel22").Text = QStringLiteral("German");
        }
        break;
    default:
        break;
    }
    h("QRLabel17").Text = title;
}

void TListPrinterWindow::QRLabel1Print(QString& value) {
    switch (job) {
    case PrintJobMeasuredValues: {
        const qsizetype index = PrintRow - 1;
        if (index < 0 || index >= order.LineTexts.size()) {
            value.clear();
            break;
        }
        const QString text = order.LineTexts.at(index);
        value = QLatin1Char(' ') + (order.LineFormat ? order.LineFormat(text) : text).trimmed();
        break;
    }
    case PrintJobSeries1:
    case PrintJobSeries2:
        value = Cell(order.Column1);
        break;
    default:
        value = Cell(order.Lines);
        break;
    }
}

void TListPrinterWindow::QRLabel4Print(QString& value) {
    value = Cell(order.Column2);
}

void TListPrinterWindow::QRLabel12Print(QString& value) {
    switch (job) {
    case PrintJobFormulas:
    case PrintJobVariables:
        value = Cell(order.Column1);
        break;
    default:
        value = Cell(PrintColumn1);
        break;
    }
}

void TListPrinterWindow::QRLabel14Print(QString& value) {
    switch (job) {
    case PrintJobVariables:
        value = Cell(order.Column2);
        break;
    default:
        value = Cell(PrintColumn2);
        break;
    }
}

void TListPrinterWindow::QRLabel24Print(QString& value) {
    switch (job) {
    case PrintJobFormulas:
        value = Cell(order.Column2);
        break;
    case PrintJobVariables:
        value = Cell(order.Column3);
        break;
    case PrintJobTerms:
        value = Cell(PrintColumn2);
        break;
    default:
        value = Cell(PrintColumn3);
        break;
    }
}

void TListPrinterWindow::QRLabel25Print(QString& value) {
    value = Cell(PrintColumn4);
}

namespace {

// While it lives, the report's layout and print show their progress over the window, with Cancel.
class ReportProgress {
public:
    ReportProgress(ReportPage* report, QWidget* over) : report_(report), progress_(over, ReportProgressDelayMs) {
        report_->Progress = [this](ReportWork work, qint64 done, qint64 total) {
            return Show(work == ReportWork::Layout ? QStringLiteral("Laying out the pages ...")
                                                   : QStringLiteral("Printing the pages ..."),
                        done, total);
        };
    }
    // The progress of the printed file as it is read back and written.
    PrintFileProgress File() {
        return [this](qint64 done, qint64 total) { return Show(QStringLiteral("Writing the file ..."), done, total); };
    }
    ~ReportProgress() { report_->Progress = nullptr; }
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;
    // Takes the dialog away before a message or the preview.
    void Close() { progress_.Close(); }

private:
    bool Show(const QString& step, qint64 done, qint64 total) {
        if (step != step_ || total != total_) {
            step_ = step;
            total_ = total;
            progress_.Step(step, total);
        }
        return progress_.Show(done);
    }

    ReportPage* report_;
    WorkProgress progress_;
    QString step_;
    qint64 total_ = -1;
};

// The report drawn on a device; a failure or a cancel is said once, after the progress is taken away.
bool PrintReportOn(ReportPage* report, QPagedPaintDevice* device, ReportProgress* progress = nullptr) {
    if (report->Print(device)) return true;
    if (progress) progress->Close();
    if (report->Cancelled())
        ShowMessage(ReportPage::CancelledText());
    else
        ReportFailure(report->ErrorString());
    return false;
}

// The report printed on the printer the preview was given, with the progress over the preview.
void PrintFromPreview(ReportPage* report, QPrinter* target, QWidget* preview) {
    ReportProgress progress(report, preview);
    PrintOnPrinter(
        *target, [&](QPagedPaintDevice* d) { return PrintReportOn(report, d, &progress); }, progress.File());
}

// More than any print of ours can fill.
constexpr qint64 MaxPrintBytes = qint64(1) << 31;
// How a finished PDF file begins and ends; the writer leaves the end out when its disk fills.
constexpr char PdfHeader[] = "%PDF-";
constexpr char PdfTrailer[] = "%%EOF";
// The trailer stands within the last few bytes, followed at most by a line end.
constexpr qsizetype PdfTrailerReach = 16;
// A folder with less room than this left has stopped the writer: it counts as full.
constexpr qint64 FullFolderRoom = 64 * 1024;

// A real print into a PDF file, not pages recorded as pictures.
bool PrintsToFile(QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
           (!engine || engine->type() != QPaintEngine::Picture);
}

bool WholePdf(const QByteArray& pages) {
    return pages.startsWith(PdfHeader) && pages.right(PdfTrailerReach).trimmed().endsWith(PdfTrailer);
}

// Why the PDF writer left its file unfinished. The writer does not say (it reports success on a full disk), so
// the limits it met are asked: the size a process may write, the room left in the folder.
int UnfinishedFileError(const QString& fileName, qint64 size) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size >= qint64(limit.rlim_cur))
        return EFBIG;
    struct statvfs folder {};
    if (::statvfs(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(), &folder) == 0 &&
        qint64(folder.f_bavail) * qint64(folder.f_frsize) < FullFolderRoom)
        return ENOSPC;
    return EIO;
}

QString TemporaryFolder() {
    return QDir::toNativeSeparators(QDir::tempPath());
}

// Read at once between two turns of the events.
constexpr qint64 PagesReadPiece = qint64(8) << 20;

// The printed pages read back whole; with a progress a piece at a time, the events running in between. False with
// the system's reason (ECANCELED when the progress stopped it).
bool ReadPages(const QString& name, QByteArray& pages, const PrintFileProgress& progress, int& error) {
    if (!progress) {
        const bool read = SafeReadFile(name, pages, MaxPrintBytes);
        error = read ? 0 : LastFileError();
        return read;
    }
    QFile file;
    if (!SafeOpenFile(name, file, MaxPrintBytes)) {
        error = LastFileError();
        return false;
    }
    const qint64 size = file.size();
    pages.resize(size);
    for (qint64 done = 0; done < size;) {
        if (!progress(done, size)) {
            pages.clear();
            error = ECANCELED;
            return false;
        }
        const qint64 got = file.read(pages.data() + done, std::min(PagesReadPiece, size - done));
        if (got <= 0) {
            pages.clear();
            error = EIO;
            return false;
        }
        done += got;
    }
    error = 0;
    return true;
}

// Takes the working file of pages away in pieces, however the print ends. A print with a progress lets the events run
// in between (user input held back: nothing is left to stop); they run by themselves, as a cancelled or failed print's
// progress has closed and lets none run.
class PagesFileRemoval {
public:
    PagesFileRemoval(QString name, bool turnEvents) : name_(std::move(name)), turnEvents_(turnEvents) {}
    ~PagesFileRemoval() {
        QFile file(name_);
        const qint64 piece = std::max<qint64>(PrintPagesFreePiece, 1);
        for (qint64 left = file.size() - piece; left > 0; left -= piece) {
            if (!file.resize(left)) break;
            if (turnEvents_) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        file.remove();
    }
    PagesFileRemoval(const PagesFileRemoval&) = delete;
    PagesFileRemoval& operator=(const PagesFileRemoval&) = delete;

private:
    QString name_;
    bool turnEvents_;
};

} // namespace

bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPagedPaintDevice* device)>& paint,
                    const PrintFileProgress& fileProgress) {
    if (!PrintsToFile(printer)) return paint(&printer);
    const QString fileName = printer.outputFileName();
    // Qt's own PDF printer makes the pages as the printer chosen would, its colour mode too (grayscale turns
    // every colour, picture and text into its gray), into a working file of its own.
    const QTemporaryDir work;
    if (!work.isValid()) {
        ShowMessage(FileWriteFailedText(fileName, QStringLiteral("No working folder could be made in the folder "
                                                                 "for temporary files %1: %2")
                                                      .arg(TemporaryFolder(), work.errorString())));
        return false;
    }
    const QString pagesFile = work.filePath(QStringLiteral("pages.pdf"));
    const PagesFileRemoval removal(pagesFile, bool(fileProgress));
    bool writerFailed = false;
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pagesFile);
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setDocName(printer.docName());
        pdf.setCreator(printer.creator());
        pdf.setColorMode(printer.colorMode());
        pdf.setPrintRange(printer.printRange());
        pdf.setFromTo(printer.fromPage(), printer.toPage());
        if (!paint(&pdf)) return false;
        writerFailed = pdf.printerState() == QPrinter::Error;
    }
    // The writer takes no notice of a full folder: only whole pages, header to trailer, replace the file.
    QByteArray pages;
    int readError = 0;
    if (!ReadPages(pagesFile, pages, fileProgress, readError)) {
        if (readError == ECANCELED) {
            ShowMessage(ReportPage::CancelledText());
            return false;
        }
        ShowMessage(FileWriteFailedText(
            fileName, QStringLiteral("The printed pages could not be read back from the folder for temporary files "
                                     "%1. %2")
                          .arg(TemporaryFolder(), FileFailureReason(pagesFile, readError, false))));
        return false;
    }
    if (writerFailed || !WholePdf(pages)) {
        const int error = UnfinishedFileError(pagesFile, pages.size());
        ShowMessage(FileWriteFailedText(
            fileName, QStringLiteral("The folder for temporary files %1 did not take the printed pages whole. %2")
                          .arg(TemporaryFolder(), FileFailureReason(pagesFile, error, true))));
        return false;
    }
    if (fileProgress ? SafeWriteFile(fileName, pages, fileProgress) : SafeWriteFile(fileName, pages)) return true;
    ShowMessage(LastFileError() == ECANCELED ? ReportPage::CancelledText() : FileWriteFailedText(fileName));
    return false;
}

bool TListPrinterWindow::PrintReport(ReportPage* report, QPagedPaintDevice* device) {
    if (!report || !device) {
        ReportFailure(QStringLiteral("No report or no printer."));
        return false;
    }
    if (auto* printer = dynamic_cast<QPrinter*>(device))
        return PrintOnPrinter(*printer, [report](QPagedPaintDevice* d) { return PrintReportOn(report, d); });
    return PrintReportOn(report, device);
}

bool TListPrinterWindow::Preview(ReportPage* report) {
    report->ExpectedRows = rowCount();
    const bool shown = PreviewReportPage(report, order.Owner ? order.Owner.data() : QApplication::activeWindow());
    RepAfterPreview();
    return shown;
}

bool PreviewReportPage(ReportPage* report, QWidget* parent) {
    if (!report) {
        ReportFailure(QStringLiteral("No report."));
        return false;
    }
    try {
        {
            // A cancelled layout shows no preview.
            ReportProgress progress(report, parent);
            report->Layout(report->PageArea());
            progress.Close();
            if (report->Cancelled()) {
                ShowMessage(ReportPage::CancelledText());
                return false;
            }
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(report->PageLayout());
        ReportPreviewDialog dialog(report, &printer, parent);
        dialog.RunPrintDialog = [](QPrintDialog& d) { return ExecPrintDialog(d); };
        QObject::connect(&dialog, &ReportPreviewDialog::paintRequested, &dialog,
                         [report, &dialog](QPrinter* target) { PrintFromPreview(report, target, &dialog); });
        if (ReportPreviewHook)
            ReportPreviewHook(dialog);
        else
            dialog.exec();
    } catch (const std::exception& e) {
        ReportFailure(QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void TListPrinterWindow::RepAfterPreview() {
    FormClose();
    if (ListPrinterWindow == this)
        ReleaseForm(this, ListPrinterWindow);
    else
        ReleaseForm(this);
}

void TListPrinterWindow::FormClose() {
    PrintLines.clear();
    PrintColumn1.clear();
    PrintColumn2.clear();
    PrintColumn3.clear();
    PrintColumn4.clear();
}

void TListPrinterWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
