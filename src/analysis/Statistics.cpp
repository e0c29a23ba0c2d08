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
#include <type_traits>

const QString InvalidResultText = QStringLiteral("-----------");

namespace {

// The fixed-point results: 6 decimals, every one a digit of the value. Beyond ten integer digits the general
// format at 10 digits.
constexpr int FixedDecimals = 6;
constexpr int FixedIntegerDigits = 10;
// The general format's significant digits.
constexpr int GeneralDigits = 10;
// The smallest value that rounds to more than FixedIntegerDigits integer digits.
constexpr long double FixedLimit = 1e10L - 0.5L;
// Texts read between two reports of the progress.
constexpr qsizetype ProgressStep = 1 << 16;

// Sum of values and of their rounding errors (Neumaier): a long series of values keeps the digits of its sum.
template <typename Real> Real Magnitude(Real v) {
    return v < 0 ? -v : v;
}
template <typename Real> class BasicCompensatedSum {
public:
    void Add(Real v) {
        const Real t = sum_ + v;
        error_ += Magnitude(sum_) >= Magnitude(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    Real Value() const { return sum_ + error_; }

private:
    Real sum_ = 0, error_ = 0;
};

// ---- values as whole numbers of one unit

// Values written with at most 18 decimals are whole numbers of their last decimal place, doubles whole numbers of
// their lowest bit: their sums and sums of squares are exact in integers, and only the few closing operations round.
// Units stay within this, so that every difference of two fits 64 bits.
constexpr std::int64_t MaxUnits = std::int64_t(1) << 62;
// Below this many values, or beyond this many bytes to sort by, a plain sort is as fast as sorting by bytes.
constexpr size_t RadixSortMinimum = 256;
constexpr int RadixSortMaxBytes = 8;
// What a long double's closing operations may be off by, relatively; its square bounds what the wide number's own
// closing roundings add.
constexpr long double LongDoubleRounding = 4 * std::numeric_limits<long double>::epsilon();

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

// value = units * 2^binaryExponent / 10^decimals, both factors exact: one rounding at most.
class UnitScale {
public:
    UnitScale(int decimals, int binaryExponent)
        : decimals_(decimals), binaryExponent_(binaryExponent), twoPower_(std::ldexp(1.0L, binaryExponent)) {}

    WideNumber Value(WideNumber units) const {
        return decimals_ == 0 ? units * twoPower_ : units / WidePowerOfTen(decimals_);
    }
    WideNumber SquareValue(WideNumber squareUnits) const {
        return decimals_ == 0 ? squareUnits * twoPower_ * twoPower_ : squareUnits / WidePowerOfTen(2 * decimals_);
    }
    // The double nearest to the value (units up to 2^53 and the powers of ten up to 10^22 are doubles).
    double DoubleValue(std::int64_t units) const {
        if (decimals_ == 0) return std::ldexp(static_cast<double>(units), binaryExponent_);
        constexpr std::int64_t ExactInDouble = std::int64_t(1) << 53;
        if (units > -ExactInDouble && units < ExactInDouble)
            return static_cast<double>(units) / static_cast<double>(UnitPowers[decimals_]);
        return static_cast<double>(Value(units));
    }

private:
    int decimals_ = 0;
    int binaryExponent_ = 0;
    WideNumber twoPower_ = 1;
};

// A sum of squares of 64-bit numbers: up to 2^126 each, carried into a second 128-bit word.
class SquareSum {
public:
    void Add(std::int64_t e) {
        const auto square = static_cast<unsigned __int128>(static_cast<__int128>(e) * e);
        low_ += square;
        high_ += low_ < square;
    }
    WideNumber Value() const { return WideNumber(high_) * TwoTo128() + WideNumber(low_); }

private:
    static WideNumber TwoTo128() { return WideNumber(std::ldexp(1.0L, 128)); }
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

// Whether every value within error of value shows the same text in both result formats: then the text of value
// holds every digit of the exact result.
bool ShownAlike(WideNumber value, WideNumber error) {
    const WideNumber low = value - error, high = value + error;
    if (!(low <= high)) return false;
    return StatGeneralText(static_cast<long double>(low)) == StatGeneralText(static_cast<long double>(high)) &&
           StatFixedText(low) == StatFixedText(high);
}

// The rounding unit of a real type.
template <typename Real> constexpr Real Rounding = std::numeric_limits<Real>::epsilon() / 2;

// The bound of the error of a mean of n terms summed with compensation: each term off by termError of its size
// (magnitudes is the sum of their sizes), the sum and the division, taken twice over for the roundings of the bound
// itself.
template <typename Real> Real MeanOfTermsError(Real termError, Real magnitudes, Real sum, Real n) {
    constexpr Real u = Rounding<Real>;
    const Real sumError = termError * magnitudes + 2 * u * std::fabs(sum) + 4 * n * u * u * magnitudes;
    return 2 * (sumError / n + u * std::fabs(sum / n));
}

// Multiplications of long doubles between two renormalisations of the product: values of up to 2^62 units keep
// it far inside the range. Wide numbers may reach the range's ends one by one.
constexpr int ProductRun = 64;
// What the product's geometric mean may be off by, relatively: each factor is rounded once when read and once
// when multiplied, so the product is off by about 2n rounding units and its n-th root by 2; the logarithm, the
// exponential and the power of two add a few. Twice over for safety.
constexpr long double ProductRootError = 16 * Rounding<long double>;

// The geometric mean of the values u * scale (all > 0) as the n-th root of their product, which long double
// multiplies with its exponent carried apart: the root is off by a few rounding units however far the values lie
// from one another, which a sum of logarithms about one of them is not. None where that bound leaves a shown digit
// open.
template <typename Value>
std::optional<WideNumber> GeometricMeanByProduct(const std::vector<Value>& u, const UnitScale& scale) {
    constexpr int run = std::is_same_v<Value, WideNumber> ? 1 : ProductRun;
    long double product = 1;
    long long exponent = 0; // product * 2^exponent
    int k = 0;
    for (const Value v : u) {
        const auto factor = static_cast<long double>(v);
        if (!std::isnormal(factor)) return std::nullopt;
        product *= factor;
        if (++k == run) {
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
    const WideNumber root = WideNumber(std::exp(L)) * WideNumber(std::ldexp(1.0L, static_cast<int>(q)));
    const WideNumber mean = scale.Value(root);
    if (!std::isfinite(static_cast<long double>(mean)) || !ShownAlike(mean, mean * WideNumber(ProductRootError)))
        return std::nullopt;
    return mean;
}

// The geometric mean in quadruple precision, where neither bound above settles every shown digit: 34 digits leave
// the shown ones open only for a mean within 10^-30 of a rounding boundary.
template <typename Value>
WideNumber GeometricMeanInQuad(const std::vector<Value>& u, Value ref, const UnitScale& scale) {
    const WideNumber refW = WideNumber(ref);
    BasicCompensatedSum<WideNumber> logs;
    for (const Value v : u)
        logs.Add(WideLog(WideNumber(v) / refW));
    return scale.Value(refW * WideExp(logs.Value() / WideNumber(u.size())));
}

// The harmonic mean about ref (a value other than 0): n / sum(1/u) = ref / (1 + Q) with Q the mean of
// p = (ref - u) / u, in Real with a bound of their error (each p off by 3 rounding units of its size); none where the
// bound leaves a shown digit open.
template <typename Real, typename Value>
std::optional<WideNumber> HarmonicMeanIn(const std::vector<Value>& u, Value ref, const UnitScale& scale) {
    constexpr Real QuotientError = 3 * Rounding<Real>;
    BasicCompensatedSum<Real> quotients;
    Real magnitudes = 0;
    for (const Value v : u) {
        const Real p = static_cast<Real>(ref - v) / static_cast<Real>(v);
        quotients.Add(p);
        magnitudes += std::fabs(p);
    }
    const Real n = static_cast<Real>(u.size());
    const Real Q = quotients.Value() / n;
    const Real errorQ = MeanOfTermsError(QuotientError, magnitudes, quotients.Value(), n);
    if (!(std::fabs(1 + Q) > 2 * errorQ)) return std::nullopt;
    const WideNumber mean = scale.Value(WideNumber(ref) / (1 + WideNumber(Q)));
    const WideNumber magnitude = Magnitude(mean);
    const WideNumber error = magnitude * WideNumber(2 * errorQ / std::fabs(1 + Q)) +
                             magnitude * WideNumber(LongDoubleRounding * LongDoubleRounding);
    if (!std::isfinite(static_cast<long double>(mean)) || !ShownAlike(mean, error)) return std::nullopt;
    return mean;
}

// The harmonic mean in quadruple precision; none where the reciprocals cancel.
template <typename Value>
std::optional<WideNumber> HarmonicMeanInQuad(const std::vector<Value>& u, Value ref, const UnitScale& scale) {
    const WideNumber refW = WideNumber(ref);
    BasicCompensatedSum<WideNumber> quotients;
    for (const Value v : u)
        quotients.Add((refW - WideNumber(v)) / WideNumber(v));
    const WideNumber denominator = 1 + quotients.Value() / WideNumber(u.size());
    if (!(denominator != 0)) return std::nullopt;
    return scale.Value(refW / denominator);
}

// The geometric and harmonic means of u * scale: the geometric mean from the product, the harmonic mean about ref,
// the middle value, in doubles and then in long doubles; each in quadruple precision where no bound settles every
// shown digit.
template <typename Value>
void SetMeansOfTerms(TStatisticsResult& r, const std::vector<Value>& u, Value ref, Value lowest, Value highest,
                     const UnitScale& scale) {
    ClearUpperVectorState(); // a logarithm for every value follows
    if (lowest > 0) {
        const std::optional<WideNumber> mean = GeometricMeanByProduct(u, scale);
        r.GeometricMean = mean ? *mean : GeometricMeanInQuad(u, ref, scale);
        r.GeometricValid = std::isfinite(static_cast<long double>(r.GeometricMean));
    }
    const bool zeroFound = lowest <= 0 && highest >= 0 && std::find(u.begin(), u.end(), Value(0)) != u.end();
    if (!zeroFound) {
        std::optional<WideNumber> mean = HarmonicMeanIn<double>(u, ref, scale);
        if (!mean) mean = HarmonicMeanIn<long double>(u, ref, scale);
        if (!mean) mean = HarmonicMeanInQuad(u, ref, scale);
        if (mean) {
            r.HarmonicMean = *mean;
            r.HarmonicValid = std::isfinite(static_cast<long double>(*mean));
        }
    }
}

// The square root of a wide number: a long double's, refined once to the wide number's digits.
WideNumber WideSqrt(WideNumber v) {
    const long double first = std::sqrt(static_cast<long double>(v));
    if (!(first > 0) || !std::isfinite(first)) return first;
    return (WideNumber(first) + v / first) / 2;
}

// The results that follow from the mean and S, the sum of squared deviations from it.
void SetSpreadResults(TStatisticsResult& r, WideNumber S) {
    const int n = r.Count;
    r.S = S;
    r.QuadraticMean = WideSqrt(r.Mean * r.Mean + S / n);
    if (n >= 2) {
        r.SpreadValid = true;
        r.Variance = S / (n - 1);
        r.StdDeviation = WideSqrt(r.Variance);
        r.MeanError = WideSqrt(S / (WideNumber(n) * (n - 1)));
        if (r.Mean != 0) {
            r.CoefficientOfVariation = r.StdDeviation / r.Mean;
            r.CoefficientValid = std::isfinite(static_cast<long double>(r.CoefficientOfVariation));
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
    r.Minimum = scale.Value(lowest);
    r.Maximum = scale.Value(highest);
    r.Median = scale.Value(WideNumber(static_cast<__int128>(belowMiddle) + u[mid]) / 2);

    // The mean, and the squares about the whole number of units next to it: those sums hold no rounding at all.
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
    r.Mean = scale.Value(WideNumber(sum) / n);
    // |deviations| < n: its square is exact.
    const WideNumber S = scale.SquareValue(squares.Value() - WideNumber(deviations * deviations) / n);
    SetSpreadResults(r, S);
    SetMeansOfTerms(r, u, u[mid], lowest, highest, scale);
    return r;
}

// The statistics of values too wide for one unit (an exponent, more than 18 digits, doubles spanning more than 62
// bits): sums in quadruple precision with compensation. w is put in order on the way.
TStatisticsResult StatisticsOfWide(std::vector<WideNumber>& w, std::vector<double>* SortedValues) {
    TStatisticsResult r;
    const int n = static_cast<int>(w.size());
    r.Count = n;
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;

    const int mid = n / 2;
    WideNumber lowest = 0, highest = 0, belowMiddle = 0;
    if (SortedValues) {
        std::sort(w.begin(), w.end());
        SortedValues->resize(w.size());
        for (size_t i = 0; i < w.size(); ++i)
            (*SortedValues)[i] = static_cast<double>(w[i]);
        lowest = w.front();
        highest = w.back();
        belowMiddle = n % 2 ? w[mid] : w[mid - 1];
    } else {
        const auto [low, high] = std::minmax_element(w.begin(), w.end());
        lowest = *low;
        highest = *high;
        std::nth_element(w.begin(), w.begin() + mid, w.end());
        belowMiddle = n % 2 ? w[mid] : *std::max_element(w.begin(), w.begin() + mid);
    }
    r.Minimum = lowest;
    r.Maximum = highest;
    r.Median = (belowMiddle + w[mid]) / 2;

    // The mean, with a second pass that takes back the rounding of the first, and the squares about it.
    const WideNumber count = n;
    BasicCompensatedSum<WideNumber> sum;
    for (const WideNumber v : w)
        sum.Add(v);
    WideNumber mean = sum.Value() / count;
    BasicCompensatedSum<WideNumber> residual;
    for (const WideNumber v : w)
        residual.Add(v - mean);
    mean += residual.Value() / count;
    r.Mean = mean;
    BasicCompensatedSum<WideNumber> squares;
    for (const WideNumber v : w)
        squares.Add((v - mean) * (v - mean));
    SetSpreadResults(r, squares.Value());
    SetMeansOfTerms(r, w, w[mid], lowest, highest, UnitScale(0, 0));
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

bool AllValuesZero(const std::vector<double>& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return v == 0.0; });
}

TStatisticsResult ComputeStatistics(const std::vector<double>& x, std::vector<double>* SortedValues) {
    std::vector<std::int64_t> units;
    int exponent = 0;
    if (ToBinaryUnits(x, units, exponent)) return StatisticsOfUnits(units, UnitScale(0, exponent), SortedValues);
    std::vector<WideNumber> values(x.begin(), x.end());
    return StatisticsOfWide(values, SortedValues);
}

TStatisticsResult ComputeStatistics(const QStringList& texts, std::vector<double>* SortedValues,
                                    const std::function<void(qsizetype read)>& progress) {
    // The texts as whole numbers of their last decimal place while each is a plain decimal; the first number that is
    // not (an exponent, many digits) turns them all to wide numbers.
    std::vector<std::int64_t> units;
    std::vector<std::int8_t> places;
    units.reserve(size_t(texts.size()));
    places.reserve(size_t(texts.size()));
    std::vector<WideNumber> values;
    bool plain = true;
    const auto addWide = [&](WideNumber w) { values.push_back(w); };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        std::int64_t u = 0;
        int decimals = 0;
        if (plain && ReadDecimalUnits(texts[i], u, decimals)) {
            units.push_back(u);
            places.push_back(static_cast<std::int8_t>(decimals));
        } else if (WideNumber w = 0; ReadWideNumber(texts[i], w) && std::isfinite(static_cast<long double>(w))) {
            if (plain) {
                plain = false;
                for (size_t k = 0; k < units.size(); ++k)
                    addWide(WideNumber(units[k]) / WidePowerOfTen(places[k]));
            }
            addWide(w);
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
        // Too wide for one unit: every value as its wide number.
        for (size_t k = 0; k < units.size(); ++k)
            addWide(WideNumber(units[k]) / WidePowerOfTen(places[k]));
    }
    return StatisticsOfWide(values, SortedValues);
}

QString StatGeneralText(long double value, int precision) {
    if (!std::isfinite(value)) return InvalidResultText;
    return GeneralText(value, precision);
}

QString StatFixedText(WideNumber value) {
    const long double approx = static_cast<long double>(value);
    if (!std::isfinite(approx)) return InvalidResultText;
    if (std::fabs(approx) >= FixedLimit) return GeneralText(approx, FixedIntegerDigits);
    return WideFixedText(value, FixedDecimals, DecimalSign());
}

QString StatResultText(WideNumber value, bool valid, TStatNumberFormat format) {
    if (!valid) return InvalidResultText;
    // The general text rounded once, from the wide number: its long double rounds a second time where a digit
    // beyond the tenth lies near a half.
    return format == TStatNumberFormat::General
               ? StatGeneralText(static_cast<long double>(WideRoundedToDigits(value, GeneralDigits)))
               : StatFixedText(value);
}

QStringList StatisticsResultLines(const TStatisticsResult& r, TStatNumberFormat format, bool WithCount) {
    const bool any = r.Count > 0;
    auto text = [&](WideNumber v, bool valid) { return StatResultText(v, any && valid, format); };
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
