// Build step: turns a plain list source (UTF-8 or CP1252, one item a line) into the scrambled list file the
// program reads, with the program's own scrambler. A missing source is skipped.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>

#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "platform/Cp1252.h"

// The tool links the file routines without the program's globals. Set: the lists are checked as written,
// without the decimal-comma rule of the readers.
bool DecimalComma = true;

namespace {

void report(const QString& text) {
    std::fprintf(stderr, "quarvelo_scramble: %s\n", qPrintable(text));
}

QString decodeSource(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? Cp1252::decode(bytes) : text;
}

QStringList sourceLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarvelo_scramble SOURCE TARGET\n");
        return 2;
    }
    const QString source = QFile::decodeName(argv[1]);
    const QString target = QFile::decodeName(argv[2]);
    QFile file(source);
    if (!file.exists()) {
        report(QStringLiteral("%1 not found, skipped").arg(source));
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot read %1").arg(source));
        return 1;
    }
    const QStringList lines = sourceLines(decodeSource(file.readAll()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const QString refusal = Cp1252::refusal(lines.at(i)); !refusal.isEmpty()) {
            report(QStringLiteral("%1:%2: %3").arg(source).arg(i + 1).arg(refusal));
            return 1;
        }
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !SaveScrambledList(target, lines)) {
        report(QStringLiteral("cannot write %1").arg(target));
        return 1;
    }
    // Read back as the program does, to prove the file holds the source.
    QStringList check;
    if (!LoadScrambledList(target, check) || check != lines) {
        report(QStringLiteral("%1 does not read back as its source").arg(target));
        return 1;
    }
    return 0;
}
