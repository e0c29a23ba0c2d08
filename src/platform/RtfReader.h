#pragma once
// A small reader of rich text (RTF) into a QTextDocument, for the program's own documents. It knows the
// common subset: groups, paragraphs and line breaks, tabs and tab stops, bold, italic, underline, super- and
// subscript, font and colour tables (applied), font sizes, paragraph alignment, indents and spacing, \'xx
// characters in Windows-1252 and \uN characters with their fallback characters skipped. Destinations it does
// not show (style sheet, document information, pictures, \* groups) are skipped whole; other control words
// are ignored.
#include <QByteArray>
#include <QFont>
#include <QString>

class QTextDocument;

namespace RtfReader {
// Replaces the document's content by the rich text. Sizes default to 12 points, as in every rich-text reader;
// the family is the font table's (the \deff font for text without \f), else the document's default font; a
// family that is not installed becomes the installed one of its class (\froman, \fmodern) or the default font. False
// (document left as it was) when the text does not begin with "{\rtf".
bool Read(const QByteArray& rtf, QTextDocument* document);
// Reads the file; false (document left as it was) when it cannot be read, is larger than 16 MB or is no rich text.
bool LoadFile(const QString& fileName, QTextDocument* document);
} // namespace RtfReader
