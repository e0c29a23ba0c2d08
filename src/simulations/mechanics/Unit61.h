#pragma once
// "Ideal flow": liquid flowing from a narrow pipe through a cone into a wide one, with standpipes.
#include <QPointer>

#include <array>

// Hand-over to the scene: world x of the flow markers (entries 1 .. 20 are drawn), the two pipe diameters
// in cm, and the total head in cm.
extern std::array<double, 21> FlowMarkers;
extern double FlowDiameter1, FlowDiameter2;
extern double TotalHead;
