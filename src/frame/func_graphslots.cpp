/*
 * Defines the graph option records and object colours with their backups, and copies the current
 * slot's record plus all object colours between the two sets.
 */
#include "frame/func_graphslots.h"

std::array<GraphSlotRecord, GraphSlotCount> GraphSlots{};
std::array<GraphSlotRecord, GraphSlotCount> GraphSlotBackups{};
uint8_t GraphSlot = 0;

std::array<TColor, ObjectColorCount> ObjectColors{};
std::array<TColor, ObjectColorCount> ObjectColorsBackup{};

uint8_t ResolutionMode = 0;
bool NonLinearAxes = false;

void SaveGraphSnapshot() {
    // A GraphSlot above 200 copies only the colours.
    if (GraphSlot < GraphSlotCount) GraphSlotBackups[GraphSlot] = GraphSlots[GraphSlot];
    ObjectColorsBackup = ObjectColors;
}

void RestoreGraphSnapshot() {
    if (GraphSlot < GraphSlotCount) GraphSlots[GraphSlot] = GraphSlotBackups[GraphSlot];
    ObjectColors = ObjectColorsBackup;
}
