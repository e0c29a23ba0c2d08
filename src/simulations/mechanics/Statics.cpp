/*
 * Builds the frame row shared by the statics windows: the scene panel is sized around the given
 * scene box, and the controls panel takes the width left up to the frame's right edge. Also
 * provides the slider echo and the unit-step helper.
 */
#include "simulations/mechanics/Statics.h"

#include <QLabel>
#include <QScrollBar>

#include "frame/func_numbers.h"

namespace {

constexpr int PanelLeft = 32;
constexpr int PanelTop = 69;
constexpr int PanelGap = 6;
constexpr int PanelsRight = 702;
constexpr int PanelHeight = 407;
constexpr QSize CloseSize{75, 25};
constexpr int CloseMargin = 10;
constexpr int CloseTop = 374;

} // namespace

TSimFrameRow StaticsFrameRow(int formNumber, const QString& caption, int helpContext, const QRect& scene) {
    TSimFrameRow row;
    row.FormNumber = formNumber;
    row.Caption = caption;
    row.HelpContext = helpContext;
    row.ClientBox = 5;
    // The panel keeps the scene's offset as its margin on the far sides too: scene (5, 6, 448,
    // 394) gives a 458 by 406 panel.
    const QRect scenePanel(PanelLeft, PanelTop, 2 * scene.x() + scene.width(), 2 * scene.y() + scene.height());
    // With that panel ending at x 489, the controls start at 496 and span 206 up to 702.
    const int controlsLeft = scenePanel.right() + 1 + PanelGap;
    const QRect controls(controlsLeft, PanelTop, PanelsRight - controlsLeft, PanelHeight);
    row.Panels = {controls, scenePanel};
    row.Scene = {2, 2, scene, 1};
    row.GradientBox = 2;
    // The button sits 10 from the controls panel's right edge: x = 206 - 75 - 10 = 121.
    row.CloseButton = {1, QRect(QPoint(controls.width() - CloseSize.width() - CloseMargin, CloseTop), CloseSize)};
    return row;
}

void EchoPosition(QLabel* label, const QScrollBar* bar, double divisor, int digits, const QString& unit) {
    label->setText(ResultText(bar->value() / divisor, digits) + unit);
    label->adjustSize();
}

void SetUnitSteps(const QList<QScrollBar*>& bars) {
    for (QScrollBar* bar : bars) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
}
