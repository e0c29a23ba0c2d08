#pragma once
// The program's text files are single-byte Windows-1252 text.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray encode(const QString& text);
} // namespace Cp1252
