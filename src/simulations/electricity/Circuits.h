#pragma once
// The arithmetic of the direct and alternating current circuit windows without a run: two elements in series
// or in parallel, the Wheatstone bridge, the ideal transformer, the plate capacitor at constant charge or
// voltage, the capacity of six capacitor shapes and the resistance laws. Plain functions, so that the scene
// blocks and the calculators share them and the tests can reach them.
#include <QString>

#include <optional>

// The electric constant, F/m.
constexpr double Epsilon0 = 8.8541878128e-12;

// ---- series and parallel connection

enum class TElementKind { Resistor, Capacity, Inductance };

// Element values as the sliders give them: resistors in Ω, capacities in µF, inductances in mH; U in V, f in Hz.
// Results in V and A. Short: the source is shorted, no value holds.
struct TTwoElementCircuit {
    bool Short = false;
    double U1 = 0, U2 = 0; // element voltages
    double I1 = 0, I2 = 0; // branch currents (parallel); in series both are the one current
    double I = 0;          // the source current
};
// A capacity of 0 in series is no capacitor at that place (the wire bridges it): its voltage is 0.
TTwoElementCircuit SeriesCircuit(TElementKind kind, double p1, double p2, double U, double f);
// A capacity of 0 in parallel is an open branch; a resistor or coil of 0 shorts the source.
TTwoElementCircuit ParallelCircuit(TElementKind kind, double p1, double p2, double U, double f);

// ---- Wheatstone bridge

// The voltage between the two bridge midpoints: (R3 / (R2 + R3) - Rx / (R1 + Rx)) U; 0 exactly when
// Rx R2 = R1 R3.
double BridgeVoltage(double R1, double R2, double R3, double Rx, double U);
// The resistor that balances the bridge.
double BalancedRx(double R1, double R2, double R3);

// ---- ideal transformer

struct TTransformerState {
    double Ratio = 1; // N1 / N2
    QString RatioText; // "n = 6:1" .. "n = 1:6"
    double U2 = 0, I2 = 0, I1 = 0;
};
// p: the turns-ratio slider (0..4: 6:1 .. 2:1; 5..10: 1:1 .. 1:6); U1 in V, R in Ω.
TTransformerState Transformer(int p, double U1, double R);

// ---- plate capacitor

// s in cm, A in cm², U = 1 V at constant voltage; at constant charge the charge the plates hold at 1 V in
// the start geometry (vacuum, 20 cm, 20 cm²).
struct TPlateCapacitor {
    double E = 0;       // field strength, V/m
    double UmV = 0;     // voltage at constant charge, mV
    double QpC = 0;     // charge at constant voltage, pC
};
TPlateCapacitor PlateCapacitor(double s, double A, double er, bool constantCharge);
// The field lines drawn above and below the centre line (N) and their spacing in world units.
struct TFieldLines {
    int N = 0;
    double Spacing = 0;
};
TFieldLines PlateFieldLines(double A, double er, bool constantCharge);

// ---- capacitor shapes

enum class TCapacitorShape { ParallelPlate, Spherical, Sphere, Cylindrical, TwoLines, TwoSpheres };
// Capacity in F; empty for dimensions that describe no such capacitor. The values by shape:
// plate: d1 = A (m²), d2 = d (m), n gaps; spherical: r1, r2; sphere: r; cylinder: r1, r2, d3 = l;
// two lines: d1 = l, d2 = a (centre distance), d3 = r; two spheres: d1 = a, d2 = r. The dimensions are typed with
// at most `decimals` places: the gaps r2 - r1 and a - 2r are taken from them as typed, so that close radii keep
// the digits of their difference.
std::optional<double> CapacitorCapacity(TCapacitorShape shape, double d1, double d2, double d3, int n, double er,
                                        int decimals);

// ---- resistance laws

// R = ρ l / A with ρ in Ω mm²/m, l in m, A in mm²; empty when any is 0 or the result is not finite.
std::optional<double> ConductorResistance(double rho, double l, double A);
// R_t = R20 (1 + α (t - 20 °C)) with α in 10⁻³/K; empty when R20 is 0 or R_t would be negative.
std::optional<double> ResistanceAtTemperature(double R20, double t, double alpha);
