#include "analysis/GraphReport.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

#include "frame/ListPrinter.h"
#include "frame/func_forms.h"
#include "platform/ReportPage.h"
#include "platform/TColor.h"

QPointer<TGraphReportWindow> GraphReportWindow;

namespace {
constexpr int TitleBandHeight = 720;
constexpr double TitleFontSize = 14;
// The texts of the picture: named so that a new print replaces them; their fields reach this far beyond the
// scaled cell on each side, since the printed font is not exactly the screen's.
const QString PictureTextName = QStringLiteral("QRImage1Text");
constexpr int TextFieldSlack = 4;
} // namespace

TGraphReportWindow::TGraphReportWindow(QWidget* parent) : QDialog(parent), Rep(new ReportPage) {
    setObjectName(QStringLiteral("Form24"));
    QRImage1 = QImage(ImageWidth, ImageHeight, QImage::Format_RGB32);
    QRImage1.fill(Qt::white);
    Rep->Name = QStringLiteral("Rep");
    Rep->Orientation = QPageLayout::Landscape;
    Rep->PageHeader.Height = TitleBandHeight;
    ReportField title;
    title.Name = QStringLiteral("QRLbl_Graph");
    title.Text = QStringLiteral("Graph");
    title.FontName = QStringLiteral("Arial");
    title.FontSize = TitleFontSize;
    title.FontStyle = fsBold;
    title.Height = 30;
    Rep->PageHeader.Fields.push_back(title);
    ReportField image;
    image.Name = QStringLiteral("QRImage1");
    image.Kind = ReportFieldKind::Picture;
    image.Left = ImageLeft;
    image.Top = ImageTop;
    image.Width = ImageWidth;
    image.Height = ImageHeight;
    Rep->PageHeader.Fields.push_back(image);
    Rep->BeforePrint = [this] { RepBeforePrint(); };
}

TGraphReportWindow::~TGraphReportWindow() {
    if (GraphReportWindow == this) GraphReportWindow = nullptr;
    delete Rep;
}

void TGraphReportWindow::SetPicture(const QImage& picture, const std::vector<GraphPictureText>& texts,
                                    const QColor& background) {
    QRImage1 = picture.convertToFormat(QImage::Format_RGB32);
    texts_ = texts;
    // The pixels of each text give way to the text itself (one pixel around for what a glyph draws beyond).
    QPainter p(&QRImage1);
    for (const GraphPictureText& t : texts_)
        p.fillRect(t.Cell.adjusted(-1, -1, 1, 1), background);
}

void TGraphReportWindow::RepBeforePrint() {
    // The page carries the picture only, no title text.
    Rep->PageHeader.Field(QStringLiteral("QRLbl_Graph")).Text.clear();
    // The image field fits the printable width of the page; the picture keeps its shape in it, centred across.
    ReportField& image = Rep->PageHeader.Field(QStringLiteral("QRImage1"));
    const double room = Rep->PageArea().width() - ImageLeft;
    const double fieldScale = std::min(1.0, room / ImageWidth);
    const QSizeF field(ImageWidth * fieldScale, ImageHeight * fieldScale);
    const QSizeF size = QSizeF(std::max(1, QRImage1.width()), std::max(1, QRImage1.height()));
    const double k = std::min(field.width() / size.width(), field.height() / size.height());
    pictureRect_ =
        QRectF(ImageLeft + (field.width() - size.width() * k) / 2, ImageTop, size.width() * k, size.height() * k);
    image.Left = int(std::lround(pictureRect_.left()));
    image.Top = int(std::lround(pictureRect_.top()));
    image.Width = std::max(1, int(std::lround(pictureRect_.width())));
    image.Height = std::max(1, int(std::lround(pictureRect_.height())));
    image.Picture = QRImage1;

    std::vector<ReportField>& fields = Rep->PageHeader.Fields;
    std::erase_if(fields, [](const ReportField& f) { return f.Name == PictureTextName; });
    for (const GraphPictureText& t : texts_) {
        ReportField text;
        text.Name = PictureTextName;
        text.Text = t.Text;
        text.FontName = t.Font.Name;
        text.FontSize = t.Font.Size * k;
        text.FontStyle = t.Font.Style;
        text.Color = toQColor(t.Font.Color);
        text.Alignment = Qt::AlignHCenter;
        text.Left = int(std::lround(pictureRect_.left() + t.Cell.left() * k)) - TextFieldSlack;
        text.Top = int(std::lround(pictureRect_.top() + t.Cell.top() * k));
        text.Width = int(std::lround(t.Cell.width() * k)) + 2 * TextFieldSlack;
        text.Height = int(std::lround(t.Cell.height() * k)) + TextFieldSlack;
        fields.push_back(std::move(text));
    }
}

bool TGraphReportWindow::Preview() {
    const bool shown = PreviewReportPage(Rep, parentWidget());
    RepAfterPreview();
    return shown;
}

void TGraphReportWindow::RepAfterPreview() {
    if (GraphReportWindow == this)
        ReleaseForm(this, GraphReportWindow);
    else
        ReleaseForm(this);
}
