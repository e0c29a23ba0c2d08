#include "platform/IniFile.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "platform/Cp1252.h"
#include "platform/RewriteFile.h"

namespace {

constexpr int kIntMax = 2147483647;

IniFile::WriteFailureHandler writeFailureHandler;
IniFile::ReadFailureHandler readFailureHandler;

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Windows trims only blanks and tabs around names and values.
QString trimBlanks(QStringView s) {
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from).toString();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of the file without their line ends, and the read they came from, which every write presents: a file
// that cannot be read, is larger than maxBytes, whose read fails part-way, that holds a second byte order mark or
// is no text has no lines here and is refused (a missing file is no failure: its keys have their defaults).
QStringList readLines(const QString& fileName, qint64 maxBytes, const QByteArray& newFileLineEnd, RewriteRead& read) {
    read = ReadForRewrite(fileName, maxBytes, newFileLineEnd);
    if (!read.Whole()) return {};
    QStringList lines;
    lines.reserve(read.Text.Lines.size());
    for (const QByteArray& line : read.Text.Lines)
        lines.append(Cp1252::decode(line));
    // Read as lines, a binary or UTF-16 file would give keys of its own, and a write would add to it.
    if (const qsizetype foreign = Cp1252::firstForeignLine(lines); foreign >= 0) {
        // The first line at fault is named: a mark on an earlier line, or this one.
        if (read.Refusal.MarkLine == 0 || read.Refusal.MarkLine > foreign + 1)
            read.Refusal.ForeignLine = int(foreign) + 1;
        return {};
    }
    return lines;
}

// False when a line holds a character the code page cannot hold; refusal names it.
bool fileLines(const QStringList& lines, QList<QByteArray>& bytes, QString& refusal) {
    QList<QByteArray> out;
    out.reserve(lines.size());
    for (const QString& line : lines) {
        QByteArray encoded;
        QString refused;
        if (!Cp1252::encode(line, encoded, &refused)) {
            refusal = Cp1252::refusal(refused);
            return false;
        }
        out.append(encoded);
    }
    bytes = out;
    return true;
}

std::optional<QString> sectionName(const QString& line) {
    const QString text = trimBlanks(line);
    if (!text.startsWith(u'[')) return std::nullopt;
    qsizetype close = text.indexOf(u']');
    if (close < 0) close = text.size();
    return trimBlanks(QStringView(text).mid(1, close - 1));
}

// A key line is "key=value" outside comments; the key must not be empty.
bool splitKeyLine(const QString& line, QString* key, QString* value) {
    const QString text = trimBlanks(line);
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'[')) return false;
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0) return false;
    const QString k = trimBlanks(QStringView(text).left(eq));
    if (k.isEmpty()) return false;
    if (key) *key = k;
    if (value) *value = trimBlanks(QStringView(text).mid(eq + 1));
    return true;
}

// Index of the header of the first section of that name, or -1.
qsizetype findSection(const QStringList& lines, const QString& section) {
    const QString wanted = trimBlanks(section);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && sameName(*name, wanted)) return i;
    }
    return -1;
}

// Index one past the last line of the section whose header is at `header`.
qsizetype sectionEnd(const QStringList& lines, qsizetype header) {
    for (qsizetype i = header + 1; i < lines.size(); ++i)
        if (sectionName(lines[i])) return i;
    return lines.size();
}

qsizetype findKey(const QStringList& lines, qsizetype header, const QString& key) {
    const QString wanted = trimBlanks(key);
    const qsizetype end = sectionEnd(lines, header);
    QString k;
    for (qsizetype i = header + 1; i < end; ++i)
        if (splitKeyLine(lines[i], &k, nullptr) && sameName(k, wanted)) return i;
    return -1;
}

std::optional<QString> lookup(const QStringList& lines, const QString& section, const QString& key) {
    const qsizetype header = findSection(lines, section);
    if (header < 0) return std::nullopt;
    const qsizetype at = findKey(lines, header, key);
    if (at < 0) return std::nullopt;
    QString value;
    splitKeyLine(lines[at], nullptr, &value);
    return value;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Integers as ini files have always stored them: leading blanks, a sign, decimal digits or hex after "$", "x" or "0x".
// Hex wraps to 32 bits as there; decimal out of range is no integer.
std::optional<int> parseInteger(QString text) {
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) text = u'$' + text.mid(2);
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    bool hex = false;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size()) return std::nullopt;
    const int base = hex ? 16 : 10;
    const std::int64_t limit = hex ? std::int64_t(0xFFFFFFFF) : std::int64_t(kIntMax) + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0 || d >= base) return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > limit) return std::nullopt;
    }
    if (hex) {
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return negative ? static_cast<int>(0u - static_cast<std::uint32_t>(bits)) : bits;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

IniFile::IniFile(const QString& fileName, const Options& options) : fileName_(fileName), options_(options) {}

void IniFile::SetWriteFailureHandler(WriteFailureHandler handler) {
    writeFailureHandler = std::move(handler);
}

void IniFile::SetReadFailureHandler(ReadFailureHandler handler) {
    readFailureHandler = std::move(handler);
}

IniFile::DiskState IniFile::diskState() const {
    DiskState d;
    struct stat info {};
    if (::stat(QFile::encodeName(fileName_).constData(), &info) != 0) return d;
    d.exists = true;
    d.device = info.st_dev;
    d.inode = info.st_ino;
    d.size = info.st_size;
    d.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return d;
}

const QStringList& IniFile::lines() const {
    // Changes that are not on disk yet (a group under way, a failed write) are what this run reads.
    if (pending_) return lines_;
    const DiskState now = diskState();
    if (!loaded_ || !(now == state_)) {
        lines_ = readLines(fileName_, MaxFileBytes, options_.NewFileLineEnd, read_);
        state_ = now;
        loaded_ = true;
        if (!read_.Whole() && readFailureHandler && !options_.OwnReports) readFailureHandler(fileName_, read_.Refusal);
    }
    return lines_;
}

const RewriteRead& IniFile::Read() const {
    lines();
    return read_;
}

bool IniFile::store(QStringList&& changed) {
    lines_ = std::move(changed);
    loaded_ = true;
    pending_ = true;
    return updateDepth_ > 0 || flush();
}

bool IniFile::flush() {
    QString reason;
    QList<QByteArray> bytes;
    if (!fileLines(lines_, bytes, reason)) {
        // Kept in memory: this run goes on with the changed values.
        if (writeFailureHandler && !options_.OwnReports) writeFailureHandler(fileName_, reason);
        return false;
    }
    if (!RewriteLines(read_, bytes, &reason)) {
        // Kept in memory: this run goes on with the changed values. A file that was not read whole is never
        // written over; that was said when it was read.
        if (read_.Whole() && writeFailureHandler && !options_.OwnReports) writeFailureHandler(fileName_, reason);
        return false;
    }
    pending_ = false;
    state_ = diskState();
    return true;
}

void IniFile::BeginUpdate() {
    ++updateDepth_;
}

bool IniFile::EndUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0) return true;
    return !pending_ || flush();
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    return lookup(lines(), section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const auto text = lookup(lines(), section, key);
    if (!text) return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QString IniFile::SectionRefusal(const QString& section) {
    const QString s = trimBlanks(section);
    if (s.isEmpty()) return QStringLiteral("A section of the settings needs a name.");
    if (QString why = Cp1252::lineRefusal(s); !why.isEmpty()) return why;
    if (s.contains(u']')) return QStringLiteral("A section name cannot hold \"]\": it ends the section's header.");
    return QString();
}

QString IniFile::KeyRefusal(const QString& key) {
    const QString k = trimBlanks(key);
    if (k.isEmpty()) return QStringLiteral("A setting needs a name.");
    if (QString why = Cp1252::lineRefusal(k); !why.isEmpty()) return why;
    if (k.contains(u'=')) return QStringLiteral("The name of a setting cannot hold \"=\": it ends the name.");
    if (k.startsWith(u';') || k.startsWith(u'['))
        return QStringLiteral("The name of a setting cannot begin with \"%1\": the line would read as a %2.")
            .arg(k.front(), k.startsWith(u';') ? QStringLiteral("comment") : QStringLiteral("section header"));
    return QString();
}

QString IniFile::ValueRefusal(const QString& value) {
    if (QString why = Cp1252::lineRefusal(value); !why.isEmpty()) return why;
    if (!value.isEmpty() && (isBlank(value.front()) || isBlank(value.back())))
        return QStringLiteral("A setting cannot begin or end with a blank or a tab: the settings file drops them.");
    return QString();
}

QString IniFile::EntryRefusal(const QString& section, const QString& key, const QString& value) {
    for (const QString& why : {SectionRefusal(section), KeyRefusal(key), ValueRefusal(value)})
        if (!why.isEmpty()) return why;
    return QString();
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Refused before it joins the lines, so that the file keeps being written and reads back what was written.
    if (const QString refusal = EntryRefusal(section, key, value); !refusal.isEmpty()) {
        if (writeFailureHandler && !options_.OwnReports) writeFailureHandler(fileName_, refusal);
        return false;
    }
    QStringList lines = this->lines();
    const QString name = trimBlanks(key);
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines.append(u'[' + trimBlanks(section) + u']');
        lines.append(name + u'=' + value);
        return store(std::move(lines));
    }
    const qsizetype at = findKey(lines, header, key);
    if (at >= 0) {
        QString stored;
        QString old;
        splitKeyLine(lines[at], &stored, &old);
        // A value that reads back the same needs no write (unless an earlier change is still waiting for one).
        if (old == trimBlanks(value)) return updateDepth_ > 0 || !pending_ || flush();
        lines[at] = stored + u'=' + value;
        return store(std::move(lines));
    }
    // A new key goes after the last key of its section, ahead of blank or comment lines that lead into the next.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (splitKeyLine(lines[i], nullptr, nullptr)) insertAt = i + 1;
    lines.insert(insertAt, name + u'=' + value);
    return store(std::move(lines));
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const {
    return !ReadSection(section).isEmpty();
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
    return lookup(lines(), section, key).has_value();
}

QStringList IniFile::ReadSection(const QString& section) const {
    const QStringList& lines = this->lines();
    const qsizetype header = findSection(lines, section);
    QStringList keys;
    if (header < 0) return keys;
    const qsizetype end = sectionEnd(lines, header);
    QString k;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (!splitKeyLine(lines[i], &k, nullptr)) continue;
        const bool seen = std::any_of(keys.cbegin(), keys.cend(), [&](const QString& s) { return sameName(s, k); });
        if (!seen) keys.append(k);
    }
    return keys;
}

QStringList IniFile::ReadSections() const {
    QStringList names;
    for (const QString& line : lines()) {
        const auto name = sectionName(line);
        if (!name) continue;
        const bool seen =
            std::any_of(names.cbegin(), names.cend(), [&](const QString& s) { return sameName(s, *name); });
        if (!seen) names.append(*name);
    }
    return names;
}

bool IniFile::EraseSection(const QString& section) {
    QStringList lines = this->lines();
    bool changed = false;
    for (qsizetype header = findSection(lines, section); header >= 0; header = findSection(lines, section)) {
        lines.remove(header, sectionEnd(lines, header) - header);
        changed = true;
    }
    return !changed || store(std::move(lines));
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
    QStringList lines = this->lines();
    const qsizetype header = findSection(lines, section);
    if (header < 0) return true;
    bool changed = false;
    for (qsizetype at = findKey(lines, header, key); at >= 0; at = findKey(lines, header, key)) {
        lines.removeAt(at);
        changed = true;
    }
    return !changed || store(std::move(lines));
}
