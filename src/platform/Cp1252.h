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
// What a text stored as one line of a text file of the program may hold, the one rule of its fields, its writer
// and its reader: every character of the code page but the control characters (a tab only where tabAllowed) and the
// byte order mark's three characters, which a reader takes for a mark. The index of the first character it may not
// hold (a line break included), -1 for none.
qsizetype firstForeignAt(const QString& text, bool tabAllowed = true);
// Why such a text cannot be stored, naming the first character it may not hold with its U+ code, a line break or
// the mark; empty when it can. The check of the fields where such a text is typed, and of its writer.
QString lineRefusal(const QString& text, bool tabAllowed = true);
// Why a line read from a file is no line of the program's text files, for the damaged-file message ("Line 3 holds
// the control character U+0001", "Line 1 ends in a carriage return alone; ..."); empty when it is one.
QString foreignLineReason(int line, const QString& text, bool tabAllowed = true);
// The index of the first decoded line holding what no text file of the program holds by the rule above: a control
// character other than the tab (a NUL, the bytes of a binary or UTF-16 file, a lone carriage return) or a byte the
// code page leaves undefined. -1 for none.
qsizetype firstForeignLine(const QStringList& lines);
} // namespace Cp1252
