#include "platform/RewriteFile.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/SafeFile.h"

namespace {

constexpr qsizetype MarkBytes = sizeof Utf8ByteOrderMark - 1;
// The lines between the first and the last change are matched line by line up to this many pairs; beyond it (no
// change the program makes comes near) they are written with the file's line end.
constexpr qsizetype MaxMatchedPairs = 4'000'000;
// Lines split or laid out between two reports of the steps of a read or a rewrite: a few milliseconds' work.
constexpr qsizetype SplitStepLines = 1 << 13;

// For each line of changed, the index of the line of original it keeps (-1 for a new line): the longest run of
// lines both hold in the same order.
std::vector<qsizetype> matchLines(const QList<QByteArray>& original, const QList<QByteArray>& changed) {
    const qsizetype n = original.size();
    const qsizetype m = changed.size();
    std::vector<qsizetype> match(size_t(m), -1);
    qsizetype head = 0;
    while (head < n && head < m && original[head] == changed[head]) {
        match[size_t(head)] = head;
        ++head;
    }
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && original[n - 1 - tail] == changed[m - 1 - tail]) {
        match[size_t(m - 1 - tail)] = n - 1 - tail;
        ++tail;
    }
    const qsizetype a = n - head - tail;
    const qsizetype b = m - head - tail;
    if (a == 0 || b == 0 || a * b > MaxMatchedPairs) return match;
    // Longest common subsequence of the middle parts.
    std::vector<int> lcs(size_t((a + 1) * (b + 1)), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return lcs[size_t(i * (b + 1) + j)]; };
    for (qsizetype i = a - 1; i >= 0; --i)
        for (qsizetype j = b - 1; j >= 0; --j)
            at(i, j) =
                original[head + i] == changed[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    for (qsizetype i = 0, j = 0; i < a && j < b;) {
        if (original[head + i] == changed[head + j]) {
            match[size_t(head + j)] = head + i;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

} // namespace

qsizetype ByteOrderMarkLength(const char* data, qsizetype size) {
    return size >= MarkBytes && std::memcmp(data, Utf8ByteOrderMark, MarkBytes) == 0 ? MarkBytes : 0;
}

QString ByteOrderMarkLineReason(int line) {
    return QStringLiteral("Line %1 holds a byte order mark; a file holds one at most, at its start.").arg(line);
}

TextFileLines SplitTextLines(const QByteArray& bytes, const ReadSteps& steps, bool* stopped) {
    if (stopped) *stopped = false;
    TextFileLines text;
    const qsizetype mark = ByteOrderMarkLength(bytes.constData(), bytes.size());
    text.Mark = bytes.left(mark);
    // One copy of each end, shared by the lines: a file of hundreds of thousands of lines is split at once.
    static const QByteArray CrLf("\r\n"), Lf("\n");
    const qsizetype lines = bytes.count('\n') + 1;
    text.Lines.reserve(lines);
    text.Ends.reserve(lines);
    if (steps && !steps(0, bytes.size())) {
        if (stopped) *stopped = true;
        return {};
    }
    for (qsizetype start = mark; start < bytes.size();) {
        if (steps && text.Lines.size() % SplitStepLines == SplitStepLines - 1 && !steps(start, bytes.size())) {
            if (stopped) *stopped = true;
            return {};
        }
        qsizetype end = bytes.indexOf('\n', start);
        const bool ended = end >= 0;
        if (!ended) end = bytes.size();
        qsizetype length = end - start;
        const bool crlf = ended && length > 0 && bytes[end - 1] == '\r';
        if (crlf) --length;
        text.Lines.append(bytes.mid(start, length));
        text.Ends.append(crlf ? CrLf : ended ? Lf : QByteArray());
        if (text.MarkLine == 0 && text.Lines.last().contains(Utf8ByteOrderMark)) text.MarkLine = int(text.Lines.size());
        start = end + 1;
    }
    return text;
}

RewriteRead ReadForRewrite(const QString& fileName, qint64 maxBytes, const QByteArray& newFileLineEnd,
                           const ReadSteps& steps) {
    RewriteRead read;
    read.FileName = fileName;
    read.Refusal.MaxBytes = maxBytes;
    read.LineEnd = newFileLineEnd;
    QByteArray bytes;
    if (!SafeReadFile(fileName, bytes, maxBytes)) {
        // A file that is not there is an empty one; any other failure leaves the file unread.
        read.Missing = LastFileError() == ENOENT;
        if (!read.Missing) read.Refusal.Error = LastFileError();
        return read;
    }
    bool stopped = false;
    read.Text = SplitTextLines(bytes, steps, &stopped);
    if (stopped) {
        read.Refusal.Error = ECANCELED;
        return read;
    }
    read.Refusal.MarkLine = read.Text.MarkLine;
    if (!read.Text.Ends.isEmpty() && !read.Text.Ends.first().isEmpty()) read.LineEnd = read.Text.Ends.first();
    return read;
}

namespace {

// The bytes of RewrittenBytes; with steps the lines are laid out in pieces that report to them, and a stop gives
// false.
bool rewrittenBytes(const RewriteRead& read, const QList<QByteArray>& lines, QByteArray& bytes,
                    const ReadSteps& steps = {}) {
    const std::vector<qsizetype> match = matchLines(read.Text.Lines, lines);
    // Between two kept lines, the new lines take the places of the old ones there in order: each keeps the end of
    // the line it replaces; lines beyond them end as the file's lines do.
    std::vector<qsizetype> endOf(match);
    qsizetype bound = read.Text.Lines.size(); // the next kept old line, from the end backwards
    std::vector<qsizetype> nextKept(match.size());
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (match[size_t(i)] >= 0) bound = match[size_t(i)];
        nextKept[size_t(i)] = bound;
    }
    qsizetype nextOld = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (match[size_t(i)] >= 0)
            nextOld = match[size_t(i)] + 1;
        else if (nextOld < nextKept[size_t(i)])
            endOf[size_t(i)] = nextOld++;
    }
    qsizetype size = read.Text.Mark.size();
    for (const QByteArray& line : lines)
        size += line.size() + read.LineEnd.size() + 1;
    bytes = read.Text.Mark;
    bytes.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (steps && i % SplitStepLines == 0 && !steps(i, lines.size())) return false;
        bytes += lines[i];
        const qsizetype kept = endOf[size_t(i)];
        const QByteArray& end = kept >= 0 ? read.Text.Ends[kept] : read.LineEnd;
        // Only the last line may go without an end, and only when it did so before.
        bytes += end.isEmpty() && i + 1 < lines.size() ? read.LineEnd : end;
    }
    return true;
}

} // namespace

QByteArray RewrittenBytes(const RewriteRead& read, const QList<QByteArray>& lines) {
    QByteArray bytes;
    rewrittenBytes(read, lines, bytes);
    return bytes;
}

bool RewriteLines(RewriteRead& read, const QList<QByteArray>& lines, QString* reason) {
    return RewriteLines(read, lines, RewriteSteps{}, reason);
}

bool RewriteLines(RewriteRead& read, const QList<QByteArray>& lines, const RewriteSteps& steps, QString* reason,
                  bool* stopped) {
    if (reason) reason->clear();
    if (stopped) *stopped = false;
    if (!read.Whole()) return false;
    const auto stop = [stopped] {
        if (stopped) *stopped = true;
        return false;
    };
    // Every piece of work before the write goes in steps that may stop it: the bytes, and the lines the read holds
    // once the file holds them.
    QByteArray bytes;
    if (!rewrittenBytes(read, lines, bytes, steps.Making)) return stop();
    bool split = false;
    TextFileLines text = SplitTextLines(bytes, steps.Making, &split);
    if (split) return stop();
    if (!SafeWriteFile(read.FileName, bytes, steps.Writing, reason)) {
        if (LastFileError() != ECANCELED) return false;
        if (reason) reason->clear();
        return stop();
    }
    read.Text = std::move(text);
    read.Missing = false;
    return true;
}
