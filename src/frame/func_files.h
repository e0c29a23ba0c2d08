#pragma once
// Plain text files of the program: one item a line, blank-separated number columns, and the
// scrambled reference lists (optionally divided into [N] sections). Single-byte CP1252 text,
// CR LF written, LF or CR LF read. The callers own the string lists; these routines fill or write them.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/NumberText.h"
#include "platform/RewriteFile.h"
#include "platform/TextList.h"

// The "damaged or missing" message goes through this hook so that tests can catch it.
// The default is ShowPlainFileMessage.
using FileMessageFn = void (*)(const QString& text);
extern FileMessageFn ShowFileMessage;
// A plain warning box when a QApplication exists; nothing otherwise (console tools, tests).
void ShowPlainFileMessage(const QString& text);
// Each message names the file as the user chose it (never changed in case: on this system the case names
// another file) and, on a line of its own, why, when that is known.
// "The file " + the name + " is damaged or missing !", and the reason when one is given.
QString FileDamagedText(const QString& fileName, const QString& reason = QString());
// The damaged-file message of a file the last read refused, with the system's reason (no such file or folder,
// no permission, an I/O error, a folder of that name).
QString FileReadFailedText(const QString& fileName);
// "The file " + the name + " could not be written !" and why the last write failed (no permission, no such
// folder, a read-only file, a full disk).
QString FileWriteFailedText(const QString& fileName);
// The same with a reason of the caller's own (empty: none), for a failure that is not the last write's.
QString FileWriteFailedText(const QString& fileName, const QString& reason);
// Why a file could not be read (writing false) or written, in a sentence, from a system error number; empty for 0.
QString FileFailureReason(const QString& fileName, int error, bool writing);

// Every reader refuses a file larger than its format can hold before it reads the body, so that no file
// freezes the program. The program's own text files (lists, sections, library files) hold at most this.
constexpr qint64 MaxTextFileBytes = 4'000'000;
// True when the file is larger than maxBytes (a missing file is not).
bool FileLargerThan(const QString& fileName, qint64 maxBytes);
// The damaged-file message of a file refused for its size, with the limit: "... is damaged or missing !" and
// "A file of this kind holds at most 128 kB."
QString FileTooLargeText(const QString& fileName, qint64 maxBytes);
// A file holding a number the window cannot take: the value as the file holds it and the window's limit (values
// lie below limit in size).
QString FileValueOutsideText(const QString& fileName, const QString& value, double limit);
// Every reader of measured values (value series, value pairs) takes values below this in size: they fit the aligned
// list lines, and every graph of them has a window of finite numbers.
constexpr double MeasuredValueLimit = 1e10;
// The lists of measured values show every value with this many decimals. A value other than 0 that they show as 0
// (ShownAsZero) would be taken as 0 by what reads the list, and saved as 0: every reader of measured values refuses
// it.
constexpr int MeasuredValueDecimals = 6;
// A file holding such a value: "... holds the value 1e-300, which this window does not take !" and, on a line of its
// own, the line and why.
QString FileValueShownAsZeroText(const QString& fileName, const QString& value, int line);
// "The file " + the name + " contains no values !"
QString FileEmptyText(const QString& fileName);

// Why a line of a file is refused, for the damaged-file message; line counts from 1. Every reader of values says
// it the same way.
// "Line 3 holds an unreadable character; this is no <kind>." (a NUL, a binary or UTF-16 file)
QString ForeignLineReason(int line, const QString& kind);
// A number field of a value file, with "." or "," as decimal sign, as ReadNumberText reads it; a number beyond a
// double counts as TooLarge. Every reader of value files tells its fields' numbers by this.
NumberTextRead ReadValueField(const QString& field, long double& value);
// "Line 3: "abc" is not a number.", "Line 3: 1e309 is too large." or "Line 3: 1e-5000 is too small; it would be read
// as 0."; empty when the field is a finite number (with "." or "," as decimal sign).
QString NumberFieldReason(int line, const QString& field);
// "Line 3 holds 3 values; a line holds 2."
QString FieldCountReason(int line, qsizetype count, qsizetype expected);
// "Line 1 holds a byte order mark; a file holds one at most, at its start." for a line holding the mark (one read
// as text: a mark doubled at the start, or one inside the file); empty for any other line.
QString StrayByteOrderMarkReason(int line, const QString& text);
// The first reason of the lines holding a character no text file of the program holds, or a stray byte order mark;
// empty for none.
QString ForeignLinesReason(const QStringList& lines, const QString& kind);

// Lines are read as written: names, texts and designations are never changed, also where they look like a number
// with a decimal comma ("2,5"). With DecimalComma false only the number fields of LoadColumnsChecked written with a
// decimal comma are read with a point. The byte order mark some editors put at the start of a UTF-8 text file is no
// part of its first line (Utf8ByteOrderMark, ByteOrderMarkLength: platform/RewriteFile.h).

// Every reader reads the whole file or nothing: a read that fails part-way counts as a file that cannot be opened.
// Clears the list and adds every line. A file that cannot be opened or read, or is larger than maxBytes: message
// with the reason, false.
bool LoadTextFileChecked(const QString& fileName, QStringList& strings, qint64 maxBytes = MaxTextFileBytes);
// As LoadTextFileChecked without the message.
bool LoadTextFile(const QString& fileName, QStringList& strings, qint64 maxBytes = MaxTextFileBytes);
// The same for a name given as the bytes the system takes (one built from another resolved name).
bool LoadTextFile(const QByteArray& fileName, QStringList& strings, qint64 maxBytes = MaxTextFileBytes);
// The readers below refuse a file larger than MaxTextFileBytes as one they cannot open.
// Adds field k of every line to lists[k] (the lists are not cleared). Each field is preceded by a blank;
// the blank ending a line closes the last field. A file that cannot be opened, or a line whose field
// count differs from the number of lists: message, false, and the lists stay as they were.
bool LoadColumnsChecked(const QString& fileName, const QList<QStringList*>& lists);

// List files (the reference lists and their sections). Only the program writes them, each line ended by CR LF.
// Every reader takes a list file whole or not at all, the display readers and the read for a change alike: a file
// that cannot be read, is too large, or holds a line that breaks the rule of the lines as they lie in the file (a
// second byte order mark, a CR that ends no line: lines ended in CR alone, or in CR and CR LF mixed; a line longer
// than MaxListLineChars; a last line without its line end: a file cut short, or a tail of NUL bytes) gives false, and
// why (when given) says which. A file of sections is taken only when every section stands where the section readers
// find it (SectionOrderReason) and holds what the window reads (ListShape). A missing file gives false with ENOENT.
// Otherwise lines are taken as they are, whatever bytes they hold.
// The longest line of a list file, in characters (a byte each in the file): what the scrambler's lines hold, and so
// the longest entry the fields that feed the lists take. A longer line is refused before it is decoded.
constexpr qsizetype MaxListLineChars = 255;
// What a list file holds for the window that reads it: lines, or sections ("[n]" headers, each followed by its lines),
// among them the sections 1 to Sections, in pairs of a name and its value when Pairs is set. A file lacking one of
// them, or whose section ends inside a pair, is not taken: it was cut, or a header was lost.
struct ListShape {
    bool Sectioned = false;
    int Sections = 0;
    bool Pairs = false;
};
constexpr ListShape ListOfLines{};
// Sections in their order, whichever of them stand.
constexpr ListShape ListOfSections{true};
// A header of section n starts with "[" followed by the decimal text of n in its next one or two characters.
bool IsSectionHeader(const QString& line, int n);
// A line that some section reader takes for a header: "[" followed by a digit.
bool IsHeaderShaped(const QString& line);
// Where section n stands in lines as the section readers find it: from its first header up to the first header of
// n + 1 (which ends the reading even before section n), or to the end. Begin is -1 when there is no section n.
struct LineRange {
    qsizetype Begin = -1;
    qsizetype End = 0;
};
LineRange SectionRange(const QStringList& lines, int n);
// The rule of a file of sections, the one of its readers and of the changes made to it: each section stands once,
// after those of lower numbers, and where the section readers find it (a header left out, or one they take for that
// of another section, would show the lines of one section as another's); with a shape of sections, sections 1 to
// shape.Sections all stand, and with Pairs each holds whole pairs. Empty when the lines keep it; otherwise why, naming
// the line, and lineNumber (when given) is that line, from 1.
QString SectionOrderReason(const QStringList& lines, int* lineNumber = nullptr, const ListShape& shape = {});
// Clears the list and adds section n, its header line "[n..." included, lines unchanged. The file is read as a file
// of the given sections; a section beyond them that is missing gives an empty list and true.
bool LoadSection(const QString& fileName, QStringList& strings, int n, const ListShape& shape,
                 ReadRefusal* why = nullptr);
// How far the reading of a list got, in lines (done of total), told now and then: false stops it.
using ListProgress = std::function<bool(qint64 done, qint64 total)>;
// Where sections 1 to count stand in lines, each as SectionRange finds it, in one pass in steps of the progress: false
// once it is cancelled.
bool SectionRanges(const QStringList& lines, int count, QList<LineRange>& ranges, const ListProgress& progress = {});
// Gives lines from to to back in steps of the progress (a long list freed at once holds the window): false once it is
// cancelled.
bool ReleaseListLines(QStringList& lines, qsizetype from, qsizetype to, const ListProgress& progress = {});
// Clears the list and adds every line unscrambled, as written. The file is read as a file of lines. With a progress
// the lines are decoded in steps that report to it (from 0 done); a read stopped gives false with ECANCELED.
bool LoadScrambledList(const QString& fileName, QStringList& strings, ReadRefusal* why = nullptr,
                       const ListProgress& progress = {});
// As LoadSection on the unscrambled lines.
bool LoadScrambledSection(const QString& fileName, QStringList& strings, int n, const ListShape& shape,
                          ReadRefusal* why = nullptr, const ListProgress& progress = {});
// The damaged-file message of a list file a reader did not take whole, with the reason.
QString ListReadRefusedText(const QString& fileName, const ReadRefusal& why);
// Reads a list file of the given shape for a change (ReadForRewrite): the list gets every line unscrambled and
// unchanged (no decimal-sign rule), read what the rewrite presents. False, the list empty, when the file was not read
// whole (as the readers above refuse it): read says why. A missing file is an empty list. With a progress the read
// goes in steps that report to it (from 0 done); a read stopped gives false with ECANCELED.
bool LoadScrambledLines(const QString& fileName, QStringList& strings, RewriteRead& read, const ListShape& shape,
                        const ListProgress& progress = {});
// Writes the list scrambled over the file read, through RewriteLines: the lines the change left alone stay byte
// for byte, whatever they hold. False, nothing written, when the file was not read whole, a line breaks the rule of
// the stored lines (ListLineRefusal, why names it) or the write failed (why gives the system's reason).
bool RewriteScrambledList(RewriteRead& read, const QStringList& strings, QString* why = nullptr);
// The same for a long list, in steps (RewriteSteps: Making also hears the lines scrambled, from 0 done). Stopped before
// the new contents are being put in place, nothing is written: false, why empty and stopped (when given) set.
bool RewriteScrambledList(RewriteRead& read, const QStringList& strings, const RewriteSteps& steps, QString* why,
                          bool* stopped = nullptr);
// Why a text cannot be written as a line of a list file, checked on the line as it will lie in the file (scrambled
// and encoded) by the rule its readers read it by: a character the code page cannot hold, a line break, or characters
// that would lie in the file as a byte order mark, each named as typed, or more than MaxListLineChars characters.
// Empty when it reads back as written.
QString ListLineRefusal(const QString& text);
// An entry of a list file (a material or its value) as it is stored: without the blanks and control characters at
// its ends.
QString ListEntryText(const QString& text);
// What an entry of a list file may hold, the one rule of the fields that feed it and of its writer: the letters and
// signs of the code page, no control character (a tab divides the list's item into name and value, a line break
// splits the line), no start that a section reader takes for a header ("[" and a digit), and a stored line its readers
// take (ListLineRefusal). Empty when the entry, as ListEntryText stores it, can be stored; otherwise the message
// naming the character with its code, the characters, or the shape.
QString ListEntryRefusal(const QString& text);
// The damaged-file message of a file a read did not take whole: the system's reason, the size limit, or the line
// holding a second byte order mark or a character no file of its kind holds ("... this is no settings file.").
QString ReadRefusedText(const QString& fileName, const ReadRefusal& why, const QString& kind);
// Why a list file whose last line has no line end is not read: it was cut short.
QString ListCutShortReason(int line);
// Why a list file with a line longer than MaxListLineChars is not read.
QString ListLineTooLongReason(int line, qsizetype chars);
// Why a file whose line holds a CR that ends no line (kind: "list file", "settings file") is not read.
QString LoneCarriageReturnReason(int line, const QString& kind);

// One record a line: a line break inside a text (pasted into a one-line field) becomes a blank, so that it
// cannot split its record and shift every later one.
QString OneLineText(const QString& text);
// True and the bytes of a file holding these lines, each made one line, each ended by CR LF. False, bytes unchanged,
// when a line holds a character the code page cannot hold: refusal (when given) is the message naming it
// (Cp1252::refusal). Every writer of text lines goes through this.
bool LinesFileBytes(const QStringList& lines, QByteArray& bytes, QString* refusal = nullptr);
bool LinesFileBytes(const TTextList& lines, QByteArray& bytes, QString* refusal = nullptr);

// The writers replace the file through SafeWriteFile: true when the new file is in place; on false
// the old file (if any) is untouched and no partial file is left, and why (when given) says why in a sentence: the
// character the code page cannot hold, or the system's reason. Every item is written as one line.
bool SaveStrings(const QString& fileName, const QStringList& strings, QString* why = nullptr);
bool SaveStrings(const QString& fileName, const TTextList& strings, QString* why = nullptr);
// The same for a long list, telling how far it got: lines(done, total) hears the lines made into bytes, written(done,
// total) the bytes written. Where either returns false the save stops and the file stays as it was (why is then
// empty: the caller cancelled).
bool SaveStrings(const QString& fileName, const TTextList& strings, QString* why,
                 const std::function<bool(qint64 done, qint64 total)>& lines,
                 const std::function<bool(qint64 done, qint64 total)>& written);
// One line per item of lists[0]: " " + lists[0][i] + " " + ... + " " + lists[last][i] + " ".
// Two or six lists; false (nothing written) for another count or a list shorter than lists[0].
bool SaveColumns6(const QString& fileName, const QList<QStringList>& lists, QString* why = nullptr);
// As SaveColumns6 with two or four lists.
bool SaveColumns4(const QString& fileName, const QList<QStringList>& lists, QString* why = nullptr);
// Every item scrambled as one line. A line its readers would not take as written (ListLineRefusal) is refused, and
// nothing is written; a character the code page cannot hold lies outside the scrambler's alphabet and is refused as
// itself.
bool SaveScrambledList(const QString& fileName, const QStringList& strings, QString* why = nullptr);

// The line scrambler. Characters outside its alphabet pass unchanged.
constexpr int AlphabetSize = 151;
constexpr int ScrambleKeyCount = 3;
// The key-table entry the list files are written with.
constexpr int ListKeyIndex = 1;
constexpr QChar ScrambleMode = u'v';
constexpr QChar UnscrambleMode = u'e';

// Mode "v" scrambles, "e" unscrambles, any other mode gives an empty text. An empty key means the default key.
QString ScrambleText(QChar mode, const QString& text, const QString& key);
// With the key table's entry keyIndex (0 to 2; another index uses the default key).
QString ScrambleWithKey(const QString& text, int keyIndex);
QString UnscrambleWithKey(const QString& text, int keyIndex);
// With a key text given directly.
QString ScrambleWithKeyText(const QString& text, const QString& key);
QString UnscrambleWithKeyText(const QString& text, const QString& key);
// Position 0 to 150 in the alphabet, -1 when the character is not in it.
int AlphabetIndex(QChar ch);
// The alphabet character shift places after (before) ch, counted round; outside characters unchanged.
QChar ShiftForward(int shift, QChar ch);
QChar ShiftBack(int shift, QChar ch);
