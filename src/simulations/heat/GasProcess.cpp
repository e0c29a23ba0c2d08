#include "simulations/heat/GasProcess.h"

namespace Gas {

TEnergyBars CarnotEnergy(int phase, double v, double t, double t1, double t2, TCarnotTotals& e) {
    switch (phase) {
    case 0: {
        // Isothermal: the heat taken in is all given out as work.
        const double q0 = R * t1 * std::log(v / CarnotStartVolume) / JoulesPerKJ;
        e[7] = q0;
        e[8] = q0;
        return {q0, q0, 0, false};
    }
    case 1: {
        // Without heat: the work is paid from the internal energy.
        const double d = AdiabaticEnergy(t1, t).W;
        e[5] = e[7] + d;
        e[6] = e[8];
        e[4] = -d;
        return {e[5], e[8], e[4]};
    }
    case 2: {
        // Isothermal compression at the lower temperature: work done on the gas leaves as heat.
        const double x = R * t2 * std::log(CarnotTurnVolume / v) / JoulesPerKJ;
        e[1] = e[5] - x;
        e[8] = e[6] - x;
        return {e[1], e[8], e[4]};
    }
    default: {
        const double d = AdiabaticEnergy(t2, t).W;
        return {e[1] + d, e[8], e[4] - d};
    }
    }
}

} // namespace Gas
