#pragma once
// Printing a report preview into a PDF file as the user does from the preview, and reading the file's text
// back with pdftotext and its first page as a picture with pdftoppm (poppler-utils), so that a test sees what the
// paper shows.
#include <QColor>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "frame/ListPrinter.h"
#include "platform/ReportPreview.h"

// While it lives, every report preview prints into the PDF file instead of opening.
class PdfPreviewCatcher {
public:
    explicit PdfPreviewCatcher(const QString& fileName) {
        ReportPreviewHook = [fileName](ReportPreviewDialog& dialog) {
            QPrinter* printer = dialog.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(fileName);
            emit dialog.paintRequested(printer);
            return int(QDialog::Accepted);
        };
    }
    ~PdfPreviewCatcher() { ReportPreviewHook = nullptr; }
    PdfPreviewCatcher(const PdfPreviewCatcher&) = delete;
    PdfPreviewCatcher& operator=(const PdfPreviewCatcher&) = delete;
};

// The text of a PDF file as pdftotext reads it; empty when the file has none or cannot be read.
inline QString PdfText(const QString& fileName) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        qWarning("pdftotext (poppler-utils) is missing: scripts/setup.sh installs it");
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page of a PDF file as pdftoppm draws it at a low resolution; null when it cannot be drawn.
inline QImage PdfFirstPage(const QString& fileName) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        qWarning("pdftoppm (poppler-utils) is missing: scripts/setup.sh installs it");
        return {};
    }
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(tool, {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-singlefile"),
                         QStringLiteral("-png"), fileName, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".png"));
}

// The mean colour saturation (0: gray, 1: pure colours) of the pixels that are not white paper.
inline double MeanSaturation(const QImage& picture) {
    constexpr int PaperLightness = 250;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() >= PaperLightness && c.green() >= PaperLightness && c.blue() >= PaperLightness) continue;
            sum += c.hsvSaturationF();
            ++count;
        }
    return count > 0 ? sum / count : 0;
}

// German words of the result blocks and page footers that an English print must not hold.
inline const QStringList& GermanPrintWords() {
    static const QStringList words = {
        QStringLiteral("Seite"),         QStringLiteral("Meßwert"),        QStringLiteral("Ergebnisse"),
        QStringLiteral("Werte"),         QStringLiteral("Anzahl"),         QStringLiteral("Mittelwert"),
        QStringLiteral("Varianz"),       QStringLiteral("Standardabw"),    QStringLiteral("Mittlerer"),
        QStringLiteral("Fehler"),        QStringLiteral("Geometrisches"),  QStringLiteral("Harmonisches"),
        QStringLiteral("Quadratisches"), QStringLiteral("Variationskoef"), QStringLiteral("Mittel "),
        QStringLiteral("Serie "),        QStringLiteral("serie "),
    };
    return words;
}
