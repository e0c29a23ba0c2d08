#include "simulations/RungeKutta4.h"

#include <algorithm>
#include <cmath>

#include "platform/VectorState.h"

namespace {

// More steps than a double counts exactly cannot be meant; such an interval is refused like an empty one.
constexpr long double MaxSteps = 9007199254740992.0L; // 2^53

// Round(|span / h|), halves to the even neighbour; -1 when it is no usable count.
long long StepCount(long double span, long double h) {
    const long double n = std::nearbyint(std::fabs(span / h));
    if (!std::isfinite(n) || n > MaxSteps) return -1;
    return static_cast<long long>(n);
}

// Sub-step control of the adaptive system run.
constexpr long double SafetyFactor = 0.9L;
constexpr long double MaxGrowth = 4, MinShrink = 0.2L, MaxShrink = 0.1L;
constexpr long double MinSubStepShare = 1e-9L;

} // namespace

QString RKResultText(int code) {
    switch (code) {
    case RKBadOutInterval:
        return QStringLiteral("Return interval must be greater than zero.");
    case RKBadStep:
        return QStringLiteral("Return interval must be less than or equal to  Calc interval");
    case RKBadInterval:
        return QStringLiteral("The lower limit must be different from the upper limit.");
    default:
        return {};
    }
}

void RungeKutta4(uint8_t& ResultCode, double X0, double XEnd, double Y0, double DY0, double OutInterval, double H,
                 const TRKDerivative& Derivative, const TRKOutput& Output) {
    // The output test looks at XEnd alone, not at the length of the interval.
    const long double outputs = static_cast<long double>(XEnd) / OutInterval;
    if (!std::isfinite(outputs) || std::trunc(outputs) <= 0) {
        ResultCode = RKBadOutInterval;
        return;
    }
    if (!std::isfinite(H) || H == 0 || H * OutInterval < 0 || std::fabs(H) > std::fabs(OutInterval)) {
        ResultCode = RKBadStep;
        return;
    }
    const long long n = X0 == XEnd ? -1 : StepCount(static_cast<long double>(XEnd) - X0, H);
    if (n < 0) {
        ResultCode = RKBadInterval;
        return;
    }
    ResultCode = RKDone;

    const double ratio = static_cast<long double>(OutInterval) / H;
    double nextOutput = 0;
    double x = X0, y = Y0, v = DY0;
    const long double h = H;
    ClearUpperVectorState();
    for (long long i = 1; i <= n + 1; ++i) {
        if (i > nextOutput) {
            if (!Output(x, y, v)) return;
            // The output draws; the derivatives' maths follows.
            ClearUpperVectorState();
            nextOutput += ratio;
        }
        // One classic step; it is not shortened to land on XEnd.
        const long double k1 = h * Derivative(x, y, v);
        const long double m1 = h * v;
        const long double k2 = h * Derivative(double(x + h / 2), double(y + m1 / 2), double(v + k1 / 2));
        const long double m2 = h * (v + k1 / 2);
        const long double k3 = h * Derivative(double(x + h / 2), double(y + m2 / 2), double(v + k2 / 2));
        const long double m3 = h * (v + k2 / 2);
        const long double k4 = h * Derivative(double(x + h), double(y + m3), double(v + k3));
        const long double m4 = h * (v + k3);
        y = double(y + (m1 + 2 * m2 + 2 * m3 + m4) / 6);
        v = double(v + (k1 + 2 * k2 + 2 * k3 + k4) / 6);
        x = double(x + h);
    }
}

void RungeKutta4System(const TRKSystemState& State, uint8_t& ResultCode, int PairCount, double X0, double XEnd,
                       double OutInterval, double H, const TRKDerivativeArray& Derivatives,
                       const TRKSystemOutput& Output, double Tolerance) {
    if (!(OutInterval > 0) || !std::isfinite(OutInterval)) {
        ResultCode = RKBadOutInterval;
        return;
    }
    if (!(H > 0) || H > OutInterval) {
        ResultCode = RKBadStep;
        return;
    }
    const long long n = X0 == XEnd ? -1 : StepCount(static_cast<long double>(XEnd) - X0, H);
    // N = 0 (an interval shorter than half a step) would make the step infinite.
    if (n <= 0) {
        ResultCode = RKBadInterval;
        return;
    }
    ResultCode = RKDone;

    const int pairs = std::clamp(PairCount, 0, RKMaxPairs);
    const long double step = (static_cast<long double>(XEnd) - X0) / n;
    const double ratio = static_cast<long double>(OutInterval) / H;
    double nextOutput = 0;
    TRKSystemState s = State;

    struct TIncrement {
        long double Dy = 0;
        long double Ddy = 0;
    };
    using TIncrements = std::array<TIncrement, RKMaxPairs>;
    // The intermediate state holds X and the integrated pairs only.
    TRKSystemState t{};
    TIncrements k1, k2, k3, k4;
    // One classic step of length h from `from` into `to` (which may be `from` itself).
    const auto classic = [&](const TRKSystemState& from, long double h, TRKSystemState& to) {
        const auto increments = [&](const TRKSystemState& at, TIncrements& k) {
            for (int j = 0; j < pairs; ++j) {
                k[j] = {};
                if (!Derivatives[j]) continue;
                k[j].Dy = h * at.Pairs[j].DY;
                k[j].Ddy = h * Derivatives[j](at);
            }
        };
        const auto offset = [&](const TIncrements& k, long double share) {
            for (int j = 0; j < pairs; ++j) {
                t.Pairs[j].Y = double(from.Pairs[j].Y + k[j].Dy * share);
                t.Pairs[j].DY = double(from.Pairs[j].DY + k[j].Ddy * share);
            }
        };
        increments(from, k1);
        t.X = double(from.X + h / 2);
        offset(k1, 0.5L);
        increments(t, k2);
        offset(k2, 0.5L);
        increments(t, k3);
        t.X = double(from.X + h);
        offset(k3, 1);
        increments(t, k4);
        if (&to != &from) to = from;
        to.X = double(from.X + h);
        for (int j = 0; j < pairs; ++j) {
            to.Pairs[j].Y = double(from.Pairs[j].Y + (k1[j].Dy + 2 * k2[j].Dy + 2 * k3[j].Dy + k4[j].Dy) / 6);
            to.Pairs[j].DY = double(from.Pairs[j].DY + (k1[j].Ddy + 2 * k2[j].Ddy + 2 * k3[j].Ddy + k4[j].Ddy) / 6);
        }
    };

    // Sub-steps within one step: a whole sub-step against two halves (step doubling), the halves kept.
    long double subStep = step;
    TRKSystemState whole, half;
    const auto adaptive = [&] {
        const long double start = s.X;
        long double done = 0;
        while (done < step) {
            const long double h = std::min(subStep, step - done);
            classic(s, h, whole);
            classic(s, h / 2, half);
            classic(half, h / 2, half);
            long double error = 0;
            for (int j = 0; j < pairs; ++j) {
                const TRKPair& a = half.Pairs[j];
                const TRKPair& b = whole.Pairs[j];
                error = std::max({error, std::fabs(static_cast<long double>(a.Y) - b.Y) / (1 + std::fabs(a.Y)),
                                  std::fabs(static_cast<long double>(a.DY) - b.DY) / (1 + std::fabs(a.DY))});
            }
            // Richardson: the halves are off by about a fifteenth of the difference.
            error /= 15;
            const long double factor = error > 0 ? SafetyFactor * std::pow(Tolerance / error, 0.2L) : MaxGrowth;
            // A state that is no number any more is taken as it is rather than halved for ever.
            if (!(error > Tolerance) || h <= step * MinSubStepShare) {
                s = half;
                done = h >= step - done ? step : done + h;
                subStep = std::max(h * std::clamp(factor, MinShrink, MaxGrowth), step * MinSubStepShare);
            } else {
                subStep = h * std::max(factor, MaxShrink);
            }
        }
        s.X = double(start + step);
    };

    ClearUpperVectorState();
    for (long long i = 1; i <= n + 1; ++i) {
        if (i > nextOutput) {
            if (!Output(s)) return;
            // The output draws; the derivatives' maths follows.
            ClearUpperVectorState();
            nextOutput += ratio;
        }
        if (Tolerance > 0)
            adaptive();
        else
            classic(s, step, s);
    }
}
