/*
 * Implements the paint box: the widget keeps a QImage sized to itself, hands out a canvas that
 * draws into it, and copies that image to the screen in paintEvent. Canvas changes reach
 * canvasChanged, which marks the next update as the canvas's own so paintEvent can skip OnPaint,
 * while resizes, shows and Invalidate set needsOnPaint_ so the next paint runs OnPaint first. The
 * inPaint_ and pushOnly_ flags, set through FlagGuard, stop OnPaint from starting again while it
 * or Repaint is running. Qt mouse events become button and shift-state values for the On...
 * handlers, with click detection for the left button.
 */
#include "platform/PaintBox.h"

#include "platform/Bitmap.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Modifier keys and currently held buttons are merged into one bit set; Ctrl with the left button
// held gives ssCtrl | ssLeft = 4 | 8 = 12.
TShiftState shiftState(const QMouseEvent* event) {
    TShiftState s = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier) s |= ssShift;
    if (mods & Qt::AltModifier) s |= ssAlt;
    if (mods & Qt::ControlModifier) s |= ssCtrl;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// Returns false for any button other than left, right and middle, so the press, release and
// double-click handlers drop those events.
bool mouseButton(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

// Resets a flag when the scope ends, also when a handler throws.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
};

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), canvas_(&image_) {
    // Mouse tracking makes mouseMoveEvent fire with no button held, so OnMouseMove also sees hover
    // movement.
    setMouseTracking(true);
    canvas_.OnChange = [this] { canvasChanged(); };
}

::Canvas& PaintBox::Canvas() {
    // The picture is brought to the box's current size before the canvas is handed out, so drawing
    // never lands on a stale size.
    fitPicture();
    return canvas_;
}

void PaintBox::fitPicture() {
    // Negative sizes are clamped to zero, and the picture is replaced only when the size really
    // differs.
    const QSize want(std::max(0, width()), std::max(0, height()));
    if (image_.size() == want) return;
    image_ = ResizedKeepingPicture(image_, want);
}

void PaintBox::canvasChanged() {
    if (!drawn_) {
        drawn_ = true;
        // From now on the picture covers the box: an update need not paint the panel behind it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    if (inPaint_) return; // the running paint event shows it
    canvasUpdatePending_ = true;
    update();
}

void PaintBox::Invalidate() {
    needsOnPaint_ = true;
    update();
}

void PaintBox::Repaint() {
    if (inPaint_) return;
    // While pushOnly_ is set the synchronous paint only copies the picture and skips OnPaint.
    FlagGuard guard(pushOnly_);
    repaint();
}

void PaintBox::paintEvent(QPaintEvent* event) {
    // OnPaint runs only outside OnPaint and Repaint, and only when a paint was asked for or this
    // update did not come from a canvas change; an update caused purely by drawing just copies the
    // picture.
    const bool runHandler = !inPaint_ && !pushOnly_ && (needsOnPaint_ || !canvasUpdatePending_);
    canvasUpdatePending_ = false;
    if (runHandler) {
        needsOnPaint_ = false;
        fitPicture();
        if (OnPaint) {
            FlagGuard guard(inPaint_);
            OnPaint();
        }
    }
    // Before anything has been drawn the box paints nothing, so the background stays visible.
    if (!drawn_) return;
    QPainter p(this);
    const QRegion& region = event->region();
    if (region.rectCount() <= 1) {
        p.drawImage(event->rect(), image_, event->rect());
        return;
    }
    // A region of several rectangles (a box partly covered) would send the copy through Qt's thread pool;
    // one rectangle at a time it stays a plain copy.
    for (const QRect& part : region) {
        p.setClipRect(part);
        p.drawImage(part, image_, part);
    }
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    fitPicture();
    needsOnPaint_ = true;
    QWidget::resizeEvent(event);
}

void PaintBox::showEvent(QShowEvent* event) {
    needsOnPaint_ = true;
    QWidget::showEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!mouseButton(event->button(), button)) return;
    if (button == mbLeft) leftPressed_ = true;
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(button, shiftState(event), pos.x(), pos.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(shiftState(event), pos.x(), pos.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!mouseButton(event->button(), button)) return;
    const QPoint pos = event->position().toPoint();
    // A click needs the left press to have started on this box and the release to land inside it;
    // leftPressed_ is cleared either way.
    const bool click = button == mbLeft && leftPressed_ && rect().contains(pos);
    if (button == mbLeft) leftPressed_ = false;
    if (OnMouseUp) OnMouseUp(button, shiftState(event), pos.x(), pos.y());
    if (click && OnClick) OnClick();
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!mouseButton(event->button(), button)) return;
    // The second press of a double click gives no click of its own.
    leftPressed_ = false;
    const QPoint pos = event->position().toPoint();
    if (button == mbLeft && OnDblClick) OnDblClick();
    if (OnMouseDown) OnMouseDown(button, shiftState(event), pos.x(), pos.y());
}
