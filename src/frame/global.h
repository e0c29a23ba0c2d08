#pragma once
// Program-wide settings and variables.
#include <QString>

// True when the system reads "1,5" as a number; number texts, masks and ini defaults follow it.
extern bool DecimalComma;
// The current directory at start-up; every data path is built from it.
extern QString ProgramDir;
