#include "analysis/Statistics.h"

#include "analysis/DecimalText.h"
#include "frame/func_numbers.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

const QString InvalidResultText = QStringLiteral("-----------");

namespace {

// The fixed-point results: 6 decimals, every one a digit of the value. Beyond ten integer digits the general
// format at 10 digits.
constexpr int FixedDecimals = 6;
constexpr int FixedIntegerDigits = 10;
// The general format's significant digits.
constexpr int GeneralDigits = 10;
constexpr TDecimalRounding GeneralRounding = ToSignificant(GeneralDigits);
constexpr TDecimalRounding FixedRounding = ToDecimals(FixedDecimals);
// From 9999999999.5 on the value has more integer digits than the fixed format shows (its ten significant digits
// reach 10^10): the fixed text shows the general digits.
bool FixedShowsGeneral(const TRoundedDecimal& general) {
    return general.Exponent > 0;
}
// Pieces of work (texts read, values summed, ...) between two reports of the progress.
constexpr qsizetype ProgressStep = 1 << 16;

// Sum of values and of their rounding errors (Neumaier): a long series of values keeps the digits of its sum.
template <typename Real> class BasicCompensatedSum {
public:
    void Add(Real v) {
        const Real t = sum_ + v;
        error_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    Real Value() const { return sum_ + error_; }

private:
    Real sum_ = 0, error_ = 0;
};

// Tells the progress of the step under way: its start, and how far it got every ProgressStep pieces of its work.
class ProgressReport {
public:
    explicit ProgressReport(TStatisticsProgress progress = {}) : progress_(std::move(progress)) {}
    void Step(TStatisticsStep step, qsizetype total = 0) {
        step_ = step;
        total_ = total;
        Show(0);
    }
    // Piece done (counted from 1) of the step's total.
    void Done(qsizetype done) const {
        if (done % ProgressStep == 0) Show(done);
    }
    void Show(qsizetype done) const {
        if (progress_ && !progress_(step_, done, total_)) throw Stopped();
    }
    // Runs body(from, to) over [0, n) in parts of ProgressStep, telling how far it got after each: the loops inside
    // stay as tight as without a report.
    template <typename Body> void InParts(size_t n, Body body) const {
        for (size_t from = 0; from < n; from += size_t(ProgressStep)) {
            const size_t to = std::min(n, from + size_t(ProgressStep));
            body(from, to);
            Show(qsizetype(to));
        }
    }
    // Thrown where the progress stops the calculation.
    struct Stopped {};

private:
    TStatisticsProgress progress_;
    TStatisticsStep step_ = TStatisticsStep::Reading;
    qsizetype total_ = 0;
};

// ---- exact results

mpz_class ToInteger(__int128 v) {
    const bool negative = v < 0;
    const auto magnitude = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    mpz_class high = static_cast<unsigned long>(static_cast<std::uint64_t>(magnitude >> 64));
    mpz_class z = (high << 64) + static_cast<unsigned long>(static_cast<std::uint64_t>(magnitude));
    return negative ? mpz_class(-z) : z;
}

TStatNumber RootOf(const mpq_class& radicand, int sign = 1) {
    TStatNumber r;
    r.Value = sign * std::sqrt(radicand.get_d());
    r.General = RoundSquareRoot(radicand, GeneralRounding, sign);
    r.Fixed = RoundSquareRoot(radicand, FixedRounding, sign);
    return r;
}

// A result known by enclosures (and an exact comparison for a tie); none where there is no enclosure.
std::optional<TStatNumber> EnclosedResult(const TEnclosure& enclose, const TExactComparison& compare) {
    const std::optional<TRoundedDecimal> general = RoundEnclosed(enclose, GeneralRounding, compare);
    // Beyond the fixed format's integer digits its six decimals are never shown, and would ask for as many bits as
    // the value has digits.
    const std::optional<TRoundedDecimal> fixed =
        general && !FixedShowsGeneral(*general) ? RoundEnclosed(enclose, FixedRounding, compare) : general;
    if (!general || !fixed) return std::nullopt;
    TStatNumber r;
    r.Value = general->ToDouble();
    r.General = *general;
    r.Fixed = *fixed;
    return r;
}

// A result of a fast path: value within error of the exact result, times an exact positive factor. None where the
// bound leaves a shown digit open.
std::optional<TStatNumber> BoundedResult(long double value, long double error, const mpq_class& factor = 1) {
    if (!std::isfinite(value) || !std::isfinite(error)) return std::nullopt;
    const mpq_class middle = ExactValueOf(value), spread = ExactValueOf(error);
    const mpq_class low = (middle - spread) * factor, high = (middle + spread) * factor;
    TStatNumber r;
    r.Value = mpq_class(middle * factor).get_d();
    r.General = RoundExact(low, GeneralRounding);
    if (!(r.General == RoundExact(high, GeneralRounding))) return std::nullopt;
    if (FixedShowsGeneral(r.General)) {
        r.Fixed = r.General;
        return r;
    }
    r.Fixed = RoundExact(low, FixedRounding);
    if (!(r.Fixed == RoundExact(high, FixedRounding))) return std::nullopt;
    return r;
}

// A product of many exact numbers, halved into two until one is left: the factors grow together, which
// keeps GMP's multiplications balanced. The progress hears of every part of ProgressStep factors or more.
mpz_class Product(const std::vector<mpz_class>& f, size_t from, size_t to, const ProgressReport& report) {
    if (to - from == 1) return f[from];
    if (to == from) return 1;
    const size_t half = from + (to - from) / 2;
    mpz_class p = Product(f, from, half, report) * Product(f, half, to, report);
    if (to - from >= size_t(ProgressStep)) report.Show(qsizetype(to));
    return p;
}

// A series as its different exact values (numerator / denominator, each Counts times) times one scale, for the
// results that no bound settles. Values alike are taken once: the products stay as short as the data allow.
struct ExactSeries {
    std::vector<mpz_class> Numerators, Denominators, Counts;
    unsigned long Count = 0;
    mpq_class Scale = 1;
    // Values in order, so that alike ones follow each other.
    void Add(const mpz_class& numerator, const mpz_class& denominator) {
        ++Count;
        if (!Numerators.empty() && Numerators.back() == numerator && Denominators.back() == denominator) {
            ++Counts.back();
            return;
        }
        Numerators.push_back(numerator);
        Denominators.push_back(denominator);
        Counts.emplace_back(1);
    }
    // The greatest common divisor of the counts: the product is a power of this degree.
    unsigned long CommonCount() const {
        mpz_class g = 0;
        for (const mpz_class& c : Counts)
            g = gcd(g, c);
        return g.get_ui();
    }
    // Each value's term, as often as it occurs divided by degree.
    std::vector<mpz_class> Powers(const std::vector<mpz_class>& bases, unsigned long degree) const {
        std::vector<mpz_class> p(bases.size());
        for (size_t i = 0; i < bases.size(); ++i)
            mpz_pow_ui(p[i].get_mpz_t(), bases[i].get_mpz_t(), Counts[i].get_ui() / degree);
        return p;
    }
    // The exact sum of tops[i] / bottoms[i], each as often as its value occurs: in parts of ProgressStep terms, of
    // each of which the progress hears, then the parts' sums.
    mpq_class SumOf(const std::vector<mpz_class>& tops, const std::vector<mpz_class>& bottoms,
                    const ProgressReport& report) const {
        std::vector<mpq_class> parts, terms;
        for (size_t from = 0; from < tops.size(); from += size_t(ProgressStep)) {
            const size_t to = std::min(tops.size(), from + size_t(ProgressStep));
            terms.clear();
            for (size_t i = from; i < to; ++i)
                terms.emplace_back(mpz_class(tops[i] * Counts[i]), bottoms[i]); // unreduced: only the sum is
            parts.push_back(ExactSum(terms));
            report.Show(qsizetype(to));
        }
        return ExactSum(parts);
    }
};

// The exact product of a series' values as Root^Degree, Degree the counts' common divisor (numerators and
// denominators apart, each value as often as it occurs): values alike many times over make a short root.
struct ExactProduct {
    mpq_class Root;
    unsigned long Degree = 1;
    ExactProduct(const ExactSeries& s, const ProgressReport& report) : Degree(s.CommonCount()) {
        const size_t values = s.Numerators.size();
        Root = mpq_class(Product(s.Powers(s.Numerators, Degree), 0, values, report),
                         Product(s.Powers(s.Denominators, Degree), 0, values, report));
        Root.canonicalize();
    }
};

// The sign of the geometric mean - boundary, as the product (of positive values) vs (boundary / scale)^n: as its
// root vs (boundary / scale)^(n / degree).
int CompareGeometricMean(const ExactProduct& product, unsigned long n, const mpq_class& scale,
                         const mpq_class& boundary) {
    const mpq_class b = boundary / scale;
    mpz_class bTop, bBottom;
    mpz_pow_ui(bTop.get_mpz_t(), b.get_num_mpz_t(), n / product.Degree);
    mpz_pow_ui(bBottom.get_mpz_t(), b.get_den_mpz_t(), n / product.Degree);
    return cmp(product.Root.get_num() * bBottom, bTop * product.Root.get_den());
}

// The harmonic mean n / sum(1 / x): rational, so exact. None where the reciprocals cancel to 0.
std::optional<mpq_class> ExactHarmonicMeanValue(const ExactSeries& s, const ProgressReport& report) {
    // 1 / (a / b) = b / a
    const mpq_class reciprocals = s.SumOf(s.Denominators, s.Numerators, report);
    if (reciprocals == 0) return std::nullopt;
    return s.Count / reciprocals * s.Scale;
}

// The results rational in the values: from the count, the exact sum and the exact sum of squared deviations S.
void SetSpreadResults(TStatisticsResult& r, const mpq_class& sum, const mpq_class& S) {
    const int n = r.Count;
    const mpq_class mean = sum / n;
    r.Mean = StatNumberOf(mean);
    r.QuadraticMean = RootOf(mean * mean + S / n);
    if (n < 2) return;
    r.SpreadValid = true;
    const mpq_class variance = S / (n - 1);
    r.Variance = StatNumberOf(variance);
    r.StdDeviation = RootOf(variance);
    r.MeanError = RootOf(S / (mpq_class(n) * (n - 1)));
    if (mean != 0) {
        r.CoefficientOfVariation = RootOf(variance / (mean * mean), sgn(mean));
        r.CoefficientValid = true;
    }
}

// ---- values as whole numbers of one unit

// Values written with at most 18 decimals are whole numbers of their last decimal place, doubles whole numbers of
// their lowest bit: their sums and sums of squares are exact in integers.
// Units stay within this, so that every difference of two fits 64 bits.
constexpr std::int64_t MaxUnits = std::int64_t(1) << 62;
// Below this many values, or beyond this many bytes to sort by, a plain sort is as fast as sorting by bytes.
constexpr size_t RadixSortMinimum = 256;
constexpr int RadixSortMaxBytes = 8;
// The rounding unit of a real type.
template <typename Real> constexpr Real Rounding = std::numeric_limits<Real>::epsilon() / 2;

// 10^k for k = 0 .. Count - 1.
template <typename Word, size_t Count> constexpr std::array<Word, Count> PowersOfTen() {
    std::array<Word, Count> p{};
    Word v = 1;
    for (Word& e : p) {
        e = v;
        if (&e != &p.back()) v *= 10;
    }
    return p;
}

// 10^k for the decimals of a unit.
constexpr std::array<std::int64_t, MaxUnitDecimals + 1> UnitPowers = PowersOfTen<std::int64_t, MaxUnitDecimals + 1>();

// value = units * 2^binaryExponent / 10^decimals.
class UnitScale {
public:
    UnitScale(int decimals, int binaryExponent) : decimals_(decimals), binaryExponent_(binaryExponent) {}

    mpq_class Exact() const {
        mpq_class s = 1;
        if (decimals_ > 0) s /= UnitPowers[decimals_];
        if (binaryExponent_ > 0) s *= mpz_class(1) << binaryExponent_;
        if (binaryExponent_ < 0) s /= mpz_class(1) << -binaryExponent_;
        return s;
    }
    // One rounding at most: 10^decimals (up to 10^18) and the powers of two are long doubles.
    long double Value(long double units) const {
        return decimals_ == 0 ? std::ldexp(units, binaryExponent_)
                              : units / static_cast<long double>(UnitPowers[decimals_]);
    }
    // The double nearest to the value (units up to 2^53 and the powers of ten up to 10^22 are doubles).
    double DoubleValue(std::int64_t units) const {
        if (decimals_ == 0) return std::ldexp(static_cast<double>(units), binaryExponent_);
        constexpr std::int64_t ExactInDouble = std::int64_t(1) << 53;
        if (units > -ExactInDouble && units < ExactInDouble)
            return static_cast<double>(units) / static_cast<double>(UnitPowers[decimals_]);
        return static_cast<double>(Value(static_cast<long double>(units)));
    }

private:
    int decimals_ = 0;
    int binaryExponent_ = 0;
};

// A sum of squares of 64-bit numbers: up to 2^126 each, carried into a second 128-bit word.
class SquareSum {
public:
    void Add(std::int64_t e) {
        const auto square = static_cast<unsigned __int128>(static_cast<__int128>(e) * e);
        low_ += square;
        high_ += low_ < square;
    }
    mpz_class Value() const {
        return (ToInteger(static_cast<__int128>(high_)) << 128) + (ToInteger(static_cast<__int128>(low_ >> 64)) << 64) +
               ToInteger(static_cast<__int128>(low_ & ~std::uint64_t(0)));
    }

private:
    unsigned __int128 low_ = 0, high_ = 0;
};

// Sorts by bytes, least significant first, over the bytes in which the values differ; values that differ in more
// bytes than RadixSortMaxBytes (doubles of full mantissas) are sorted by comparison.
void SortUnits(std::vector<std::int64_t>& u, const ProgressReport& report) {
    constexpr int ByteBits = 8;
    constexpr int Buckets = 1 << ByteBits;
    constexpr std::uint64_t ByteMask = Buckets - 1;
    const auto [low, high] = std::minmax_element(u.begin(), u.end());
    const auto lowest = static_cast<std::uint64_t>(*low);
    const int bytes = (std::bit_width(static_cast<std::uint64_t>(*high) - lowest) + ByteBits - 1) / ByteBits;
    if (u.size() < RadixSortMinimum || bytes > RadixSortMaxBytes) {
        std::sort(u.begin(), u.end());
        return;
    }
    // Taken without clearing: the pages of ten million keys come in part by part as they are written, between two
    // reports, instead of all at once.
    const size_t n = u.size();
    std::unique_ptr<std::uint64_t[]> keys(new std::uint64_t[n]), buffer(new std::uint64_t[n]);
    std::vector<std::array<size_t, Buckets>> counts(static_cast<size_t>(bytes));
    report.InParts(n, [&](size_t from, size_t to) {
        std::fill(buffer.get() + from, buffer.get() + to, 0); // the scatter below writes all over it
    });
    report.InParts(u.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const std::uint64_t key = static_cast<std::uint64_t>(u[i]) - lowest;
            keys[i] = key;
            for (int b = 0; b < bytes; ++b)
                ++counts[b][(key >> (ByteBits * b)) & ByteMask];
        }
    });
    for (int b = 0; b < bytes; ++b) {
        const int shift = ByteBits * b;
        // A byte all values share leaves the order as it is.
        if (counts[b][(keys[0] >> shift) & ByteMask] == n) continue;
        size_t start = 0;
        for (size_t& c : counts[b]) {
            const size_t count = c;
            c = start;
            start += count;
        }
        report.InParts(n, [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                buffer[counts[b][(keys[i] >> shift) & ByteMask]++] = keys[i];
        });
        keys.swap(buffer);
    }
    for (size_t i = 0; i < n; ++i)
        u[i] = static_cast<std::int64_t>(keys[i] + lowest);
}

// The bound of the error of a mean of n terms summed with compensation: each term off by termError of its size
// (magnitudes is the sum of their sizes), the sum and the division, taken twice over for the roundings of the bound
// itself.
template <typename Real> Real MeanOfTermsError(Real termError, Real magnitudes, Real sum, Real n) {
    constexpr Real u = Rounding<Real>;
    const Real sumError = termError * magnitudes + 2 * u * std::fabs(sum) + 4 * n * u * u * magnitudes;
    return 2 * (sumError / n + u * std::fabs(sum / n));
}

// The closing operations of the harmonic mean in long double (1 + Q, the quotient, the scale), twice over.
constexpr long double HarmonicClosingError = 8 * Rounding<long double>;

// The harmonic mean about ref (a value other than 0): n / sum(1/u) = ref / (1 + Q) with Q the mean of
// p = (ref - u) / u, in Real with a bound of their error (each p off by 3 rounding units of its size); none where the
// bound leaves a shown digit open.
template <typename Real>
std::optional<TStatNumber> HarmonicMeanIn(const std::vector<std::int64_t>& u, std::int64_t ref, const UnitScale& scale,
                                          const ProgressReport& report) {
    constexpr Real QuotientError = 3 * Rounding<Real>;
    BasicCompensatedSum<Real> quotients;
    Real magnitudes = 0;
    report.InParts(u.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const Real p = static_cast<Real>(ref - u[i]) / static_cast<Real>(u[i]);
            quotients.Add(p);
            magnitudes += std::fabs(p);
        }
    });
    const Real n = static_cast<Real>(u.size());
    const Real Q = quotients.Value() / n;
    const Real errorQ = MeanOfTermsError(QuotientError, magnitudes, quotients.Value(), n);
    const long double denominator = 1 + static_cast<long double>(Q);
    if (!(std::fabs(denominator) > 2 * errorQ)) return std::nullopt;
    const long double mean = scale.Value(static_cast<long double>(ref) / denominator);
    const long double error = std::fabs(mean) * (2 * errorQ / std::fabs(denominator) + HarmonicClosingError);
    return BoundedResult(mean, error);
}

// What a long double's bound leaves open is enclosed by MPFR from this precision on, up to the last one before the
// exact path: each enclosure takes an operation or two for every value.
constexpr mpfr_prec_t FirstEnclosedPrecision = 128;
constexpr mpfr_prec_t LastEnclosedPrecision = 256;
// The first enclosure of wide values is worked out at half again its precision: one pass over a million values then
// settles a mean as close as about 2^-180 to a rounding boundary (pairs of values about a tie), for a fifth more time
// than the precision asked takes.
constexpr mpfr_prec_t WideFirstEnclosedPrecision = 192;

// Two MPFR numbers of one precision, the ends of an enclosure as they are worked out value by value.
class MpfrEnds {
public:
    explicit MpfrEnds(mpfr_prec_t precision) {
        mpfr_inits2(precision, Low, High, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_zero(Low, 1);
        mpfr_set_zero(High, 1);
    }
    MpfrEnds(const MpfrEnds&) = delete;
    MpfrEnds& operator=(const MpfrEnds&) = delete;
    ~MpfrEnds() { mpfr_clears(Low, High, static_cast<mpfr_ptr>(nullptr)); }
    // Both ends times a positive rational, rounded outwards; false where either is no finite number.
    bool Ends(const mpq_class& positiveFactor, mpq_class& low, mpq_class& high) {
        mpfr_mul_q(Low, Low, positiveFactor.get_mpq_t(), MPFR_RNDD);
        mpfr_mul_q(High, High, positiveFactor.get_mpq_t(), MPFR_RNDU);
        if (!mpfr_number_p(Low) || !mpfr_number_p(High)) return false;
        mpfr_get_q(low.get_mpq_t(), Low);
        mpfr_get_q(high.get_mpq_t(), High);
        return true;
    }
    mpfr_t Low, High;
};

// radix^k exactly (k of either sign).
mpq_class PowerOf(int radix, long long k) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), static_cast<unsigned long>(radix), static_cast<unsigned long>(k < 0 ? -k : k));
    return k < 0 ? mpq_class(mpz_class(1), p) : mpq_class(p);
}

// The ends times radix^k (k of either sign), rounded outwards: each end takes the end of the power that moves it out.
void ScaleByPower(MpfrEnds& v, int radix, long long k) {
    if (k == 0) return;
    if (radix == 2) {
        mpfr_mul_2si(v.Low, v.Low, static_cast<long>(k), MPFR_RNDD);
        mpfr_mul_2si(v.High, v.High, static_cast<long>(k), MPFR_RNDU);
        return;
    }
    MpfrEnds power(mpfr_get_prec(v.Low));
    const auto magnitude = static_cast<unsigned long>(k < 0 ? -k : k);
    mpfr_ui_pow_ui(power.Low, static_cast<unsigned long>(radix), magnitude, MPFR_RNDD);
    mpfr_ui_pow_ui(power.High, static_cast<unsigned long>(radix), magnitude, MPFR_RNDU);
    const bool times = k > 0;
    const auto op = times ? mpfr_mul : mpfr_div;
    op(v.Low, v.Low, (mpfr_sgn(v.Low) >= 0) == times ? power.Low : power.High, MPFR_RNDD);
    op(v.High, v.High, (mpfr_sgn(v.High) >= 0) == times ? power.High : power.Low, MPFR_RNDU);
}

static_assert(GMP_NUMB_BITS == 64, "a limb is taken as a 64-bit word");

// A read-only integer of GMP on words kept elsewhere (valid while they are).
class MantissaView {
public:
    MantissaView(const mp_limb_t* limbs, mp_size_t size) { mpz_roinit_n(z_, limbs, size); }
    operator mpz_srcptr() const { return z_; }
    int Sign() const { return mpz_sgn(z_); }

private:
    mpz_t z_;
};

// Integers of GMP, each with an exponent, kept one after another in blocks of words: a word of the signed size (an
// int, as GMP's are) and the exponent, then the integer's words. A million wide values take no allocation of their
// own and no room beyond their words.
class MantissaStore {
public:
    void Reserve(size_t n) { starts_.reserve(n); }
    size_t size() const { return starts_.size(); }
    void push_back(mpz_srcptr m, long exponent = 0) {
        const size_t limbs = mpz_size(m);
        mp_limb_t* at = Room(limbs + 1);
        const auto size = static_cast<std::int32_t>(limbs);
        const bool near = exponent > FarExponent && exponent <= std::numeric_limits<std::int32_t>::max();
        if (!near) farExponents_.emplace(starts_.size(), exponent);
        at[0] = static_cast<std::uint32_t>(mpz_sgn(m) < 0 ? -size : size) |
                mp_limb_t(static_cast<std::uint32_t>(near ? static_cast<std::int32_t>(exponent) : FarExponent)) << 32;
        std::copy_n(mpz_limbs_read(m), limbs, at + 1);
        starts_.push_back(at);
    }
    MantissaView operator[](size_t i) const {
        const mp_limb_t* at = starts_[i];
        return {at + 1, static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]))};
    }
    long Exponent(size_t i) const {
        const auto exponent = static_cast<std::int32_t>(static_cast<std::uint32_t>(starts_[i][0] >> 32));
        return exponent == FarExponent ? farExponents_.at(i) : exponent;
    }

private:
    // Exponents beyond an int (never for the numbers the readers take) are kept apart.
    static constexpr std::int32_t FarExponent = std::numeric_limits<std::int32_t>::min();
    std::unordered_map<size_t, long> farExponents_;
    static constexpr size_t BlockLimbs = size_t(1) << 16;
    mp_limb_t* Room(size_t limbs) {
        if (blocks_.empty() || used_ + limbs > blockSize_) {
            blockSize_ = std::max(BlockLimbs, limbs);
            blocks_.push_back(std::make_unique_for_overwrite<mp_limb_t[]>(blockSize_));
            used_ = 0;
        }
        mp_limb_t* at = blocks_.back().get() + used_;
        used_ += limbs;
        return at;
    }
    std::vector<std::unique_ptr<mp_limb_t[]>> blocks_;
    std::vector<const mp_limb_t*> starts_;
    size_t used_ = 0, blockSize_ = 0;
};

// The two kinds of mantissas, 64-bit units and GMP's integers: as MPFR numbers (exactly: the precision grows to the
// mantissa's bits), multiplied into an MPFR number (an integer of GMP through a kept MPFR number: MPFR's own product
// with an integer makes and frees one each time), and as long doubles (exact up to 64 bits, else from the top two
// limbs, within 2 rounding units).
void SetMantissa(mpfr_ptr r, std::int64_t m) {
    mpfr_set_si(r, static_cast<long>(m), MPFR_RNDN); // every precision used holds 64 bits
}
void SetMantissa(mpfr_ptr r, mpz_srcptr m) {
    const auto bits = static_cast<mpfr_prec_t>(mpz_sizeinbase(m, 2));
    if (bits > mpfr_get_prec(r)) mpfr_set_prec(r, bits);
    mpfr_set_z(r, m, MPFR_RNDN);
}
void MulMantissa(mpfr_ptr r, std::int64_t m, mpfr_rnd_t rounding, mpfr_ptr) {
    mpfr_mul_si(r, r, static_cast<long>(m), rounding);
}
void MulMantissa(mpfr_ptr r, mpz_srcptr m, mpfr_rnd_t rounding, mpfr_ptr scratch) {
    SetMantissa(scratch, m);
    mpfr_mul(r, r, scratch, rounding);
}
long double LongDoubleOf(std::int64_t m) {
    return static_cast<long double>(m);
}
long double LongDoubleOf(mpz_srcptr m) {
    constexpr long double LimbValue = 0x1p64L;
    const size_t limbs = mpz_size(m);
    long double v = limbs == 0 ? 0 : static_cast<long double>(mpz_getlimbn(m, long(limbs - 1)));
    if (limbs > 1) v = v * LimbValue + static_cast<long double>(mpz_getlimbn(m, long(limbs - 2)));
    if (limbs > 2) v = std::ldexp(v, static_cast<int>(GMP_NUMB_BITS * (limbs - 2)));
    return mpz_sgn(m) < 0 ? -v : v;
}

// Multiplications between two renormalisations of a product (long doubles, MPFR's numbers): a run of mantissas of
// up to 2^64, or of a few million bits, keeps it far inside the range.
constexpr int ProductRun = 64;

// The binary exponent taken out of x (other than 0), which is left in [1/2, 1): the product of a million wide values
// leaves MPFR's range of exponents, its mantissa never does.
long long TakeExponent(mpfr_ptr x) {
    const mpfr_exp_t e = mpfr_get_exp(x);
    mpfr_set_exp(x, 0);
    return e;
}

// a = Whole * n + Rest with 0 <= Rest < n.
struct FloorDivision {
    long long Whole = 0, Rest = 0;
    FloorDivision(long long a, long long n) : Whole(a >= 0 ? a / n : -((-a + n - 1) / n)), Rest(a - Whole * n) {}
};

// What the enclosures of the means take of a series: the mantissas (64-bit units, all of Exponents[0], or GMP's
// integers in a store, each with its exponent), each value mantissa * Radix^exponent * Scale, the exponents summed and
// told apart in Exponents. Counts, where given, holds how often each value occurs (values alike taken once;
// ExponentSum still over every value).
template <typename Store> struct MeanTerms {
    const Store& Mantissas;
    std::vector<long> Exponents;
    long long ExponentSum = 0;
    int Radix = 10;
    mpq_class Scale = 1;
    const std::vector<std::uint64_t>* Counts = nullptr;
    std::uint64_t CountOf(size_t i) const { return Counts ? (*Counts)[i] : 1; }
    // The count of values.
    std::uint64_t Size() const {
        return Counts ? std::accumulate(Counts->begin(), Counts->end(), std::uint64_t(0)) : Mantissas.size();
    }
};

// One MPFR number, freed however its scope is left.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(x_, precision); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    ~MpfrNumber() { mpfr_clear(x_); }
    operator mpfr_ptr() { return x_; }

private:
    mpfr_t x_;
};

// The geometric mean (every value > 0): the product of the mantissas rounded down at the precision given, its binary
// exponent carried apart, and from it the upper end by the count of its roundings; then the n-th root of it and of
// Radix^ExponentSum, whose whole powers are taken out exactly.
template <typename Store>
bool EncloseGeometricMean(const MeanTerms<Store>& t, mpfr_prec_t precision, const ProgressReport& report,
                          mpq_class& low, mpq_class& high) {
    MpfrEnds p(precision);
    mpfr_set_ui(p.Low, 1, MPFR_RNDD);
    MpfrNumber scratch(std::max<mpfr_prec_t>(precision, 64));
    MpfrNumber power(precision);
    long long lowBits = 0; // the product times 2^bits
    // Each rounding down leaves the product above by less than a factor 1 + 2^(1 - precision); the mantissas and the
    // exponents taken out are exact.
    unsigned long roundings = 0;
    for (size_t i = 0; i < t.Mantissas.size(); ++i) {
        if (t.Counts) {
            // A value alike many times over: its power, rounded down, in parts that stay inside the range of
            // exponents.
            SetMantissa(scratch, t.Mantissas[i]);
            const std::uint64_t part =
                std::max<std::uint64_t>(1, std::uint64_t(mpfr_get_emax() / 4) / std::uint64_t(mpfr_get_exp(scratch)));
            for (std::uint64_t left = t.CountOf(i); left > 0;) {
                const std::uint64_t k = std::min(left, part);
                mpfr_pow_ui(power, scratch, static_cast<unsigned long>(k), MPFR_RNDD);
                lowBits += TakeExponent(power);
                mpfr_mul(p.Low, p.Low, power, MPFR_RNDD);
                lowBits += TakeExponent(p.Low);
                roundings += 2;
                left -= k;
            }
        } else {
            MulMantissa(p.Low, t.Mantissas[i], MPFR_RNDD, scratch);
            ++roundings;
        }
        if ((i + 1) % ProductRun == 0 || t.Counts) lowBits += TakeExponent(p.Low);
        report.Done(qsizetype(i + 1));
    }
    lowBits += TakeExponent(p.Low);
    // high = low (1 + 2^(1 - precision))^roundings, rounded up.
    mpfr_set_ui_2exp(p.High, 1, 1 - precision, MPFR_RNDU);
    mpfr_add_ui(p.High, p.High, 1, MPFR_RNDU); // exact: precision bits
    mpfr_pow_ui(p.High, p.High, roundings, MPFR_RNDU);
    mpfr_mul(p.High, p.High, p.Low, MPFR_RNDU);
    long long highBits = lowBits + TakeExponent(p.High);
    const auto n = static_cast<long long>(t.Size());
    long long exponentSum = t.ExponentSum;
    if (t.Radix == 2) {
        lowBits += exponentSum;
        highBits += exponentSum;
        exponentSum = 0;
    }
    // (p 2^b radix^c)^(1/n) = (p 2^(b mod n) radix^(c mod n))^(1/n) 2^(b div n) radix^(c div n)
    const FloorDivision lowRoot(lowBits, n), highRoot(highBits, n), radixRoot(exponentSum, n);
    mpfr_mul_2si(p.Low, p.Low, static_cast<long>(lowRoot.Rest), MPFR_RNDD);
    mpfr_mul_2si(p.High, p.High, static_cast<long>(highRoot.Rest), MPFR_RNDU);
    ScaleByPower(p, t.Radix, radixRoot.Rest);
    mpfr_rootn_ui(p.Low, p.Low, static_cast<unsigned long>(n), MPFR_RNDD);
    mpfr_rootn_ui(p.High, p.High, static_cast<unsigned long>(n), MPFR_RNDU);
    mpfr_mul_2si(p.Low, p.Low, static_cast<long>(lowRoot.Whole), MPFR_RNDD);
    mpfr_mul_2si(p.High, p.High, static_cast<long>(highRoot.Whole), MPFR_RNDU);
    return p.Ends(t.Scale * PowerOf(t.Radix, radixRoot.Whole), low, high);
}

// The harmonic mean n / sum from each exponent's enclosed sum of the reciprocals of its mantissas: each sum times
// Radix^-exponent, n over the whole; false where the sum may be 0.
template <typename Store>
bool HarmonicMeanOfGroups(const MeanTerms<Store>& t, std::vector<std::unique_ptr<MpfrEnds>>& groups,
                          mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
    MpfrEnds sum(precision);
    for (size_t g = 0; g < groups.size(); ++g) {
        // 1 / (m radix^e) = radix^-e / m
        ScaleByPower(*groups[g], t.Radix, -t.Exponents[g]);
        mpfr_add(sum.Low, sum.Low, groups[g]->Low, MPFR_RNDD);
        mpfr_add(sum.High, sum.High, groups[g]->High, MPFR_RNDU);
    }
    if (mpfr_sgn(sum.Low) <= 0 && mpfr_sgn(sum.High) >= 0) return false;
    // n / sum: the ends swap.
    const auto n = static_cast<unsigned long>(t.Size());
    mpfr_swap(sum.Low, sum.High);
    mpfr_ui_div(sum.Low, n, sum.Low, MPFR_RNDD);
    mpfr_ui_div(sum.High, n, sum.High, MPFR_RNDU);
    return sum.Ends(t.Scale, low, high);
}

// The harmonic mean of 64-bit units (no value 0): the reciprocals of the mantissas summed at the precision given,
// times Radix^-exponent, n over the whole; false where the sum may be 0.
bool EncloseHarmonicMean(const MeanTerms<std::vector<std::int64_t>>& t, mpfr_prec_t precision,
                         const ProgressReport& report, mpq_class& low, mpq_class& high) {
    std::vector<std::unique_ptr<MpfrEnds>> groups(t.Exponents.size());
    for (auto& g : groups)
        g = std::make_unique<MpfrEnds>(precision);
    MpfrNumber value(std::max<mpfr_prec_t>(precision, 64));
    MpfrEnds reciprocal(precision);
    for (size_t i = 0; i < t.Mantissas.size(); ++i) {
        MpfrEnds& group = *groups[0];
        // The reciprocal (times its count) rounded down and up.
        SetMantissa(value, t.Mantissas[i]);
        mpfr_ui_div(reciprocal.Low, 1, value, MPFR_RNDD);
        mpfr_ui_div(reciprocal.High, 1, value, MPFR_RNDU);
        if (t.Counts) {
            const auto count = static_cast<unsigned long>(t.CountOf(i));
            mpfr_mul_ui(reciprocal.Low, reciprocal.Low, count, MPFR_RNDD);
            mpfr_mul_ui(reciprocal.High, reciprocal.High, count, MPFR_RNDU);
        }
        mpfr_add(group.Low, group.Low, reciprocal.Low, MPFR_RNDD);
        mpfr_add(group.High, group.High, reciprocal.High, MPFR_RNDU);
        report.Done(qsizetype(i + 1));
    }
    return HarmonicMeanOfGroups(t, groups, precision, low, high);
}

// The harmonic mean of wide mantissas: each reciprocal a whole number of 2^-K, K the mantissa's bits, the precision
// and the bits of the count, rounded down (of either sign), and summed exactly in GMP's integers for each exponent:
// each group's sum lies below its reciprocals' by less than one unit of each of its terms. A division and an addition
// of integers for each value, where MPFR takes two of each for the two ends.
bool EncloseHarmonicMean(const MeanTerms<MantissaStore>& t, mpfr_prec_t precision, const ProgressReport& report,
                         mpq_class& low, mpq_class& high) {
    // Sum <= 2^Shift * the group's reciprocals < Sum + Slack.
    struct GroupSum {
        mpz_class Sum, Slack;
        mp_bitcnt_t Shift = 0;
    };
    std::vector<GroupSum> sums(t.Exponents.size());
    std::unordered_map<long, size_t> groupOf;
    for (size_t g = 0; g < t.Exponents.size(); ++g)
        groupOf.emplace(t.Exponents[g], g);
    GroupSum* group = nullptr;
    long groupExponent = 0;
    const auto guard = static_cast<mp_bitcnt_t>(std::bit_width(t.Size()) + 2);
    mpz_class power, quotient, units;
    mp_bitcnt_t powerBits = 0;
    for (size_t i = 0; i < t.Mantissas.size(); ++i) {
        // Neighbours often share their exponent.
        if (const long e = t.Mantissas.Exponent(i); !group || e != groupExponent) {
            group = &sums[groupOf.at(e)];
            groupExponent = e;
        }
        GroupSum& g = *group;
        const MantissaView m = t.Mantissas[i];
        const mp_bitcnt_t k = mpz_sizeinbase(m, 2) + static_cast<mp_bitcnt_t>(precision) + guard;
        if (k > g.Shift) {
            // A longer mantissa: the group's units made finer, exactly.
            mpz_mul_2exp(g.Sum.get_mpz_t(), g.Sum.get_mpz_t(), k - g.Shift);
            mpz_mul_2exp(g.Slack.get_mpz_t(), g.Slack.get_mpz_t(), k - g.Shift);
            g.Shift = k;
        }
        if (k != powerBits) {
            power = 0;
            mpz_setbit(power.get_mpz_t(), k);
            powerBits = k;
        }
        mpz_fdiv_q(quotient.get_mpz_t(), power.get_mpz_t(), m);
        const mp_bitcnt_t finer = g.Shift - k;
        const auto count = static_cast<unsigned long>(t.CountOf(i));
        if (finer > 0) mpz_mul_2exp(quotient.get_mpz_t(), quotient.get_mpz_t(), finer);
        mpz_addmul_ui(g.Sum.get_mpz_t(), quotient.get_mpz_t(), count);
        if (finer == 0) {
            mpz_add_ui(g.Slack.get_mpz_t(), g.Slack.get_mpz_t(), count);
        } else {
            mpz_set_ui(units.get_mpz_t(), count);
            mpz_mul_2exp(units.get_mpz_t(), units.get_mpz_t(), finer);
            g.Slack += units;
        }
        report.Done(qsizetype(i + 1));
    }
    std::vector<std::unique_ptr<MpfrEnds>> groups(sums.size());
    for (size_t g = 0; g < sums.size(); ++g) {
        groups[g] = std::make_unique<MpfrEnds>(precision);
        const auto shift = -static_cast<mpfr_exp_t>(sums[g].Shift);
        mpfr_set_z_2exp(groups[g]->Low, sums[g].Sum.get_mpz_t(), shift, MPFR_RNDD);
        sums[g].Sum += sums[g].Slack;
        mpfr_set_z_2exp(groups[g]->High, sums[g].Sum.get_mpz_t(), shift, MPFR_RNDU);
    }
    return HarmonicMeanOfGroups(t, groups, precision, low, high);
}

// At most this many different values are compared through their coprime base; more take the exact product.
constexpr size_t MaxBaseValues = 512;
// The precision of the logarithms that decide a product from its coprime base rises to this; beyond it the exact
// product decides.
constexpr mpfr_prec_t MaxBasePrecision = mpfr_prec_t(1) << 14;

// Numbers with exponents, split into pairwise coprime factors (each > 1) with the exponents of each summed: the
// product is 1 exactly where every summed exponent is 0.
class CoprimeBase {
public:
    void Add(mpz_class x, const mpz_class& exponent) {
        if (x > 1 && exponent != 0) numbers_.emplace_back(std::move(x), exponent);
    }
    // The sign of log(product): decided from the base's exponents, and where they are not all 0 from the
    // logarithms at a rising precision. None where the base grows too large or the precision runs out.
    std::optional<int> Sign() {
        std::vector<mpz_class> base;
        for (const auto& number : numbers_)
            if (!Refine(base, number.first)) return std::nullopt;
        std::vector<mpz_class> exponents(base.size());
        for (const auto& [x, e] : numbers_) {
            mpz_class rest = x;
            for (size_t j = 0; j < base.size() && rest > 1; ++j) {
                const unsigned long k = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), base[j].get_mpz_t());
                exponents[j] += e * k;
            }
        }
        if (std::all_of(exponents.begin(), exponents.end(), [](const mpz_class& e) { return e == 0; })) return 0;
        // Pairwise coprime factors are multiplicatively independent: the sum of logarithms is not 0.
        for (mpfr_prec_t precision = 128; precision <= MaxBasePrecision; precision *= 2) {
            MpfrEnds sum(precision);
            MpfrEnds term(precision);
            MpfrNumber e(precision);
            for (size_t j = 0; j < base.size(); ++j) {
                if (exponents[j] == 0) continue;
                mpfr_set_z(term.Low, base[j].get_mpz_t(), MPFR_RNDD);
                mpfr_set_z(term.High, base[j].get_mpz_t(), MPFR_RNDU);
                mpfr_log(term.Low, term.Low, MPFR_RNDD);
                mpfr_log(term.High, term.High, MPFR_RNDU);
                // A positive exponent keeps the ends (logarithms > 0), a negative one swaps them.
                const bool negative = exponents[j] < 0;
                if (negative) mpfr_swap(term.Low, term.High);
                if (mpz_sizeinbase(exponents[j].get_mpz_t(), 2) >= size_t(precision)) return std::nullopt;
                mpfr_set_z(e, exponents[j].get_mpz_t(), MPFR_RNDN); // exact: narrower than the precision
                mpfr_mul(term.Low, term.Low, e, MPFR_RNDD);
                mpfr_mul(term.High, term.High, e, MPFR_RNDU);
                mpfr_add(sum.Low, sum.Low, term.Low, MPFR_RNDD);
                mpfr_add(sum.High, sum.High, term.High, MPFR_RNDU);
            }
            if (mpfr_sgn(sum.Low) > 0) return 1;
            if (mpfr_sgn(sum.High) < 0) return -1;
        }
        return std::nullopt;
    }

private:
    // Adds x's factors to the pairwise coprime base; false where it grows beyond MaxBaseValues.
    static bool Refine(std::vector<mpz_class>& base, const mpz_class& x) {
        std::vector<mpz_class> pending{x};
        mpz_class g;
        while (!pending.empty()) {
            mpz_class a = std::move(pending.back());
            pending.pop_back();
            if (a == 1) continue;
            bool split = false;
            for (size_t j = 0; j < base.size(); ++j) {
                mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), base[j].get_mpz_t());
                if (g == 1) continue;
                // a and base[j] share g: both are replaced by their parts.
                pending.push_back(base[j] / g);
                pending.push_back(a / g);
                pending.push_back(g);
                base.erase(base.begin() + std::ptrdiff_t(j));
                split = true;
                break;
            }
            if (!split) base.push_back(std::move(a));
            if (base.size() > 4 * MaxBaseValues) return false;
        }
        return true;
    }

    std::vector<std::pair<mpz_class, mpz_class>> numbers_;
};

// The sign of the geometric mean - boundary for a series of few different values, from their coprime base: the
// product of (numerator / denominator)^count, scale^n and boundary^-n. None where the values are too many.
std::optional<int> CompareGeometricMeanByBase(const ExactSeries& s, const mpq_class& boundary) {
    if (s.Numerators.size() > MaxBaseValues) return std::nullopt;
    CoprimeBase base;
    const mpz_class n = s.Count;
    for (size_t i = 0; i < s.Numerators.size(); ++i) {
        base.Add(s.Numerators[i], s.Counts[i]);
        base.Add(s.Denominators[i], -s.Counts[i]);
    }
    base.Add(s.Scale.get_num(), n);
    base.Add(s.Scale.get_den(), -n);
    base.Add(boundary.get_num(), -n);
    base.Add(boundary.get_den(), n);
    return base.Sign();
}

// What the product's geometric mean may be off by, relatively: each factor is off by 2 rounding units when read and
// one when multiplied, so the product is off by about 3n rounding units and its n-th root by 3; the n-th parts of the
// product's logarithm, of its power of two and of the power of the radix add about 15, the exponential and the
// roundings of the sum about 5. Twice over for safety.
constexpr long double ProductRootError = 48 * Rounding<long double>;

// The geometric mean (every value > 0) as the n-th root of the product, which long double multiplies with its
// exponent carried apart, the whole powers of 2 and of the radix in the root taken out exactly: the root is off by a
// few rounding units however far the values lie from one another. None where that bound leaves a shown digit open.
template <typename Store>
std::optional<TStatNumber> GeometricMeanByProduct(const MeanTerms<Store>& t, const ProgressReport& report) {
    long double product = 1;
    long long bits = 0; // product * 2^bits
    int k = 0;
    report.InParts(t.Mantissas.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            product *= LongDoubleOf(t.Mantissas[i]);
            if (++k == ProductRun) {
                int e = 0;
                product = std::frexp(product, &e);
                bits += e;
                k = 0;
            }
        }
    });
    int e = 0;
    product = std::frexp(product, &e);
    bits += e;
    const auto n = static_cast<long long>(t.Mantissas.size());
    long long exponentSum = t.ExponentSum;
    if (t.Radix == 2) {
        bits += exponentSum;
        exponentSum = 0;
    }
    const FloorDivision binary(bits, n), radix(exponentSum, n);
    const long double L =
        (std::log(product) + static_cast<long double>(binary.Rest) * std::numbers::ln2_v<long double> +
         static_cast<long double>(radix.Rest) * std::log(static_cast<long double>(t.Radix))) /
        static_cast<long double>(n);
    const long double root = std::ldexp(std::exp(L), static_cast<int>(binary.Whole));
    return BoundedResult(root, root * ProductRootError, t.Scale * PowerOf(t.Radix, radix.Whole));
}

// The geometric mean (where every value > 0) and the harmonic mean (where none is 0) that no fast bound settled
// (given as none): enclosed by MPFR from FirstEnclosedPrecision, that first enclosure worked out at firstWorked bits,
// up to LastEnclosedPrecision; the exact product or sum of the series, made only when asked for, decides what those
// leave open.
template <typename Store>
void SetEnclosedMeans(TStatisticsResult& r, const MeanTerms<Store>& t, mpfr_prec_t firstWorked, bool positive,
                      bool zeroFound, std::optional<TStatNumber> geometric, std::optional<TStatNumber> harmonic,
                      const std::function<ExactSeries()>& makeExact, ProgressReport& report) {
    constexpr mpfr_prec_t first = FirstEnclosedPrecision;
    const auto worked = [&](mpfr_prec_t precision) { return precision == first ? firstWorked : precision; };
    const auto n = static_cast<unsigned long>(t.Size());
    const auto terms = qsizetype(t.Mantissas.size());
    std::optional<ExactSeries> exact;
    const auto exactSeries = [&]() -> const ExactSeries& {
        if (!exact) exact = makeExact();
        return *exact;
    };
    if (positive) {
        if (!geometric) {
            std::optional<ExactProduct> product;
            const TEnclosure enclose = [&](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
                if (precision < first) return false;
                report.Step(TStatisticsStep::Means, terms);
                return EncloseGeometricMean(t, worked(precision), report, low, high);
            };
            geometric = EnclosedResult(CachedEnclosure(enclose), [&](const mpq_class& boundary) {
                report.Step(TStatisticsStep::ExactMeans, qsizetype(n));
                if (const std::optional<int> side = CompareGeometricMeanByBase(exactSeries(), boundary)) return *side;
                if (!product) {
                    product.emplace(exactSeries(), report);
                }
                return CompareGeometricMean(*product, n, exactSeries().Scale, boundary);
            });
        }
        if (geometric) {
            r.GeometricMean = *geometric;
            r.GeometricValid = true;
        }
    }
    if (!zeroFound) {
        if (!harmonic) {
            // Beyond the enclosures, the exact mean is its own enclosure.
            std::optional<std::optional<mpq_class>> exactMean;
            const auto exactValue = [&]() -> const std::optional<mpq_class>& {
                if (!exactMean) {
                    report.Step(TStatisticsStep::ExactMeans, qsizetype(n));
                    exactMean = ExactHarmonicMeanValue(exactSeries(), report);
                }
                return *exactMean;
            };
            const TEnclosure enclose = [&](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
                if (precision < first) return false;
                if (precision <= LastEnclosedPrecision) {
                    report.Step(TStatisticsStep::Means, terms);
                    return EncloseHarmonicMean(t, worked(precision), report, low, high);
                }
                if (!exactValue()) return false;
                low = high = *exactValue();
                return true;
            };
            harmonic = EnclosedResult(CachedEnclosure(enclose), [&](const mpq_class& boundary) {
                return exactValue() ? cmp(*exactValue(), boundary) : 0;
            });
        }
        if (harmonic) {
            r.HarmonicMean = *harmonic;
            r.HarmonicValid = true;
        }
    }
}

ExactSeries ExactSeriesOfUnits(const std::vector<std::int64_t>& u, const UnitScale& scale) {
    std::vector<std::int64_t> sorted = u;
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    ExactSeries s;
    const mpz_class one = 1;
    for (const std::int64_t v : sorted)
        s.Add(mpz_class(static_cast<long>(v)), one);
    s.Scale = scale.Exact();
    return s;
}

// The geometric and harmonic means of u * scale: the geometric mean from the product, the harmonic mean about ref,
// the middle value, in doubles and then in long doubles; what their bounds leave open from MPFR's enclosures at a
// few precisions, and only then from the exact product or sum.
void SetMeansOfUnits(TStatisticsResult& r, const std::vector<std::int64_t>& u, std::int64_t ref, std::int64_t lowest,
                     std::int64_t highest, const UnitScale& scale, ProgressReport& report) {
    ClearUpperVectorState(); // a logarithm for every value follows
    report.Step(TStatisticsStep::Means, qsizetype(u.size()));
    const bool positive = lowest > 0;
    const bool zeroFound = lowest <= 0 && highest >= 0 && std::find(u.begin(), u.end(), 0) != u.end();
    const MeanTerms<std::vector<std::int64_t>> terms{u, {0}, 0, 10, scale.Exact()};
    std::optional<TStatNumber> geometric, harmonic;
    if (positive) geometric = GeometricMeanByProduct(terms, report);
    if (!zeroFound) {
        harmonic = HarmonicMeanIn<double>(u, ref, scale, report);
        if (!harmonic) harmonic = HarmonicMeanIn<long double>(u, ref, scale, report);
    }
    const auto exactSeries = [&] { return ExactSeriesOfUnits(u, scale); };
    // Sorted values alike many times over are enclosed once each, times their count.
    const bool settled = (geometric || !positive) && (harmonic || zeroFound);
    std::vector<std::int64_t> values;
    std::vector<std::uint64_t> counts;
    if (!settled && std::is_sorted(u.begin(), u.end())) {
        for (size_t i = 0; i < u.size() && values.size() <= u.size() / 2; ++i) {
            if (i > 0 && u[i] == u[i - 1]) {
                ++counts.back();
                continue;
            }
            values.push_back(u[i]);
            counts.push_back(1);
        }
    }
    if (!values.empty() && values.size() <= u.size() / 2) {
        const MeanTerms<std::vector<std::int64_t>> alike{values, {0}, 0, 10, scale.Exact(), &counts};
        const auto exactOfAlike = [&] {
            ExactSeries s;
            for (size_t i = 0; i < values.size(); ++i) {
                s.Numerators.emplace_back(static_cast<long>(values[i]));
                s.Denominators.emplace_back(1);
                s.Counts.emplace_back(static_cast<unsigned long>(counts[i]));
            }
            s.Count = static_cast<unsigned long>(u.size());
            s.Scale = scale.Exact();
            return s;
        };
        SetEnclosedMeans(r, alike, FirstEnclosedPrecision, positive, zeroFound, geometric, harmonic, exactOfAlike,
                         report);
        return;
    }
    SetEnclosedMeans(r, terms, FirstEnclosedPrecision, positive, zeroFound, geometric, harmonic, exactSeries, report);
}

// The statistics of the values u * scale: sums exact in integers, the median from the middle units. u is put in
// order on the way (sorted where SortedValues is given).
TStatisticsResult StatisticsOfUnits(std::vector<std::int64_t>& u, const UnitScale& scale,
                                    std::vector<double>* SortedValues, ProgressReport& report) {
    TStatisticsResult r;
    const int n = static_cast<int>(u.size());
    r.Count = n;
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;

    // Minimum, maximum and median: from the sorted units, or from the middle ones alone where no sorted copy is
    // wanted.
    const int mid = n / 2;
    std::int64_t lowest = 0, highest = 0, belowMiddle = 0;
    report.Step(TStatisticsStep::Sorting, n);
    if (SortedValues) {
        SortUnits(u, report);
        // Room made, not filled: the values are written in parts, so that no one step touches all of it.
        SortedValues->reserve(u.size());
        report.InParts(u.size(), [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                SortedValues->push_back(scale.DoubleValue(u[i]));
        });
        lowest = u.front();
        highest = u.back();
        belowMiddle = n % 2 ? u[mid] : u[mid - 1];
    } else {
        const auto [low, high] = std::minmax_element(u.begin(), u.end());
        lowest = *low;
        highest = *high;
        std::nth_element(u.begin(), u.begin() + mid, u.end());
        belowMiddle = n % 2 ? u[mid] : *std::max_element(u.begin(), u.begin() + mid);
    }
    const mpq_class unit = scale.Exact();
    r.Minimum = StatNumberOf(mpq_class(static_cast<long>(lowest)) * unit);
    r.Maximum = StatNumberOf(mpq_class(static_cast<long>(highest)) * unit);
    r.Median = StatNumberOf(mpq_class(ToInteger(static_cast<__int128>(belowMiddle) + u[mid])) * unit / 2);

    // The sum, and the squares about the whole number of units next to the mean: those sums hold no rounding at all.
    report.Step(TStatisticsStep::Summing, n);
    __int128 sum = 0;
    for (const std::int64_t v : u)
        sum += v;
    const auto centre = static_cast<std::int64_t>(sum / n);
    __int128 deviations = 0;
    SquareSum squares;
    report.InParts(u.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const std::int64_t e = u[i] - centre;
            deviations += e;
            squares.Add(e);
        }
    });
    const mpq_class d = mpq_class(ToInteger(deviations));
    SetSpreadResults(r, mpq_class(ToInteger(sum)) * unit, (mpq_class(squares.Value()) - d * d / n) * unit * unit);
    SetMeansOfUnits(r, u, u[mid], lowest, highest, scale, report);
    return r;
}

// ---- values each of its own exponent: too wide for one unit

// Digits of a value's lead, the first digits it sorts by: as many as two 64-bit words hold, so that values alike in
// their first 19 digits (a million values near one tie) are still told apart without their mantissas.
constexpr int DecimalLeadDigits = 38;
constexpr int BinaryLeadDigits = 128;
// Added to the place of a value's first digit, so that every value other than 0 sorts by a positive one. A place beyond
// the key's range (never for the numbers the readers take) is kept at its end, where values are compared whole.
constexpr std::int32_t PlaceOffset = std::int32_t(1) << 30;
constexpr std::int32_t FarPlace = PlaceOffset - 1;
// A long double within this of a value, relatively, tells its nearest double unless a double's rounding boundary lies
// that close (the mantissa is off by 2 rounding units at most, the power and the product by one each).
constexpr long double WideDoubleBound = 0x1p-60L;
// Powers of ten that an unsigned long holds: 10^19 is the last.
constexpr unsigned long MaxWordPowerOfTen = 19;

// 10^k in 64 bits, k = 0 .. 19, and in 128 bits, k = 0 .. 38.
constexpr std::array<std::uint64_t, MaxWordPowerOfTen + 1> WordPowers =
    PowersOfTen<std::uint64_t, MaxWordPowerOfTen + 1>();
constexpr std::array<unsigned __int128, DecimalLeadDigits + 1> LeadPowers =
    PowersOfTen<unsigned __int128, DecimalLeadDigits + 1>();

// The key a value sorts by: the place of its first digit and its first digits (38 decimal ones, or 128 bits), both
// negated for a negative value; values alike in both are told apart by their mantissas.
struct WideKey {
    std::int32_t Place = 0;
    std::uint32_t Index : 31 = 0;
    std::uint32_t Whole : 1 = 0;             // the lead holds every digit of the mantissa
    std::uint64_t LeadHigh = 0, LeadLow = 0; // the lead's two words
};
static_assert(sizeof(WideKey) == 24, "a million keys are sorted");

// A key's place at either end of its range: the place may be farther, and the value is compared whole.
bool FarOut(const WideKey& k) {
    const std::int32_t place = std::abs(k.Place);
    return place == PlaceOffset - FarPlace || place == PlaceOffset + FarPlace;
}

// Values too wide for one unit, each Mantissa * radix^Exponent with no zero of the radix at the mantissa's end (so that
// equal values are written alike): texts of more than 18 digits or exponents far apart (radix 10), doubles spanning
// more than 62 bits (radix 2).
class WideSeries {
public:
    explicit WideSeries(int radix) : radix_(radix) {}
    int Radix() const { return radix_; }
    size_t Size() const { return mantissas_.size(); }
    void Reserve(size_t n) {
        mantissas_.Reserve(n);
        keys_.reserve(n);
    }

    void Add(mpz_class m, long e) {
        WideKey key;
        key.Index = static_cast<std::uint32_t>(mantissas_.size());
        const int sign = sgn(m);
        if (sign != 0) {
            // Zeros at the end of the mantissa go into the exponent.
            if (radix_ == 2) {
                const mp_bitcnt_t zeros = mpz_scan1(m.get_mpz_t(), 0);
                mpz_tdiv_q_2exp(m.get_mpz_t(), m.get_mpz_t(), zeros);
                e += static_cast<long>(zeros);
            } else {
                while (mpz_divisible_ui_p(m.get_mpz_t(), 10)) {
                    mpz_divexact_ui(m.get_mpz_t(), m.get_mpz_t(), 10);
                    ++e;
                }
            }
            const size_t digits = Digits(m);
            const size_t leadDigits = radix_ == 2 ? BinaryLeadDigits : DecimalLeadDigits;
            unsigned __int128 lead = 0;
            if (digits <= leadDigits) {
                key.Whole = true;
                const unsigned __int128 magnitude = Low128(m);
                lead = radix_ == 2 ? magnitude << (leadDigits - digits) : magnitude * LeadPowers[leadDigits - digits];
            } else {
                const unsigned long dropped = digits - leadDigits;
                if (radix_ == 2)
                    mpz_tdiv_q_2exp(scratch_.get_mpz_t(), m.get_mpz_t(), dropped);
                else if (dropped <= MaxWordPowerOfTen)
                    mpz_tdiv_q_ui(scratch_.get_mpz_t(), m.get_mpz_t(), WordPowers[dropped]);
                else
                    mpz_tdiv_q(scratch_.get_mpz_t(), m.get_mpz_t(), Power(dropped).get_mpz_t());
                lead = Low128(scratch_);
            }
            if (sign < 0) lead = ~lead;
            const std::int32_t place = PlaceOffset + static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                                         e + static_cast<std::int64_t>(digits), -FarPlace, FarPlace));
            key.Place = sign > 0 ? place : -place;
            key.LeadHigh = static_cast<std::uint64_t>(lead >> 64);
            key.LeadLow = static_cast<std::uint64_t>(lead);
        } else {
            e = 0;
        }
        mantissas_.push_back(m.get_mpz_t(), e);
        keys_.push_back(key);
    }

    // The values' mantissas and exponents as they were added.
    const MantissaStore& Mantissas() const { return mantissas_; }
    long Exponent(size_t i) const { return mantissas_.Exponent(i); }

    // The indices of the values in their order, and for each place in it whether its value is the one before it again
    // (the keys are done with then); sorted, where given, receives the values' nearest doubles in that order, of which
    // the progress hears.
    struct Ordered {
        std::vector<std::uint32_t> Indices;
        std::vector<bool> Repeats;
    };
    Ordered Order(std::vector<double>* sorted, const ProgressReport& report) {
        std::sort(keys_.begin(), keys_.end(), [this](const WideKey& a, const WideKey& b) {
            if (a.Place != b.Place) return a.Place < b.Place;
            if (FarOut(a)) return Less(a.Index, b.Index);
            if (a.LeadHigh != b.LeadHigh) return a.LeadHigh < b.LeadHigh;
            if (a.LeadLow != b.LeadLow) return a.LeadLow < b.LeadLow;
            // Alike in place and in every digit: equal.
            if (a.Whole && b.Whole) return false;
            return Less(a.Index, b.Index);
        });
        // Room made, not filled: the indices and values are written in the steps the progress hears.
        Ordered order{{}, std::vector<bool>(keys_.size())};
        order.Indices.reserve(keys_.size());
        if (sorted) sorted->reserve(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i) {
            const WideKey &a = keys_[i], *before = i > 0 ? &keys_[i - 1] : nullptr;
            order.Indices.push_back(a.Index);
            // Equal values are written alike: alike in their keys, and in their mantissas where the lead does not
            // hold every digit.
            order.Repeats[i] = before && a.Place == before->Place && a.LeadHigh == before->LeadHigh &&
                               a.LeadLow == before->LeadLow &&
                               ((a.Whole && before->Whole && !FarOut(a)) ||
                                (Exponent(a.Index) == Exponent(before->Index) &&
                                 mpz_cmp(mantissas_[a.Index], mantissas_[before->Index]) == 0));
            if (sorted) {
                sorted->push_back(NearestOfKey(a));
                report.Done(qsizetype(i + 1));
            }
        }
        std::vector<WideKey>().swap(keys_);
        return order;
    }

    mpq_class Exact(mpz_srcptr m, long e) const { return mpq_class(mpz_class(m)) * PowerOf(radix_, e); }

    // The double nearest to m * radix^e.
    double NearestDouble(mpz_srcptr m, long e) {
        if (mpz_sgn(m) == 0) return 0;
        if (const std::optional<double> d = NearestOfProduct(LongDoubleOf(m), e)) return *d;
        return Rounded(Exact(m, e), std::numeric_limits<double>::digits, mpfr_get_d);
    }

private:
    // The double nearest to a value that is mantissa * radix^e within 2 rounding units of the mantissa, where the long
    // double product tells it.
    std::optional<double> NearestOfProduct(long double mantissa, long e) {
        const long double power = LongDoublePower(e);
        const long double x = mantissa * power;
        if (std::isnormal(power) && std::isnormal(x)) {
            const auto low = static_cast<double>(x - std::fabs(x) * WideDoubleBound);
            const auto high = static_cast<double>(x + std::fabs(x) * WideDoubleBound);
            if (low == high) return low;
        }
        return std::nullopt;
    }
    // The double nearest to a key's value: from its lead (off by less than 10^-37 of the value, and one rounding unit
    // as a long double) where that tells it, else from the value, which the keys in their order reach only now and
    // then.
    double NearestOfKey(const WideKey& k) {
        if (k.Place == 0) return 0;
        if (!FarOut(k)) {
            auto lead = static_cast<unsigned __int128>(k.LeadHigh) << 64 | k.LeadLow;
            if (k.Place < 0) lead = ~lead;
            const long leadDigits = radix_ == 2 ? BinaryLeadDigits : DecimalLeadDigits;
            const auto magnitude = static_cast<long double>(lead);
            if (const std::optional<double> d = NearestOfProduct(k.Place < 0 ? -magnitude : magnitude,
                                                                 std::abs(k.Place) - PlaceOffset - leadDigits))
                return *d;
        }
        return NearestDouble(mantissas_[k.Index], Exponent(k.Index));
    }
    // The digits of m (other than 0) in the radix. In radix 10 from its bits, which tell them within one (GMP's own
    // count of decimal digits takes longer than all else of a value).
    size_t Digits(const mpz_class& m) {
        const size_t bits = mpz_sizeinbase(m.get_mpz_t(), 2);
        if (radix_ == 2) return bits;
        constexpr long double Log10Of2 = 0.301029995663981195214L;
        auto digits = static_cast<size_t>(static_cast<long double>(bits - 1) * Log10Of2) + 1;
        const auto below = [&](size_t k) { // |m| < 10^k
            if (k <= MaxWordPowerOfTen && mpz_size(m.get_mpz_t()) <= 1)
                return mpz_getlimbn(m.get_mpz_t(), 0) < WordPowers[k];
            return mpz_cmpabs(m.get_mpz_t(), Power(k).get_mpz_t()) < 0;
        };
        while (digits > 1 && below(digits - 1))
            --digits;
        while (!below(digits))
            ++digits;
        return digits;
    }
    // The magnitude's lowest 128 bits.
    static unsigned __int128 Low128(const mpz_class& m) {
        return static_cast<unsigned __int128>(mpz_getlimbn(m.get_mpz_t(), 1)) << 64 | mpz_getlimbn(m.get_mpz_t(), 0);
    }
    // Values alike in their keys, compared by their mantissas at the lower exponent.
    bool Less(std::uint32_t a, std::uint32_t b) {
        const long ea = Exponent(a), eb = Exponent(b);
        if (ea == eb) return mpz_cmp(mantissas_[a], mantissas_[b]) < 0;
        const long low = std::min(ea, eb);
        mpz_class sa, sb;
        mpz_mul(sa.get_mpz_t(), mantissas_[a], Power(static_cast<unsigned long>(ea - low)).get_mpz_t());
        mpz_mul(sb.get_mpz_t(), mantissas_[b], Power(static_cast<unsigned long>(eb - low)).get_mpz_t());
        return sa < sb;
    }
    // radix^k, kept once made.
    const mpz_class& Power(unsigned long k) {
        if (k >= powers_.size()) powers_.resize(k + 1);
        mpz_class& p = powers_[k];
        if (p == 0) mpz_ui_pow_ui(p.get_mpz_t(), static_cast<unsigned long>(radix_), k);
        return p;
    }
    // radix^e correctly rounded to a long double, kept once made (values in order often share their exponent).
    long double LongDoublePower(long e) {
        if (lastPower_ && lastPower_->first == e) return lastPower_->second;
        auto it = longDoublePowers_.find(e);
        if (it == longDoublePowers_.end())
            it = longDoublePowers_
                     .emplace(e, Rounded(PowerOf(radix_, e), std::numeric_limits<long double>::digits, mpfr_get_ld))
                     .first;
        lastPower_ = &*it;
        return it->second;
    }
    template <typename Real>
    static Real Rounded(const mpq_class& value, mpfr_prec_t precision, Real (*get)(mpfr_srcptr, mpfr_rnd_t)) {
        mpfr_t t;
        mpfr_init2(t, precision);
        mpfr_set_q(t, value.get_mpq_t(), MPFR_RNDN);
        const Real r = get(t, MPFR_RNDN);
        mpfr_clear(t);
        return r;
    }

    int radix_;
    MantissaStore mantissas_;
    std::vector<WideKey> keys_;
    std::vector<mpz_class> powers_;
    std::unordered_map<long, long double> longDoublePowers_;
    const std::pair<const long, long double>* lastPower_ = nullptr;
    mpz_class scratch_;
};

// The exact sum of value * radix^exponent over the terms: in whole numbers of the lowest exponent's power, from the
// highest exponent down.
mpq_class ExactPowerSum(std::vector<std::pair<long long, mpz_class>> terms, int radix) {
    if (terms.empty()) return 0;
    std::sort(terms.begin(), terms.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    mpz_class sum = 0, power;
    long long at = terms.front().first;
    for (const auto& [exponent, value] : terms) {
        mpz_ui_pow_ui(power.get_mpz_t(), static_cast<unsigned long>(radix), static_cast<unsigned long>(at - exponent));
        sum = sum * power + value;
        at = exponent;
    }
    return mpq_class(sum) * PowerOf(radix, at);
}

// The statistics of values each of its own exponent: put in order by their keys, the sums exact in GMP's integers
// with one sum for each exponent, the geometric mean from a long double's product where its bound settles it, the
// means enclosed by MPFR as for the units, the exact product or sum only for what the enclosures leave open.
TStatisticsResult StatisticsOfWide(WideSeries& w, std::vector<double>* SortedValues, ProgressReport& report) {
    TStatisticsResult r;
    const size_t n = w.Size();
    r.Count = static_cast<int>(n);
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;

    // Only the keys are put in order: the sums and means go over the values as they lie in memory.
    report.Step(TStatisticsStep::Sorting, qsizetype(n));
    const auto [order, repeats] = w.Order(SortedValues, report);
    const MantissaStore& mantissas = w.Mantissas();
    const auto exact = [&](size_t i) { return w.Exact(mantissas[i], w.Exponent(i)); };
    const size_t mid = n / 2;
    r.Minimum = StatNumberOf(exact(order.front()));
    r.Maximum = StatNumberOf(exact(order.back()));
    r.Median = StatNumberOf(n % 2 ? exact(order[mid]) : mpq_class((exact(order[mid - 1]) + exact(order[mid])) / 2));

    // A sum of the mantissas and of their squares for each exponent.
    report.Step(TStatisticsStep::Summing, qsizetype(n));
    std::unordered_map<long, std::uint32_t> groupOf;
    std::vector<long> groupExponents;
    std::vector<std::pair<long long, mpz_class>> sums, squares;
    long long exponentSum = 0;
    long previous = 0;
    std::uint32_t g = 0;
    for (size_t i = 0; i < n; ++i) {
        const long exponent = w.Exponent(i);
        if (i == 0 || exponent != previous) { // neighbours often share their exponent
            const auto [it, added] = groupOf.try_emplace(exponent, static_cast<std::uint32_t>(groupExponents.size()));
            if (added) {
                groupExponents.push_back(exponent);
                sums.emplace_back(exponent, 0);
                squares.emplace_back(2 * static_cast<long long>(exponent), 0);
            }
            g = it->second;
        }
        previous = exponent;
        const MantissaView m = mantissas[i];
        mpz_add(sums[g].second.get_mpz_t(), sums[g].second.get_mpz_t(), m);
        mpz_addmul(squares[g].second.get_mpz_t(), m, m);
        exponentSum += exponent;
        report.Done(qsizetype(i + 1));
    }
    const mpq_class sum = ExactPowerSum(std::move(sums), w.Radix());
    SetSpreadResults(r, sum, ExactPowerSum(std::move(squares), w.Radix()) - sum * sum / n);

    const bool positive = mantissas[order.front()].Sign() > 0;
    bool zeroFound = false;
    for (size_t i = 0; i < n && !zeroFound; ++i)
        zeroFound = mantissas[i].Sign() == 0;
    const MeanTerms<MantissaStore> terms{mantissas, std::move(groupExponents), exponentSum, w.Radix(), 1};
    report.Step(TStatisticsStep::Means, qsizetype(n));
    std::optional<TStatNumber> geometric;
    if (positive) geometric = GeometricMeanByProduct(terms, report);
    // Values alike many times over (equal values are written alike) are enclosed once each, times their count.
    const auto different = static_cast<size_t>(std::count(repeats.begin(), repeats.end(), false));
    std::vector<std::uint32_t> firsts;
    std::vector<std::uint64_t> counts;
    if (different <= n / 2) {
        firsts.reserve(different);
        counts.reserve(different);
        for (size_t k = 0; k < n; ++k) {
            if (repeats[k]) {
                ++counts.back();
                continue;
            }
            firsts.push_back(order[k]);
            counts.push_back(1);
        }
        MantissaStore alikeMantissas;
        for (const std::uint32_t i : firsts)
            alikeMantissas.push_back(mantissas[i], w.Exponent(i));
        const MeanTerms<MantissaStore> alike{alikeMantissas, terms.Exponents, exponentSum, w.Radix(), 1, &counts};
        const auto exactOfAlike = [&] {
            ExactSeries s;
            for (size_t k = 0; k < firsts.size(); ++k) {
                const mpq_class v = exact(firsts[k]);
                s.Numerators.push_back(v.get_num());
                s.Denominators.push_back(v.get_den());
                s.Counts.emplace_back(static_cast<unsigned long>(counts[k]));
            }
            s.Count = static_cast<unsigned long>(n);
            return s;
        };
        SetEnclosedMeans(r, alike, WideFirstEnclosedPrecision, positive, zeroFound, geometric, std::nullopt,
                         exactOfAlike, report);
        return r;
    }
    const auto exactSeries = [&] {
        // In order, so that values alike follow each other.
        ExactSeries s;
        for (const std::uint32_t i : order) {
            const mpq_class v = exact(i);
            s.Add(v.get_num(), v.get_den());
        }
        return s;
    };
    SetEnclosedMeans(r, terms, WideFirstEnclosedPrecision, positive, zeroFound, geometric, std::nullopt, exactSeries,
                     report);
    return r;
}

// Doubles as whole numbers of the lowest bit any of them holds; false where they span more than 62 bits or one is
// no finite number.
bool ToBinaryUnits(const std::vector<double>& x, std::vector<std::int64_t>& units, int& exponent) {
    constexpr int MantissaBits = 52;
    constexpr int ExponentBias = 1075; // of the mantissa read as a whole number
    constexpr std::uint64_t MantissaMask = (std::uint64_t(1) << MantissaBits) - 1;
    constexpr int ExponentMask = 0x7ff;
    int lowBit = std::numeric_limits<int>::max(), highBit = std::numeric_limits<int>::min();
    const auto parts = [](double v, std::uint64_t& mantissa, int& exponent) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        const int biased = static_cast<int>(bits >> MantissaBits) & ExponentMask;
        mantissa = bits & MantissaMask;
        if (biased != 0) mantissa |= std::uint64_t(1) << MantissaBits;
        exponent = (biased == 0 ? 1 : biased) - ExponentBias;
    };
    for (const double v : x) {
        if (!std::isfinite(v)) return false;
        if (v == 0) continue;
        std::uint64_t mantissa = 0;
        int exponent = 0;
        parts(v, mantissa, exponent);
        lowBit = std::min(lowBit, exponent + std::countr_zero(mantissa));
        highBit = std::max(highBit, exponent + static_cast<int>(std::bit_width(mantissa)));
    }
    if (lowBit == std::numeric_limits<int>::max()) lowBit = highBit = 0;
    if (highBit - lowBit > 62) return false;
    units.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        // A zero holds no bit to place (its shift could reach past the word).
        if (x[i] == 0) {
            units[i] = 0;
            continue;
        }
        std::uint64_t mantissa = 0;
        int exponent = 0;
        parts(x[i], mantissa, exponent);
        // The bits below the lowest set one are zeros.
        const int shift = exponent - lowBit;
        const auto magnitude = static_cast<std::int64_t>(shift >= 0 ? mantissa << shift : mantissa >> -shift);
        units[i] = std::signbit(x[i]) ? -magnitude : magnitude;
    }
    exponent = lowBit;
    return true;
}

template <class Texts>
TStatisticsResult StatisticsOfTexts(const Texts& texts, std::vector<double>* SortedValues,
                                    const TStatisticsProgress& progress);

template <class Texts>
TStatisticsResult StoppableStatisticsOfTexts(const Texts& texts, std::vector<double>* SortedValues,
                                             const TStatisticsProgress& progress) {
    try {
        return StatisticsOfTexts(texts, SortedValues, progress);
    } catch (const ProgressReport::Stopped&) {
        if (SortedValues) SortedValues->clear();
        return TStatisticsResult();
    }
}

QStringView TextAt(const QStringList& texts, qsizetype i, QString&) {
    return texts[i];
}

QStringView TextAt(const TTextList& texts, qsizetype i, QString& scratch) {
    return texts.View(i, scratch);
}

} // namespace

TStatNumber StatNumberOf(const mpq_class& value) {
    TStatNumber r;
    r.Value = value.get_d();
    r.General = RoundExact(value, GeneralRounding);
    r.Fixed = RoundExact(value, FixedRounding);
    return r;
}

bool AllValuesZero(const std::vector<double>& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return v == 0.0; });
}

TStatisticsResult ComputeStatistics(const std::vector<double>& x, std::vector<double>* SortedValues) {
    ProgressReport report;
    std::vector<std::int64_t> units;
    int exponent = 0;
    if (ToBinaryUnits(x, units, exponent))
        return StatisticsOfUnits(units, UnitScale(0, exponent), SortedValues, report);
    // Each finite double as its 53-bit mantissa times a power of two.
    constexpr int MantissaBits = std::numeric_limits<double>::digits;
    WideSeries wide(2);
    wide.Reserve(x.size());
    for (const double v : x) {
        if (!std::isfinite(v)) continue;
        int e = 0;
        const double fraction = std::frexp(v, &e);
        wide.Add(mpz_class(static_cast<long>(std::ldexp(fraction, MantissaBits))), e - MantissaBits);
    }
    return StatisticsOfWide(wide, SortedValues, report);
}

TStatisticsResult ComputeStatistics(const QStringList& texts, std::vector<double>* SortedValues,
                                    const TStatisticsProgress& progress) {
    return StoppableStatisticsOfTexts(texts, SortedValues, progress);
}

TStatisticsResult ComputeStatistics(const TTextList& texts, std::vector<double>* SortedValues,
                                    const TStatisticsProgress& progress) {
    return StoppableStatisticsOfTexts(texts, SortedValues, progress);
}

namespace {

template <class Texts>
TStatisticsResult StatisticsOfTexts(const Texts& texts, std::vector<double>* SortedValues,
                                    const TStatisticsProgress& progress) {
    ProgressReport report(progress);
    report.Step(TStatisticsStep::Reading, texts.size());
    // The texts as whole numbers of their last decimal place while each has at most 18 digits; the first number that
    // has more turns them all to wide values, each of its own exponent.
    std::vector<std::int64_t> units;
    std::vector<std::int8_t> places;
    units.reserve(size_t(texts.size()));
    places.reserve(size_t(texts.size()));
    WideSeries wide(10);
    bool plain = true;
    const auto widenUnits = [&] {
        wide.Reserve(size_t(texts.size()));
        for (size_t k = 0; k < units.size(); ++k)
            wide.Add(mpz_class(static_cast<long>(units[k])), -places[k]);
        std::vector<std::int64_t>().swap(units);
        std::vector<std::int8_t>().swap(places);
    };
    QString scratch;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        std::int64_t u = 0;
        int decimals = 0;
        const QStringView text = TextAt(texts, i, scratch);
        if (plain && ReadDecimalUnits(text, u, decimals)) {
            units.push_back(u);
            places.push_back(static_cast<std::int8_t>(decimals));
        } else if (TExactDecimal v; ReadExactDecimal(text, v)) {
            if (plain) {
                plain = false;
                widenUnits();
            }
            wide.Add(std::move(v.Units), -v.Scale);
        }
        report.Done(i + 1);
    }
    if (plain) {
        // One unit for all: the last place of the value with the most decimals.
        const int decimals = places.empty() ? 0 : *std::max_element(places.begin(), places.end());
        const auto scaled = [&](size_t k, std::int64_t& u) {
            return !__builtin_mul_overflow(units[k], UnitPowers[decimals - places[k]], &u) && u > -MaxUnits &&
                   u < MaxUnits;
        };
        bool fits = true;
        for (size_t k = 0; k < units.size() && fits; ++k) {
            std::int64_t u = 0;
            fits = scaled(k, u);
        }
        if (fits) {
            for (size_t k = 0; k < units.size(); ++k)
                scaled(k, units[k]);
            return StatisticsOfUnits(units, UnitScale(decimals, 0), SortedValues, report);
        }
        // Too wide for one unit: every value of its own exponent.
        widenUnits();
    }
    return StatisticsOfWide(wide, SortedValues, report);
}

} // namespace

QString StatGeneralText(long double value, int precision) {
    if (!std::isfinite(value)) return InvalidResultText;
    return GeneralText(value, precision);
}

QString StatFixedText(const TStatNumber& value) {
    if (FixedShowsGeneral(value.General)) return GeneralDecimalText(value.General, FixedIntegerDigits, DecimalSign());
    return FixedDecimalText(value.Fixed, DecimalSign());
}

QString StatResultText(const TStatNumber& value, bool valid, TStatNumberFormat format) {
    if (!valid) return InvalidResultText;
    return format == TStatNumberFormat::General ? GeneralDecimalText(value.General, GeneralDigits, DecimalSign())
                                                : StatFixedText(value);
}

QStringList StatisticsResultLines(const TStatisticsResult& r, TStatNumberFormat format, bool WithCount) {
    const bool any = r.Count > 0;
    auto text = [&](const TStatNumber& v, bool valid) { return StatResultText(v, any && valid, format); };
    QStringList lines;
    if (WithCount) {
        lines << QStringLiteral("Count of values :      ") + QString::number(r.Count);
        lines << QString();
    }
    lines << QStringLiteral("Minimum :      ") + text(r.Minimum, true);
    lines << QStringLiteral("Maximum :      ") + text(r.Maximum, true);
    lines << QStringLiteral("Mean :         ") + text(r.Mean, true);
    lines << QStringLiteral("Median :       ") + text(r.Median, true);
    lines << QStringLiteral("Variance :     ") + text(r.Variance, r.SpreadValid);
    lines << QStringLiteral("Standard deviation : ") + text(r.StdDeviation, r.SpreadValid);
    lines << QStringLiteral("Mean error of the mean :   ") + text(r.MeanError, r.SpreadValid);
    lines << QStringLiteral("Geometric mean :   ") + text(r.GeometricMean, r.GeometricValid);
    lines << QStringLiteral("Harmonic mean :   ") + text(r.HarmonicMean, r.HarmonicValid);
    lines << QStringLiteral("Quadratic mean :   ") + text(r.QuadraticMean, true);
    // The coefficient of variation is always in the general format.
    lines << QStringLiteral("Coefficient of variation :   ") +
                 StatResultText(r.CoefficientOfVariation, any && r.CoefficientValid, TStatNumberFormat::General);
    return lines;
}

THistogramStatus HistogramClassesFit(double StatMinimum, double StatMaximum, double ClassWidth) {
    if (!(ClassWidth > 0.0)) return THistogramStatus::ClassWidthNotPositive;
    const double start = StatMinimum - ClassWidth / 2;
    if (!std::isfinite(start) || !((StatMaximum - start) / ClassWidth < MaxHistogramClasses))
        return THistogramStatus::TooManyClasses;
    return THistogramStatus::Ok;
}

THistogramStatus BuildHistogramClasses(const std::vector<double>& values, double StatMinimum, double StatMaximum,
                                       double ClassWidth, THistogramClasses& Classes) {
    Classes = THistogramClasses();
    if (values.empty()) return THistogramStatus::NoValues;
    // Refuse before building anything: the loop below must end.
    if (const THistogramStatus fits = HistogramClassesFit(StatMinimum, StatMaximum, ClassWidth);
        fits != THistogramStatus::Ok)
        return fits;
    const double w = ClassWidth;
    const double start = StatMinimum - w / 2;

    std::vector<double> copy;
    if (!std::is_sorted(values.begin(), values.end())) {
        copy = values;
        std::sort(copy.begin(), copy.end());
    }
    const std::vector<double>& sorted = copy.empty() ? values : copy;
    THistogramClasses c;
    c.HistogramStart = start;
    size_t i = 0; // first value not yet counted
    int k = 0;
    do {
        ++k;
        if (k > MaxHistogramClasses) return THistogramStatus::TooManyClasses;
        const double bound = k * w + start;
        int count = 0;
        // A value on a bound belongs to the next class.
        while (i < sorted.size() && sorted[i] < bound) {
            ++count;
            ++i;
        }
        c.ClassBounds.push_back(bound);
        c.ClassCounts.push_back(count);
    } while (!(k * w + start > StatMaximum));
    Classes = std::move(c);
    return THistogramStatus::Ok;
}

QStringList ClassBoundTexts(const THistogramClasses& Classes) {
    QStringList t;
    for (const double b : Classes.ClassBounds)
        t << StatGeneralText(b, 15);
    return t;
}

QStringList ClassCountTexts(const THistogramClasses& Classes) {
    QStringList t;
    for (const int c : Classes.ClassCounts)
        t << QString::number(c);
    return t;
}

double RelativeFrequency(int count, int n) {
    return n > 0 ? static_cast<double>(count) / n : 0.0;
}

double NormalDensity(double x, double mean, double variance) {
    if (!(variance > 0.0)) return 0.0;
    const double d = x - mean;
    return std::exp(-d * d / (2 * variance)) / std::sqrt(2 * std::numbers::pi * variance);
}

double NormalCurveHeight(double x, double mean, double variance, int n, double ClassWidth) {
    return n * ClassWidth * NormalDensity(x, mean, variance);
}
