#include "platform/ReportPage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/WorkThread.h"

namespace {

constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMm = 10.0;
// Rows laid out between two reports of the progress.
constexpr qint64 ProgressRows = 4096;
// How long the caller waits on the drawing thread between two reports of the progress.
constexpr auto DrawWatchInterval = std::chrono::milliseconds(20);

QString FieldText(const ReportField& field, int pageNumber, const QDateTime& printedAt) {
    switch (field.Kind) {
    case ReportFieldKind::PageNumber:
        return field.Text + QString::number(pageNumber);
    case ReportFieldKind::DateTime:
        return field.Text + QLocale().toString(printedAt, QLocale::ShortFormat);
    case ReportFieldKind::Picture:
        return QString();
    case ReportFieldKind::Text:
        break;
    }
    return field.Text;
}

// Sets the flag while it lives, and back as it was (a print lays out inside its own run).
class BusyWhile {
public:
    explicit BusyWhile(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~BusyWhile() { flag_ = was_; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    bool& flag_;
    bool was_;
};

int BandHeight(const ReportBand& band) {
    return band.Enabled && band.Height > 0 ? band.Height : 0;
}

} // namespace

ReportField& ReportBand::Field(const QString& name) {
    ReportField* field = FindField(name);
    Q_ASSERT(field);
    return *field;
}

ReportField* ReportBand::FindField(const QString& name) {
    for (ReportField& field : Fields) {
        if (field.Name == name) return &field;
    }
    return nullptr;
}

QStringList ReportPageContent::Texts() const {
    QStringList texts;
    for (const ReportItem& item : Items) {
        if (item.Picture.isNull()) texts << item.Text;
    }
    return texts;
}

QPageLayout ReportPage::DefaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QPageLayout ReportPage::PageLayout() const {
    QPageLayout layout = DefaultPageLayout();
    layout.setOrientation(Orientation);
    return layout;
}

QSizeF ReportPage::PageArea() const {
    const QRectF mm = PageLayout().paintRect(QPageLayout::Millimeter);
    return QSizeF(mm.width() / 25.4 * kLayoutDpi, mm.height() / 25.4 * kLayoutDpi);
}

QSizeF ReportPage::DefaultArea() {
    const QRectF mm = DefaultPageLayout().paintRect(QPageLayout::Millimeter);
    return QSizeF(mm.width() / 25.4 * kLayoutDpi, mm.height() / 25.4 * kLayoutDpi);
}

QSizeF ReportPage::DeviceArea(const QPagedPaintDevice* device) {
    return QSizeF(device->width() * kLayoutDpi / device->logicalDpiX(),
                  device->height() * kLayoutDpi / device->logicalDpiY());
}

void ReportPage::placeBand(ReportBand& band, double top, double width, int pageNumber, ReportPageContent& page) {
    for (ReportField& field : band.Fields) {
        if (!field.Enabled) continue;
        ReportItem item;
        item.Name = field.Name;
        item.Text = FieldText(field, pageNumber, printedAt);
        if (field.OnPrint) field.OnPrint(item.Text);
        const double w = field.Width > 0 ? field.Width : width - field.Left;
        const double h = field.Height > 0 ? field.Height : band.Height - field.Top;
        item.Rect = QRectF(field.Left, top + field.Top, w, h);
        item.Font = MakeFont(field.FontName, field.FontSize, field.FontStyle);
        item.Alignment = field.Alignment;
        item.Color = field.Color;
        if (field.Kind == ReportFieldKind::Picture) item.Picture = field.Picture;
        page.Items.push_back(std::move(item));
    }
}

// A page's header bands; without a page only the room they take is found.
void ReportPage::startPage(int pageNumber, ReportPageContent* page, double& y) {
    y = 0;
    for (ReportBand* band : {&PageHeader, &ColumnHeader}) {
        if (band->BeforePrint) band->BeforePrint();
        if (BandHeight(*band) > 0) {
            if (page) placeBand(*band, y, laidOutArea.width(), pageNumber, *page);
            y += band->Height;
        }
    }
}

void ReportPage::finishPage(int pageNumber, ReportPageContent* page) {
    if (PageFooter.BeforePrint) PageFooter.BeforePrint();
    if (BandHeight(PageFooter) > 0 && page)
        placeBand(PageFooter, laidOutArea.height() - PageFooter.Height, laidOutArea.width(), pageNumber, *page);
}

int ReportPage::Layout(const QSizeF& area) {
    const BusyWhile hold(busy);
    pages.clear();
    pageStarts.clear();
    dataEnd = 0;
    cancelled = false;
    laidOutArea = area;
    printedAt = QDateTime::currentDateTime();
    if (BeforePrint) BeforePrint();

    // A report that can go back to a page's first row keeps only where the pages start.
    const bool keep = !SeekData;
    const auto current = [&]() -> ReportPageContent* { return keep ? &pages.back() : nullptr; };
    double y = 0;
    double rowsTop = 0;
    qint64 row = 0;
    const auto newPage = [&] {
        pageStarts.push_back(row);
        if (keep) pages.emplace_back();
        startPage(PageCount(), current(), y);
        rowsTop = y;
    };

    newPage();
    while (NeedData) {
        if (row % ProgressRows == 0 && Progress && !Progress(ReportWork::Layout, row, ExpectedRows)) {
            cancelled = true;
            pages.clear();
            pageStarts.clear();
            return 0;
        }
        if (!NeedData()) break;
        if (Detail.BeforePrint) Detail.BeforePrint();
        const int rowHeight = BandHeight(Detail);
        if (rowHeight > 0) {
            // A row that does not fit starts a new page, unless the page holds no row yet (it would never fit).
            if (y + rowHeight > area.height() - BandHeight(PageFooter) && y > rowsTop) {
                finishPage(PageCount(), current());
                newPage();
            }
            if (keep) placeBand(Detail, y, area.width(), PageCount(), pages.back());
            y += rowHeight;
        }
        ++row;
    }
    dataEnd = row;
    finishPage(PageCount(), current());
    return PageCount();
}

ReportPageContent ReportPage::Page(int index) {
    if (index < 0 || index >= PageCount()) return {};
    if (!SeekData) return index < int(pages.size()) ? pages[size_t(index)] : ReportPageContent();
    ReportPageContent page;
    double y = 0;
    startPage(index + 1, &page, y);
    const qint64 first = pageStarts[size_t(index)];
    const qint64 end = index + 1 < PageCount() ? pageStarts[size_t(index) + 1] : dataEnd;
    SeekData(first);
    for (qint64 row = first; row < end && NeedData && NeedData(); ++row) {
        if (Detail.BeforePrint) Detail.BeforePrint();
        const int rowHeight = BandHeight(Detail);
        if (rowHeight == 0) continue;
        placeBand(Detail, y, laidOutArea.width(), index + 1, page);
        y += rowHeight;
    }
    finishPage(index + 1, &page);
    return page;
}

void ReportPage::Draw(QPainter& painter, const ReportPageContent& page) {
    for (const ReportItem& item : page.Items) {
        if (!item.Picture.isNull()) {
            // A picture shown smaller than its pixels (in the preview) keeps its thin lines.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(item.Rect, item.Picture);
            continue;
        }
        painter.setFont(item.Font);
        painter.setPen(item.Color);
        painter.drawText(item.Rect, int(item.Alignment | Qt::AlignTop | Qt::TextSingleLine), item.Text);
    }
}

void ReportPage::DrawPage(QPainter& painter, int index) {
    if (index < 0 || index >= PageCount()) return;
    if (!SeekData && index < int(pages.size())) {
        Draw(painter, pages[size_t(index)]);
        return;
    }
    Draw(painter, Page(index));
}

bool ReportPage::Print(QPagedPaintDevice* device) {
    error.clear();
    cancelled = false;
    if (!device) {
        error = QStringLiteral("No printer.");
        return false;
    }
    // A print that fails or is cancelled leaves the layout shown in the preview as it was.
    auto shown = std::make_tuple(pages, pageStarts, dataEnd, laidOutArea, printedAt);
    const auto fail = [&](const QString& why) {
        std::tie(pages, pageStarts, dataEnd, laidOutArea, printedAt) = std::move(shown);
        error = why;
        return false;
    };
    try {
        if (Layout(DeviceArea(device)) == 0) {
            cancelled = true;
            return fail(CancelledText());
        }
        // The pages chosen in the print dialog, or all.
        int first = 0;
        int last = PageCount() - 1;
        if (auto* printer = dynamic_cast<QPrinter*>(device);
            printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
            first = std::min(printer->fromPage(), PageCount()) - 1;
            last = std::clamp(printer->toPage(), first + 1, PageCount()) - 1;
        }
        // A report of pages made when asked for (a list of any length) with a progress to report to has its pages
        // drawn on a thread of their own, as Qt allows on a printer: the writer's end of a long document alone is one
        // call of about a second. Such pages share nothing with the preview's; a report kept whole is short. Where
        // the system gives no thread, they are drawn here all the same.
        const DrawOutcome outcome =
            Progress && SeekData ? drawPagesAside(device, first, last)
                                 : drawPages(device, first, last, [this, first, last](int drawn) {
                                       return !Progress || Progress(ReportWork::Print, drawn, last - first + 1);
                                   });
        switch (outcome) {
        case DrawOutcome::Done:
            break;
        case DrawOutcome::Cancelled:
            cancelled = true;
            return fail(CancelledText());
        case DrawOutcome::NotStarted:
            if (auto* printer = dynamic_cast<QPrinter*>(device); printer && !printer->outputFileName().isEmpty())
                return fail(QStringLiteral("The file %1 could not be written.").arg(printer->outputFileName()));
            return fail(QStringLiteral("The printer could not be started."));
        case DrawOutcome::NoNewPage:
            return fail(QStringLiteral("The printer could not begin a new page."));
        }
        if (auto* printer = dynamic_cast<QPrinter*>(device); printer && printer->printerState() == QPrinter::Error)
            return fail(QStringLiteral("The printer reported an error."));
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    return true;
}

ReportPage::DrawOutcome ReportPage::drawPages(QPagedPaintDevice* device, int first, int last,
                                              const std::function<bool(int drawn)>& goOn) {
    QPainter painter;
    if (!painter.begin(device)) return DrawOutcome::NotStarted;
    painter.scale(device->logicalDpiX() / kLayoutDpi, device->logicalDpiY() / kLayoutDpi);
    painter.setPen(Qt::black);
    for (int i = first; i <= last; ++i) {
        if (!goOn(i - first)) {
            // What the printer has taken of the job is dropped where it can be.
            if (auto* printer = dynamic_cast<QPrinter*>(device)) printer->abort();
            painter.end();
            return DrawOutcome::Cancelled;
        }
        if (i > first && !device->newPage()) {
            painter.end();
            return DrawOutcome::NoNewPage;
        }
        DrawPage(painter, i);
    }
    painter.end();
    return DrawOutcome::Done;
}

// The caller's thread meanwhile reports to the progress, and its Cancel stops the drawing before the next page.
// The report and its data sources are the drawing thread's until it ends: the preview shows the page it holds.
ReportPage::DrawOutcome ReportPage::drawPagesAside(QPagedPaintDevice* device, int first, int last) {
    const int total = last - first + 1;
    if (!Progress(ReportWork::Print, 0, total)) return DrawOutcome::Cancelled;
    std::atomic<int> drawn{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable wake;
    bool finished = false;
    DrawOutcome outcome = DrawOutcome::Done;
    std::exception_ptr thrown;
    const BusyWhile hold(busy);
    const std::unique_ptr<QThread> thread = StartWorkThread([&] {
        try {
            outcome = drawPages(device, first, last, [&](int done) {
                drawn = done;
                return !stop;
            });
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard<std::mutex> guard(lock);
        finished = true;
        wake.notify_all();
    });
    // No thread to be had: the pages are drawn here, as a report kept whole draws them, the progress hearing of each.
    if (!thread)
        return drawPages(device, first, last,
                         [this, total](int done) { return Progress(ReportWork::Print, done, total); });
    // The thread is waited for however the watch ends.
    std::exception_ptr watchThrown;
    try {
        for (;;) {
            {
                std::unique_lock<std::mutex> guard(lock);
                if (wake.wait_for(guard, DrawWatchInterval, [&finished] { return finished; })) break;
            }
            if (stop)
                // The progress has closed; a Cancel late in a long print waits here for the writer's end, and the
                // windows still paint meanwhile.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            else if (!Progress(ReportWork::Print, drawn, total))
                stop = true;
        }
    } catch (...) {
        watchThrown = std::current_exception();
        stop = true;
    }
    thread->wait();
    if (watchThrown) std::rethrow_exception(watchThrown);
    if (thrown) std::rethrow_exception(thrown);
    return outcome;
}

QString ReportPage::CancelledText() {
    return QStringLiteral("The print was cancelled: nothing was printed.");
}
