#pragma once
// The program's text files are single-byte Windows-1252 text.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
// The index of the first decoded line holding what no text file of the program holds: a control character other
// than the tab (a NUL, the bytes of a binary or UTF-16 file) or a byte the code page leaves undefined. -1 for none.
qsizetype firstForeignLine(const QStringList& lines);
} // namespace Cp1252
