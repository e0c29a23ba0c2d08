#include "platform/ReportPage.h"

#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <exception>

namespace {

constexpr double kLayoutDpi = 96.0;
constexpr double kMarginMm = 10.0;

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

int ReportPage::Layout(const QSizeF& area) {
    pages.clear();
    printedAt = QDateTime::currentDateTime();
    if (BeforePrint) BeforePrint();

    double y = 0;
    double rowsTop = 0;
    auto startPage = [&] {
        pages.emplace_back();
        y = 0;
        for (ReportBand* band : {&PageHeader, &ColumnHeader}) {
            if (band->BeforePrint) band->BeforePrint();
            if (BandHeight(*band) > 0) {
                placeBand(*band, y, area.width(), PageCount(), pages.back());
                y += band->Height;
            }
        }
        rowsTop = y;
    };
    auto finishPage = [&] {
        if (PageFooter.BeforePrint) PageFooter.BeforePrint();
        if (BandHeight(PageFooter) > 0)
            placeBand(PageFooter, area.height() - PageFooter.Height, area.width(), PageCount(), pages.back());
    };

    startPage();
    while (NeedData && NeedData()) {
        if (Detail.BeforePrint) Detail.BeforePrint();
        const int rowHeight = BandHeight(Detail);
        if (rowHeight == 0) continue;
        // A row that does not fit starts a new page, unless the page holds no row yet (it would never fit).
        if (y + rowHeight > area.height() - BandHeight(PageFooter) && y > rowsTop) {
            finishPage();
            startPage();
        }
        placeBand(Detail, y, area.width(), PageCount(), pages.back());
        y += rowHeight;
    }
    finishPage();
    return PageCount();
}

bool ReportPage::Print(QPagedPaintDevice* device) {
    error.clear();
    if (!device) {
        error = QStringLiteral("No printer.");
        return false;
    }
    try {
        Layout(DeviceArea(device));
        QPainter painter;
        if (!painter.begin(device)) {
            error = QStringLiteral("The printer could not be started.");
            if (auto* printer = dynamic_cast<QPrinter*>(device); printer && !printer->outputFileName().isEmpty())
                error = QStringLiteral("The file %1 could not be written.").arg(printer->outputFileName());
            return false;
        }
        painter.scale(device->logicalDpiX() / kLayoutDpi, device->logicalDpiY() / kLayoutDpi);
        painter.setPen(Qt::black);
        for (int i = 0; i < PageCount(); ++i) {
            if (i > 0 && !device->newPage()) {
                painter.end();
                error = QStringLiteral("The printer could not begin a new page.");
                return false;
            }
            for (const ReportItem& item : pages[size_t(i)].Items) {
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
        painter.end();
        if (auto* printer = dynamic_cast<QPrinter*>(device); printer && printer->printerState() == QPrinter::Error) {
            error = QStringLiteral("The printer reported an error.");
            return false;
        }
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}
