#pragma once
// The classic fourth-order Runge-Kutta method for second-order equations, as the pendulum windows use it:
// RungeKutta4 for one equation y'' = f(x, y, y'), RungeKutta4System for up to ten coupled ones
// y_i'' = f_i(x, y_1..y_n, y_1'..y_n'). Neither keeps state between calls. The caller gives the right-hand
// side and an output callback that is called every OutInterval (before the step it falls on: the first call
// carries the start values, the state after the last step is never output); the output does everything
// visible and returns false to stop the run at once.
//
// ResultCode: 0 the run was carried out (to its end or until the output stopped it); 1 to 3 the arguments
// were refused before any callback (RKResultText gives the message). Arithmetic is done in long double and
// the state kept in doubles. An exception thrown by a callback leaves the routine and reaches the caller.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// y'' for the state (x, y, y').
using TRKDerivative = std::function<long double(double X, double Y, double DY)>;
// Receives the state; true goes on, false stops now.
using TRKOutput = std::function<bool(double X, double Y, double DY)>;

constexpr int RKMaxPairs = 10;

// One coordinate and its first derivative.
struct TRKPair {
    double Y = 0;
    double DY = 0;
};

// The state of a system: X (time), a spare value the integrator carries but never uses, and the ten pairs.
// Pair i (1..10) is Pair(i), stored in Pairs[i - 1].
struct TRKSystemState {
    double X = 0;
    double Spare = 0;
    std::array<TRKPair, RKMaxPairs> Pairs{};

    TRKPair& Pair(int i) { return Pairs[size_t(i - 1)]; }
    const TRKPair& Pair(int i) const { return Pairs[size_t(i - 1)]; }
};

// y_i'' of its pair, from the whole state.
using TRKSystemDerivative = std::function<long double(const TRKSystemState& State)>;
using TRKSystemOutput = std::function<bool(const TRKSystemState& State)>;
// Entry i - 1 belongs to pair i; an empty entry leaves its pair's increments at zero.
using TRKDerivativeArray = std::array<TRKSystemDerivative, RKMaxPairs>;

enum : uint8_t {
    RKDone = 0,
    RKBadOutInterval = 1, // output interval not positive (or XEnd / OutInterval below 1 in RungeKutta4)
    RKBadStep = 2,        // step zero, of the wrong sign, or longer than the output interval
    RKBadInterval = 3,    // X0 = XEnd, or an interval shorter than half a step
};

// The message of a refusal code; empty for 0.
QString RKResultText(int code);

// From X0 towards XEnd with the fixed step H (its sign is the direction), N = Round(|XEnd - X0| / H) steps
// plus one, Output every OutInterval. Refused: Trunc(XEnd / OutInterval) <= 0 (1); H zero, H and
// OutInterval of different signs, or |H| > |OutInterval| (2); X0 = XEnd (3). Non-finite arguments are
// refused with the code of the test they fail.
void RungeKutta4(uint8_t& ResultCode, double X0, double XEnd, double Y0, double DY0, double OutInterval, double H,
                 const TRKDerivative& Derivative, const TRKOutput& Output);

// From State (its X is the start; the caller sets it to X0) over XEnd - X0 in N = Round(|XEnd - X0| / H) equal
// steps that cover the interval exactly (backwards when XEnd < X0), N + 1 steps in all; pairs 1..PairCount
// are integrated, the others carried unchanged. Refused: OutInterval not positive (1); H not positive or
// longer than OutInterval (2); X0 = XEnd or N = 0 (3); a PairCount outside 1..10 (3).
// A positive Tolerance covers each step by as many classic sub-steps as keep the local error of every value
// below Tolerance · (1 + |value|) (step doubling); the steps, and so the outputs, stay where they were.
void RungeKutta4System(const TRKSystemState& State, uint8_t& ResultCode, int PairCount, double X0, double XEnd,
                       double OutInterval, double H, const TRKDerivativeArray& Derivatives,
                       const TRKSystemOutput& Output, double Tolerance = 0);
