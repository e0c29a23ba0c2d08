#include "frame/func_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/NumberText.h"
#include "frame/ProgramGlobals.h"
#include "platform/Cp1252.h"
#include "platform/SafeFile.h"

FileMessageFn ShowFileMessage = &ShowPlainFileMessage;

namespace {

// Lines of a list file decoded between two reports of the progress: a few milliseconds' work.
constexpr qsizetype ReadStepLines = 1 << 13;

// The scrambler's tables are a file format: the reference lists in Lists/ are written with them, and files
// users have changed (Matconst.emm) must stay readable. Never change a value, never reorder.
//
// The alphabet: the 95 printable ASCII characters, DEL and 55 CP1252 characters above 127, in an order of
// its own.
constexpr std::array<unsigned char, AlphabetSize> Alphabet = {
    0x42, 0x70, 0x6E, 0x4C, 0xF1, 0xB7, 0x5E, 0x44, 0x39, 0xCA, 0xE7, 0x71, 0xE9, 0x26, 0xE1, 0x2B, 0x78, 0x66, 0x40,
    0xD6, 0x67, 0x31, 0xC7, 0xFD, 0x29, 0x6B, 0x4B, 0x2D, 0x48, 0xB4, 0x4D, 0xB5, 0x2A, 0x72, 0x5F, 0x5D, 0xFB, 0x38,
    0xCB, 0x3C, 0x36, 0x34, 0x2F, 0x60, 0x28, 0x61, 0xFF, 0xB2, 0xC0, 0x63, 0x47, 0xEB, 0xEA, 0x52, 0x51, 0xD7, 0x57,
    0x30, 0x6A, 0xF9, 0x59, 0xE2, 0x5A, 0x32, 0x25, 0xB3, 0xC4, 0x7C, 0xD1, 0x3E, 0x22, 0x65, 0xDE, 0x21, 0xF3, 0xE4,
    0x49, 0x45, 0xEC, 0x37, 0xE8, 0x68, 0x2E, 0xB1, 0xDF, 0x58, 0xE6, 0xB0, 0xF5, 0xF0, 0xE5, 0xFE, 0x79, 0x4A, 0x23,
    0xE3, 0xFA, 0xC9, 0xE0, 0x56, 0x33, 0x64, 0x3B, 0x3D, 0x50, 0x43, 0xDC, 0x41, 0x69, 0x7F, 0xEE, 0x7A, 0xC8, 0xEF,
    0xC6, 0x54, 0x4F, 0x74, 0xFC, 0x77, 0x6F, 0xF8, 0xF4, 0x3A, 0xED, 0x55, 0xC2, 0xF7, 0xF2, 0x5C, 0x20, 0x73, 0x53,
    0x27, 0xF6, 0x4E, 0x35, 0x6C, 0x7B, 0xC1, 0x2C, 0x3F, 0x6D, 0x5B, 0x24, 0x75, 0x7E, 0x7D, 0x46, 0x62, 0x76,
};
// Entry ListKeyIndex is the one the list files use.
const std::array<QString, ScrambleKeyCount> KeyTable = {
    QStringLiteral("595641906"),
    QStringLiteral("978443682"),
    QStringLiteral("14483266536703015"),
};
const QString DefaultKey = QStringLiteral("925953876");

constexpr std::array<int, 256> makeAlphabetIndex() {
    std::array<int, 256> index{};
    for (int& i : index)
        i = -1;
    for (int p = 0; p < AlphabetSize; ++p)
        index[Alphabet[p]] = p;
    return index;
}
constexpr std::array<int, 256> AlphabetPosition = makeAlphabetIndex();

constexpr bool alphabetIsSound() {
    int count = 0;
    for (int p : AlphabetPosition)
        count += p >= 0 ? 1 : 0;
    for (int b = 0x20; b <= 0x7F; ++b)
        if (AlphabetPosition[b] < 0) return false;
    for (int b = 0; b < 0x20; ++b)
        if (AlphabetPosition[b] >= 0) return false;
    return count == AlphabetSize; // all distinct
}
static_assert(alphabetIsSound(), "the alphabet must hold 151 distinct characters: ASCII 32 to 127 and 55 above");

const QString& byteToChar() {
    static const QString table = [] {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        return Cp1252::decode(all);
    }();
    return table;
}

// The CP1252 byte of ch, -1 when the code page has no such character.
int charToByte(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    const QString& table = byteToChar();
    for (int b = 0x80; b < 0xA0; ++b)
        if (table.at(b) == ch) return b;
    return -1;
}

QChar shifted(int shift, QChar ch) {
    const int p = AlphabetIndex(ch);
    if (p < 0) return ch;
    const int q = ((p + shift) % AlphabetSize + AlphabetSize) % AlphabetSize;
    return byteToChar().at(Alphabet[q]);
}

QString keyText(int keyIndex) {
    return keyIndex >= 0 && keyIndex < ScrambleKeyCount ? KeyTable[keyIndex] : QString();
}

// With DecimalComma false a number field written with a decimal comma is read with a point; a field that does not
// read as a number after the change is left as it is. Only for number fields: a text is read as written.
QString adaptDecimal(const QString& text) {
    if (DecimalComma || !text.contains(u',')) return text;
    QString changed = text;
    changed.replace(u',', u'.');
    bool ok = false;
    changed.toDouble(&ok);
    return ok ? changed : text;
}

// Every line of the file (LF or CR LF), or nothing when the file cannot be opened or read or is larger than
// maxBytes (LastFileError says which). The name is text or the bytes the system takes.
template <class Name> std::optional<QStringList> readLines(const Name& fileName, qint64 maxBytes = MaxTextFileBytes) {
    QByteArray data;
    if (!SafeReadFile(fileName, data, maxBytes)) return std::nullopt;
    // A second byte order mark stays in its line, for the reader to name.
    const TextFileLines text = SplitTextLines(data);
    QStringList lines;
    lines.reserve(text.Lines.size());
    for (const QByteArray& line : text.Lines)
        lines.append(Cp1252::decode(line));
    return lines;
}

// Clears strings and adds every line of the file; false when readLines gives nothing.
template <class Name> bool loadLines(const Name& fileName, QStringList& strings, qint64 maxBytes) {
    strings.clear();
    std::optional<QStringList> lines = readLines(fileName, maxBytes);
    if (!lines) return false;
    strings = std::move(*lines);
    return true;
}

template <class Lines> bool writeLines(const QString& fileName, const Lines& lines, QString* why) {
    QByteArray bytes;
    if (!LinesFileBytes(lines, bytes, why)) return false;
    if (SafeWriteFile(fileName, bytes)) return true;
    if (why) *why = FileFailureReason(fileName, LastFileError(), true);
    return false;
}

// The rule of a list file's lines as they lie in it (scrambled and encoded), the one of its readers, its writers
// and the fields that feed it: a line holds no line end of its own (a CR that ends no line: the file's lines end in
// two ways, and its lines would not be the ones written) and no byte order mark (read as a second one). The index of
// the first byte breaking it, -1 for none.
qsizetype listLineFaultAt(const QByteArray& line) {
    const qsizetype mark = line.indexOf(Utf8ByteOrderMark);
    for (qsizetype i = 0; i < line.size() && (mark < 0 || i < mark); ++i)
        if (line[i] == '\r' || line[i] == '\n') return i;
    return mark;
}

// Why the text cannot lie as a line of a list file (ListLineRefusal); stored gets the line as it will lie in the file
// (scrambled and encoded) when it can.
QString storedListLine(const QString& text, QByteArray& stored) {
    if (text.size() > MaxListLineChars)
        return QStringLiteral("The text of %1 characters cannot be stored: a line of a list file holds at most %2.")
            .arg(text.size())
            .arg(MaxListLineChars);
    QString refused;
    if (!Cp1252::encode(ScrambleWithKey(text, ListKeyIndex), stored, &refused)) return Cp1252::refusal(refused);
    const qsizetype at = listLineFaultAt(stored);
    if (at < 0) return QString();
    // The scrambler leaves a line break as it is: it is the character typed.
    if (stored[at] == '\r' || stored[at] == '\n') return Cp1252::lineRefusal(text.mid(at));
    constexpr qsizetype MarkChars = sizeof Utf8ByteOrderMark - 1;
    return QStringLiteral("The text \"%1\" cannot be stored: in the list file its characters \"%2\" would lie, "
                          "scrambled, as a byte order mark, and the file could no longer be read. A character more or "
                          "less before them changes how they are stored.")
        .arg(text, text.mid(at, MarkChars));
}

// The one read of a list file, for showing it and for changing it: whole only when every line lies in it as the
// writers lay it (listLineFaultAt), and in a file of sections every section stands where the section readers find
// it. lines gets the lines (unscrambled when scrambled) of a file read whole. With a progress every piece of the
// read goes in steps that report to it. A read for display only (display set) gives each line's bytes back as soon
// as it is decoded, so that no large list is freed at once: read then holds no lines.
RewriteRead readListFile(const QString& fileName, bool scrambled, const ListShape& shape, QStringList& lines,
                         const ListProgress& progress = {}, bool display = false) {
    lines.clear();
    RewriteRead read = ReadForRewrite(fileName, MaxTextFileBytes, "\r\n", progress);
    if (read.Refusal.Error != 0) return read;
    const qsizetype count = read.Text.Lines.size();
    const auto stopped = [&progress, &read, count](qsizetype i) {
        if (!progress || i % ReadStepLines != 0 || progress(i, count)) return false;
        // A cancelled read leaves the list empty and says so.
        read.Refusal.Error = ECANCELED;
        return true;
    };
    // The first line breaking the rule is named, by what breaks it first; all of it is known before any line is
    // decoded.
    read.Refusal.MarkLine = 0;
    const auto refuse = [&read](qsizetype index, const QString& reason) {
        read.Refusal.ForeignLine = int(index) + 1;
        read.Refusal.Reason = reason;
    };
    for (qsizetype i = 0; i < count; ++i) {
        if (stopped(i)) return read;
        const QByteArray& line = read.Text.Lines[i];
        // The writers end every line: the last one without its end was never written to its end (cut between its CR
        // and LF too, or followed by the NUL bytes a power cut leaves).
        const bool unended = i + 1 == count && read.Text.Ends[i].isEmpty();
        qsizetype at = listLineFaultAt(line);
        if (unended && at == line.size() - 1 && line[at] == '\r') at = -1;
        if (at >= 0 && line[at] == '\r')
            refuse(i, LoneCarriageReturnReason(int(i) + 1, QStringLiteral("list file")));
        else if (at >= 0)
            read.Refusal.MarkLine = int(i) + 1;
        else if (unended)
            refuse(i, ListCutShortReason(int(i) + 1));
        else if (line.size() > MaxListLineChars)
            refuse(i, ListLineTooLongReason(int(i) + 1, line.size()));
        else
            continue;
        return read;
    }
    QStringList text;
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (stopped(i)) return read;
        const QString decoded = Cp1252::decode(read.Text.Lines[i]);
        text.append(scrambled ? UnscrambleWithKey(decoded, ListKeyIndex) : decoded);
        if (display) read.Text.Lines[i] = QByteArray();
    }
    if (display) read.Text = TextFileLines();
    if (shape.Sectioned) {
        int line = 0;
        if (QString reason = SectionOrderReason(text, &line, shape); !reason.isEmpty()) {
            read.Refusal.ForeignLine = line;
            read.Refusal.Reason = reason;
            return read;
        }
    }
    lines = std::move(text);
    return read;
}

// The list file's lines for display: false, why set, when it was not read whole or is missing.
bool loadListLines(const QString& fileName, QStringList& lines, bool scrambled, const ListShape& shape,
                   ReadRefusal* why, const ListProgress& progress = {}) {
    RewriteRead read = readListFile(fileName, scrambled, shape, lines, progress, true);
    if (read.Missing) read.Refusal.Error = ENOENT;
    if (why) *why = read.Refusal;
    return read.Whole() && !read.Missing;
}

bool loadListSection(const QString& fileName, QStringList& strings, int n, bool scrambled, const ListShape& shape,
                     ReadRefusal* why, const ListProgress& progress = {}) {
    ListShape sections = shape;
    sections.Sectioned = true;
    if (!loadListLines(fileName, strings, scrambled, sections, why, progress)) return false;
    const LineRange range = SectionRange(strings, n);
    const qsizetype count = strings.size();
    const qsizetype begin = range.Begin < 0 ? count : range.Begin, end = range.Begin < 0 ? count : range.End;
    // The lines of the other sections are given back in steps: a long list freed at once holds the window.
    if (!ReleaseListLines(strings, 0, begin, progress) || !ReleaseListLines(strings, end, count, progress)) {
        strings.clear();
        if (why) why->Error = ECANCELED;
        return false;
    }
    if (range.Begin < 0) {
        strings.clear();
    } else {
        strings.remove(range.End, count - range.End);
        strings.remove(0, range.Begin);
    }
    return true;
}

// The fields of a column line: every blank but one ending the line starts a field that runs to the next blank
// or to the end of the line. Text before the first blank belongs to no field.
QStringList columnFields(const QString& line) {
    QStringList fields;
    const qsizetype last = line.size() - 1;
    for (qsizetype p = line.indexOf(u' '); p >= 0 && p < last; p = line.indexOf(u' ', p + 1)) {
        const qsizetype next = line.indexOf(u' ', p + 1);
        fields.append(line.mid(p + 1, next < 0 ? -1 : next - p - 1));
    }
    return fields;
}

bool saveColumns(const QString& fileName, const QList<QStringList>& lists, QString* why) {
    const qsizetype count = lists.first().size();
    for (const QStringList& list : lists)
        if (list.size() < count) return false;
    QStringList lines;
    lines.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        QString line = QStringLiteral(" ");
        for (const QStringList& list : lists)
            line += list.at(i) + u' ';
        lines.append(line);
    }
    return writeLines(fileName, lines, why);
}

} // namespace

void ShowPlainFileMessage(const QString& text) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::warning(nullptr, QGuiApplication::applicationDisplayName(), text);
}

QString FileDamagedText(const QString& fileName, const QString& reason) {
    const QString text =
        QStringLiteral("The file ") + QDir::toNativeSeparators(fileName) + QStringLiteral(" is damaged or missing !");
    return reason.isEmpty() ? text : text + u'\n' + reason;
}

QString FileReadFailedText(const QString& fileName) {
    return FileDamagedText(fileName, FileFailureReason(fileName, LastFileError(), false));
}

namespace {

// The folder a reason names: the one the system reached. It is shown as the name gives it while that is the same
// folder, and by its own name when links lead elsewhere. The text is for the message only.
QString refusedFolder(const QString& fileName, const QByteArray& resolvedPath) {
    const QString reached = QFile::decodeName(resolvedPath.left(qMax<qsizetype>(resolvedPath.lastIndexOf('/'), 1)));
    const QFileInfo given(fileName);
    return QDir::toNativeSeparators(QDir::cleanPath(given.absolutePath()) == reached ? given.path() : reached);
}

bool isFolder(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

QString FileFailureReason(const QString& fileName, int error, bool writing) {
    if (error == 0) return QString();
    // The system would take such a name only up to the NUL: no file of this name is read or written.
    if (fileName.contains(QChar(0))) return QStringLiteral("Its name holds a NUL character, which no file name holds.");
    // The file and folder that were refused are the ones the system reaches through the name's links.
    const ResolvedName resolved = ResolveFileName(fileName);
    const QByteArray folderPath = resolved.Path.left(qMax<qsizetype>(resolved.Path.lastIndexOf('/'), 1));
    const QString folder = refusedFolder(fileName, resolved.Path);
    struct stat info {};
    const bool exists = ::stat(resolved.Path.constData(), &info) == 0;
    if (resolved.ProtectedLink && (error == EACCES || error == EPERM))
        return QStringLiteral("%1 is another user's link in a shared folder, which the system's protection of links "
                              "does not follow.")
            .arg(QDir::toNativeSeparators(QFile::decodeName(resolved.Path)));
    switch (error) {
    case FileChangedError:
        return QStringLiteral("Another program changed the file while it was being saved.");
    case ENOTDIR:
        // A name ending in "/" after a file, or a link to one.
        if (QString given = fileName; given.endsWith(u'/')) {
            while (given.size() > 1 && given.endsWith(u'/'))
                given.chop(1);
            if (::stat(QFile::encodeName(given).constData(), &info) == 0 && !S_ISDIR(info.st_mode))
                return QStringLiteral("%1 is no folder.").arg(QDir::toNativeSeparators(given));
        }
        [[fallthrough]];
    case ENOENT:
        if (!isFolder(folderPath)) return QStringLiteral("There is no folder %1.").arg(folder);
        return writing ? QStringLiteral("The folder %1 takes no new file.").arg(folder)
                       : QStringLiteral("There is no such file.");
    case EACCES:
    case EPERM:
        if (!writing) return QStringLiteral("You have no permission to read it.");
        if (exists && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return QStringLiteral("The file is read-only.");
        if (exists && ::access(resolved.Path.constData(), W_OK) != 0)
            return QStringLiteral("You have no permission to write this file.");
        return QStringLiteral("You have no permission to write in the folder %1.").arg(folder);
    case EROFS:
        return QStringLiteral("The folder %1 is on a read-only medium.").arg(folder);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("The disk is full.");
    case EISDIR:
        return QStringLiteral("A folder has this name.");
    case EINVAL:
        return QStringLiteral("It is no plain file.");
    case EIO:
        return QStringLiteral("The disk reported an error while the file was %1.")
            .arg(writing ? QStringLiteral("written") : QStringLiteral("read"));
    case ELOOP:
        if (resolved.Circle) return QStringLiteral("Its links lead round in a circle and name no file.");
        return QStringLiteral("Its links form a chain longer than the %1 the system follows.").arg(MaxLinkHops);
    case EILSEQ:
        return QStringLiteral("The file system takes no such name.");
    default:
        return QString::fromLocal8Bit(std::strerror(error)) + u'.';
    }
}

QString OneLineText(const QString& text) {
    if (!text.contains(u'\n') && !text.contains(u'\r')) return text;
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

namespace {

// Lines made into bytes between two reports of the progress.
constexpr qsizetype LinesPerReport = 1 << 16;

// At least the bytes the lines take in the file without their line ends (a character takes one byte there, one or
// more in UTF-8 and one or two in UTF-16).
qsizetype MostTextBytes(const TTextList& lines) {
    return lines.Utf8Bytes();
}
qsizetype MostTextBytes(const QStringList& lines) {
    qsizetype bytes = 0;
    for (const QString& line : lines)
        bytes += line.size();
    return bytes;
}

// The bytes of the lines as a file of lines; progress (when given) hears how many lines are done and stops the work
// where it returns false: false, refusal empty.
template <class Lines>
bool linesFileBytes(const Lines& lines, QByteArray& bytes, QString* refusal,
                    const std::function<bool(qint64, qint64)>& progress = {}) {
    const qint64 total = lines.size();
    const auto goOn = [&](qint64 done) {
        if (!progress || progress(done, total)) return true;
        if (refusal) refusal->clear();
        return false;
    };
    // Made once: a file of a hundred megabytes grown as it is written is copied whole at each growth, in one step.
    QByteArray out;
    out.reserve(MostTextBytes(lines) + 2 * total);
    QByteArray encoded;
    qint64 done = 0;
    for (const QString& line : lines) {
        if (done % LinesPerReport == 0 && !goOn(done)) return false;
        QString refused;
        if (!Cp1252::encode(OneLineText(line), encoded, &refused)) {
            if (refusal) *refusal = Cp1252::refusal(refused);
            return false;
        }
        out += encoded;
        out += "\r\n";
        ++done;
    }
    if (!goOn(total)) return false;
    bytes = std::move(out);
    return true;
}

} // namespace

bool LinesFileBytes(const QStringList& lines, QByteArray& bytes, QString* refusal) {
    return linesFileBytes(lines, bytes, refusal);
}

bool LinesFileBytes(const TTextList& lines, QByteArray& bytes, QString* refusal) {
    return linesFileBytes(lines, bytes, refusal);
}

bool FileLargerThan(const QString& fileName, qint64 maxBytes) {
    return QFileInfo(fileName).size() > maxBytes;
}

QString FileTooLargeText(const QString& fileName, qint64 maxBytes) {
    constexpr qint64 Kilo = 1000, Mega = 1000 * Kilo;
    const QString limit = maxBytes >= Mega && maxBytes % Mega == 0 ? QStringLiteral("%1 MB").arg(maxBytes / Mega)
                                                                   : QStringLiteral("%1 kB").arg(maxBytes / Kilo);
    return FileDamagedText(fileName, QStringLiteral("A file of this kind holds at most %1.").arg(limit));
}

QString FileValueOutsideText(const QString& fileName, const QString& value, double limit) {
    return QStringLiteral("The file %1 holds the value %2, which this window does not take !\nEvery value lies "
                          "below %3 in size.")
        .arg(QDir::toNativeSeparators(fileName), value, QString::number(limit, 'f', 0));
}

QString FileValueShownAsZeroText(const QString& fileName, const QString& value, int line) {
    return QStringLiteral("The file %1 holds the value %2, which this window does not take !\nLine %3: the list shows "
                          "values with %4 decimals, and this one would be 0.")
        .arg(QDir::toNativeSeparators(fileName), value)
        .arg(line)
        .arg(MeasuredValueDecimals);
}

QString FileEmptyText(const QString& fileName) {
    return QStringLiteral("The file ") + QDir::toNativeSeparators(fileName) + QStringLiteral(" contains no values !");
}

QString ForeignLineReason(int line, const QString& kind) {
    return QStringLiteral("Line %1 holds an unreadable character; this is no %2.").arg(line).arg(kind);
}

QString StrayByteOrderMarkReason(int line, const QString& text) {
    // The mark's bytes as the code page reads them.
    static const QString mark = Cp1252::decode(QByteArray(Utf8ByteOrderMark));
    return text.contains(mark) ? ByteOrderMarkLineReason(line) : QString();
}

QString ForeignLinesReason(const QStringList& lines, const QString& kind) {
    const qsizetype foreign = Cp1252::firstForeignLine(lines);
    for (qsizetype i = 0; i < lines.size() && (foreign < 0 || i < foreign); ++i)
        if (QString reason = StrayByteOrderMarkReason(int(i) + 1, lines[i]); !reason.isEmpty()) return reason;
    return foreign < 0 ? QString() : ForeignLineReason(int(foreign) + 1, kind);
}

NumberTextRead ReadValueField(const QString& field, long double& value) {
    QString text = field.trimmed();
    text.replace(u',', u'.');
    long double read = 0;
    const NumberTextRead kind = ReadNumberText(text, read, u'.');
    if (kind != NumberTextRead::Number) return kind;
    if (!std::isfinite(double(read))) return NumberTextRead::TooLarge;
    value = read;
    return kind;
}

QString NumberFieldReason(int line, const QString& field) {
    // Longer texts are cut in the message: a line of a binary file can be long.
    constexpr qsizetype ShownChars = 24;
    long double value = 0;
    const NumberTextRead read = ReadValueField(field, value);
    if (read == NumberTextRead::Number) return QString();
    const QString shown = field.trimmed().size() > ShownChars ? field.trimmed().left(ShownChars) + QStringLiteral("...")
                                                              : field.trimmed();
    // Written as a number, but beyond what a number holds.
    if (read == NumberTextRead::TooLarge) return QStringLiteral("Line %1: %2 is too large.").arg(line).arg(shown);
    if (read == NumberTextRead::TooSmall)
        return QStringLiteral("Line %1: %2 is too small; it would be read as 0.").arg(line).arg(shown);
    return QStringLiteral("Line %1: \"%2\" is not a number.").arg(line).arg(shown);
}

QString FieldCountReason(int line, qsizetype count, qsizetype expected) {
    return QStringLiteral("Line %1 holds %2 %3; a line holds %4.")
        .arg(line)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("value") : QStringLiteral("values"))
        .arg(expected);
}

QString FileWriteFailedText(const QString& fileName) {
    QString reason = FileFailureReason(fileName, LastFileError(), true);
    // What the failed save could not put back is said with it, file by file.
    for (const FileLeft& left : LastFilesLeft()) {
        reason += u'\n' + QDir::toNativeSeparators(left.FileName) +
                  (left.Held == FileLeft::State::NewContents
                       ? QStringLiteral(" was not put back: it holds the new contents.")
                       : QStringLiteral(" was not put back: it holds neither its old contents nor the new ones."));
        if (!left.OldKeptAs.isEmpty())
            reason += QStringLiteral(" Its old contents are kept as %1.").arg(QDir::toNativeSeparators(left.OldKeptAs));
    }
    return FileWriteFailedText(fileName, reason);
}

QString FileWriteFailedText(const QString& fileName, const QString& reason) {
    const QString text = QStringLiteral("The file %1 could not be written !").arg(QDir::toNativeSeparators(fileName));
    return reason.isEmpty() ? text : text + u'\n' + reason;
}

bool LoadTextFile(const QString& fileName, QStringList& strings, qint64 maxBytes) {
    return loadLines(fileName, strings, maxBytes);
}

bool LoadTextFile(const QByteArray& fileName, QStringList& strings, qint64 maxBytes) {
    return loadLines(fileName, strings, maxBytes);
}

bool LoadTextFileChecked(const QString& fileName, QStringList& strings, qint64 maxBytes) {
    if (LoadTextFile(fileName, strings, maxBytes)) return true;
    ShowFileMessage(LastFileError() == EFBIG ? FileTooLargeText(fileName, maxBytes) : FileReadFailedText(fileName));
    return false;
}

bool LoadColumnsChecked(const QString& fileName, const QList<QStringList*>& lists) {
    const std::optional<QStringList> lines = readLines(fileName);
    bool fits = lines.has_value();
    QList<QStringList> read(lists.size());
    for (qsizetype l = 0; fits && l < lines->size(); ++l) {
        const QString& line = lines->at(l);
        if (line.isEmpty()) continue;
        const QStringList fields = columnFields(line);
        fits = fields.size() == lists.size();
        for (qsizetype k = 0; fits && k < fields.size(); ++k)
            read[k].append(adaptDecimal(fields.at(k)));
    }
    if (!fits) {
        const bool tooLarge = !lines && LastFileError() == EFBIG;
        ShowFileMessage(tooLarge ? FileTooLargeText(fileName, MaxTextFileBytes)
                        : lines  ? FileDamagedText(fileName)
                                 : FileReadFailedText(fileName));
        return false;
    }
    for (qsizetype k = 0; k < lists.size(); ++k)
        lists[k]->append(read.at(k));
    return true;
}

bool IsSectionHeader(const QString& line, int n) {
    if (!line.startsWith(u'[')) return false;
    const QString number = QString::number(n);
    return line.mid(1, 1) == number || line.mid(1, 2) == number;
}

bool IsHeaderShaped(const QString& line) {
    return line.startsWith(u'[') && line.size() > 1 && line[1] >= u'0' && line[1] <= u'9';
}

namespace {

// The digits after a header's "[", without leading zeros, so that numbers compare as their texts by length first.
QString headerDigits(const QString& line) {
    qsizetype end = 1;
    while (end < line.size() && line[end].isDigit())
        ++end;
    QString digits = line.mid(1, end - 1);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

bool numberLess(const QString& a, const QString& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QString shownLine(const QString& line) {
    constexpr qsizetype ShownChars = 40;
    return line.size() > ShownChars ? line.left(ShownChars) + QStringLiteral("...") : line;
}

} // namespace

QString SectionOrderReason(const QStringList& lines, int* lineNumber, const ListShape& shape) {
    const auto said = [lineNumber](qsizetype index, const QString& text) {
        if (lineNumber) *lineNumber = int(index) + 1;
        return QStringLiteral("Line %1: ").arg(index + 1) + text;
    };
    QList<qsizetype> headers;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (IsHeaderShaped(lines[i])) headers.append(i);
    for (qsizetype j = 1; j < headers.size(); ++j) {
        const QString before = headerDigits(lines[headers[j - 1]]), number = headerDigits(lines[headers[j]]);
        if (number == before)
            return said(headers[j],
                        QStringLiteral("section [%1] stands a second time; each section stands once.").arg(number));
        if (numberLess(number, before))
            return said(headers[j],
                        QStringLiteral("section [%1] stands after section [%2]; the sections stand in ascending order.")
                            .arg(number, before));
    }
    // In ascending order, each section must yet be found where it stands: the readers know a header by the first one
    // or two digits of its number, so a header left out, or one of another shape, moves what they show.
    constexpr int ReadSections = 99; // the readers' numbers have at most two digits
    QList<qsizetype> firstMatch(ReadSections + 2, -1), exact(ReadSections + 2, -1);
    for (const qsizetype index : headers) {
        const QString& line = lines[index];
        const QString digits = headerDigits(line);
        if (line[1] == u'0') continue; // no header of any section the readers read
        // The sections this header is taken for (IsSectionHeader): its first digit, and its first two.
        const int first = line[1].digitValue();
        const int firstTwo = line.size() > 2 && line[2].isDigit() ? first * 10 + line[2].digitValue() : -1;
        for (const int n : {first, firstTwo}) {
            if (n < 1 || !IsSectionHeader(line, n)) continue;
            if (firstMatch[n] < 0) firstMatch[n] = index;
            if (exact[n] < 0 && digits == QString::number(n)) exact[n] = index;
        }
    }
    QList<qsizetype> sectionEnd(ReadSections + 2, -1);
    for (int n = 1; n <= ReadSections; ++n) {
        const qsizetype end = firstMatch[n + 1] < 0 ? lines.size() : firstMatch[n + 1];
        const qsizetype begin = firstMatch[n] >= 0 && firstMatch[n] < end ? firstMatch[n] : -1;
        if (exact[n] < 0) {
            if (begin < 0) continue;
            return said(begin, QStringLiteral("\"%1\" would be shown as section [%2], whose header is missing.")
                                   .arg(shownLine(lines[begin]))
                                   .arg(n));
        }
        const qsizetype next = headers.indexOf(exact[n]) + 1;
        const qsizetype expectedEnd = next < headers.size() ? headers[next] : lines.size();
        sectionEnd[n] = expectedEnd;
        if (begin == exact[n] && end == expectedEnd) continue;
        if (begin == exact[n] && end > expectedEnd)
            return said(expectedEnd,
                        QStringLiteral("\"%1\" and the lines after it would be shown as part of section [%2]; the "
                                       "header of section [%3] is missing.")
                            .arg(shownLine(lines[expectedEnd]))
                            .arg(n)
                            .arg(n + 1));
        return said(exact[n], QStringLiteral("section [%1] does not stand where the section readers find it.").arg(n));
    }
    // Every section the window reads stands, the first and the last too: a lost header would show no list, or one
    // section's lines as another's, without a word.
    const int needed = std::min(shape.Sections, ReadSections);
    const QString sectionsHeld = QStringLiteral("the list holds sections [1] to [%1].").arg(needed);
    for (int n = 1; n <= needed; ++n) {
        if (exact[n] >= 0) continue;
        if (lines.isEmpty()) {
            if (lineNumber) *lineNumber = 1;
            return QStringLiteral("The file holds no line; ") + sectionsHeld;
        }
        int later = n + 1;
        while (later <= ReadSections && exact[later] < 0)
            ++later;
        if (later <= ReadSections)
            return said(exact[later],
                        QStringLiteral("section [%1] is missing before section [%2]; ").arg(n).arg(later) +
                            sectionsHeld);
        return said(lines.size() - 1, QStringLiteral("the file ends without section [%1]; ").arg(n) + sectionsHeld);
    }
    // A section ending inside a pair was cut, or its lines no longer pair a name with its value.
    for (int n = 1; shape.Pairs && n <= needed; ++n) {
        if ((sectionEnd[n] - exact[n] - 1) % 2 == 0) continue;
        return said(sectionEnd[n] - 1,
                    QStringLiteral("\"%1\" ends section [%2] without its value; the lines of a section are pairs of a "
                                   "name and its value.")
                        .arg(shownLine(lines[sectionEnd[n] - 1]))
                        .arg(n));
    }
    return QString();
}

LineRange SectionRange(const QStringList& lines, int n) {
    QList<LineRange> ranges;
    SectionRanges(lines, n, ranges);
    return ranges.value(n - 1);
}

bool SectionRanges(const QStringList& lines, int count, QList<LineRange>& ranges, const ListProgress& progress) {
    count = std::max(count, 0);
    // The first header of each number up to the one after the last section, which ends it.
    QList<qsizetype> first(count + 2, -1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress && i % ReadStepLines == 0 && !progress(i, lines.size())) return false;
        if (!IsHeaderShaped(lines[i])) continue;
        for (int n = 1; n <= count + 1; ++n)
            if (first[n] < 0 && IsSectionHeader(lines[i], n)) first[n] = i;
    }
    // Each from its first header before the first header of the next number.
    ranges = QList<LineRange>(count);
    for (int n = 1; n <= count; ++n) {
        LineRange& range = ranges[n - 1];
        range.End = first[n + 1] < 0 ? lines.size() : first[n + 1];
        if (first[n] >= 0 && first[n] < range.End) range.Begin = first[n];
    }
    return true;
}

bool ReleaseListLines(QStringList& lines, qsizetype from, qsizetype to, const ListProgress& progress) {
    for (qsizetype i = from; i < to; ++i) {
        if (progress && i % ReadStepLines == 0 && !progress(i, lines.size())) return false;
        lines[i] = QString();
    }
    return true;
}

bool LoadSection(const QString& fileName, QStringList& strings, int n, const ListShape& shape, ReadRefusal* why) {
    return loadListSection(fileName, strings, n, false, shape, why);
}

bool LoadScrambledList(const QString& fileName, QStringList& strings, ReadRefusal* why, const ListProgress& progress) {
    return loadListLines(fileName, strings, true, ListOfLines, why, progress);
}

bool LoadScrambledSection(const QString& fileName, QStringList& strings, int n, const ListShape& shape,
                          ReadRefusal* why, const ListProgress& progress) {
    return loadListSection(fileName, strings, n, true, shape, why, progress);
}

QString ListReadRefusedText(const QString& fileName, const ReadRefusal& why) {
    return ReadRefusedText(fileName, why, QStringLiteral("list file"));
}

bool LoadScrambledLines(const QString& fileName, QStringList& strings, RewriteRead& read, const ListShape& shape,
                        const ListProgress& progress) {
    read = readListFile(fileName, true, shape, strings, progress);
    return read.Whole();
}

namespace {

// The lines as they will lie in the file (storedListLine); false with why at the first line refused, or, with why
// empty, where the progress stops the work.
bool storedListLines(const QStringList& strings, QList<QByteArray>& lines, QString* why,
                     const ListProgress& progress = {}) {
    if (why) why->clear();
    lines.clear();
    lines.reserve(strings.size());
    for (const QString& item : strings) {
        if (progress && lines.size() % ReadStepLines == 0 && !progress(lines.size(), strings.size())) return false;
        QByteArray stored;
        if (QString refusal = storedListLine(item, stored); !refusal.isEmpty()) {
            if (why) *why = refusal;
            return false;
        }
        lines.append(stored);
    }
    return true;
}

} // namespace

bool RewriteScrambledList(RewriteRead& read, const QStringList& strings, QString* why) {
    return RewriteScrambledList(read, strings, RewriteSteps{}, why);
}

bool RewriteScrambledList(RewriteRead& read, const QStringList& strings, const RewriteSteps& steps, QString* why,
                          bool* stopped) {
    if (stopped) *stopped = false;
    if (why) why->clear();
    QString refusal;
    QList<QByteArray> lines;
    if (!storedListLines(strings, lines, &refusal, steps.Making)) {
        if (why) *why = refusal;
        if (stopped) *stopped = refusal.isEmpty();
        return false;
    }
    return RewriteLines(read, lines, steps, why, stopped);
}

QString ListLineRefusal(const QString& text) {
    QByteArray stored;
    return storedListLine(text, stored);
}

QString ListEntryText(const QString& text) {
    // Blanks and control characters, as the entries have always been trimmed.
    const auto isTrimmed = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString ListEntryRefusal(const QString& text) {
    const QString entry = ListEntryText(text);
    // The one line rule of every text file, without the tab, which divides the name from its value here.
    if (const qsizetype at = Cp1252::firstForeignAt(entry, false); at >= 0 && entry[at] == u'\t')
        return QStringLiteral("The text holds a tab (U+0009), which cannot be stored: in the list a tab divides the "
                              "name from its value.");
    if (QString refusal = Cp1252::lineRefusal(entry, false); !refusal.isEmpty()) return refusal;
    if (IsHeaderShaped(entry))
        return QStringLiteral("The text \"%1\" cannot be stored: a line of a list file beginning with \"[\" and a "
                              "digit starts a section.")
            .arg(entry);
    // What is stored is the scrambled line: it must read back as it was written.
    return ListLineRefusal(entry);
}

QString ListCutShortReason(int line) {
    return QStringLiteral(
               "Line %1 is cut short: it has no line end (CR LF), and every line of a list file has one. The "
               "file was not written to its end.")
        .arg(line);
}

QString ListLineTooLongReason(int line, qsizetype chars) {
    return QStringLiteral("Line %1 holds %2 characters; a line of a list file holds at most %3.")
        .arg(line)
        .arg(chars)
        .arg(MaxListLineChars);
}

QString LoneCarriageReturnReason(int line, const QString& kind) {
    return QStringLiteral("Line %1 holds a carriage return (CR) that ends no line; the lines of a %2 end with LF or "
                          "CR LF.")
        .arg(line)
        .arg(kind);
}

QString ReadRefusedText(const QString& fileName, const ReadRefusal& why, const QString& kind) {
    if (why.Error == EFBIG) return FileTooLargeText(fileName, why.MaxBytes);
    if (why.Error != 0) return FileDamagedText(fileName, FileFailureReason(fileName, why.Error, false));
    if (why.MarkLine != 0) return FileDamagedText(fileName, ByteOrderMarkLineReason(why.MarkLine));
    if (!why.Reason.isEmpty()) return FileDamagedText(fileName, why.Reason);
    return FileDamagedText(fileName, ForeignLineReason(why.ForeignLine, kind));
}

bool SaveStrings(const QString& fileName, const QStringList& strings, QString* why) {
    return writeLines(fileName, strings, why);
}

bool SaveStrings(const QString& fileName, const TTextList& strings, QString* why) {
    return writeLines(fileName, strings, why);
}

bool SaveStrings(const QString& fileName, const TTextList& strings, QString* why,
                 const std::function<bool(qint64 done, qint64 total)>& lines,
                 const std::function<bool(qint64 done, qint64 total)>& written) {
    QByteArray bytes;
    if (!linesFileBytes(strings, bytes, why, lines)) return false;
    if (SafeWriteFile(fileName, bytes, written)) return true;
    if (why) *why = LastFileError() == ECANCELED ? QString() : FileFailureReason(fileName, LastFileError(), true);
    return false;
}

bool SaveColumns6(const QString& fileName, const QList<QStringList>& lists, QString* why) {
    if (lists.size() != 2 && lists.size() != 6) return false;
    return saveColumns(fileName, lists, why);
}

bool SaveColumns4(const QString& fileName, const QList<QStringList>& lists, QString* why) {
    if (lists.size() != 2 && lists.size() != 4) return false;
    return saveColumns(fileName, lists, why);
}

bool SaveScrambledList(const QString& fileName, const QStringList& strings, QString* why) {
    QStringList lines;
    lines.reserve(strings.size());
    for (const QString& item : strings) {
        const QString line = OneLineText(item);
        if (QString refusal = ListLineRefusal(line); !refusal.isEmpty()) {
            if (why) *why = refusal;
            return false;
        }
        lines.append(ScrambleWithKey(line, ListKeyIndex));
    }
    return writeLines(fileName, lines, why);
}

QString ScrambleText(QChar mode, const QString& text, const QString& key) {
    if (mode != ScrambleMode && mode != UnscrambleMode) return {};
    const qsizetype n = text.size();
    if (n == 0) return {};
    // Keys are digit texts; a character outside the code page counts as 0. The key repeats as far as the text
    // reaches. (A list file of hundreds of thousands of lines passes through here line by line: no list per line.)
    constexpr qsizetype KeyChars = 32;
    QVarLengthArray<int, KeyChars> codes;
    for (QChar ch : key.isEmpty() ? DefaultKey : key)
        codes.append(qMax(0, charToByte(ch)));
    const qsizetype keyLength = codes.size();
    const int given = int(key.size());
    const int direction = mode == ScrambleMode ? 1 : -1;
    QString result(n, Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* in = text.constData();
    for (qsizetype i = 1; i <= n; ++i) {
        // Position n - i of the repeated key, counted from 1; position 0 counts as 0.
        const int k = i == n ? 0 : codes[(n - i - 1) % keyLength];
        const int shift = int(k / i) ^ given;
        out[i - 1] = shifted(direction * shift, in[i - 1]);
    }
    return result;
}

QString ScrambleWithKey(const QString& text, int keyIndex) {
    return ScrambleText(ScrambleMode, text, keyText(keyIndex));
}

QString UnscrambleWithKey(const QString& text, int keyIndex) {
    return ScrambleText(UnscrambleMode, text, keyText(keyIndex));
}

QString ScrambleWithKeyText(const QString& text, const QString& key) {
    return ScrambleText(ScrambleMode, text, key);
}

QString UnscrambleWithKeyText(const QString& text, const QString& key) {
    return ScrambleText(UnscrambleMode, text, key);
}

int AlphabetIndex(QChar ch) {
    const int b = charToByte(ch);
    return b < 0 ? -1 : AlphabetPosition[b];
}

QChar ShiftForward(int shift, QChar ch) {
    return shifted(shift, ch);
}

QChar ShiftBack(int shift, QChar ch) {
    return shifted(-shift, ch);
}
