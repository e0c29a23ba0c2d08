#pragma once
// Printing a report preview into a PDF file as the user does from the preview, and reading the file's text
// back with pdftotext (poppler-utils), so that a test sees what the paper shows.
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "frame/ListPrinter.h"

// While it lives, every report preview prints into the PDF file instead of opening.
class PdfPreviewCatcher {
public:
    explicit PdfPreviewCatcher(const QString& fileName) {
        ReportPreviewHook = [fileName](QPrintPreviewDialog& dialog) {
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
