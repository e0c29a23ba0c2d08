/*
 * Maps the program's font names to shipped families, converts point sizes to pixels at a fixed 96
 * dpi, and builds QFonts from a name, size and style bits. MakeFont joins MapFontFamily,
 * IsSymbolFont and FontPixelSize. For "Symbol", it puts a second family after the mapped one to
 * supply the signs. SymbolToUnicode is separate: it turns text written for the Symbol font into
 * Unicode through the three letter and sign tables. The functions keep no state, and no call order
 * is needed.
 */
#include "platform/Fonts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The fixed value, not the screen's, keeps pixel sizes the same everywhere: 10 pt is 10 * 96 / 72
// = 13.33, which rounds to 13 px.
constexpr double kScreenDpi = 96.0;
// Added as a second family only for the Symbol font.
constexpr const char* kSymbolSignsFamily = "DejaVu Sans";
constexpr double kPointsPerInch = 72.0;

struct FontAlias {
    const char* windowsName;
    const char* family;
};

// Scanned in order and compared case-insensitively with the trimmed name. The first match gives
// the family.
constexpr FontAlias kFontAliases[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Symbol", "Liberation Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
};

// Code points of the Symbol font's letters A..Z and a..z.
constexpr char16_t kSymbolUpper[26] = {
    0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396,
};
// Indexed by the letter minus 'a', as kSymbolUpper is by the letter minus 'A'.
constexpr char16_t kSymbolLower[26] = {
    0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
};
// Signs from 0xA1 to 0xFF; 0 keeps the character as it is. The arrow extenders (BD, BE) are the box-drawing lines
// and the angle brackets (E1, F1) the mathematical ones, which our faces have.
constexpr char16_t kSymbolHigh[0x100 - 0xA1] = {
    0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, // A1-AD
    0x2192, 0x2193,                                                                                         // AE-AF
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, // B0-BC
    0x2502, 0x2500, 0x21B5,                                                                                 // BD-BF
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, // C0-CC
    0x2286, 0x2208, 0x2209,                                                                                 // CD-CF
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, // D0-DC
    0x21D1, 0x21D2, 0x21D3,                                                                                 // DD-DF
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0,      0,      0,      0,      0,      0,      0,      // E0-EC
    0,      0,      0,                                                                                      // ED-EF
    0,      0x27E9, 0x222B, 0,      0,      0,      0,      0,      0,      0,      0,      0,      0,      // F0-FC
    0,      0,      0,                                                                                      // FD-FF
};

} // namespace

QString MapFontFamily(const QString& name) {
    // Trimming lets " Arial " match. An unknown name comes back trimmed, not as given.
    const QString trimmed = name.trimmed();
    for (const FontAlias& alias : kFontAliases) {
        if (trimmed.compare(QLatin1String(alias.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(alias.family);
    }
    return trimmed;
}

int FontPixelSize(double points) {
    // The sign is dropped, so -8 and 8 both give 11 px. lround rounds halves away from zero: 8 pt
    // is 10.67, which gives 11.
    return int(std::lround(std::fabs(points) * kScreenDpi / kPointsPerInch));
}

double FontPointsForPixels(int pixels) {
    // This is no inverse of a rounded size: 11 px gives 8.25 pt, not 8.
    return pixels * kPointsPerInch / kScreenDpi;
}

QFont MakeFont(const QString& name, double sizePt, TFontStyles style) {
    QFont font(MapFontFamily(name));
    // The signs Liberation Sans lacks (∝, ∈, ⇒, ...) come from DejaVu Sans, not from whatever face the system has.
    if (IsSymbolFont(name)) font.setFamilies(QStringList{font.family(), QString::fromLatin1(kSymbolSignsFamily)});
    // Qt ignores a pixel size below 1. A tiny size such as 0.3 pt gives 0.4, which rounds to 0 and
    // is raised to 1.
    font.setPixelSize(std::max(1, FontPixelSize(sizePt)));
    // Each style bit is tested on its own. Other bits are ignored.
    font.setBold((style & fsBold) != 0);
    font.setItalic((style & fsItalic) != 0);
    font.setUnderline((style & fsUnderline) != 0);
    font.setStrikeOut((style & fsStrikeOut) != 0);
    return font;
}

bool IsSymbolFont(const QString& name) {
    // The given name is tested, not the mapped one, because "Symbol" maps to a plain family.
    return name.trimmed().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString SymbolToUnicode(const QString& text) {
    // The text is a copy changed unit by unit, so its length never changes.
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        // For example, 'b' takes kSymbolLower[1]. Units 0xA1 to 0xFF change only where kSymbolHigh
        // is non-zero. Digits, punctuation, 0x80 to 0xA0 and units above 0xFF pass through.
        if (c >= u'A' && c <= u'Z')
            ch = QChar(kSymbolUpper[c - u'A']);
        else if (c >= u'a' && c <= u'z')
            ch = QChar(kSymbolLower[c - u'a']);
        else if (c >= 0xA1 && c <= 0xFF && kSymbolHigh[c - 0xA1] != 0)
            ch = QChar(kSymbolHigh[c - 0xA1]);
    }
    return out;
}
