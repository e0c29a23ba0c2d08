#include "analysis/ExactDecimal.h"

#include "analysis/DecimalText.h"
#include "analysis/ExactText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

// Exponents beyond this are out of any range the tools take.
constexpr int MaxExponent = 5000;
// The working precision of the enclosures: from that of a long double's product upwards, doubled each time, up to a
// bound on time and memory.
constexpr mpfr_prec_t FirstPrecision = 64;
constexpr mpfr_prec_t LastPrecision = mpfr_prec_t(1) << 15;
// From this precision on, a boundary still between the ends is decided: by the exact comparison where the value is
// rational, else by the stated bound (the header's note).
constexpr mpfr_prec_t BoundPrecision = 256;
// The stated bound: an enclosure no wider than 2^-BoundBits of the larger of 1 and its ends' magnitude.
constexpr mp_bitcnt_t BoundBits = 200;
// The general format writes an exponent below 10^(MinFixedExponent - 1).
constexpr long MinFixedExponent = -4;

// The place of the last kept digit of a magnitude (> 0) rounded as asked.
long LastPlace(long floorLog10, TDecimalRounding how) {
    return how.Kind == TDecimalRounding::By::Decimals ? -how.Count : floorLog10 - how.Count + 1;
}

// A carry to one more digit than significant digits allow drops the last zero.
void KeepSignificant(TRoundedDecimal& r, TDecimalRounding how) {
    if (how.Kind == TDecimalRounding::By::Significant && r.Digits == PowerOfTen(how.Count)) {
        r.Digits /= 10;
        ++r.Exponent;
    }
}

TRoundedDecimal Zero(TDecimalRounding how) {
    TRoundedDecimal r;
    r.Exponent = how.Kind == TDecimalRounding::By::Decimals ? -how.Count : 0;
    return r;
}

// The ordinary digits of |Digits| followed by the zeros of a positive exponent.
std::string MagnitudeDigits(const TRoundedDecimal& r) {
    std::string digits = mpz_class(abs(r.Digits)).get_str();
    if (r.Exponent > 0) digits.append(static_cast<size_t>(r.Exponent), '0');
    return digits;
}

// ---- MPFR ends rounded outwards

using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

mpfr_prec_t Wider(mpfr_srcptr a, mpfr_srcptr b) {
    return std::max(mpfr_get_prec(a), mpfr_get_prec(b));
}

} // namespace

mpq_class TExactDecimal::Value() const {
    mpq_class v = mpq_class(Units) / PowerOfTen(Scale);
    v.canonicalize();
    return v;
}

bool ReadExactDecimal(QStringView text, TExactDecimal& value) {
    TNumberTextParts p;
    if (!SplitNumberText(text, p) || std::abs(p.Exponent) > MaxExponent) return false;
    TExactDecimal v;
    // Zeros at the end of the digits go into the scale: the units are the shortest, as equal values are then written
    // alike.
    const qsizetype digits = p.Whole.size() + p.Decimals.size();
    const auto digitAt = [&](qsizetype k) { return k < p.Whole.size() ? p.Whole[k] : p.Decimals[k - p.Whole.size()]; };
    qsizetype kept = digits;
    while (kept > 0 && digitAt(kept - 1) == u'0')
        --kept;
    // The digits in words of up to 19, with no copy of the text made: a million values are read so. Room for every
    // digit, and the word GMP's steps ask for beyond the result, is made at once: growing a word at a time would move
    // the number twice or thrice.
    constexpr unsigned long WordPower = 10'000'000'000'000'000'000UL;
    constexpr double BitsPerDigit = 3.33;
    unsigned long word = 0, wordPower = 1;
    mpz_class& units = v.Units;
    mpz_realloc2(units.get_mpz_t(), static_cast<mp_bitcnt_t>(static_cast<double>(kept) * BitsPerDigit) + GMP_NUMB_BITS);
    for (qsizetype k = 0; k < kept; ++k) {
        word = word * 10 + (digitAt(k).unicode() - u'0');
        wordPower *= 10;
        if (wordPower == WordPower) {
            mpz_mul_ui(units.get_mpz_t(), units.get_mpz_t(), WordPower);
            mpz_add_ui(units.get_mpz_t(), units.get_mpz_t(), word);
            word = 0;
            wordPower = 1;
        }
    }
    mpz_mul_ui(units.get_mpz_t(), units.get_mpz_t(), wordPower);
    mpz_add_ui(units.get_mpz_t(), units.get_mpz_t(), word);
    if (p.Negative) mpz_neg(units.get_mpz_t(), units.get_mpz_t());
    v.Scale = kept == 0 ? 0 : long(p.Decimals.size()) - p.Exponent - long(digits - kept);
    value = std::move(v);
    return true;
}

bool ReadExactDecimal(QStringView text, mpq_class& value) {
    TExactDecimal d;
    if (!ReadExactDecimal(text, d)) return false;
    value = d.Value();
    return true;
}

mpq_class ExactValueOf(long double value) {
    mpfr_t f;
    mpfr_init2(f, std::numeric_limits<long double>::digits);
    mpfr_set_ld(f, value, MPFR_RNDN);
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), f);
    mpfr_clear(f);
    return q;
}

namespace {

void SumOfRange(const std::vector<mpq_class>& values, size_t from, size_t to, mpz_class& numerator,
                mpz_class& denominator) {
    if (to - from == 1) {
        numerator = values[from].get_num();
        denominator = values[from].get_den();
        return;
    }
    const size_t half = from + (to - from) / 2;
    mpz_class n1, d1, n2, d2;
    SumOfRange(values, from, half, n1, d1);
    SumOfRange(values, half, to, n2, d2);
    if (d1 == d2) {
        numerator = n1 + n2;
        denominator = d1;
    } else {
        numerator = n1 * d2 + n2 * d1;
        denominator = d1 * d2;
    }
}

} // namespace

mpq_class ExactSum(const std::vector<mpq_class>& values) {
    if (values.empty()) return 0;
    mpz_class numerator, denominator;
    SumOfRange(values, 0, values.size(), numerator, denominator);
    mpq_class sum(numerator, denominator);
    sum.canonicalize();
    return sum;
}

mpq_class TRoundedDecimal::Value() const {
    mpq_class v = mpq_class(Digits) * PowerOfTen(Exponent);
    v.canonicalize();
    return v;
}

double TRoundedDecimal::ToDouble() const {
    return Value().get_d();
}

TRoundedDecimal RoundExact(const mpq_class& value, TDecimalRounding how) {
    if (value == 0) return Zero(how);
    const mpq_class a = abs(value);
    TRoundedDecimal r;
    r.Exponent = LastPlace(how.Kind == TDecimalRounding::By::Significant ? DecimalExponent(a) - 1 : 0, how);
    r.Digits = RoundedUnits(a, r.Exponent);
    KeepSignificant(r, how);
    if (value < 0) r.Digits = -r.Digits;
    return r;
}

TRoundedDecimal RoundSquareRoot(const mpq_class& radicand, TDecimalRounding how, int sign) {
    if (radicand <= 0) return Zero(how);
    TRoundedDecimal r;
    // 10^(2k) <= radicand < 10^(2k+2) puts the root's first digit at 10^k.
    const long log10 = DecimalExponent(radicand) - 1;
    const long k = log10 >= 0 ? log10 / 2 : -((-log10 + 1) / 2);
    r.Exponent = LastPlace(k, how);
    // The root in units of 10^Exponent is sqrt(x); its whole part is that of floor(x), and it rounds up where x
    // reaches the square of the half above.
    const mpq_class x = radicand / PowerOfTen(2 * r.Exponent);
    const mpz_class whole = x.get_num() / x.get_den();
    mpz_class root = sqrt(whole);
    const mpz_class half = 2 * root + 1;
    if (4 * x >= mpq_class(half * half)) ++root;
    r.Digits = root;
    KeepSignificant(r, how);
    if (sign < 0) r.Digits = -r.Digits;
    return r;
}

TEnclosure CachedEnclosure(TEnclosure enclose) {
    struct Ends {
        bool Any = false;
        mpq_class Low, High;
    };
    auto cache = std::make_shared<std::map<mpfr_prec_t, Ends>>();
    return [enclose = std::move(enclose), cache](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
        auto it = cache->find(precision);
        if (it == cache->end()) {
            Ends e;
            e.Any = enclose(precision, e.Low, e.High);
            it = cache->emplace(precision, std::move(e)).first;
        }
        if (!it->second.Any) return false;
        low = it->second.Low;
        high = it->second.High;
        return true;
    };
}

bool SettledByBound(mpfr_prec_t precision, const mpq_class& low, const mpq_class& high) {
    if (precision < BoundPrecision) return false;
    const mpq_class scale = std::max({mpq_class(1), mpq_class(abs(low)), mpq_class(abs(high))});
    mpq_class limit;
    mpq_div_2exp(limit.get_mpq_t(), scale.get_mpq_t(), BoundBits);
    return high - low <= limit;
}

std::optional<TRoundedDecimal> RoundEnclosed(const TEnclosure& enclose, TDecimalRounding how,
                                             const TExactComparison& compare) {
    mpq_class low, high;
    bool any = false;
    for (mpfr_prec_t precision = FirstPrecision; precision <= LastPrecision; precision *= 2) {
        if (!enclose(precision, low, high)) continue;
        any = true;
        const TRoundedDecimal lowRounded = RoundExact(low, how), highRounded = RoundExact(high, how);
        if (lowRounded == highRounded) return lowRounded;
        if (!compare) {
            if (SettledByBound(precision, low, high)) return RoundExact(ShortestDecimalIn(low, high), how);
            continue;
        }
        if (precision < BoundPrecision || (low <= 0 && high >= 0)) continue;
        // One boundary between the ends, in magnitude: the half above the lower end's rounding.
        const bool negative = high < 0;
        const mpq_class lower = negative ? mpq_class(-high) : low, upper = negative ? mpq_class(-low) : high;
        const TRoundedDecimal below = RoundExact(lower, how), above = RoundExact(upper, how);
        mpq_class boundary = (mpq_class(below.Digits) + mpq_class(1, 2)) * PowerOfTen(below.Exponent);
        boundary.canonicalize();
        if (boundary > upper || !(RoundExact(boundary, how) == above)) continue;
        const int side = compare(negative ? mpq_class(-boundary) : boundary);
        TRoundedDecimal r = (negative ? -side : side) >= 0 ? above : below;
        if (negative) r.Digits = -r.Digits;
        return r;
    }
    if (!any) return std::nullopt;
    // Beyond the last precision the bound stands, however wide the enclosure still is.
    return RoundExact(ShortestDecimalIn(low, high), how);
}

QString FixedDecimalText(const TRoundedDecimal& r, QChar sign) {
    const auto decimals = static_cast<size_t>(std::max(0L, -r.Exponent));
    std::string digits = MagnitudeDigits(r);
    if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    QString text = QString::fromLatin1(digits.data(), qsizetype(digits.size() - decimals));
    if (decimals > 0) text += sign + QString::fromLatin1(digits.data() + digits.size() - decimals, qsizetype(decimals));
    return r.Digits < 0 ? QLatin1Char('-') + text : text;
}

QString GeneralDecimalText(const TRoundedDecimal& r, int precision, QChar sign) {
    if (r.Digits == 0) return QStringLiteral("0");
    std::string digits = mpz_class(abs(r.Digits)).get_str();
    // value = 0.d1 d2 ... * 10^exponent
    const long exponent = r.Exponent + static_cast<long>(digits.size());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const auto count = static_cast<long>(digits.size());
    QString t = r.Digits < 0 ? QStringLiteral("-") : QString();
    if (exponent > precision || exponent < MinFixedExponent) {
        t += QLatin1Char(digits[0]);
        if (count > 1) t += sign + QString::fromLatin1(digits.data() + 1, qsizetype(count - 1));
        return t + QLatin1Char('E') + QString::number(exponent - 1);
    }
    if (exponent > 0) {
        if (count < exponent) digits.append(static_cast<size_t>(exponent - count), '0');
        t += QString::fromLatin1(digits.data(), qsizetype(exponent));
        if (count > exponent) t += sign + QString::fromLatin1(digits.data() + exponent, qsizetype(count - exponent));
        return t;
    }
    return t + QLatin1Char('0') + sign + QString(-exponent, QLatin1Char('0')) + QString::fromLatin1(digits.c_str());
}

// ---- intervals

TInterval::TInterval(mpfr_prec_t precision) {
    mpfr_init2(low_, precision);
    mpfr_init2(high_, precision);
    mpfr_set_zero(low_, 1);
    mpfr_set_zero(high_, 1);
}

TInterval::TInterval(const mpq_class& value, mpfr_prec_t precision) {
    mpfr_init2(low_, precision);
    mpfr_init2(high_, precision);
    mpfr_set_q(low_, value.get_mpq_t(), MPFR_RNDD);
    mpfr_set_q(high_, value.get_mpq_t(), MPFR_RNDU);
}

TInterval::TInterval(const TInterval& other) {
    mpfr_init2(low_, mpfr_get_prec(other.low_));
    mpfr_init2(high_, mpfr_get_prec(other.high_));
    mpfr_set(low_, other.low_, MPFR_RNDD);
    mpfr_set(high_, other.high_, MPFR_RNDU);
}

TInterval& TInterval::operator=(const TInterval& other) {
    if (this != &other) {
        mpfr_set_prec(low_, mpfr_get_prec(other.low_));
        mpfr_set_prec(high_, mpfr_get_prec(other.high_));
        mpfr_set(low_, other.low_, MPFR_RNDD);
        mpfr_set(high_, other.high_, MPFR_RNDU);
    }
    return *this;
}

TInterval::~TInterval() {
    mpfr_clear(low_);
    mpfr_clear(high_);
}

TInterval operator+(const TInterval& a, const TInterval& b) {
    TInterval r(Wider(a.low_, b.low_));
    mpfr_add(r.low_, a.low_, b.low_, MPFR_RNDD);
    mpfr_add(r.high_, a.high_, b.high_, MPFR_RNDU);
    return r;
}

TInterval operator-(const TInterval& a, const TInterval& b) {
    TInterval r(Wider(a.low_, b.low_));
    mpfr_sub(r.low_, a.low_, b.high_, MPFR_RNDD);
    mpfr_sub(r.high_, a.high_, b.low_, MPFR_RNDU);
    return r;
}

namespace {

// The lowest and highest of the four combinations of the ends, each rounded outwards.
void Extremes(Binary op, mpfr_srcptr al, mpfr_srcptr ah, mpfr_srcptr bl, mpfr_srcptr bh, mpfr_ptr low, mpfr_ptr high) {
    mpfr_t t;
    mpfr_init2(t, mpfr_get_prec(low));
    const mpfr_srcptr as[2] = {al, ah}, bs[2] = {bl, bh};
    bool first = true;
    for (const mpfr_srcptr x : as) {
        for (const mpfr_srcptr y : bs) {
            op(t, x, y, MPFR_RNDD);
            if (first || mpfr_less_p(t, low)) mpfr_set(low, t, MPFR_RNDD);
            op(t, x, y, MPFR_RNDU);
            if (first || mpfr_greater_p(t, high)) mpfr_set(high, t, MPFR_RNDU);
            if (mpfr_nan_p(t)) {
                mpfr_set_nan(low);
                mpfr_set_nan(high);
                mpfr_clear(t);
                return;
            }
            first = false;
        }
    }
    mpfr_clear(t);
}

} // namespace

TInterval operator*(const TInterval& a, const TInterval& b) {
    TInterval r(Wider(a.low_, b.low_));
    Extremes(mpfr_mul, a.low_, a.high_, b.low_, b.high_, r.low_, r.high_);
    return r;
}

TInterval operator/(const TInterval& a, const TInterval& b) {
    TInterval r(Wider(a.low_, b.low_));
    if (b.HoldsZero()) {
        mpfr_set_nan(r.low_);
        mpfr_set_nan(r.high_);
        return r;
    }
    Extremes(mpfr_div, a.low_, a.high_, b.low_, b.high_, r.low_, r.high_);
    return r;
}

TInterval TInterval::Log() const {
    TInterval r(mpfr_get_prec(low_));
    if (mpfr_sgn(low_) <= 0) {
        mpfr_set_nan(r.low_);
        mpfr_set_nan(r.high_);
        return r;
    }
    mpfr_log(r.low_, low_, MPFR_RNDD);
    mpfr_log(r.high_, high_, MPFR_RNDU);
    return r;
}

TInterval TInterval::Exp() const {
    TInterval r(mpfr_get_prec(low_));
    mpfr_exp(r.low_, low_, MPFR_RNDD);
    mpfr_exp(r.high_, high_, MPFR_RNDU);
    return r;
}

TInterval TInterval::Sin() const {
    // |sin x - sin a| <= |x - a|: the sine of the lower end widened by the interval's width.
    TInterval r(mpfr_get_prec(low_));
    mpfr_t width;
    mpfr_init2(width, mpfr_get_prec(low_));
    mpfr_sub(width, high_, low_, MPFR_RNDU);
    mpfr_sin(r.low_, low_, MPFR_RNDD);
    mpfr_sin(r.high_, low_, MPFR_RNDU);
    mpfr_sub(r.low_, r.low_, width, MPFR_RNDD);
    mpfr_add(r.high_, r.high_, width, MPFR_RNDU);
    mpfr_clear(width);
    if (mpfr_cmp_si(r.low_, -1) < 0) mpfr_set_si(r.low_, -1, MPFR_RNDD);
    if (mpfr_cmp_si(r.high_, 1) > 0) mpfr_set_si(r.high_, 1, MPFR_RNDU);
    return r;
}

TInterval TInterval::Sqrt() const {
    return Root(2);
}

TInterval TInterval::Root(unsigned long n) const {
    TInterval r(mpfr_get_prec(low_));
    if (mpfr_sgn(high_) < 0 || mpfr_nan_p(low_)) {
        mpfr_set_nan(r.low_);
        mpfr_set_nan(r.high_);
        return r;
    }
    // A lower end below 0 holds 0 itself.
    if (mpfr_sgn(low_) > 0) mpfr_rootn_ui(r.low_, low_, n, MPFR_RNDD);
    mpfr_rootn_ui(r.high_, high_, n, MPFR_RNDU);
    return r;
}

bool TInterval::Ends(mpq_class& low, mpq_class& high) const {
    if (!mpfr_number_p(low_) || !mpfr_number_p(high_)) return false;
    mpfr_get_q(low.get_mpq_t(), low_);
    mpfr_get_q(high.get_mpq_t(), high_);
    return true;
}

long double TInterval::Middle() const {
    return (mpfr_get_ld(low_, MPFR_RNDN) + mpfr_get_ld(high_, MPFR_RNDN)) / 2;
}

bool TInterval::HoldsZero() const {
    return mpfr_sgn(low_) <= 0 && mpfr_sgn(high_) >= 0;
}
