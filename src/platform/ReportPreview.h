#pragma once
// The print preview of a report page: one page at a time, drawn when it comes into view, so that a report of
// thousands of pages costs no more to page through than one of a single page. A tool bar pages (first, previous,
// a page number to type, next, last; Ctrl+Home, Page Up, Page Down, Ctrl+End), zooms (fit width, whole page, larger,
// smaller) and prints: Print opens the print dialog over the printer the preview was given and, once it is accepted,
// asks for the pages to be drawn on it (paintRequested); the preview then closes.
//
//     report->Layout(report->PageArea());
//     ReportPreviewDialog preview(report, &printer, parent);
//     QObject::connect(&preview, &ReportPreviewDialog::paintRequested, ...);   // draws the pages on the printer
//     preview.exec();
#include <QDialog>

#include <functional>

class QLabel;
class QPrintDialog;
class QPrinter;
class QScrollArea;
class QSpinBox;
class ReportPage;
class ReportPageView;

class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The report as last laid out; printer is what Print prints on.
    ReportPreviewDialog(ReportPage* report, QPrinter* printer, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    QPrinter* printer() const { return printer_; }
    ReportPage* report() const { return report_; }
    int pageCount() const;
    // The page shown, from 1.
    int currentPage() const;
    void setCurrentPage(int page);

    // Screen pixels for a pixel of the page at 96 dpi.
    double zoomFactor() const;
    void setZoomFactor(double factor);
    void fitToWidth();
    void fitInView();

    // Runs the print dialog of Print and returns its result (exec() when unset).
    std::function<int(QPrintDialog& dialog)> RunPrintDialog;

public slots:
    // The print dialog, then the pages on the printer chosen.
    void print();

signals:
    // Draw the pages on this printer.
    void paintRequested(QPrinter* printer);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { Width, Page, None };
    void applyFit();
    void pageChanged();

    ReportPage* report_;
    QPrinter* printer_;
    ReportPageView* view_;
    QScrollArea* scroll_;
    QSpinBox* pageBox_;
    QLabel* pageTotal_;
    Fit fit_ = Fit::Width;
};
