/*
 * Shows a laid-out report one page at a time: a toolbar moves between pages, zooms, fits the sheet
 * to the view and starts a print, over a scroll area holding a single ReportPageView. The view
 * asks the report for its page's items only when it paints, and keeps them until the page changes.
 * The dialog counts pages from 1 and the view from 0. A fit to width or page is applied again on
 * every show and resize until an explicit zoom clears it. Print only runs the print dialog and
 * emits paintRequested with the printer; whoever receives that signal does the printing.
 */
#include "platform/ReportPreview.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "platform/ReportPage.h"

namespace {

constexpr double LayoutDpi = 96.0;
constexpr double MmPerInch = 25.4;
// Room around the page in the view, in screen pixels.
constexpr int PageGap = 12;
// Zoom in multiplies by this and zoom out divides: two steps in from 1.0 give 1.5625. SetZoom
// keeps the result within MinZoom and MaxZoom.
constexpr double ZoomStep = 1.25;
constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;
constexpr QSize PreviewSize(820, 900);

// Millimetres to 96-dpi pixels, k = 96 / 25.4 ≈ 3.78: an A4 width of 210 mm becomes about 794
// pixels.
QRectF MmToLayout(const QRectF& mm) {
    const double k = LayoutDpi / MmPerInch;
    return QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k);
}

} // namespace

// One page of the report, drawn when painted: its items are made once for the page shown.
class ReportPageView : public QWidget {
public:
    // The widget is opaque because paintEvent fills its whole rectangle. Its first size is the
    // sheet at zoom 1.
    explicit ReportPageView(ReportPage* report, QWidget* parent) : QWidget(parent), report_(report) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        UpdateSize();
    }

    int Page() const { return page_; }
    // Asking for the page already shown keeps the cached items. Any other page drops them, so the
    // next paint calls ReportPage::Page, which reads the data again when the report has SeekData.
    void SetPage(int page) {
        if (page == page_) return;
        page_ = page;
        content_.reset();
        update();
    }
    double Zoom() const { return zoom_; }
    // Only the size changes: the cached items stay in layout pixels and need not be made again.
    // The new fixed size lets the scroll area scroll.
    void SetZoom(double zoom) {
        zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
        UpdateSize();
        update();
    }
    // The whole sheet and the printable area on it, in 96-dpi pixels of the sheet.
    QRectF Sheet() const { return MmToLayout(report_->PageLayout().fullRect(QPageLayout::Millimeter)); }
    // The painter is moved to this corner because the items are placed from the printable area's
    // origin, not the sheet's.
    QRectF PrintArea() const { return MmToLayout(report_->PageLayout().paintRect(QPageLayout::Millimeter)); }

protected:
    // The white sheet and its frame are drawn even when there is no page to show (a report of no
    // pages), so the view is never left unpainted.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::gray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (page_ < 0 || page_ >= report_->PageCount()) return;
        if (!content_) {
            // While a print lays out or draws the pages, the report is the print's: the page waits for it.
            if (report_->Busy()) return;
            content_ = report_->Page(page_);
        }
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // Scaling comes before translating, so the move to the printable area is scaled with the
        // page.
        painter.scale(zoom_, zoom_);
        painter.translate(PrintArea().topLeft());
        painter.setPen(Qt::black);
        ReportPage::Draw(painter, *content_);
    }

private:
    // The size is truncated to whole pixels: at zoom 1 an A4 sheet comes to about 793 × 1122.
    void UpdateSize() {
        const QSizeF sheet = Sheet().size() * zoom_;
        setFixedSize(int(sheet.width()), int(sheet.height()));
    }

    ReportPage* report_;
    int page_ = 0;
    double zoom_ = 1.0;
    std::optional<ReportPageContent> content_;
};

ReportPreviewDialog::ReportPreviewDialog(ReportPage* report, QPrinter* printer, QWidget* parent)
    : QDialog(parent), report_(report), printer_(printer) {
    setWindowTitle(QStringLiteral("Print preview"));
    setObjectName(QStringLiteral("ReportPreview"));
    resize(PreviewSize);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewBar"));
    // Tool buttons show no mnemonics: the keys are shortcuts of the window.
    const auto add = [this, bar](const QString& text, const QString& name, const QKeySequence& keys, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        action->setShortcut(keys);
        if (!keys.isEmpty())
            action->setToolTip(text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + u')');
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("First"), QStringLiteral("FirstPage"), QKeySequence(Qt::CTRL | Qt::Key_Home),
        [this] { setCurrentPage(1); });
    add(QStringLiteral("Previous"), QStringLiteral("PreviousPage"), QKeySequence(Qt::Key_PageUp),
        [this] { setCurrentPage(currentPage() - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("PageNumber"));
    // The range keeps a maximum of at least 1, so the box stays valid for a report of no pages.
    pageBox_->setRange(1, std::max(1, pageCount()));
    // Without keyboard tracking valueChanged fires only on Enter or loss of focus, so typing 12
    // does not first jump to page 1.
    pageBox_->setKeyboardTracking(false);
    // Room for the largest page number and a digit more, beside the arrows.
    pageBox_->setMinimumWidth(pageBox_->fontMetrics().horizontalAdvance(QString::number(pageBox_->maximum()) + u'0') +
                              pageBox_->sizeHint().height() * 2);
    bar->addWidget(pageBox_);
    pageTotal_ = new QLabel(QStringLiteral(" of %1 ").arg(pageCount()), bar);
    bar->addWidget(pageTotal_);
    add(QStringLiteral("Next"), QStringLiteral("NextPage"), QKeySequence(Qt::Key_PageDown),
        [this] { setCurrentPage(currentPage() + 1); });
    add(QStringLiteral("Last"), QStringLiteral("LastPage"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { setCurrentPage(pageCount()); });
    bar->addSeparator();
    add(QStringLiteral("Fit width"), QStringLiteral("FitWidth"), QKeySequence(), [this] { fitToWidth(); });
    add(QStringLiteral("Whole page"), QStringLiteral("FitPage"), QKeySequence(), [this] { fitInView(); });
    add(QStringLiteral("Zoom in"), QStringLiteral("ZoomIn"), QKeySequence(QKeySequence::ZoomIn),
        [this] { setZoomFactor(zoomFactor() * ZoomStep); });
    add(QStringLiteral("Zoom out"), QStringLiteral("ZoomOut"), QKeySequence(QKeySequence::ZoomOut),
        [this] { setZoomFactor(zoomFactor() / ZoomStep); });
    bar->addSeparator();
    add(QStringLiteral("Print ..."), QStringLiteral("Print"), QKeySequence(QKeySequence::Print), [this] { print(); });
    add(QStringLiteral("Close"), QStringLiteral("Close"), QKeySequence(), [this] { reject(); });

    view_ = new ReportPageView(report, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageArea"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(view_);
    scroll_->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);

    // pageChanged sets the box back under a QSignalBlocker, so this connection does not call
    // setCurrentPage again.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { setCurrentPage(page); });
    // Gives the box and the four page actions their first state.
    pageChanged();
    // The page takes the keys first: the page number box would take Ctrl+Home and Ctrl+End for its text.
    scroll_->setFocus();
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

// With no report there are no pages, and the page moves do nothing.
int ReportPreviewDialog::pageCount() const {
    return report_ ? report_->PageCount() : 0;
}

int ReportPreviewDialog::currentPage() const {
    return view_->Page() + 1;
}

// Out-of-range numbers are clamped: 0 goes to page 1, and a number past the end goes to the last
// page.
void ReportPreviewDialog::setCurrentPage(int page) {
    if (pageCount() == 0) return;
    view_->SetPage(std::clamp(page, 1, pageCount()) - 1);
    pageChanged();
}

// Called after every move, even to the same page: it puts the view back at the top of the page and
// enables only the moves that lead somewhere.
void ReportPreviewDialog::pageChanged() {
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(currentPage());
    scroll_->verticalScrollBar()->setValue(0);
    for (const char* name : {"FirstPage", "PreviousPage"})
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name))) action->setEnabled(currentPage() > 1);
    for (const char* name : {"NextPage", "LastPage"})
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
            action->setEnabled(currentPage() < pageCount());
}

double ReportPreviewDialog::zoomFactor() const {
    return view_->Zoom();
}

// Clearing the fit keeps a later resize from replacing the chosen zoom.
void ReportPreviewDialog::setZoomFactor(double factor) {
    fit_ = Fit::None;
    view_->SetZoom(factor);
}

void ReportPreviewDialog::fitToWidth() {
    fit_ = Fit::Width;
    applyFit();
}

void ReportPreviewDialog::fitInView() {
    fit_ = Fit::Page;
    applyFit();
}

// The room is the viewport less PageGap on each side. For an 800 × 700 viewport and an A4 sheet of
// 794 × 1123, the room is 776 × 676 and the whole page fits at about 0.60. Fit::Page uses the full
// width, with no scroll bar taken off, because a page that fits whole needs no bar. With Fit::None
// nothing changes.
void ReportPreviewDialog::applyFit() {
    const QSizeF sheet = view_->Sheet().size();
    const QSize room = scroll_->viewport()->size() - QSize(2 * PageGap, 2 * PageGap);
    if (sheet.isEmpty() || room.width() <= 0 || room.height() <= 0) return;
    // The vertical scroll bar takes its room from the width whether or not it shows.
    const double byWidth = (room.width() - scroll_->verticalScrollBar()->sizeHint().width()) / sheet.width();
    const double byHeight = room.height() / sheet.height();
    if (fit_ == Fit::Width) view_->SetZoom(byWidth);
    if (fit_ == Fit::Page) view_->SetZoom(std::min(room.width() / sheet.width(), byHeight));
}

// With no printer the action does nothing. When RunPrintDialog is set it runs the dialog in place
// of exec. Once the dialog is accepted, the preview closes with Accepted after paintRequested has
// been emitted.
void ReportPreviewDialog::print() {
    if (!printer_) return;
    QPrintDialog dialog(printer_, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pageCount()));
    const int result = RunPrintDialog ? RunPrintDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return;
    emit paintRequested(printer_);
    accept();
}

// The viewport has its real size only once the dialog shows, so the fit is worked out again here.
void ReportPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    applyFit();
}

void ReportPreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyFit();
}
