#include "platform/TColor.h"

QColor toQColor(TColor c) {
    if (c == clNone || c == clInvalid) return QColor(0, 0, 0, 0);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor fromQColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}
