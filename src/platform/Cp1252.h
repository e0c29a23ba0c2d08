#pragma once
// The program's text files are single-byte Windows-1252 text. Every byte reads as one character and writes back as
// the same byte: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the C1 control
// characters of the same value. A character the code page cannot hold is refused, never replaced by another.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// True and the bytes of text when the code page holds every character of it; otherwise false, bytes unchanged, and
// refused (when given) is the first character it cannot hold.
bool encode(const QString& text, QByteArray& bytes, QString* refused = nullptr);
// The first character of text the code page cannot hold, whole (the two halves of an emoji are one character);
// empty when it holds every one. The check of the fields where such a text is typed.
QString firstUnheld(const QString& text);
// "The character "λ" (U+03BB) cannot be stored: ..." for the first character of text the code page cannot hold;
// empty when it holds every one.
QString refusal(const QString& text);
// The same for the first of the texts holding such a character.
QString refusal(const QStringList& texts);
// The index of the first decoded line holding what no text file of the program holds: a control character other
// than the tab (a NUL, the bytes of a binary or UTF-16 file) or a byte the code page leaves undefined. -1 for none.
qsizetype firstForeignLine(const QStringList& lines);
} // namespace Cp1252
