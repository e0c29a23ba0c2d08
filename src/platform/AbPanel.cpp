/*
 * Paints a panel face with up to two rectangular bevels and a surface inside them. Each setter
 * clamps negative widths and spacing to zero, stores the value and schedules a repaint. paintEvent
 * hands its painter to paintPanel, which fills the whole rect, draws the outer bevel on the edge
 * and the inner bevel inset by the outer extent plus the spacing, then paints the surface.
 * surfaceRect uses the same insets, so the surface starts just inside the inner bevel, and a bevel
 * of style None takes no room.
 */
#include "platform/AbPanel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One bevel `width` px wide inside `r`: raised has the light edge top and left, lowered bottom and right.
void drawBevel(QPainter& p, const QRect& r, AbPanel::BevelStyle style, int width, const QColor& light,
               const QColor& dark) {
    if (style == AbPanel::BevelStyle::None) return;
    const QColor& topLeft = style == AbPanel::BevelStyle::Raised ? light : dark;
    const QColor& bottomRight = style == AbPanel::BevelStyle::Raised ? dark : light;
    QRect ring = r;
    // The loop stops once the ring has shrunk to nothing, so a width over half the rect draws only
    // the rings that fit; a 10x10 rect with width 2 draws rings of 10x10 and 8x8.
    for (int i = 0; i < width && ring.width() > 0 && ring.height() > 0; ++i) {
        // Bottom and right first, so the light edges keep the two shared corner pixels as in classic bevels.
        p.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
        p.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight);
        p.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), topLeft);
        p.fillRect(QRect(ring.left(), ring.top(), 1, ring.height() - 1), topLeft);
        ring.adjust(1, 1, -1, -1);
    }
}

int bevelExtent(AbPanel::BevelStyle style, int width) {
    // A None bevel counts as zero width, so it leaves no gap in the insets of paintPanel and
    // surfaceRect.
    return style == AbPanel::BevelStyle::None ? 0 : width;
}

int blend(int from, int to, int line, int last) {
    return static_cast<int>(std::nearbyint(from + double(to - from) * line / last));
}

} // namespace

AbPanel::AbPanel(QWidget* parent) : QWidget(parent) {
    // Qt skips erasing the background because paintPanel fills all of rect() first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AbPanel::setOuterBevel(BevelStyle style, int width) {
    outerStyle_ = style;
    outerWidth_ = std::max(0, width);
    update();
}

void AbPanel::setInnerBevel(BevelStyle style, int width) {
    innerStyle_ = style;
    innerWidth_ = std::max(0, width);
    update();
}

void AbPanel::setBevelSpacing(int spacing) {
    spacing_ = std::max(0, spacing);
    update();
}

void AbPanel::setColor(const QColor& color) {
    color_ = color;
    update();
}

void AbPanel::setSurfaceColor(const QColor& color) {
    surfaceColor_ = color;
    update();
}

void AbPanel::setHighlightColor(const QColor& color) {
    highlight_ = color;
    update();
}

void AbPanel::setShadowColor(const QColor& color) {
    shadow_ = color;
    update();
}

void AbPanel::setSurfaceGradient(bool visible, const QColor& from, const QColor& to) {
    gradient_ = visible;
    gradientFrom_ = from;
    gradientTo_ = to;
    update();
}

void AbPanel::setSurfaceGradientVisible(bool visible) {
    gradient_ = visible;
    update();
}

QRect AbPanel::surfaceRect() const {
    // With the defaults the inset is 2 + 2 + 2 = 6, so a 100x50 panel has an 88x38 surface at (6,
    // 6).
    const int inset = bevelExtent(outerStyle_, outerWidth_) + spacing_ + bevelExtent(innerStyle_, innerWidth_);
    return rect().adjusted(inset, inset, -inset, -inset);
}

void AbPanel::paintPanel(QPainter& p) const {
    p.fillRect(rect(), color_);
    drawBevel(p, rect(), outerStyle_, outerWidth_, highlight_, shadow_);
    const int innerInset = bevelExtent(outerStyle_, outerWidth_) + spacing_;
    drawBevel(p, rect().adjusted(innerInset, innerInset, -innerInset, -innerInset), innerStyle_, innerWidth_,
              highlight_, shadow_);

    const QRect surface = surfaceRect();
    // The surface is empty when the insets use up half the width or height; then only the bevels
    // show.
    if (surface.isEmpty()) return;
    if (!gradient_) {
        p.fillRect(surface, surfaceColor());
        return;
    }
    // One horizontal line per pixel row, the colour blended linearly between the first and the last row.
    const int last = std::max(1, surface.height() - 1);
    for (int line = 0; line < surface.height(); ++line) {
        const QColor c(blend(gradientFrom_.red(), gradientTo_.red(), line, last),
                       blend(gradientFrom_.green(), gradientTo_.green(), line, last),
                       blend(gradientFrom_.blue(), gradientTo_.blue(), line, last));
        p.fillRect(QRect(surface.left(), surface.top() + line, surface.width(), 1), c);
    }
}

void AbPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPanel(p);
}
