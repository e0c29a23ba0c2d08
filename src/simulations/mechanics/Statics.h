#pragma once
// What the statics windows (beam balance, lever, inclined plane, buoyancy, hydraulic machine) share: their
// frame, with the scene panel on the left and one panel of controls and results on the right, and the
// slider echo.
#include <QRect>
#include <QString>

#include "simulations/SimFrame.h"

// The scene box sits at Scene inside AbPanel2, which fits around it; AbPanel1 fills the rest of the frame
// and holds the "&Close" button at its foot. The client background is PaintBox5.
TSimFrameRow StaticsFrameRow(int formNumber, const QString& caption, int helpContext, const QRect& scene);

// Sliders of the statics windows move by 1 for an arrow and for a click on the track.
void SetUnitSteps(const QList<QScrollBar*>& bars);

// label := Position / divisor, fixed with the given decimals, and the unit text.
void EchoPosition(QLabel* label, const QScrollBar* bar, double divisor, int digits, const QString& unit);
