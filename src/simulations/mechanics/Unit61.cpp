#include "simulations/mechanics/Unit61.h"

std::array<double, 21> FlowMarkers{};
double FlowDiameter1 = 2, FlowDiameter2 = 2;
double TotalHead = 0;
