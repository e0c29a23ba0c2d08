#pragma once
// The one way a command changes a file it keeps or shares (a list, the settings, the database alias): it reads the
// file through ReadForRewrite and writes it back through RewriteLines with what the read handed back. A file that
// was not read whole (no permission to read it, larger than its reader takes, a read failing part-way, a second
// byte order mark, or what its reader found no file of its kind holds) is never written over: RewriteLines refuses,
// and the caller says why from the read. A missing file is an empty one, which the write may make.
//
// Lines stay as they were read: one byte order mark at the start is skipped and written back, every line keeps its
// own end, and the lines a change leaves alone are written byte for byte, whatever their encoding.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include "platform/SafeFile.h"

// The UTF-8 byte order mark some editors put at the start of a text file.
constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";
// The length of the mark at the start of data (0 when there is none).
qsizetype ByteOrderMarkLength(const char* data, qsizetype size);
// "Line 3 holds a byte order mark; a file holds one at most, at its start."
QString ByteOrderMarkLineReason(int line);

// A text file as lines, split as every reader of text files splits them (LF or CR LF).
struct TextFileLines {
    QByteArray Mark;         // the byte order mark at the start, or nothing
    QList<QByteArray> Lines; // without their ends
    QList<QByteArray> Ends;  // "\r\n", "\n", or "" for a last line without one
    int MarkLine = 0;        // the first line, from 1, holding another byte order mark; 0 for none
};
// How far a long read got (done of total, from 0 done), told now and then: false stops it.
using ReadSteps = std::function<bool(qint64 done, qint64 total)>;
// With steps, a long text is split in pieces that report the bytes done; stopped, it gives no lines and stopped (when
// given) is set.
TextFileLines SplitTextLines(const QByteArray& bytes, const ReadSteps& steps = {}, bool* stopped = nullptr);

// Why a read did not take a file whole; nothing set when it did (or the file is missing).
struct ReadRefusal {
    int Error = 0;       // the system's error number of the read (EFBIG: larger than MaxBytes)
    int MarkLine = 0;    // the line, from 1, holding a second byte order mark
    int ForeignLine = 0; // the line, from 1, holding what no file of its kind holds (its reader sets it)
    QString Reason;      // why, in its reader's words (with ForeignLine); empty: a character no such file holds
    qint64 MaxBytes = 0; // what the reader takes
    bool Refused() const { return Error != 0 || MarkLine != 0 || ForeignLine != 0; }
};

// A file read for a rewrite: its lines and whether they are the whole file.
struct RewriteRead {
    QString FileName;
    TextFileLines Text;
    bool Missing = false; // no such file: an empty one
    ReadRefusal Refusal;
    QByteArray LineEnd = "\r\n"; // the end of a new line: the file's own (that of its first line)
    bool Whole() const { return !Refusal.Refused(); }
};

// Reads the file for a change. A missing file reads as empty and whole; newFileLineEnd ends the lines of a file
// that has none yet. With steps the lines are split in pieces that report to them; a read stopped is refused with
// ECANCELED.
RewriteRead ReadForRewrite(const QString& fileName, qint64 maxBytes, const QByteArray& newFileLineEnd = "\r\n",
                           const ReadSteps& steps = {});

// The bytes of the file read as read, holding lines instead: lines equal to lines of the read, in the same order,
// keep their own ends, a changed line keeps the end of the line it replaces, further new ones end as the file's lines
// do, and the byte order mark stays.
QByteArray RewrittenBytes(const RewriteRead& read, const QList<QByteArray>& lines);

// Replaces the file read by read with these lines (RewrittenBytes) through SafeWriteFile, and read is then what
// the file holds. False, nothing written, when the read was not whole (reason left empty: the read says why) or the
// write failed (reason says why, and the old file stays as it was).
bool RewriteLines(RewriteRead& read, const QList<QByteArray>& lines, QString* reason = nullptr);

// A rewrite of a long file told step by step, so that the events keep running: Making hears how far the new file's
// bytes are made (from 0 done, once for each piece of that work), Writing the bytes written (the write runs on a worker
// thread, as SafeWriteFile with progress does it).
struct RewriteSteps {
    ReadSteps Making;
    SafeWriteProgress Writing;
};
// As RewriteLines, in steps. Where a step returns false before the new contents are being put in place, nothing is
// written: false, reason empty and stopped (when given) set. From then on a stop is not taken and the rewrite goes to
// its end.
bool RewriteLines(RewriteRead& read, const QList<QByteArray>& lines, const RewriteSteps& steps, QString* reason,
                  bool* stopped = nullptr);
