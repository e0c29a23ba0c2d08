#pragma once
// Painter variables of the atom windows: what the shells-and-orbitals window writes for the chosen element and
// view (AtomDiagramState), and the electron slots of the Bohr model. Each array is its own object, indexed from
// 1 as the windows count; entry 0 is not used.
#include <array>

constexpr int SubshellPositions = 18;
constexpr int ShellTotal = 7;
// Two spin cells for each of up to seven boxes of a subshell.
constexpr int SpinCells = 14;
constexpr int ElectronSlots = 109;

// Rows drawn in the Pauli view (shell count, subshell count or Pauli count by the view last written).
extern int OrbitalCount;
// Shell view: electrons of K..Q in 1..7; orbital view: electrons of the 18 subshell positions; Pauli view: the
// number of boxes of each occupied position.
extern std::array<int, SubshellPositions + 1> OrbitalElectrons;
// Pauli view: cell 2k - 1 of a row is 1 when box k holds a spin-up electron, cell 2k when it holds a spin-down one.
extern std::array<std::array<int, SpinCells + 1>, SubshellPositions + 1> OrbitalTable;

// Bohr model slots 1..109: start angle (degrees, clockwise from the top), orbit radius in world units of the
// vertical axis (0: no electron in the slot), and the current position in world units.
extern std::array<double, ElectronSlots + 1> ElectronAngle;
extern std::array<double, ElectronSlots + 1> ElectronRadius;
extern std::array<double, ElectronSlots + 1> ElectronX;
extern std::array<double, ElectronSlots + 1> ElectronY;
