/*
 * Converts between Windows-1252 bytes and QString one byte per UTF-16 unit, and checks whether a
 * text can be stored as one line of the program's files. decode reads kHigh one way and byteOf
 * reads it the other way, so every byte decodes and encodes back to itself. encode and every check
 * share byteOf, so a check reports exactly what encode would refuse. firstForeignAt joins byteOf,
 * the control test and the decoded mark into one index. lineRefusal and foreignLineReason turn
 * that index into messages for typing and for reading.
 */
#include "platform/Cp1252.h"

#include "platform/RewriteFile.h"

namespace {
// 0x80..0x9F; 0 marks the five undefined bytes, which map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a UTF-16 unit, -1 when the code page has none (a surrogate half never has one).
int byteOf(char16_t u) {
    // Units below 0x80 and from 0xA0 to 0xFF are the same byte in the code page, so they skip the
    // table scan.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // A filled slot matches its own character; an empty slot matches only the C1 control of its
    // own byte. For example, 0x81 hits slot 1, which is 0, and returns 0x81.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) return 0x80 + i;
    return -1;
}

// The index of the first unit the code page cannot hold, -1 for none.
qsizetype firstUnheldAt(const QString& text) {
    // The scan goes by UTF-16 unit, so an emoji is found at its high half, which byteOf rejects.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (byteOf(text[i].unicode()) < 0) return i;
    return -1;
}

// The byte order mark's bytes as the code page reads them: a line holding them is read as holding a mark.
const QString& byteOrderMark() {
    // Built once, on the first call. The mark's bytes are decoded with the same table as file
    // lines, so indexOf finds exactly what a read of those bytes yields.
    static const QString text = Cp1252::decode(QByteArray(Utf8ByteOrderMark));
    return text;
}

// A control character: C0, DEL and the C1 characters, to which the undefined bytes decode.
bool isControl(QChar c, bool tabAllowed) {
    // Other_Control covers C0, DEL and C1. With tabAllowed false, a tab is refused too.
    return c.category() == QChar::Other_Control && !(tabAllowed && c == u'\t');
}

QString codeOf(char32_t code) {
    // The hex is upper case and padded to at least four digits: 0x41 gives "U+0041" and 0x1F600
    // gives "U+1F600".
    return QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
}

// The character starting at i: a surrogate pair whole.
QString characterAt(const QString& text, qsizetype i) {
    // A high surrogate at the end, or before a unit that is not a low surrogate, is returned
    // alone.
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return text.mid(i, pair ? 2 : 1);
}
} // namespace

namespace Cp1252 {

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // A zero slot falls to the else branch, so the five undefined bytes become the C1 controls
        // of the same value.
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

bool encode(const QString& text, QByteArray& bytes, QString* refused) {
    // The bytes are built in a local, so the caller's bytes stay untouched when a unit is refused.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0) {
            if (refused) *refused = characterAt(text, i);
            return false;
        }
        out.append(char(b));
    }
    bytes = out;
    return true;
}

QString firstUnheld(const QString& text) {
    const qsizetype i = firstUnheldAt(text);
    return i < 0 ? QString() : characterAt(text, i);
}

QString refusal(const QString& text) {
    const QString character = firstUnheld(text);
    if (character.isEmpty()) return QString();
    // A pair is combined into one code point, so the U+ code names the whole character.
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : char32_t(character[0].unicode());
    return QStringLiteral("The character \"%1\" (%2) cannot be stored: the program's files hold only the letters "
                          "and signs of the Western European code page (Windows-1252).")
        .arg(character, codeOf(code));
}

qsizetype firstForeignAt(const QString& text, bool tabAllowed) {
    const qsizetype mark = text.indexOf(byteOrderMark());
    // The scan stops at the mark. A fault before the mark wins; with none, the mark's index (or
    // -1) is returned. For "ab" plus the mark, the result is 2.
    for (qsizetype i = 0; i < text.size() && (mark < 0 || i < mark); ++i)
        if (byteOf(text[i].unicode()) < 0 || isControl(text[i], tabAllowed)) return i;
    return mark;
}

QString lineRefusal(const QString& text, bool tabAllowed) {
    const qsizetype at = firstForeignAt(text, tabAllowed);
    if (at < 0) return QString();
    const QChar c = text[at];
    // CR and LF are controls too, so they are tested first to get their own message.
    if (c == u'\r' || c == u'\n')
        return QStringLiteral("A line break (%1) cannot be stored here: every entry of the file is one line.")
            .arg(codeOf(c.unicode()));
    if (isControl(c, tabAllowed))
        return QStringLiteral("The control character %1 cannot be stored: a line of this file holds none.")
            .arg(codeOf(c.unicode()));
    // The tail starts with the refused unit, so refusal names it, whole when it begins a pair.
    if (byteOf(c.unicode()) < 0) return refusal(text.mid(at));
    // Only the mark is left: at is where its characters begin.
    return QStringLiteral("The characters \"%1\" cannot be stored together: a file read takes them for a byte order "
                          "mark.")
        .arg(byteOrderMark());
}

QString foreignLineReason(int line, const QString& text, bool tabAllowed) {
    const qsizetype at = firstForeignAt(text, tabAllowed);
    if (at < 0) return QString();
    const QChar c = text[at];
    // Only CR is named here. LF and other controls take the control message below.
    if (c == u'\r')
        return QStringLiteral("Line %1 holds a carriage return without a line feed: the program's files end their "
                              "lines with CR LF.")
            .arg(line);
    if (isControl(c, tabAllowed))
        return QStringLiteral("Line %1 holds the control character %2, which no file of its kind holds.")
            .arg(line)
            .arg(codeOf(c.unicode()));
    if (byteOf(c.unicode()) < 0)
        return QStringLiteral("Line %1 holds the character %2, which the code page cannot hold.")
            .arg(line)
            .arg(codeOf(c.unicode()));
    return ByteOrderMarkLineReason(line);
}

QString refusal(const QStringList& texts) {
    // Texts are checked in list order, and the first non-empty reason is returned. An empty list
    // gives an empty result.
    for (const QString& text : texts)
        if (QString why = refusal(text); !why.isEmpty()) return why;
    return QString();
}

} // namespace Cp1252

qsizetype Cp1252::firstForeignLine(const QStringList& lines) {
    // Only controls are looked for, with tab allowed. Decoded bytes always fit the code page, and
    // undefined bytes decode to C1 controls, so they are caught here. The index is zero-based.
    for (qsizetype i = 0; i < lines.size(); ++i)
        for (const QChar c : lines[i])
            if (isControl(c, true)) return i;
    return -1;
}
