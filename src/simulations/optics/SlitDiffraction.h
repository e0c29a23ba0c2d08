#pragma once
// Diffraction at one slit, two slits or N slits: where the minima (one slit) or principal maxima (several
// slits) fall on a screen, and the intensity pattern. Lengths as the window shows them: the screen distance
// a and the positions x in cm, the slit width or spacing w in µm, the wave length in nm.
#include <QList>

#include <utility>

// Orders -10..-1, 1..10 that exist (|i λ / w| < 1) and their screen positions x = a tan θ, sin θ = i λ / w.
struct TDiffractionOrder {
    int Order = 0;
    double X = 0;
};
QList<TDiffractionOrder> DiffractionOrders(double a, double w, double lambda);

// The relative intensity at screen position x: one slit 8 sin²u / u², N slits sin²(N u) / sin²u / 4, with
// u = π w sin θ / λ and sin θ = x / √(a² + x²); at the limits (u = 0, sin u = 0) 8 and N² / 4.
double DiffractionIntensity(int slits, double a, double w, double lambda, double x);

// The least and the greatest intensity over the screen positions x0 .. x1: the principal maxima, the central
// maximum and the zeros exactly, the side maxima within a hundredth of their height.
std::pair<double, double> DiffractionIntensityRange(int slits, double a, double w, double lambda, double x0, double x1);

// The intensity axis of the graph: round steps of a tenth of its span, one step below zero (room for the x axis
// and the marks on it) and the highest maximum (8 or N² / 4) at least half a step under the top.
struct TIntensityAxis {
    double Bottom = 0, Top = 0, Step = 0;
    int Decimals = 0; // the scale numbers' decimals, as many as the step has
};
TIntensityAxis DiffractionIntensityAxis(int slits);
