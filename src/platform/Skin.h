#pragma once
// The program's look: one application style sheet over the Fusion style with a light-grey palette.
#include <QPalette>
#include <QString>

class QApplication;

namespace Skin {
// <programDir>/Skin/quarvelo.qss (the current directory's Skin folder when programDir is empty).
QString styleSheetPath(const QString& programDir = QString());
// The light-grey palette the style sheet is written for.
QPalette palette();
// Sets the style, the palette and the style sheet. Returns false when the style sheet could not be read; the
// style and palette are set even then, so the program still looks consistent.
bool apply(QApplication& app, const QString& programDir = QString());
} // namespace Skin
