#include "painter/AtomState.h"

int OrbitalCount = 0;
std::array<int, SubshellPositions + 1> OrbitalElectrons{};
std::array<std::array<int, SpinCells + 1>, SubshellPositions + 1> OrbitalTable{};
std::array<double, ElectronSlots + 1> ElectronAngle{};
std::array<double, ElectronSlots + 1> ElectronRadius{};
std::array<double, ElectronSlots + 1> ElectronX{};
std::array<double, ElectronSlots + 1> ElectronY{};
