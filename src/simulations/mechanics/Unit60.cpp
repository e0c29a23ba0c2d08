#include "simulations/mechanics/Unit60.h"

double PistonWidth1 = 0.5, PistonWidth2 = 0.5;
double PistonMass1 = 100, PistonMass2 = 100;
double PistonShift = 0;
