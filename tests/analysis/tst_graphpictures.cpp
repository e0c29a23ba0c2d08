// The graph window's pictures (BMP, GIF, JPEG and WMF written and read back, damaged metafiles and bitmaps
// refused), clipboard, printing to PDF, and measuring distances.
#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <utility>

#include "analysis/GraphInput.h"
#include "analysis/GraphMeasuring.h"
#include "analysis/GraphReport.h"
#include "analysis/GraphWindow.h"
#include "analysis/MeasurePoints.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "frame/func_numbers.h"
#include "platform/Bitmap.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/PictureFiles.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"

#include "PdfText.h"

namespace {

QStringList FileMessages;

void CatchFileMessage(const QString& text) {
    FileMessages << text;
}

void FlushReleases() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Bytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small plot: white, a grey frame, a red axis, blue dots.
QImage SyntheticPlot() {
    QImage image(53, 31, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(2, 2, 48, 26);
    p.setPen(Qt::red);
    p.drawLine(2, 15, 50, 15);
    p.setPen(Qt::black);
    p.setBrush(Qt::blue);
    p.drawEllipse(10, 8, 5, 5);
    p.drawEllipse(30, 18, 5, 5);
    return image;
}

// A pixel of the colour within two pixels of (x, y).
bool ColourNear(const QImage& image, int x, int y, QColor colour) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (image.valid(x + dx, y + dy) && QColor(image.pixel(x + dx, y + dy)) == colour) return true;
    return false;
}

bool SamePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

void PutU16(QByteArray& b, int offset, uint16_t v) {
    qToLittleEndian(v, b.data() + offset);
}
void PutU32(QByteArray& b, int offset, uint32_t v) {
    qToLittleEndian(v, b.data() + offset);
}

// Offsets in a metafile written by EncodeWmf.
constexpr int FirstRecord = 22 + 18;            // placeable header, metafile header
constexpr int StretchRecord = FirstRecord + 20; // after the two window records

} // namespace

class TestGraphPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formatsReadBack_data();
    void formatsReadBack();
    void metafileRoundTrip();
    void damagedMetafileRefused_data();
    void damagedMetafileRefused();
    void damagedBitmapRefused_data();
    void damagedBitmapRefused();
    void saveCopyAndLoadInGraph();
    void damagedFileLeavesPlot();
    void refusedPictureSaysWhy_data();
    void refusedPictureSaysWhy();
    void printsToPdf();
    void printShowsWholePlotWithAxisNumbers();
    void distanceGeometry_data();
    void distanceGeometry();
    void measuringInGraph();

private:
    void OpenGraph();
    QTemporaryDir dir_;
    std::unique_ptr<IniFile> globalIni_;
    QStringList messages_;
    QString chosen_;
    int chosenFilter_ = 1;
};

void TestGraphPictures::initTestCase() {
    QVERIFY(dir_.isValid());
    ProgramDir = dir_.path();
    DecimalComma = false;
    globalIni_ = std::make_unique<IniFile>(dir_.filePath(QStringLiteral("Global.ini")));
    GlobalIni = globalIni_.get();
    BuildMessageTable();
    CreateSharedBitmaps();
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        if (QAbstractButton* b = box.button(QMessageBox::Yes)) return b;
        return box.buttons().value(0);
    };
    ShowFileMessage = CatchFileMessage;
    TGraphWindow::FileDialogHook = [this](const QString&, const QString&, bool, int& filterIndex) {
        filterIndex = chosenFilter_;
        return chosen_;
    };
    GraphMainColor = clWhite;
    GraphAxisColor = clRed;
    GraphSlots[44] = GraphSlotRecord{};
    GraphSlots[44].KoordZeig = true;
    GraphSlots[44].KoordSkal = true;
    GraphSlots[44].KoordBeschr = true;
}

void TestGraphPictures::cleanupTestCase() {
    MessageBoxHook = nullptr;
    ShowFileMessage = ShowPlainFileMessage;
    TGraphWindow::FileDialogHook = nullptr;
    FreeSharedBitmaps();
    GlobalIni = nullptr;
}

void TestGraphPictures::init() {
    messages_.clear();
    FileMessages.clear();
    chosen_.clear();
    chosenFilter_ = 1;
    ResolutionMode = 3;
    NonLinearAxes = false;
}

void TestGraphPictures::cleanup() {
    if (MeasurePointsWindow) MeasurePointsWindow->close();
    if (GraphWindow) GraphWindow->close();
    FlushReleases();
    QVERIFY(!GraphWindow);
    QVERIFY(!GraphReportWindow);
    QVERIFY(!MeasurePointsWindow);
    EndGraphInput();
}

void TestGraphPictures::OpenGraph() {
    GraphSlot = 44;
    GraphInput& in = BeginGraphInput(GraphOpener::Series);
    in.Series1X = {QStringLiteral("1"), QStringLiteral("2.5")};
    in.Series1Y = {QStringLiteral("1"), QStringLiteral("-2")};
    NonLinearAxes = true;
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();
}

void TestGraphPictures::formatsReadBack_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<bool>("samePixels");
    QTest::newRow("BMP") << int(PictureFormat::Bmp) << QByteArray("BM") << true;
    QTest::newRow("GIF") << int(PictureFormat::Gif) << QByteArray("GIF8") << true;
    QTest::newRow("JPEG") << int(PictureFormat::Jpeg) << QByteArray("\xFF\xD8\xFF") << false;
}

void TestGraphPictures::formatsReadBack() {
    QFETCH(int, format);
    QFETCH(QByteArray, magic);
    QFETCH(bool, samePixels);
    const QImage plot = SyntheticPlot();
    const QString name = dir_.filePath(QStringLiteral("plot.%1").arg(format));
    QVERIFY(WritePictureFile(name, plot, PictureFormat(format)));
    QVERIFY(Bytes(name).startsWith(magic));
    QImageReader reader(name);
    const QImage back = reader.read();
    QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(back.size(), plot.size());
    if (samePixels) QVERIFY(SamePixels(back, plot));
    // A picture of more than 256 colours still makes a GIF, quantised.
    if (format == int(PictureFormat::Gif)) {
        QImage ramp(300, 2, QImage::Format_RGB32);
        for (int x = 0; x < 300; ++x)
            ramp.setPixel(x, 0, qRgb(x % 256, x / 2, 255 - x % 256)), ramp.setPixel(x, 1, qRgb(0, x % 256, 7));
        const QImage gif = QImage::fromData(EncodePicture(ramp, PictureFormat::Gif), "GIF");
        QCOMPARE(gif.size(), ramp.size());
        QVERIFY(gif.colorCount() <= 256);
    }
}

void TestGraphPictures::metafileRoundTrip() {
    const QImage plot = SyntheticPlot();
    const QByteArray wmf = EncodeWmf(plot);
    QCOMPARE(qFromLittleEndian<uint32_t>(wmf.constData()), 0x9AC6CDD7u);
    // Every metafile word counted: the header's size is the file less the placeable header.
    QCOMPARE(qint64(qFromLittleEndian<uint32_t>(wmf.constData() + 22 + 6)) * 2, qint64(wmf.size() - 22));
    QSize natural;
    const QImage back = Metafile::Decode(wmf, QSize(4096, 4096), &natural);
    QCOMPARE(natural, plot.size());
    QVERIFY(SamePixels(back, plot));
    // A smaller box cuts the picture.
    const QImage cut = Metafile::Decode(wmf, QSize(20, 10));
    QCOMPARE(cut.size(), QSize(20, 10));
    QCOMPARE(cut.pixel(12, 9), plot.pixel(12, 9));
    // Vector records with pens and brushes draw too.
    QByteArray lines = wmf.left(StretchRecord);
    auto record = [&lines](uint16_t function, std::initializer_list<int16_t> params) {
        const int at = int(lines.size());
        lines.resize(at + 6 + int(params.size()) * 2);
        PutU32(lines, at, uint32_t(3 + params.size()));
        PutU16(lines, at + 4, function);
        int i = 0;
        for (int16_t v : params)
            PutU16(lines, at + 6 + 2 * i++, uint16_t(v));
    };
    PutU16(lines, 22 + 10, 1);          // one object
    record(0x02FA, {0, 1, 0, 0xFF, 0}); // a red pen
    record(0x012D, {0});                // selected
    record(0x0214, {5, 0});             // MoveTo(0, 5)
    record(0x0213, {5, 52});            // LineTo(52, 5)
    record(0x0000, {});
    const QImage drawn = Metafile::Decode(lines);
    QVERIFY(!drawn.isNull());
    QCOMPARE(QColor(drawn.pixel(25, 5)), QColor(Qt::red));
    QCOMPARE(QColor(drawn.pixel(25, 7)), QColor(Qt::white));
}

void TestGraphPictures::damagedMetafileRefused_data() {
    const QByteArray good = EncodeWmf(SyntheticPlot());
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no placeable key") << QByteArray(good).replace(0, 4, "ABCD");
    QTest::newRow("truncated in the header") << good.left(30);
    QTest::newRow("truncated in the bitmap") << good.left(good.size() / 2);
    QTest::newRow("no end record") << good.left(good.size() - 6);
    QByteArray past = good;
    PutU32(past, StretchRecord, 0x7FFFFFFF);
    QTest::newRow("record size past the end") << past;
    QByteArray tiny = good;
    PutU32(tiny, FirstRecord, 1);
    QTest::newRow("record smaller than its header") << tiny;
    QByteArray huge = good;
    PutU32(huge, StretchRecord + 28 + 4, 30000); // DIB width
    PutU32(huge, StretchRecord + 28 + 8, 30000); // DIB height
    QTest::newRow("bitmap larger than its record") << huge;
    QByteArray palette = good;
    PutU32(palette, StretchRecord + 28 + 32, 1000000); // colours used
    QTest::newRow("colour table past the record") << palette;
    QByteArray noInch = good;
    PutU16(noInch, 14, 0);
    QTest::newRow("no units an inch") << noInch;
    QByteArray select = good.left(StretchRecord);
    select.append(QByteArray::fromHex("040000002d010500"
                                      "030000000000"));
    QTest::newRow("object index out of range") << select;
    QByteArray objects = good;
    PutU16(objects, 22 + 10, 60000);
    QTest::newRow("too many objects") << objects;
    QByteArray polyline = good.left(StretchRecord);
    polyline.append(QByteArray::fromHex("0500000025030a7f0000"
                                        "030000000000"));
    QTest::newRow("point count past the record") << polyline;
}

void TestGraphPictures::damagedMetafileRefused() {
    QFETCH(QByteArray, bytes);
    QVERIFY(Metafile::Decode(bytes).isNull());
}

void TestGraphPictures::damagedBitmapRefused_data() {
    const QByteArray good = EncodePicture(SyntheticPlot(), PictureFormat::Bmp);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::newRow("good") << good << true;
    QTest::newRow("truncated") << good.left(good.size() - 10) << false;
    QByteArray huge = good;
    PutU32(huge, 18, 40000);
    PutU32(huge, 22, 40000);
    QTest::newRow("huge size") << huge << false;
    QByteArray offset = good;
    PutU32(offset, 10, 0x7FFFFFF0);
    QTest::newRow("pixel offset past the end") << offset << false;
    QTest::newRow("header only") << good.left(20) << false;
}

void TestGraphPictures::damagedBitmapRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    const QImage image = DecodeBmp(bytes);
    QCOMPARE(!image.isNull(), readable);
    if (readable) QVERIFY(SamePixels(image, SyntheticPlot()));
}

void TestGraphPictures::saveCopyAndLoadInGraph() {
    OpenGraph();
    TGraphWindow* g = GraphWindow;
    QVERIFY(!g->M_Bildeinfuegen->menuAction()->isEnabled() || GraphImageCopied);
    const QImage complete = g->PlotPicture(false, true);
    QCOMPARE(complete.size(), QSize(PlotBoxWidth - 1, g->Pb_PaintBox1->Height()));
    const QImage graphic = g->PlotPicture(true, true);
    QCOMPARE(graphic.size(), QSize(PlotBoxWidth - 1, g->Pb_PaintBox2->Height() + 2));
    // The left margin of the graphic is blank.
    const int margin = g->Pb_PaintBox2->Left();
    for (int y = 0; y < graphic.height(); y += 7)
        QCOMPARE(QColor(graphic.pixel(margin - 1, y)), QColor(Qt::white));

    // Each filter writes its format under the name as typed.
    const struct {
        int Filter;
        const char* Format;
    } saves[] = {{1, "bmp"}, {2, "gif"}, {3, "jpeg"}};
    for (const auto& s : saves) {
        chosen_ = dir_.filePath(QStringLiteral("complete%1.bmp").arg(s.Filter));
        chosenFilter_ = s.Filter;
        g->M_Ges_BmpClick(false);
        QImageReader reader(chosen_);
        QCOMPARE(reader.format(), QByteArray(s.Format));
        const QImage back = reader.read();
        QCOMPARE(back.size(), complete.size());
        if (s.Filter != 3) QVERIFY(SamePixels(back, complete));
    }
    // A name typed without an extension gets the filter's.
    for (const auto& [filter, suffix] : {std::pair{1, "bmp"}, {2, "gif"}, {3, "jpg"}, {4, "wmf"}}) {
        chosen_ = dir_.filePath(QStringLiteral("plain%1").arg(filter));
        chosenFilter_ = filter;
        g->M_Ges_BmpClick(false);
        QVERIFY(!QFileInfo::exists(chosen_));
        QVERIFY(QFileInfo::exists(chosen_ + QLatin1Char('.') + QLatin1String(suffix)));
    }
    chosen_ = dir_.filePath(QStringLiteral("complete1.bmp"));
    // An existing file: "No" leaves it as it was.
    const QByteArray before = Bytes(chosen_);
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        return box.button(QMessageBox::No);
    };
    chosenFilter_ = 1;
    g->M_Ges_BmpClick(true);
    QCOMPARE(Bytes(chosen_), before);
    QCOMPARE(messages_.size(), 1);
    initTestCase(); // the usual answers again
    messages_.clear();

    // WMF written and read back into the box with the same size.
    chosen_ = dir_.filePath(QStringLiteral("graphic.wmf"));
    chosenFilter_ = 4;
    g->M_Ges_BmpClick(true);
    QSize natural;
    QVERIFY(!Metafile::Decode(Bytes(chosen_), QSize(4096, 4096), &natural).isNull());
    QCOMPARE(natural, graphic.size());
    g->WMFClick();
    QVERIFY(FileMessages.isEmpty());
    QVERIFY(SamePixels(g->PlotPicture(false, true).copy(0, 0, graphic.width(), graphic.height()), graphic));

    // A missing file: message 3.
    chosen_ = dir_.filePath(QStringLiteral("missing.bmp"));
    g->Bmp1Click();
    QCOMPARE(messages_, QStringList{QStringLiteral("There is no file with this name.")});

    // Copy: the clipboard holds the picture, and "Implement image" is enabled from now on.
    GraphImageCopied = false;
    g->M_BildkopierenClick(false);
    QVERIFY(GraphImageCopied);
    QVERIFY(g->M_Bildeinfuegen->menuAction()->isEnabled());
    QCOMPARE(QGuiApplication::clipboard()->image().size(), g->PlotPicture(false, false).size());
    QImage black(40, 30, QImage::Format_RGB32);
    black.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(black);
    g->M_Bmp_VollClick(true);
    QCOMPARE(QColor(g->PlotPicture(false, false).pixel(20, 10)), QColor(Qt::black));
}

void TestGraphPictures::damagedFileLeavesPlot() {
    OpenGraph();
    TGraphWindow* g = GraphWindow;
    const QImage before = g->PlotPicture(false, true);
    const QImage frame = GraphBitmap1->Image();
    QByteArray wmf = EncodeWmf(SyntheticPlot());
    PutU32(wmf, StretchRecord, 0x7FFFFFFF);
    chosen_ = dir_.filePath(QStringLiteral("damaged.wmf"));
    Write(chosen_, wmf);
    g->WMFClick();
    chosen_ = dir_.filePath(QStringLiteral("damaged.bmp"));
    Write(chosen_, EncodePicture(SyntheticPlot(), PictureFormat::Bmp).left(100));
    g->Bmp1Click();
    QCOMPARE(FileMessages.size(), 2);
    QVERIFY(FileMessages.at(0).contains(QStringLiteral("damaged.wmf")));
    QVERIFY(SamePixels(g->PlotPicture(false, true), before));
    QVERIFY(GraphBitmap1->Image() == frame);
}

// A picture file the graph cannot show is refused with the damaged-file message and, on its own line, why, as every
// reader of the program says it.
void TestGraphPictures::refusedPictureSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString noMetafile = QStringLiteral("It holds no Windows metafile (WMF) this window can show.");
    const QString noBitmap = QStringLiteral("It holds no bitmap picture (BMP) this window can show.");
    QByteArray wmf = EncodeWmf(SyntheticPlot());
    PutU32(wmf, StretchRecord, 0x7FFFFFFF);
    QTest::newRow("metafile with a record past its end") << "damaged.wmf" << wmf << noMetafile;
    QTest::newRow("empty metafile") << "empty.wmf" << QByteArray() << noMetafile;
    const QByteArray bmp = EncodePicture(SyntheticPlot(), PictureFormat::Bmp);
    QTest::newRow("bitmap as metafile") << "bitmap.wmf" << bmp << noMetafile;
    QTest::newRow("cut bitmap") << "cut.bmp" << bmp.left(100) << noBitmap;
    QTest::newRow("bitmap header only") << "header.bmp" << bmp.left(20) << noBitmap;
    QTest::newRow("text as bitmap") << "text.bmp" << QByteArray("1.500000\r\n") << noBitmap;
    QTest::newRow("folder as bitmap") << "folder.bmp" << QByteArray() << QStringLiteral("A folder has this name.");
}

void TestGraphPictures::refusedPictureSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    OpenGraph();
    TGraphWindow* g = GraphWindow;
    FileMessages.clear();
    messages_.clear();
    chosen_ = dir_.filePath(name);
    if (name.startsWith(QStringLiteral("folder")))
        QVERIFY(QDir().mkpath(chosen_));
    else
        Write(chosen_, bytes);
    if (name.endsWith(QStringLiteral(".wmf")))
        g->WMFClick();
    else
        g->Bmp1Click();
    QCOMPARE(messages_, QStringList());
    QCOMPARE(FileMessages, QStringList{FileDamagedText(chosen_, reason)});
}

void TestGraphPictures::printsToPdf() {
    OpenGraph();
    TGraphWindow* g = GraphWindow;
    const QString preview = dir_.filePath(QStringLiteral("preview.pdf"));
    QString title;
    bool landscape = false;
    ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
        QPrinter* printer = dialog.printer();
        landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(preview);
        emit dialog.paintRequested(printer);
        if (GraphReportWindow) {
            const ReportPageContent page = GraphReportWindow->Rep->Page(0);
            for (const ReportItem& item : page.Items)
                if (item.Name == QLatin1String("QRLbl_Graph")) title += item.Text;
        }
        return int(QDialog::Accepted);
    };
    const QImage shown = g->Pb_PaintBox1->Picture();
    g->Sp_Btn_DruckenClick();
    ReportPreviewHook = nullptr;
    FlushReleases();
    QVERIFY(Bytes(preview).startsWith("%PDF"));
    QVERIFY(landscape);
    QVERIFY(title.isEmpty()); // no "Graph" title on the page
    QVERIFY(!GraphReportWindow);
    QVERIFY(g->Pb_PaintBox1->Picture() == shown);

    const QString direct = dir_.filePath(QStringLiteral("direct.pdf"));
    TGraphWindow::PrinterHook = [&direct](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(direct);
    };
    g->Drucken1Click();
    TGraphWindow::PrinterHook = nullptr;
    QVERIFY(Bytes(direct).startsWith("%PDF"));
    QVERIFY(messages_.isEmpty());
}

// On a large screen the printed page holds the whole plot as the screen shows it, with its axis numbers: the
// picture keeps its shape inside the image field, and the numbers are text on the page.
void TestGraphPictures::printShowsWholePlotWithAxisNumbers() {
    GraphSlot = 44;
    GraphInput& in = BeginGraphInput(GraphOpener::Series);
    in.Series1X = {QStringLiteral("1.000"), QStringLiteral("6.660"), QStringLiteral("5.400")};
    in.Series1Y = {QStringLiteral("4.000"), QStringLiteral("1.000"), QStringLiteral("6.260")};
    NonLinearAxes = true;
    EnsureForm(GraphWindow);
    TGraphWindow* g = GraphWindow;
    g->setWindowState(Qt::WindowNoState);
    g->resize(1280, 980);
    g->show();
    QCoreApplication::processEvents();
    QVERIFY(PlotBoxWidth > TGraphReportWindow::ImageWidth);
    const WorldView view = GraphView.View();

    const QString pdf = dir_.filePath(QStringLiteral("whole.pdf"));
    QRectF pictureRect;
    QSize pictureSize;
    double fieldWidth = 0;
    QRectF pageArea;
    ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        emit dialog.paintRequested(printer);
        if (GraphReportWindow) {
            const ReportPageContent page = GraphReportWindow->Rep->Page(0);
            for (const ReportItem& item : page.Items)
                if (item.Name == QLatin1String("QRImage1")) {
                    pictureRect = item.Rect;
                    pictureSize = item.Picture.size();
                }
            pageArea = QRectF(QPointF(), GraphReportWindow->Rep->PageArea());
            fieldWidth = TGraphReportWindow::ImageWidth;
        }
        return int(QDialog::Accepted);
    };
    g->DruckenmitVorschau1Click();
    ReportPreviewHook = nullptr;
    FlushReleases();
    QVERIFY(!GraphReportWindow);

    // The whole plot: from the top of the plot area over the box's width, scaled without distortion and
    // inside the page.
    QCOMPARE(pictureSize.width(), PlotBoxWidth - GraphLeftOffset - 2);
    QCOMPARE(pictureSize.height(), PlotBoxHeight - GraphTopOffset - 10);
    QVERIFY(qAbs(pictureRect.width() / pictureRect.height() - double(pictureSize.width()) / pictureSize.height()) <
            0.01);
    QVERIFY(pictureRect.width() <= fieldWidth + 0.5);
    QVERIFY(pageArea.contains(pictureRect));

    // Every x number and the upper y numbers of the screen's frame stand on the paper.
    const QString text = PdfText(pdf);
    QVERIFY2(!text.isEmpty(), "the print wrote no text");
    const double dx = view.XR - view.XL, dy = view.YO - view.YU;
    QStringList expected;
    // The x numbers stand on every other line of the grid, on the multiples of two steps.
    const double numberStep = dx / 10;
    for (double k = std::ceil(view.XL / numberStep - 1e-9); k * numberStep <= view.XR + 1e-9 * dx; ++k)
        expected << GraphFrameNumber(k * numberStep, 1).trimmed();
    for (int j = 0; j <= 8; ++j)
        expected << GraphFrameNumber(view.YO - j * dy / 20, 1).trimmed();
    for (const QString& number : expected)
        QVERIFY2(text.contains(number), qPrintable(number + QStringLiteral(" missing in:\n") + text));
}

void TestGraphPictures::distanceGeometry_data() {
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("textAngle");
    QTest::newRow("(0,0)-(3,4)") << QPointF(0, 0) << QPointF(3, 4) << QStringLiteral("5.000") << 53;
    QTest::newRow("(3,4)-(0,0)") << QPointF(3, 4) << QPointF(0, 0) << QStringLiteral("5.000") << 53;
    QTest::newRow("level") << QPointF(-2, 1) << QPointF(4, 1) << QStringLiteral("6.000") << 0;
    QTest::newRow("upright") << QPointF(1, -1) << QPointF(1, 1.5) << QStringLiteral("2.500") << 90;
}

void TestGraphPictures::distanceGeometry() {
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QString, text);
    QFETCH(int, textAngle);
    GraphWorld g;
    g.XL = -10;
    g.XR = 10;
    g.YU = -10;
    g.YO = 10;
    g.PlotTopY = 10;
    g.ScaleX = g.ScaleY = 0.05; // 20 pixels a unit
    const DistanceDrawing d = MeasureDistance(g, p1, p2);
    QCOMPARE(d.Text, text);
    QVERIFY(!d.Degenerate);
    // The text runs along the line, read from left to right (an upright line reads upwards).
    QCOMPARE(((d.TextAngle % 180) + 180) % 180, textAngle);
    // The dimension line is parallel to P1P2, 15 pixels away on one side; the extension lines 20 pixels long.
    const QLineF line(d.P1, d.P2), dim(d.A, d.B);
    QVERIFY(std::abs(line.angleTo(dim)) < 1e-6 || std::abs(line.angleTo(dim) - 360) < 1e-6);
    QVERIFY(std::abs(QLineF(d.P1, d.A).length() - 15) < 1e-9);
    QVERIFY(std::abs(d.Extension1.length() - 20) < 1e-9);
    QVERIFY(std::abs(QLineF(d.P1, d.A).angleTo(line) - 90) < 1e-6 ||
            std::abs(QLineF(d.P1, d.A).angleTo(line) - 270) < 1e-6);
    // Arrow heads: 10 pixels, asin 0.3 to each side of the line, pointing outwards at both ends.
    const double half = std::asin(0.3) * 180 / M_PI;
    for (int i = 0; i < 4; ++i) {
        const QLineF& stroke = d.Heads[i];
        QVERIFY(std::abs(stroke.length() - 10) < 1e-9);
        const QLineF inwards = i < 2 ? QLineF(d.A, d.B) : QLineF(d.B, d.A);
        QCOMPARE(stroke.p1(), inwards.p1());
        double angle = std::abs(inwards.angleTo(stroke));
        if (angle > 180) angle = 360 - angle;
        QVERIFY2(std::abs(angle - half) < 1e-6, qPrintable(QString::number(angle)));
    }
    // Distance 0: dots and "0.000", no arrow.
    const DistanceDrawing zero = MeasureDistance(g, p1, p1);
    QVERIFY(zero.Degenerate);
    QCOMPARE(zero.Text, QStringLiteral("0.000"));
}

void TestGraphPictures::measuringInGraph() {
    OpenGraph();
    TGraphWindow* g = GraphWindow;
    // Measured round the origin, in the default window of linear scaling.
    GraphView.SetView(DefaultView(ReadGraphDefaultKeys(GlobalIni), true, ResolutionMode));
    GraphView.ComputeScales();
    GraphView.PlotTopY = GraphView.YO;
    g->PlotGraph(g->Pb_PaintBox1);
    QVERIFY(g->M_Messen->menuAction()->isVisible());
    g->M_MessenmitMausClick();
    QCOMPARE(g->M_MessenmitMaus->text(), QStringLiteral("Deactivate measuring with mouse"));

    // Two clicks: the first leaves a red dot, the second the distance; a left release is no zoom.
    const WorldView view = GraphView.View();
    const int x1 = int(GraphView.WorldToPixelX(0)), y1 = int(GraphView.WorldToPixelY(0));
    const int x2 = int(GraphView.WorldToPixelX(3)), y2 = int(GraphView.WorldToPixelY(4));
    g->Pb_PaintBox1MouseDown(mbLeft, x1, y1);
    g->Pb_PaintBox1MouseUp(mbLeft, x1, y1);
    QCOMPARE(g->MeasureClickCount, 1);
    QCOMPARE(QColor(GraphBitmap2->Image().pixel(x1 - 45, y1)), QColor(Qt::red));
    g->Pb_PaintBox1MouseDown(mbLeft, x2, y2);
    g->Pb_PaintBox1MouseUp(mbLeft, x2, y2);
    QCOMPARE(g->MeasureClickCount, 0);
    QCOMPARE(GraphView.View(), view);
    // The marks show in the picture.
    QVERIFY(ColourNear(g->PlotPicture(false, true), x2, y2 - 4, Qt::red));

    // Switching off: the caption comes back and the marks go.
    g->M_MessenmitMausClick();
    QCOMPARE(g->M_MessenmitMaus->text(), QStringLiteral("Activate measuring with mouse"));
    QVERIFY(!ColourNear(g->PlotPicture(false, true), x2, y2 - 4, Qt::red));

    // Entered points: identical texts get message 37 and the dialog stays; then a valid pair is drawn.
    int step = 0;
    std::function<void()> fill = [&] {
        if (!MeasurePointsWindow) return;
        auto set = [](TMaskEdit* e, const char* t) {
            e->SetText(QString::fromLatin1(t));
            NormalizeMaskEdits({e});
        };
        set(MeasurePointsWindow->Ed_P1X, "1");
        set(MeasurePointsWindow->Ed_P1Y, "1");
        set(MeasurePointsWindow->Ed_P2X, "1");
        set(MeasurePointsWindow->Ed_P2Y, step == 0 ? "1" : "-2");
        ++step;
        MeasurePointsWindow->BtnOKClick();
        if (MeasurePointsWindow && step < 2) QTimer::singleShot(0, fill);
    };
    QTimer::singleShot(0, fill);
    g->M_MessenmitEingabenClick();
    FlushReleases();
    QCOMPARE(messages_,
             QStringList{QStringLiteral("The two measuring points must differ in at least one coordinate.")});
    QVERIFY(!MeasureInputCancelled);
    QCOMPARE(MeasurePoints[3], -2.0);
    const QPointF dot = MeasurePixel(GraphView, QPointF(1, -2));
    QVERIFY(ColourNear(GraphBitmap2->Image(), int(dot.x()), int(dot.y()), Qt::red));

    // Cancel draws nothing new.
    QTimer::singleShot(0, [] {
        if (MeasurePointsWindow) MeasurePointsWindow->Btn_AbbruchClick();
    });
    g->M_MessenmitEingabenClick();
    FlushReleases();
    QVERIFY(MeasureInputCancelled);
}

QTEST_MAIN(TestGraphPictures)
#include "tst_graphpictures.moc"
