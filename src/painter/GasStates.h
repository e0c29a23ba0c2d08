#pragma once
// The van der Waals gases of the real-gas picture: their constants, critical point, isotherms and the cubic
// that outlines the two-phase dome. World units of the picture: molar volume in l/mol on x, pressure in
// bar / 1000 on y (so the y scale numbers, times 100, read MPa, and the x ones, times 1000, cm³/mol).
#include <array>
#include <optional>

struct TRealGas {
    const char* Name;
    double A;     // l²·bar/mol²
    double B;     // l/mol
    double StepT; // K between neighbouring isotherms
    double XMax;  // world window of the picture
    double YMax;
};

// The gas of the real-gas window's list item (0 .. 23); none outside.
const TRealGas* RealGasAt(int index);
constexpr int RealGasCount = 24;
// The list item whose y scale numbers need one decimal (its pressures are tiny).
constexpr int RealGasFineScaleItem = 10;

// R in l·bar/(mol·K).
constexpr double GasConstantLiterBar = 0.08314462618;

struct TCriticalPoint {
    double T; // K
    double P; // MPa
    double V; // cm³/mol
};
// Tc = 8a / 27Rb, pc = a / 27b², Vc = 3b.
TCriticalPoint CriticalPoint(const TRealGas& gas);

// The isotherms drawn: IsothermCount temperatures ΔT apart, lowest first, the middle one Tc.
constexpr int IsothermCount = 11;
constexpr int CriticalIsotherm = IsothermCount / 2;
std::array<double, IsothermCount> IsothermTemperatures(const TRealGas& gas);

// The van der Waals pressure at temperature T (K) and molar volume v (l/mol), in world units; only for
// v > b (none at or left of the co-volume).
std::optional<double> VanDerWaalsPressure(const TRealGas& gas, double T, double v);

// The cubic c1 x³ + c2 x² + c3 x + c4 of the dome: through the origin, horizontal with the critical
// pressure at the critical volume, its inflection 0.1 l/mol right of it. Empty when the fit fails.
std::optional<std::array<double, 4>> DomeCubic(const TRealGas& gas);
double CubicAt(const std::array<double, 4>& c, double x);
