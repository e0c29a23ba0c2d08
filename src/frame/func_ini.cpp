#include "frame/func_ini.h"

#include <QStringDecoder>

#include <cstdint>

#include "platform/IniFile.h"

namespace {
// Read defaults that no stored value can be mistaken for.
const QString ReadStringMissing = QStringLiteral("Error");
const QString ReadFlagMissing = QStringLiteral("Fehler");
// The stored form of a file name the plain line cannot hold.
const QString EncodedNamePrefix = QStringLiteral("file://");
// Left as they are in the stored form: they keep a path readable.
const QByteArray UnencodedNameChars = "/";

// The value of a hex digit, -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when the settings file gives the name back as it is from a plain "key=value" line, and IniReadString reads
// it as that name.
bool PlainIniText(const QString& name) {
    if (name.startsWith(EncodedNamePrefix, Qt::CaseInsensitive) || name == ReadStringMissing) return false;
    return IniFile::ValueRefusal(name).isEmpty();
}
} // namespace

QString IniReadString(const IniFile* ini, const QString& section, const QString& key) {
    if (!ini) return {};
    const QString text = ini->ReadString(section, key, ReadStringMissing);
    return text == ReadStringMissing ? QString() : text;
}

void IniWriteString(IniFile* ini, const QString& section, const QString& key, const QString& text) {
    if (ini) ini->WriteString(section, key, text);
}

bool IniReadFlag(const IniFile* ini, const QString& section, const QString& key) {
    if (!ini) return false;
    const QString text = ini->ReadString(section, key, ReadFlagMissing);
    if (text == ReadFlagMissing || text.trimmed().isEmpty()) return false;
    const std::optional<int> value = StrToIntOrZero(text);
    return value && *value > 0;
}

void IniWriteBool(IniFile* ini, const QString& section, const QString& key, bool flag) {
    if (ini) ini->WriteBool(section, key, flag);
}

int IniReadInteger(const IniFile* ini, const QString& section, const QString& key, int defaultValue) {
    if (!ini) return defaultValue;
    const QString text = ini->ReadString(section, key, QString());
    if (text.trimmed().isEmpty()) return defaultValue;
    return StrToIntOrZero(text).value_or(defaultValue);
}

std::optional<int> StrToIntOrZero(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+')) t.remove(0, 1);
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    if (t.isEmpty()) return std::nullopt;
    // Digits only: Qt's parsers would also take blanks and a second sign.
    for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok) return std::nullopt;
    if (base == 16) {
        // Hexadecimal wraps to 32 bits, as colour values are written.
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    const qulonglong limit = negative ? qulonglong(INT32_MAX) + 1 : qulonglong(INT32_MAX);
    if (magnitude > limit) return std::nullopt;
    return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
}

QString FileNameIniText(const QString& name) {
    if (PlainIniText(name)) return name;
    return EncodedNamePrefix + QString::fromLatin1(name.toUtf8().toPercentEncoding(UnencodedNameChars));
}

QString FileNameFromIniText(const QString& text) {
    // A NUL would end the name where the system reads it: the rest would name another file.
    if (!text.startsWith(EncodedNamePrefix, Qt::CaseInsensitive)) return text.contains(QChar(0)) ? QString() : text;
    // Only the form FileNameIniText writes is decoded; anything else would come back as another name.
    const QByteArray encoded = text.mid(EncodedNamePrefix.size()).toUtf8();
    QByteArray bytes;
    bytes.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            bytes += encoded[i];
            continue;
        }
        const int high = i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(encoded[i + 2]) : -1;
        if (low < 0) return QString();
        bytes += char(high * 16 + low);
        i += 2;
    }
    if (bytes.contains('\0')) return QString();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8.decode(bytes);
    return utf8.hasError() ? QString() : name;
}

QString IniReadFileName(const IniFile* ini, const QString& section, const QString& key) {
    return FileNameFromIniText(IniReadString(ini, section, key));
}

void IniWriteFileName(IniFile* ini, const QString& section, const QString& key, const QString& name) {
    IniWriteString(ini, section, key, FileNameIniText(name));
}

void PushRecentFile(std::array<QString, 4>& files, const QString& name) {
    qsizetype place = qsizetype(files.size()) - 1;
    for (qsizetype i = 0; i < qsizetype(files.size()); ++i) {
        if (files[i] == name) {
            place = i;
            break;
        }
    }
    for (qsizetype i = place; i > 0; --i)
        files[i] = files[i - 1];
    files[0] = name;
}
