#pragma once
// "Hydraulic machine": two pistons of adjustable area joined by a liquid.
#include <QPointer>

// Hand-over to the scene: a quarter of each piston area in cm² (the cylinder is 2 + 2 e wide in the
// picture), the loads in kg, and the rise of the left piston (the sink of the right one) in world units.
extern double PistonWidth1, PistonWidth2;
extern double PistonMass1, PistonMass2;
extern double PistonShift;
