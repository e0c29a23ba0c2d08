#pragma once
// Ground-state electron configurations of the elements hydrogen (Z = 1) to meitnerium (Z = 109), built into the
// program: electrons per shell K..Q, per subshell in the 18 positions of the filling order, and the occupation of
// the orbital boxes; and the writer that puts one element into the painter's atom-diagram variables.
#include <QString>
#include <QStringList>

#include <array>

#include "painter/AtomState.h"

constexpr int ElementCount = 109;

// One of the 18 subshell positions, in filling order 1s 2s 2p 3s 3p 4s 3d 4p 5s 4d 5p 6s 4f 5d 6p 7s 5f 6d.
struct TSubshell {
    const char* Name; // "3d"
    int Shell;        // 1..7 for K..Q
    int Boxes;        // orbitals: 1, 3, 5 or 7
    int Capacity() const { return 2 * Boxes; }
};
// Entry 0 unused; 1..18 the positions.
extern const std::array<TSubshell, SubshellPositions + 1> Subshells;

struct TElectronConfiguration {
    int ShellCount = 0;                                // outermost occupied shell, 1..7
    std::array<int, ShellTotal + 1> Shells{};          // 1..7: K..Q
    int SubshellCount = 0;                             // last occupied position, 1..18
    std::array<int, SubshellPositions + 1> Subshell{}; // 1..18
    int PauliCount = 0;                                // last occupied position of the boxes
    std::array<int, SubshellPositions + 1> Pauli{};    // electrons whose boxes are drawn, 1..18
};

// Rows 1..109 by atomic number (row 0 empty).
const std::array<TElectronConfiguration, ElementCount + 1>& ElectronConfigurationTable();

// The 109 element names in order of atomic number, "Hydrogen" .. "Meitnerium".
const QStringList& ElementNames();

// The three views of the shells-and-orbitals window.
enum class TAtomView { Shells, Orbitals, Pauli };

// Writes the element at list position 0..108 for the view into OrbitalCount, OrbitalElectrons and OrbitalTable.
// Both arrays are cleared first; a position outside the list leaves them clear and OrbitalCount as it was.
void WriteAtomDiagram(int position, TAtomView view);
