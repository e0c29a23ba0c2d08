#pragma once
// The graph window's option records, one per tool or window that draws graphs, and the backup copies the
// measured-value tools take around their visits of the graph window and its option dialogs.
#include <array>
#include <cstdint>

#include "platform/TColor.h"

constexpr int GraphLineCount = 24;
constexpr int GraphSlotCount = 201; // index 0 .. 200
constexpr int ObjectColorCount = 81;

// Line styles 0 to 3, flags as bytes; the meaning of the entries belongs to the graph window.
struct GraphSlotRecord {
    std::array<TColor, GraphLineCount> LineColor{};
    std::array<uint8_t, GraphLineCount> LineStyle{};
    std::array<bool, GraphLineCount> LineBold{};
    // The seven axis flags, named after their Col.ini keys.
    bool KoordZeig = false;
    bool KoordSkal = false;
    bool KoordBeschr = false;
    bool TextZeig = false;
    bool RasterZeig = false;
    bool Koordvorn = false;
    bool KoordInnen = false;
    TColor AxisColor = 0;

    bool operator==(const GraphSlotRecord&) const = default;
};

// All records start all-zero; the main window fills records 33, 39, 44 and 118 from Col.ini at start.
extern std::array<GraphSlotRecord, GraphSlotCount> GraphSlots;
extern std::array<GraphSlotRecord, GraphSlotCount> GraphSlotBackups;
// The current record (a byte, as the tools store it; values above 200 select no record).
extern uint8_t GraphSlot;

// Zero at start; carried along by the snapshot only.
extern std::array<TColor, ObjectColorCount> ObjectColors;
extern std::array<TColor, ObjectColorCount> ObjectColorsBackup;

// GraphSlotBackups[GraphSlot] := GraphSlots[GraphSlot] and ObjectColorsBackup := ObjectColors.
void SaveGraphSnapshot();
// The reverse copy of both. Neither touches any other record.
void RestoreGraphSnapshot();

// 0 "LIN", 1 "NOTLIN-X", 2 "NOTLIN-Y", 3 "STANDARD" (Global.ini [Aufloesung] Typ, read at start).
extern uint8_t ResolutionMode;
// True selects the graph window's equal-unit scaling, the mode the program calls "Linear scaling"
// (its options dialog is "Options - Linear scaling"); false its scaling with independent ranges.
// Set true at start for ResolutionMode 1 and 2.
extern bool NonLinearAxes;
