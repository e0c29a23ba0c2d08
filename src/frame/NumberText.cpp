#include "frame/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

long double StrToLongDoubleC(const char* text, char** end) {
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    return strtold_l(text, end, cLocale);
}

NumberTextRead ReadNumberText(const QString& text, long double& value, QChar sign) {
    const QString t = text.trimmed();
    std::string s;
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) s += char(t[i++].unicode());
    int mantissaDigits = 0;
    bool nonZeroDigit = false;
    const auto takeDigit = [&] {
        nonZeroDigit = nonZeroDigit || t[i] != u'0';
        s += char(t[i++].unicode());
        ++mantissaDigits;
    };
    while (i < n && t[i].isDigit() && t[i].unicode() < 128)
        takeDigit();
    if (i < n && t[i] == sign) {
        s += '.';
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128)
            takeDigit();
    }
    if (mantissaDigits == 0) return NumberTextRead::NoNumber;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        s += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) s += char(t[i++].unicode());
        int expDigits = 0;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            s += char(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0) return NumberTextRead::NoNumber;
    }
    if (i != n) return NumberTextRead::NoNumber;
    char* end = nullptr;
    const long double v = StrToLongDoubleC(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return NumberTextRead::NoNumber;
    if (!std::isfinite(v)) return NumberTextRead::TooLarge;
    // Digits other than 0 that read as 0: the exponent lies below every long double, however far.
    if (v == 0 && nonZeroDigit) return NumberTextRead::TooSmall;
    value = v;
    return NumberTextRead::Number;
}
