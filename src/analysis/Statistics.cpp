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
#include <numbers>
#include <optional>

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
// Texts read between two reports of the progress.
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
    const std::optional<TRoundedDecimal> fixed = general ? RoundEnclosed(enclose, FixedRounding, compare) : general;
    if (!general || !fixed) return std::nullopt;
    TStatNumber r;
    r.Value = general->ToDouble();
    r.General = *general;
    r.Fixed = *fixed;
    return r;
}

// A result of a fast path: value within error of the exact result. None where the bound leaves a shown digit open.
std::optional<TStatNumber> BoundedResult(long double value, long double error) {
    if (!std::isfinite(value) || !std::isfinite(error)) return std::nullopt;
    const mpq_class middle = ExactValueOf(value), spread = ExactValueOf(error);
    const mpq_class low = middle - spread, high = middle + spread;
    TStatNumber r;
    r.Value = static_cast<double>(value);
    r.General = RoundExact(low, GeneralRounding);
    r.Fixed = RoundExact(low, FixedRounding);
    if (!(r.General == RoundExact(high, GeneralRounding)) || !(r.Fixed == RoundExact(high, FixedRounding)))
        return std::nullopt;
    return r;
}

// A product of many exact numbers, halved into two until one is left: the factors grow together, which
// keeps GMP's multiplications balanced.
mpz_class Product(const std::vector<mpz_class>& f, size_t from, size_t to) {
    if (to - from == 1) return f[from];
    if (to == from) return 1;
    const size_t half = from + (to - from) / 2;
    return Product(f, from, half) * Product(f, half, to);
}

// A series as its different exact values (numerator / denominator, each Counts times) times one scale, for the
// results that no fast bound settles. Values alike are taken once: the products stay as short as the data allow.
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
    // Each value's term, as often as it occurs.
    std::vector<mpz_class> Powers(const std::vector<mpz_class>& bases) const {
        std::vector<mpz_class> p(bases.size());
        for (size_t i = 0; i < bases.size(); ++i)
            mpz_pow_ui(p[i].get_mpz_t(), bases[i].get_mpz_t(), Counts[i].get_ui());
        return p;
    }
    // The exact sum of tops[i] / bottoms[i], each as often as its value occurs.
    mpq_class SumOf(const std::vector<mpz_class>& tops, const std::vector<mpz_class>& bottoms) const {
        std::vector<mpq_class> terms;
        terms.reserve(tops.size());
        for (size_t i = 0; i < tops.size(); ++i)
            terms.emplace_back(mpz_class(tops[i] * Counts[i]), bottoms[i]); // unreduced: only the sum is
        return ExactSum(terms);
    }
};

// The exact product of a series' values (numerators and denominators apart, each value as often as it occurs).
mpq_class ExactProduct(const ExactSeries& s) {
    const size_t values = s.Numerators.size();
    mpq_class product(Product(s.Powers(s.Numerators), 0, values), Product(s.Powers(s.Denominators), 0, values));
    product.canonicalize();
    return product;
}

// The sign of the geometric mean - boundary, as product vs (boundary / scale)^n.
int CompareGeometricMean(const mpq_class& product, unsigned long n, const mpq_class& scale, const mpq_class& boundary) {
    const mpq_class b = boundary / scale;
    mpz_class bTop, bBottom;
    mpz_pow_ui(bTop.get_mpz_t(), b.get_num_mpz_t(), n);
    mpz_pow_ui(bBottom.get_mpz_t(), b.get_den_mpz_t(), n);
    return cmp(product.get_num() * bBottom, bTop * product.get_den());
}

// The geometric mean, the n-th root of the product: enclosed by MPFR at rising precision, a tie decided by the power
// of the boundary against the product.
std::optional<TStatNumber> ExactGeometricMean(const ExactSeries& s) {
    const unsigned long n = s.Count;
    const mpq_class product = ExactProduct(s);
    const TEnclosure enclose = [&](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
        return (TInterval(product, precision).Root(n) * TInterval(s.Scale, precision)).Ends(low, high);
    };
    return EnclosedResult(CachedEnclosure(enclose), [&](const mpq_class& boundary) {
        return CompareGeometricMean(product, n, s.Scale, boundary);
    });
}

// The harmonic mean n / sum(1 / x): rational, so exact. None where the reciprocals cancel to 0.
std::optional<mpq_class> ExactHarmonicMeanValue(const ExactSeries& s) {
    // 1 / (a / b) = b / a
    const mpq_class reciprocals = s.SumOf(s.Denominators, s.Numerators);
    if (reciprocals == 0) return std::nullopt;
    return s.Count / reciprocals * s.Scale;
}

std::optional<TStatNumber> ExactHarmonicMean(const ExactSeries& s) {
    const std::optional<mpq_class> mean = ExactHarmonicMeanValue(s);
    if (!mean) return std::nullopt;
    return StatNumberOf(*mean);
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

// 10^k for the decimals of a unit.
constexpr std::array<std::int64_t, MaxUnitDecimals + 1> UnitPowers = [] {
    std::array<std::int64_t, MaxUnitDecimals + 1> p{};
    std::int64_t v = 1;
    for (std::int64_t& e : p) {
        e = v;
        if (&e != &p.back()) v *= 10;
    }
    return p;
}();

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
void SortUnits(std::vector<std::int64_t>& u) {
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
    std::vector<std::uint64_t> keys(u.size()), buffer(u.size());
    std::vector<std::array<size_t, Buckets>> counts(static_cast<size_t>(bytes));
    for (size_t i = 0; i < u.size(); ++i) {
        const std::uint64_t key = static_cast<std::uint64_t>(u[i]) - lowest;
        keys[i] = key;
        for (int b = 0; b < bytes; ++b)
            ++counts[b][(key >> (ByteBits * b)) & ByteMask];
    }
    for (int b = 0; b < bytes; ++b) {
        const int shift = ByteBits * b;
        // A byte all values share leaves the order as it is.
        if (counts[b][(keys[0] >> shift) & ByteMask] == keys.size()) continue;
        size_t start = 0;
        for (size_t& c : counts[b]) {
            const size_t count = c;
            c = start;
            start += count;
        }
        for (const std::uint64_t key : keys)
            buffer[counts[b][(key >> shift) & ByteMask]++] = key;
        keys.swap(buffer);
    }
    for (size_t i = 0; i < u.size(); ++i)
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

// Multiplications of long doubles between two renormalisations of the product: values of up to 2^62 units keep
// it far inside the range.
constexpr int ProductRun = 64;
// What the product's geometric mean may be off by, relatively: each factor is rounded once when read and once
// when multiplied, so the product is off by about 2n rounding units and its n-th root by 2; the logarithm, the
// exponential, the power of two and the scale add a few. Twice over for safety.
constexpr long double ProductRootError = 20 * Rounding<long double>;
// The closing operations of the harmonic mean in long double (1 + Q, the quotient, the scale), twice over.
constexpr long double HarmonicClosingError = 8 * Rounding<long double>;

// The geometric mean of the values u * scale (all > 0) as the n-th root of their product, which long double
// multiplies with its exponent carried apart: the root is off by a few rounding units however far the values lie
// from one another. None where that bound leaves a shown digit open.
std::optional<TStatNumber> GeometricMeanByProduct(const std::vector<std::int64_t>& u, const UnitScale& scale) {
    long double product = 1;
    long long exponent = 0; // product * 2^exponent
    int k = 0;
    for (const std::int64_t v : u) {
        product *= static_cast<long double>(v);
        if (++k == ProductRun) {
            int e = 0;
            product = std::frexp(product, &e);
            exponent += e;
            k = 0;
        }
    }
    int e = 0;
    product = std::frexp(product, &e);
    exponent += e;
    // 2^(exponent / n) as 2^q 2^(rest / n) with 0 <= rest < n: the root's exponent exact, the rest small.
    const auto n = static_cast<long long>(u.size());
    const long long q = exponent >= 0 ? exponent / n : -((-exponent + n - 1) / n);
    const long long rest = exponent - q * n;
    const long double L = (std::log(product) + static_cast<long double>(rest) * std::numbers::ln2_v<long double>) / n;
    const long double mean = scale.Value(std::ldexp(std::exp(L), static_cast<int>(q)));
    return BoundedResult(mean, mean * ProductRootError);
}

// The harmonic mean about ref (a value other than 0): n / sum(1/u) = ref / (1 + Q) with Q the mean of
// p = (ref - u) / u, in Real with a bound of their error (each p off by 3 rounding units of its size); none where the
// bound leaves a shown digit open.
template <typename Real>
std::optional<TStatNumber> HarmonicMeanIn(const std::vector<std::int64_t>& u, std::int64_t ref,
                                          const UnitScale& scale) {
    constexpr Real QuotientError = 3 * Rounding<Real>;
    BasicCompensatedSum<Real> quotients;
    Real magnitudes = 0;
    for (const std::int64_t v : u) {
        const Real p = static_cast<Real>(ref - v) / static_cast<Real>(v);
        quotients.Add(p);
        magnitudes += std::fabs(p);
    }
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

// The geometric mean of the units u (all > 0) times scale: the product enclosed at the precision given (its exponent
// stays far inside MPFR's range: 62 bits a value), then its n-th root.
bool EncloseGeometricMean(const std::vector<std::int64_t>& u, const mpq_class& scale, mpfr_prec_t precision,
                          mpq_class& low, mpq_class& high) {
    MpfrEnds p(precision);
    mpfr_set_ui(p.Low, 1, MPFR_RNDD);
    mpfr_set_ui(p.High, 1, MPFR_RNDU);
    for (const std::int64_t v : u) {
        mpfr_mul_si(p.Low, p.Low, static_cast<long>(v), MPFR_RNDD);
        mpfr_mul_si(p.High, p.High, static_cast<long>(v), MPFR_RNDU);
    }
    const auto n = static_cast<unsigned long>(u.size());
    mpfr_rootn_ui(p.Low, p.Low, n, MPFR_RNDD);
    mpfr_rootn_ui(p.High, p.High, n, MPFR_RNDU);
    return p.Ends(scale, low, high);
}

// The harmonic mean of the units u (none 0) times scale: the sum of the reciprocals enclosed at the precision given;
// false where it may be 0.
bool EncloseHarmonicMean(const std::vector<std::int64_t>& u, const mpq_class& scale, mpfr_prec_t precision,
                         mpq_class& low, mpq_class& high) {
    MpfrEnds sum(precision);
    mpfr_t reciprocal;
    mpfr_init2(reciprocal, precision);
    for (const std::int64_t v : u) {
        // The reciprocal rounded down, and the number above it where it was inexact.
        mpfr_set_si(reciprocal, static_cast<long>(v), MPFR_RNDN); // exact: 64 bits or more
        const int inexact = mpfr_ui_div(reciprocal, 1, reciprocal, MPFR_RNDD);
        mpfr_add(sum.Low, sum.Low, reciprocal, MPFR_RNDD);
        if (inexact != 0) mpfr_nextabove(reciprocal);
        mpfr_add(sum.High, sum.High, reciprocal, MPFR_RNDU);
    }
    mpfr_clear(reciprocal);
    if (mpfr_sgn(sum.Low) <= 0 && mpfr_sgn(sum.High) >= 0) return false;
    // n / sum: the ends swap.
    const auto n = static_cast<unsigned long>(u.size());
    mpfr_swap(sum.Low, sum.High);
    mpfr_ui_div(sum.Low, n, sum.Low, MPFR_RNDD);
    mpfr_ui_div(sum.High, n, sum.High, MPFR_RNDU);
    return sum.Ends(scale, low, high);
}

ExactSeries ExactSeriesOfUnits(const std::vector<std::int64_t>& u, const UnitScale& scale) {
    std::vector<std::int64_t> sorted = u;
    std::sort(sorted.begin(), sorted.end());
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
                     std::int64_t highest, const UnitScale& scale) {
    ClearUpperVectorState(); // a logarithm for every value follows
    std::optional<ExactSeries> exact;
    const auto exactSeries = [&]() -> const ExactSeries& {
        if (!exact) exact = ExactSeriesOfUnits(u, scale);
        return *exact;
    };
    const mpq_class unit = scale.Exact();
    const auto n = static_cast<unsigned long>(u.size());
    if (lowest > 0) {
        std::optional<TStatNumber> mean = GeometricMeanByProduct(u, scale);
        if (!mean) {
            std::optional<mpq_class> product;
            const TEnclosure enclose = [&](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
                return precision >= FirstEnclosedPrecision && EncloseGeometricMean(u, unit, precision, low, high);
            };
            mean = EnclosedResult(CachedEnclosure(enclose), [&](const mpq_class& boundary) {
                if (!product) product = ExactProduct(exactSeries());
                return CompareGeometricMean(*product, n, unit, boundary);
            });
        }
        if (mean) {
            r.GeometricMean = *mean;
            r.GeometricValid = true;
        }
    }
    const bool zeroFound = lowest <= 0 && highest >= 0 && std::find(u.begin(), u.end(), 0) != u.end();
    if (!zeroFound) {
        std::optional<TStatNumber> mean = HarmonicMeanIn<double>(u, ref, scale);
        if (!mean) mean = HarmonicMeanIn<long double>(u, ref, scale);
        if (!mean) {
            // Beyond the enclosures, the exact mean is its own enclosure.
            std::optional<std::optional<mpq_class>> exactMean;
            const auto exactValue = [&]() -> const std::optional<mpq_class>& {
                if (!exactMean) exactMean = ExactHarmonicMeanValue(exactSeries());
                return *exactMean;
            };
            const TEnclosure enclose = [&](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
                if (precision < FirstEnclosedPrecision) return false;
                if (precision <= LastEnclosedPrecision) return EncloseHarmonicMean(u, unit, precision, low, high);
                if (!exactValue()) return false;
                low = high = *exactValue();
                return true;
            };
            mean = EnclosedResult(CachedEnclosure(enclose), [&](const mpq_class& boundary) {
                return exactValue() ? cmp(*exactValue(), boundary) : 0;
            });
        }
        if (mean) {
            r.HarmonicMean = *mean;
            r.HarmonicValid = true;
        }
    }
}

// The statistics of the values u * scale: sums exact in integers, the median from the middle units. u is put in
// order on the way (sorted where SortedValues is given).
TStatisticsResult StatisticsOfUnits(std::vector<std::int64_t>& u, const UnitScale& scale,
                                    std::vector<double>* SortedValues) {
    TStatisticsResult r;
    const int n = static_cast<int>(u.size());
    r.Count = n;
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;

    // Minimum, maximum and median: from the sorted units, or from the middle ones alone where no sorted copy is
    // wanted.
    const int mid = n / 2;
    std::int64_t lowest = 0, highest = 0, belowMiddle = 0;
    if (SortedValues) {
        SortUnits(u);
        SortedValues->resize(u.size());
        for (size_t i = 0; i < u.size(); ++i)
            (*SortedValues)[i] = scale.DoubleValue(u[i]);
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
    __int128 sum = 0;
    for (const std::int64_t v : u)
        sum += v;
    const auto centre = static_cast<std::int64_t>(sum / n);
    __int128 deviations = 0;
    SquareSum squares;
    for (const std::int64_t v : u) {
        const std::int64_t e = v - centre;
        deviations += e;
        squares.Add(e);
    }
    const mpq_class d = mpq_class(ToInteger(deviations));
    SetSpreadResults(r, mpq_class(ToInteger(sum)) * unit, (mpq_class(squares.Value()) - d * d / n) * unit * unit);
    SetMeansOfUnits(r, u, u[mid], lowest, highest, scale);
    return r;
}

// The statistics of values too wide for one unit (more than 18 digits, a wide range of exponents, doubles spanning
// more than 62 bits): every result exactly from GMP's rationals, a rare case that need not be fast.
TStatisticsResult StatisticsOfExact(std::vector<mpq_class>& w, std::vector<double>* SortedValues) {
    TStatisticsResult r;
    const int n = static_cast<int>(w.size());
    r.Count = n;
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;

    std::sort(w.begin(), w.end());
    if (SortedValues) {
        SortedValues->resize(w.size());
        for (size_t i = 0; i < w.size(); ++i)
            (*SortedValues)[i] = w[i].get_d();
    }
    const int mid = n / 2;
    r.Minimum = StatNumberOf(w.front());
    r.Maximum = StatNumberOf(w.back());
    r.Median = StatNumberOf((n % 2 ? w[mid] + w[mid] : w[mid - 1] + w[mid]) / 2);

    ExactSeries s;
    for (const mpq_class& v : w)
        s.Add(v.get_num(), v.get_den());
    std::vector<mpz_class> squareNumerators, squareDenominators;
    for (size_t i = 0; i < s.Numerators.size(); ++i) {
        squareNumerators.push_back(s.Numerators[i] * s.Numerators[i]);
        squareDenominators.push_back(s.Denominators[i] * s.Denominators[i]);
    }
    const mpq_class sum = s.SumOf(s.Numerators, s.Denominators);
    const mpq_class squares = s.SumOf(squareNumerators, squareDenominators);
    SetSpreadResults(r, sum, squares - sum * sum / n);

    if (w.front() > 0) {
        const std::optional<TStatNumber> mean = ExactGeometricMean(s);
        r.GeometricValid = mean.has_value();
        if (mean) r.GeometricMean = *mean;
    }
    if (!std::binary_search(w.begin(), w.end(), mpq_class(0))) {
        const std::optional<TStatNumber> mean = ExactHarmonicMean(s);
        r.HarmonicValid = mean.has_value();
        if (mean) r.HarmonicMean = *mean;
    }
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
    std::vector<std::int64_t> units;
    int exponent = 0;
    if (ToBinaryUnits(x, units, exponent)) return StatisticsOfUnits(units, UnitScale(0, exponent), SortedValues);
    std::vector<mpq_class> values;
    for (const double v : x)
        if (std::isfinite(v)) values.emplace_back(v);
    return StatisticsOfExact(values, SortedValues);
}

TStatisticsResult ComputeStatistics(const QStringList& texts, std::vector<double>* SortedValues,
                                    const std::function<void(qsizetype read)>& progress) {
    // The texts as whole numbers of their last decimal place while each has at most 18 digits; the first number that
    // has more turns them all to exact rationals.
    std::vector<std::int64_t> units;
    std::vector<std::int8_t> places;
    units.reserve(size_t(texts.size()));
    places.reserve(size_t(texts.size()));
    std::vector<mpq_class> values;
    bool plain = true;
    const auto addUnits = [&] {
        for (size_t k = 0; k < units.size(); ++k)
            values.push_back(mpq_class(static_cast<long>(units[k])) / UnitPowers[places[k]]);
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        std::int64_t u = 0;
        int decimals = 0;
        if (plain && ReadDecimalUnits(texts[i], u, decimals)) {
            units.push_back(u);
            places.push_back(static_cast<std::int8_t>(decimals));
        } else if (mpq_class v; ReadExactDecimal(texts[i], v)) {
            if (plain) {
                plain = false;
                addUnits();
            }
            values.push_back(v);
        }
        if (progress && (i + 1) % ProgressStep == 0) progress(i + 1);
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
            return StatisticsOfUnits(units, UnitScale(decimals, 0), SortedValues);
        }
        // Too wide for one unit: every value as its exact rational.
        addUnits();
    }
    return StatisticsOfExact(values, SortedValues);
}

QString StatGeneralText(long double value, int precision) {
    if (!std::isfinite(value)) return InvalidResultText;
    return GeneralText(value, precision);
}

QString StatFixedText(const TStatNumber& value) {
    // From 9999999999.5 on the value has more integer digits than the fixed format shows: its ten significant
    // digits reach 10^10.
    if (value.General.Exponent > 0) return GeneralDecimalText(value.General, FixedIntegerDigits, DecimalSign());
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
