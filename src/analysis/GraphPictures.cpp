// The graph window's pictures: save as BMP, GIF, JPEG or WMF, copy to the clipboard, lay the clipboard's
// picture over the plot, load a bitmap or metafile into the plot box, and print.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <exception>

#include "analysis/GraphReport.h"
#include "analysis/GraphWindow.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "platform/Bitmap.h"
#include "platform/PictureFiles.h"
#include "platform/SafeFile.h"

std::function<QString(const QString& title, const QString& filter, bool save, int& filterIndex)>
    TGraphWindow::FileDialogHook;
std::function<void(QPrinter&)> TGraphWindow::PrinterHook;

namespace {

// The finished picture stands this many rows lower in the plot box.
constexpr int PictureRow = 4;
// A loaded bitmap is placed this many rows down on its plot-box picture.
constexpr int LoadedBitmapRow = 2;
// "Print graphic" leaves this many rows above the picture.
constexpr int DirectPrintRow = 16;
// The report image takes the plot area from this row of the box.
constexpr int ReportSourceRow = 5;

constexpr int MsgNoSuchFile = 3;
constexpr int MsgFileExists = 6;

const QString SaveFilter =
    QStringLiteral("Bitmap (*.bmp) (*.BMP);;GIF (*.gif) (*.gif);;JPG (*.jpg) (*.jpg);;Metafile(*.wmf) (*.wmf)");
const QString BitmapFilter = QStringLiteral("Bitmap file *.bmp (*.bmp)");
const QString MetafileFilter = QStringLiteral("WMF file *.wmf (*.wmf)");

QString Folder(const char* name) {
    return QDir(ProgramDir).filePath(QString::fromLatin1(name));
}

// Copies the rectangle of source at (sx, sy) into dest at (dx, dy), cut to both pictures.
void CopyRect(QImage& dest, int dx, int dy, const QImage& source, int sx, int sy, int w, int h) {
    if (dest.isNull() || source.isNull() || w <= 0 || h <= 0) return;
    QPainter p(&dest);
    p.drawImage(QPoint(dx, dy), source, QRect(sx, sy, w, h));
}

// The message of a picture file that was read but is no picture of its kind, or could not be read: with the reason,
// as every reader gives it.
QString PictureRefusedText(const QString& name, const QString& kind) {
    if (LastFileError() != 0) return FileReadFailedText(name);
    return FileDamagedText(name, QStringLiteral("It holds no %1 this window can show.").arg(kind));
}

} // namespace

QString TGraphWindow::ChoosePictureFile(const QString& title, const QString& folder, const QString& filter, bool save,
                                        int& filterIndex) {
    if (FileDialogHook) return FileDialogHook(title, filter, save, filterIndex);
    QString selected = filter.split(QStringLiteral(";;")).value(std::max(0, filterIndex - 1));
    const QString name =
        save ? QFileDialog::getSaveFileName(this, title, folder, filter, &selected, QFileDialog::DontConfirmOverwrite)
             : QFileDialog::getOpenFileName(this, title, folder, filter, &selected);
    filterIndex = int(filter.split(QStringLiteral(";;")).indexOf(selected)) + 1;
    return name;
}

QImage TGraphWindow::PlotPicture(bool graphic, bool forSave) const {
    const QImage& shown = Pb_PaintBox1->Picture();
    const int w = std::max(1, PlotBoxWidth - 1);
    if (!graphic) {
        QImage picture(w, std::max(1, Pb_PaintBox1->Height()), QImage::Format_RGB32);
        picture.fill(toQColor(GraphMainColor));
        CopyRect(picture, 0, 0, shown, 0, PictureRow, w, Pb_PaintBox1->Height() - PictureRow);
        return picture;
    }
    // The plot area only, where it stands in the window; the rest stays blank. A copy takes one more column
    // and row of the area.
    const int extra = forSave ? 0 : 1;
    const int h = forSave ? Pb_PaintBox2->Height() + 2 : Pb_PaintBox1->Height();
    QImage picture(w, std::max(1, h), QImage::Format_RGB32);
    picture.fill(toQColor(GraphMainColor));
    const int areaLeft = Pb_PaintBox2->Left() - Pb_PaintBox1->Left();
    CopyRect(picture, Pb_PaintBox2->Left(), 0, shown, areaLeft, PictureRow, Pb_PaintBox2->Width() + extra,
             Pb_PaintBox2->Height() - PictureRow + extra);
    return picture;
}

void TGraphWindow::ShowOnPlotBox(const QImage& picture, int row) {
    Pb_PaintBox1->Canvas().CopyMode = cmSrcCopy;
    Pb_PaintBox1->Canvas().Draw(0, row, picture);
    // The plot area lies over the plot box and shows the same picture.
    Pb_PaintBox2->Canvas().CopyMode = cmSrcCopy;
    Pb_PaintBox2->Canvas().Draw(Pb_PaintBox1->Left() - Pb_PaintBox2->Left(), row, picture);
}

void TGraphWindow::M_Ges_BmpClick(bool graphic) {
    const QImage picture = PlotPicture(graphic, true);
    int filterIndex = 1;
    const QString chosen =
        ChoosePictureFile(QStringLiteral("Save image"), Folder("Bitmaps"), SaveFilter, true, filterIndex);
    if (chosen.isEmpty()) return;
    // The format follows the filter; a name without an extension gets the filter's.
    const auto format = PictureFormat(std::clamp(filterIndex, int(PictureFormat::Bmp), int(PictureFormat::Wmf)));
    const QString name = WithPictureSuffix(chosen, format);
    if (QFile::exists(name) && AskMsg(MsgFileExists, {name}, mtConfirmation, mbYes | mbNo, 0) != mrYes) return;
    if (!WritePictureFile(name, picture, format)) ShowMessage(FileWriteFailedText(name));
}

void TGraphWindow::M_BildkopierenClick(bool graphic) {
    try {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(PlotPicture(graphic, false));
        GraphImageCopied = true;
        M_Bildeinfuegen->menuAction()->setEnabled(true);
    } catch (const std::exception&) {
        // a busy clipboard: nothing copied
    }
}

void TGraphWindow::M_Bmp_VollClick(bool transparent) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QImage pasted = clipboard ? clipboard->image() : QImage();
    if (pasted.isNull()) return;
    // Shown only: the next repaint or plot removes it.
    QImage picture(std::max(1, PlotBoxWidth), std::max(1, PlotBoxHeight - GraphTopOffset), QImage::Format_RGB32);
    picture.fill(Qt::white);
    CopyRect(picture, 0, 0, pasted.convertToFormat(QImage::Format_RGB32), 0, 0, picture.width(), picture.height());
    pictureReplaced_ = true;
    for (PaintBox* box : {Pb_PaintBox1, Pb_PaintBox2}) {
        Canvas& c = box->Canvas();
        c.CopyMode = transparent ? cmSrcAnd : cmSrcCopy;
        c.Draw(Pb_PaintBox1->Left() - box->Left(), PictureRow, picture);
        c.CopyMode = cmSrcCopy;
    }
}

void TGraphWindow::ShowLoadedPicture(const QImage& loaded, int storeRow) {
    // Shown in the plot box and kept in the frame picture, so that repaints still show it until the next plot.
    QImage picture(std::max(1, PlotBoxWidth), std::max(1, PlotBoxHeight), QImage::Format_RGB32);
    picture.fill(toQColor(GraphMainColor));
    CopyRect(picture, 0, storeRow, loaded, 0, 0, loaded.width(),
             std::min(loaded.height(), PlotBoxHeight - GraphTopOffset));
    ShowOnPlotBox(picture, PictureRow - storeRow);
    pictureReplaced_ = true;
    if (GraphBitmap1) {
        GraphBitmap1->Image().fill(toQColor(GraphMainColor));
        CopyRect(GraphBitmap1->Image(), 0, 0, picture, 0, storeRow, picture.width(), picture.height());
    }
}

void TGraphWindow::Bmp1Click() {
    int filterIndex = 1;
    const QString name =
        ChoosePictureFile(QStringLiteral("Open file"), Folder("Bitmaps"), BitmapFilter, false, filterIndex);
    if (name.isEmpty()) return;
    if (!QFile::exists(name)) {
        ShowMsg(MsgNoSuchFile, {}, mtError, 0);
        return;
    }
    const QImage loaded = ReadBmpFile(name);
    if (loaded.isNull()) {
        ShowFileMessage(PictureRefusedText(name, QStringLiteral("bitmap picture (BMP)")));
        return;
    }
    ShowLoadedPicture(loaded, LoadedBitmapRow);
}

void TGraphWindow::WMFClick() {
    int filterIndex = 1;
    const QString name =
        ChoosePictureFile(QStringLiteral("Open WMF file"), Folder("WMF"), MetafileFilter, false, filterIndex);
    if (name.isEmpty()) return;
    if (!QFile::exists(name)) {
        ShowMsg(MsgNoSuchFile, {}, mtError, 0);
        return;
    }
    const QImage loaded = ReadWmfFile(name, QSize(std::max(1, PlotBoxWidth), std::max(1, PlotBoxHeight)));
    if (loaded.isNull()) {
        ShowFileMessage(PictureRefusedText(name, QStringLiteral("Windows metafile (WMF)")));
        return;
    }
    ShowLoadedPicture(loaded, 0);
}

void TGraphWindow::DruckenmitVorschau1Click() {
    // The box is shown again as it was after the preview.
    const QImage kept = Pb_PaintBox1->Picture();
    EnsureForm(GraphReportWindow);
    if (!GraphReportWindow) return;
    // The whole plot from the top of the plot area, as large as the screen shows it; the report page fits it
    // into its image field. Its texts are printed as text in place of their pixels.
    const QRect source(0, ReportSourceRow, std::max(1, PlotBoxWidth - GraphLeftOffset - 2),
                       std::max(1, PlotBoxHeight - GraphTopOffset - 10));
    QImage picture(source.size(), QImage::Format_RGB32);
    picture.fill(toQColor(GraphMainColor));
    CopyRect(picture, 0, 0, kept, source.left(), source.top(), source.width(), source.height());
    std::vector<GraphPictureText> texts;
    for (GraphPictureText text : PictureTexts()) {
        text.Cell.translate(-source.topLeft());
        if (!picture.rect().contains(text.Cell)) continue; // a text cut off on the screen stays as it shows
        texts.push_back(std::move(text));
    }
    GraphReportWindow->SetPicture(picture, texts, toQColor(GraphMainColor));
    GraphReportWindow->Preview();
    Pb_PaintBox1->Canvas().CopyMode = cmSrcCopy;
    Pb_PaintBox1->Canvas().Draw(0, 0, kept);
}

void TGraphWindow::Sp_Btn_DruckenClick() {
    DruckenmitVorschau1Click();
}

void TGraphWindow::Drucken1Click() {
    QImage picture(std::max(1, Pb_PaintBox1->Width()), std::max(1, Pb_PaintBox1->Height()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    CopyRect(picture, 0, DirectPrintRow, Pb_PaintBox1->Picture(), 0, 0, picture.width(), picture.height());
    QPrinter& printer = Printer();
    // The printers the preview's print offers, the PDF printer among them.
    if (PrinterHook) {
        PrinterHook(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        if (ExecPrintDialog(dialog) != QDialog::Accepted) return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PrintOnPrinter(printer, [&picture](QPagedPaintDevice* device) {
        QPainter painter;
        if (!painter.begin(device)) {
            ShowMessage(QStringLiteral("The graphic could not be printed: no printer is ready."));
            return false;
        }
        // The upper half of the page at full width.
        const QRect page = painter.viewport();
        painter.drawImage(QRect(0, 0, page.width(), page.height() / 2), picture);
        return painter.end();
    });
    QGuiApplication::restoreOverrideCursor();
}

void TGraphWindow::Gesamt1Click() {
    PrintForm(this);
}
