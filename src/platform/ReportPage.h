#pragma once
// A small banded report: a page header and a column header on top of every page, detail rows asked for one by
// one, a page footer at the bottom of every page. Laid out on A4 portrait with 10-mm margins and drawn on any
// paged device (a printer, the print preview, a PDF file).
//
// Positions and sizes are screen pixels at 96 dpi, as the layouts are designed; the band's origin is the left
// edge of the printable area. Drawing scales them to the device's resolution.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

#include "platform/Fonts.h"

class QPagedPaintDevice;
class QPainter;

enum class ReportFieldKind {
    Text,       // the field's text
    PageNumber, // the text followed by the number of the page being printed
    DateTime,   // the text followed by the date and time the report was laid out
    Picture,    // the picture, scaled into the field's rectangle
};

struct ReportField {
    QString Name;
    ReportFieldKind Kind = ReportFieldKind::Text;
    QString Text;
    int Left = 0;
    int Top = 0;
    int Width = 0;  // 0: up to the right edge of the band
    int Height = 0; // 0: down to the bottom of the band
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10; // points
    TFontStyles FontStyle = 0;
    Qt::Alignment Alignment = Qt::AlignLeft; // horizontal, inside the field's rectangle
    QColor Color = Qt::black;                // of the text
    bool Enabled = true;                     // a disabled field does not print
    QImage Picture;
    // Called each time the field prints, with the text it is about to print; may change it.
    std::function<void(QString& value)> OnPrint;
};

struct ReportBand {
    int Height = 0;
    bool Enabled = true; // a disabled or zero-height band does not print
    std::vector<ReportField> Fields;
    // Called each time before the band prints (for the page header: on every page).
    std::function<void()> BeforePrint;

    // The field of that name; it must exist.
    ReportField& Field(const QString& name);
    ReportField* FindField(const QString& name);
};

// One piece of a laid-out page, in 96-dpi pixels of the printable area.
struct ReportItem {
    QString Name; // the field's name
    QRectF Rect;
    QString Text;
    QFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    QColor Color = Qt::black;
    QImage Picture;
};

struct ReportPageContent {
    std::vector<ReportItem> Items;
    // The texts of the page in printing order (fields of the bands top to bottom).
    QStringList Texts() const;
};

enum class ReportWork { Layout, Print };

class ReportPage {
public:
    QString Name;
    ReportBand PageHeader;
    ReportBand ColumnHeader;
    ReportBand Detail;
    ReportBand PageFooter;
    // Called once before a layout begins.
    std::function<void()> BeforePrint;
    // Asked before every detail row: true while one more row follows. Unset: no rows.
    std::function<bool()> NeedData;
    // Sets the data back so that the next NeedData gives the row of that number (0: the first). When set, a layout
    // only finds where each page starts, and a page's items are made when the page is asked for: a list of millions
    // of rows costs its page starts. Unset: the whole layout is kept.
    std::function<void(qint64 row)> SeekData;
    // How many rows NeedData will give, when known: the progress is told it as the layout's total.
    qint64 ExpectedRows = 0;
    // Told now and then how far a layout (rows done of ExpectedRows) or a print (pages done of the page count) got;
    // false stops the work, which then counts as cancelled.
    std::function<bool(ReportWork work, qint64 done, qint64 total)> Progress;

    // A4 with 10-mm margins, portrait unless the report says otherwise.
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QPageLayout PageLayout() const;
    // The printable area of the report's layout in 96-dpi pixels.
    QSizeF PageArea() const;
    // A4 portrait with 10-mm margins.
    static QPageLayout DefaultPageLayout();
    // The printable area of the default layout in 96-dpi pixels.
    static QSizeF DefaultArea();
    // The printable area of a device in 96-dpi pixels.
    static QSizeF DeviceArea(const QPagedPaintDevice* device);

    // Runs the report (BeforePrint, then the bands and the rows as NeedData gives them) onto pages of the
    // given printable area and keeps the result; returns the page count (at least 1), or 0 when Progress stopped
    // it (no pages then).
    int Layout(const QSizeF& area = DefaultArea());
    int PageCount() const { return int(pageStarts.size()); }
    // The items of a page (0-based) of the last layout; made now when the report has SeekData.
    ReportPageContent Page(int index);
    // Draws a page of the last layout, in its 96-dpi pixels, with the painter as it is set up.
    void DrawPage(QPainter& painter, int index);
    // Draws the items of a page, in 96-dpi pixels, with the painter as it is set up.
    static void Draw(QPainter& painter, const ReportPageContent& page);

    // Lays the report out for the device's printable area and draws every page on it (on a printer set to a range
    // of pages, those pages). False on failure or when Progress stopped it, with the reason in ErrorString(); the
    // layout is then left as it was. Nothing is thrown.
    bool Print(QPagedPaintDevice* device);
    QString ErrorString() const { return error; }
    // The last layout or print was stopped by Progress.
    bool Cancelled() const { return cancelled; }
    // A layout or a print is under way (its Progress lets the events turn, and a print may draw its pages on a
    // thread of their own): until it ends nothing else may ask for a page, which would move the data on.
    bool Busy() const { return busy; }
    // What is said of a print stopped so.
    static QString CancelledText();

private:
    enum class DrawOutcome { Done, Cancelled, NotStarted, NoNewPage };
    // Draws the pages first to last (0-based) on the device; goOn is asked before each with the count drawn.
    DrawOutcome drawPages(QPagedPaintDevice* device, int first, int last, const std::function<bool(int drawn)>& goOn);
    DrawOutcome drawPagesAside(QPagedPaintDevice* device, int first, int last);
    void placeBand(ReportBand& band, double top, double width, int pageNumber, ReportPageContent& page);
    void startPage(int pageNumber, ReportPageContent* page, double& y);
    void finishPage(int pageNumber, ReportPageContent* page);

    // The layout kept whole (reports without SeekData).
    std::vector<ReportPageContent> pages;
    // The number of the first data request of each page (counting from 0), and of the last request of all.
    std::vector<qint64> pageStarts;
    qint64 dataEnd = 0;
    QSizeF laidOutArea;
    QDateTime printedAt;
    QString error;
    bool cancelled = false;
    bool busy = false;
};
