#include "reference/ElectronConfig.h"

#include <algorithm>

const std::array<TSubshell, SubshellPositions + 1> Subshells = {{
    {"", 0, 0},   {"1s", 1, 1}, {"2s", 2, 1}, {"2p", 2, 3}, {"3s", 3, 1}, {"3p", 3, 3}, {"4s", 4, 1},
    {"3d", 3, 5}, {"4p", 4, 3}, {"5s", 5, 1}, {"4d", 4, 5}, {"5p", 5, 3}, {"6s", 6, 1}, {"4f", 4, 7},
    {"5d", 5, 5}, {"6p", 6, 3}, {"7s", 7, 1}, {"5f", 5, 7}, {"6d", 6, 5},
}};

namespace {

// Positions of the subshells that the exceptions move electrons between.
constexpr int S4 = 6, D3 = 7, S5 = 9, D4 = 10, S6 = 12, F4 = 13, D5 = 14, F5 = 17, D6 = 18;

// Where the ground state differs from filling each position before the next: one or two electrons sit in the
// d subshell instead of the s below it (half-filled and filled d), or a d electron instead of an f one.
struct TException {
    int Z;
    int FromPosition;
    int ToPosition;
    int Electrons;
};
constexpr TException Exceptions[] = {
    {24, S4, D3, 1}, // chromium 3d5 4s1
    {29, S4, D3, 1}, // copper 3d10 4s1
    {41, S5, D4, 1}, // niobium 4d4 5s1
    {42, S5, D4, 1}, // molybdenum 4d5 5s1
    {44, S5, D4, 1}, // ruthenium 4d7 5s1
    {45, S5, D4, 1}, // rhodium 4d8 5s1
    {46, S5, D4, 2}, // palladium 4d10
    {47, S5, D4, 1}, // silver 4d10 5s1
    {57, F4, D5, 1}, // lanthanum 5d1
    {58, F4, D5, 1}, // cerium 4f1 5d1
    {64, F4, D5, 1}, // gadolinium 4f7 5d1
    {78, S6, D5, 1}, // platinum 5d9 6s1
    {79, S6, D5, 1}, // gold 5d10 6s1
    {89, F5, D6, 1}, // actinium 6d1
    {90, F5, D6, 2}, // thorium 6d2
    {91, F5, D6, 1}, // protactinium 5f2 6d1
    {92, F5, D6, 1}, // uranium 5f3 6d1
    {93, F5, D6, 1}, // neptunium 5f4 6d1
    {96, F5, D6, 1}, // curium 5f7 6d1
};

int LastOccupied(const std::array<int, SubshellPositions + 1>& electrons) {
    for (int i = SubshellPositions; i >= 1; --i)
        if (electrons[i] > 0) return i;
    return 0;
}

TElectronConfiguration Configuration(int z) {
    TElectronConfiguration c;
    int left = z;
    for (int i = 1; i <= SubshellPositions && left > 0; ++i) {
        c.Subshell[i] = std::min(left, Subshells[i].Capacity());
        left -= c.Subshell[i];
    }
    for (const TException& e : Exceptions)
        if (e.Z == z) {
            c.Subshell[e.FromPosition] -= e.Electrons;
            c.Subshell[e.ToPosition] += e.Electrons;
        }
    c.SubshellCount = LastOccupied(c.Subshell);
    for (int i = 1; i <= SubshellPositions; ++i)
        c.Shells[Subshells[i].Shell] += c.Subshell[i];
    for (int s = 1; s <= ShellTotal; ++s)
        if (c.Shells[s] > 0) c.ShellCount = s;
    // The boxes show the same ground state as the subshells.
    c.Pauli = c.Subshell;
    c.PauliCount = c.SubshellCount;
    return c;
}

} // namespace

const std::array<TElectronConfiguration, ElementCount + 1>& ElectronConfigurationTable() {
    static const auto table = [] {
        std::array<TElectronConfiguration, ElementCount + 1> rows{};
        for (int z = 1; z <= ElementCount; ++z)
            rows[z] = Configuration(z);
        return rows;
    }();
    return table;
}

const QStringList& ElementNames() {
    static const QStringList names = {
        "Hydrogen",    "Helium",    "Lithium",      "Beryllium",  "Boron",      "Carbon",        "Nitrogen",
        "Oxygen",      "Fluorine",  "Neon",         "Sodium",     "Magnesium",  "Aluminium",     "Silicon",
        "Phosphorus",  "Sulfur",    "Chlorine",     "Argon",      "Potassium",  "Calcium",       "Scandium",
        "Titanium",    "Vanadium",  "Chromium",     "Manganese",  "Iron",       "Cobalt",        "Nickel",
        "Copper",      "Zinc",      "Gallium",      "Germanium",  "Arsenic",    "Selenium",      "Bromine",
        "Krypton",     "Rubidium",  "Strontium",    "Yttrium",    "Zirconium",  "Niobium",       "Molybdenum",
        "Technetium",  "Ruthenium", "Rhodium",      "Palladium",  "Silver",     "Cadmium",       "Indium",
        "Tin",         "Antimony",  "Tellurium",    "Iodine",     "Xenon",      "Caesium",       "Barium",
        "Lanthanum",   "Cerium",    "Praseodymium", "Neodymium",  "Promethium", "Samarium",      "Europium",
        "Gadolinium",  "Terbium",   "Dysprosium",   "Holmium",    "Erbium",     "Thulium",       "Ytterbium",
        "Lutetium",    "Hafnium",   "Tantalum",     "Tungsten",   "Rhenium",    "Osmium",        "Iridium",
        "Platinum",    "Gold",      "Mercury",      "Thallium",   "Lead",       "Bismuth",       "Polonium",
        "Astatine",    "Radon",     "Francium",     "Radium",     "Actinium",   "Thorium",       "Protactinium",
        "Uranium",     "Neptunium", "Plutonium",    "Americium",  "Curium",     "Berkelium",     "Californium",
        "Einsteinium", "Fermium",   "Mendelevium",  "Nobelium",   "Lawrencium", "Rutherfordium", "Dubnium",
        "Seaborgium",  "Bohrium",   "Hassium",      "Meitnerium",
    };
    return names;
}

void WriteAtomDiagram(int position, TAtomView view) {
    OrbitalElectrons.fill(0);
    for (auto& row : OrbitalTable)
        row.fill(0);
    if (position < 0 || position >= ElementCount) return;
    const TElectronConfiguration& c = ElectronConfigurationTable()[position + 1];
    switch (view) {
    case TAtomView::Shells:
        OrbitalCount = c.ShellCount;
        for (int s = 1; s <= ShellTotal; ++s)
            OrbitalElectrons[s] = c.Shells[s];
        break;
    case TAtomView::Orbitals:
        OrbitalCount = c.SubshellCount;
        for (int i = 1; i <= SubshellPositions; ++i)
            OrbitalElectrons[i] = c.Subshell[i];
        break;
    case TAtomView::Pauli:
        // Hund's rule: every box of a subshell takes a spin-up electron before any takes a spin-down one.
        for (int i = 1; i <= SubshellPositions; ++i) {
            const int n = c.Pauli[i];
            if (n <= 0) continue;
            const int boxes = Subshells[i].Boxes;
            OrbitalElectrons[i] = boxes;
            for (int k = 1; k <= std::min(n, boxes); ++k)
                OrbitalTable[i][2 * k - 1] = 1;
            for (int k = 1; k <= n - boxes; ++k)
                OrbitalTable[i][2 * k] = 1;
        }
        OrbitalCount = c.PauliCount;
        break;
    }
}
