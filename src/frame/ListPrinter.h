#pragma once
// The list printer. Never shown itself: it holds two report layouts, fills them from the print order of the
// window that asked for the print, and opens the print preview, from which the user prints.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/TextList.h"

class QKeyEvent;
class QPagedPaintDevice;
class QPrinter;
class ReportPage;
class ReportPreviewDialog;

// Job codes (PrintJob).
constexpr unsigned char PrintJobMeasuredValues = 13;     // statistics window: measured values
constexpr unsigned char PrintJobStatisticsResults = 14;  // statistics window: results
constexpr unsigned char PrintJobRegression = 55;         // '7'
constexpr unsigned char PrintJobFormulas = 65;           // 'A'
constexpr unsigned char PrintJobVariables = 66;          // 'B'
constexpr unsigned char PrintJobSeries1 = 73;            // 'I'
constexpr unsigned char PrintJobSeries2 = 74;            // 'J'
constexpr unsigned char PrintJobSeriesResults1 = 75;     // 'K'
constexpr unsigned char PrintJobSeriesResults2 = 76;     // 'L'
constexpr unsigned char PrintJobCorrelation = 109;       // 'm'
constexpr unsigned char PrintJobSpaceLattice = 112;      // 'p'
constexpr unsigned char PrintJobMaterialConstants = 113; // 'q'
constexpr unsigned char PrintJobTerms = 114;             // 'r'

// A list print order: the job code and what the print service reads of the calling window. A caller prints a
// list thus:
//     PrintRequest = {job, its lists...};
//     EnsurePrintForm(ListPrinterWindow, job);
//     PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);   // Rep for the jobs 13, 14, 73 to 76
// The print window takes the order when it is created.
struct PrintJobRequest {
    unsigned char Job = 0; // the job code; the order is used only when it matches PrintJob
    // The window that prints: the progress and the preview stand over it (the active window when unset).
    QPointer<QWidget> Owner;
    // 13: the texts of Lb_Werte as the list box keeps them (shared with it, not copied) and the line it shows for
    // each (the text itself when unset); each line is trimmed when it prints.
    TTextList LineTexts;
    std::function<QString(const QString& text)> LineFormat;
    // Whole lines: 14 Lb_Ergebnisse, 75 Lb_Ergebnisse, 76 Lb_Ergebnisse2,
    // 109 Lb_Koord, 112 ListBox2 (space lattices), 113 Lb_Rechts, 114 ListBox1 (terms).
    QStringList Lines;
    // Lists kept as columns: 73 Series1X, 74 Series2X, 55 Lb_XWerte, 65 Lb_Formel, 66 Lb_Variable.
    QStringList Column1;
    // 73 Series1Y, 74 Series2Y, 55 Lb_YWerte, 65 Lb_Formel_Text, 66 Lb_Wert.
    QStringList Column2;
    // 109 ListBox1, 66 Lb_Variable_Text.
    QStringList Column3;
    // 109 ListBox2.
    QStringList Column4;
    // 112 the selected item of ListBox1 (structures), 113 the selected item of Lb_Links.
    QString Title;
    // 113 the caption of Lbl_Einheit.
    QString Unit;
    // 109 the texts of Ed_Formel1 and Ed_Formel2.
    QString Formula1;
    QString Formula2;
    // 109 the result lines as the window shows them (each formula with its variance, the probable one).
    QStringList Results;
    // 55 the selected item of Lb_Regress_Art, the captions of Lbl_Regress and Lbl_Rechts.
    QString RegressionKind;
    QString RegressionFunction;
    QString ValueCount;
    // 114 RadioButton1 ("German - English") checked; false for RadioButton2 ("English - German").
    bool GermanEnglish = true;
};

// The order the next print window reads; it is cleared once read.
extern PrintJobRequest PrintRequest;

// The print window's lists: whole lines of the caller and the columns split from them. Filled when the print
// window is created, emptied when it closes.
extern QStringList PrintLines;
extern QStringList PrintColumn1;
extern QStringList PrintColumn2;
extern QStringList PrintColumn3;
extern QStringList PrintColumn4;
// The 1-based number of the row being printed; 0 before the first.
extern int PrintRow;

class TListPrinterWindow : public QDialog {
    Q_OBJECT
public:
    explicit TListPrinterWindow(QWidget* parent = nullptr);
    ~TListPrinterWindow() override;

    // The list report (no column headers; jobs 13, 14, 73 to 76) and the report with column headers.
    ReportPage* Rep;
    ReportPage* Rep1;

    // Opens the preview of the report (PreviewReport comes here); the user prints from there. A failure of the
    // preview or of the printing is shown as a message. Afterwards the print window releases itself and
    // ListPrinterWindow becomes null. True when the preview was shown.
    bool Preview(ReportPage* report);
    // Draws the report on the device as it is set up (page size, margins, output file). A failure is shown
    // as a message; false then.
    bool PrintReport(ReportPage* report, QPagedPaintDevice* device);

    // The job this window prints (PrintJob when it was created).
    unsigned char Job() const { return job; }

    // Handlers.
    void FormCreate();
    void Rep1BeforePrint();
    bool RepNeedData();
    void QRBand1BeforePrint();
    void QRBand6BeforePrint();
    void QRLabel1Print(QString& value); // the first column of Rep (QRLabel2)
    void QRLabel4Print(QString& value);
    void QRLabel12Print(QString& value);
    void QRLabel14Print(QString& value);
    void QRLabel24Print(QString& value);
    void QRLabel25Print(QString& value);
    void RepAfterPreview();
    void FormClose();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildRep();
    void buildRep1();
    int rowCount() const;

    unsigned char job = 0;
    PrintJobRequest order;
};

// Prints on the printer as it is set up, in colour or in grayscale as chosen. A print to a file is drawn into a
// working file in the folder for temporary files first; only whole pages (the writer's result, the PDF header and
// trailer) are written beside the file, which they replace only when written whole. A failure (a full disk, a full
// folder for temporary files) is said once with its reason and leaves the earlier file. paint draws the pages on the
// device it is given and says its own failure; false when anything failed. fileProgress, when given, hears how far
// the pages are read back and written to the file, and stops them when it answers false (said; the file is left).
using PrintFileProgress = std::function<bool(qint64 done, qint64 total)>;
bool PrintOnPrinter(QPrinter& printer, const std::function<bool(QPagedPaintDevice* device)>& paint,
                    const PrintFileProgress& fileProgress = {});

// The preview of any report page, over parent: the pages are laid out first, with the progress and Cancel (a
// cancelled layout opens no preview), and drawn as they come into view; a print from the preview lays them out
// again for the printer the user prints on, with the progress and Cancel. A failure or a cancel is said once.
// False when the preview was not shown.
bool PreviewReportPage(ReportPage* report, QWidget* parent);
// Runs the preview dialog in place of exec() when set (tests); returns its result.
extern std::function<int(ReportPreviewDialog& dialog)> ReportPreviewHook;
// A layout or print that takes longer than this shows its progress (tests set 0).
extern int ReportProgressDelayMs;
// The working file of a print's pages is given back in pieces of this many bytes (tests set fewer).
extern qint64 PrintPagesFreePiece;

extern QPointer<TListPrinterWindow> ListPrinterWindow;
