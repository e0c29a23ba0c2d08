#pragma once
// A paint box: a widget with a picture of its own size that can be drawn on at any time through Canvas().
// Drawing goes into the picture and schedules an update; the screen only ever shows the picture.
// Until something is drawn on it the box is transparent (whatever lies behind it shows); its picture
// starts white.
//
// OnPaint runs for every paint the box's own canvas did not ask for (first show, resize, Invalidate(),
// an expose, a grab of the window), then the picture is copied to the screen. Drawing on the canvas
// inside OnPaint schedules nothing more.
#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/Canvas.h"

enum TMouseButton { mbLeft, mbRight, mbMiddle };
// Keys and buttons held during a mouse event.
using TShiftState = unsigned;
enum : TShiftState { ssShift = 1u, ssAlt = 2u, ssCtrl = 4u, ssLeft = 8u, ssRight = 16u, ssMiddle = 32u };

class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // The canvas of the box's picture; valid as long as the box lives.
    ::Canvas& Canvas();
    const QImage& Picture() const { return image_; }

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    void SetWidth(int width) { resize(width, height()); }
    void SetHeight(int height) { resize(width(), height); }
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

    // Delphi's Invalidate/Refresh: OnPaint runs at the next paint.
    void Invalidate();
    // Shows what has been drawn on the canvas now, without running OnPaint (for run loops).
    void Repaint();

    std::function<void()> OnPaint;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseDown;
    std::function<void(TShiftState, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int x, int y)> OnMouseUp;
    // Left button pressed and released over the box.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitPicture();
    void canvasChanged();

    QImage image_;
    ::Canvas canvas_;
    bool inPaint_ = false;
    bool needsOnPaint_ = true;
    bool canvasUpdatePending_ = false;
    bool pushOnly_ = false;
    bool leftPressed_ = false;
    bool drawn_ = false;
};

using TPaintBox = PaintBox;
