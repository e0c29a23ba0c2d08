#include "analysis/Unit24.h"

#include <algorithm>
#include <memory>

#include "frame/UDruck.h"
#include "frame/func_forms.h"
#include "platform/ReportPage.h"

QPointer<TForm24> Form24;

namespace {
constexpr int TitleBandHeight = 720;
constexpr double TitleFontSize = 14;
} // namespace

TForm24::TForm24(QWidget* parent) : QDialog(parent), Rep(new ReportPage) {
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

TForm24::~TForm24() {
    if (Form24 == this) Form24 = nullptr;
    delete Rep;
}

void TForm24::RepBeforePrint() {
    // The page carries the picture only, no title text.
    Rep->PageHeader.Field(QStringLiteral("QRLbl_Graph")).Text.clear();
    // The image field fits the printable width of the page.
    ReportField& image = Rep->PageHeader.Field(QStringLiteral("QRImage1"));
    const double room = Rep->PageArea().width() - ImageLeft;
    const double scale = std::min(1.0, room / ImageWidth);
    image.Width = int(ImageWidth * scale);
    image.Height = int(ImageHeight * scale);
    image.Picture = QRImage1;
}

bool TForm24::Preview() {
    const bool shown = PreviewReportPage(Rep, parentWidget());
    RepAfterPreview();
    return shown;
}

void TForm24::RepAfterPreview() {
    if (Form24 == this)
        ReleaseForm(this, Form24);
    else
        ReleaseForm(this);
}
