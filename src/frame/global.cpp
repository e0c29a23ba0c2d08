#include "frame/global.h"

bool DecimalComma = false;
QString ProgramDir;
