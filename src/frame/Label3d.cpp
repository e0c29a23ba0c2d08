#include "frame/Label3d.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Large enough for any caption measured on one line.
constexpr int MeasureExtent = 100000;

QFont LabelFont(const TFont& font) {
    QFont f = MakeFont(font.Name, font.Size, font.Style);
    // The same crisp text as every other canvas of the program.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QString LabelText(const TFont& font, const QString& caption) {
    return IsSymbolFont(font.Name) ? SymbolToUnicode(caption) : caption;
}

} // namespace

TmyLabel3d::TmyLabel3d(QWidget* owner) : QWidget(owner) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    AdjustBounds();
}

TmyLabel3d::~TmyLabel3d() = default;

void TmyLabel3d::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    AdjustBounds();
    update();
}

void TmyLabel3d::SetFont(const TFont& font) {
    font_ = font;
    AdjustBounds();
    update();
}

void TmyLabel3d::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TmyLabel3d::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustBounds();
}

void TmyLabel3d::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void TmyLabel3d::SetColor(TColor color) {
    color_ = color;
    update();
}

void TmyLabel3d::SetShowAccelChar(bool on) {
    showAccelChar_ = on;
    AdjustBounds();
    update();
}

void TmyLabel3d::SetAStyle3D(T3DEffect style) {
    if (style == style3D_) return;
    style3D_ = style;
    update();
}

void TmyLabel3d::SetAShadeRightBottom(TColor color) {
    if (color == shadeRightBottom_) return;
    shadeRightBottom_ = color;
    update();
}

void TmyLabel3d::SetAShadeLeftTop(TColor color) {
    if (shadeLTSet_ || color == shadeLeftTop_) return;
    shadeLeftTop_ = color;
    update();
}

void TmyLabel3d::SetAHShadeOffSet(int offset) {
    if (offset == hShadeOffset_) return;
    hShadeOffset_ = offset;
    update();
}

void TmyLabel3d::SetAVShadeOffSet(int offset) {
    if (offset == vShadeOffset_) return;
    vShadeOffset_ = offset;
    update();
}

void TmyLabel3d::SetAShadeLTSet(bool on) {
    if (on != shadeLTSet_) {
        shadeLTSet_ = on;
        if (on) {
            savedLeftTop_ = shadeLeftTop_;
            shadeLeftTop_ = clWhite;
        } else {
            shadeLeftTop_ = savedLeftTop_;
        }
    }
    update();
}

int TmyLabel3d::TextFlags() const {
    int flags = int(alignment_) | Qt::TextExpandTabs | Qt::TextWordWrap;
    if (showAccelChar_) flags |= Qt::TextHideMnemonic;
    return flags;
}

QSize TmyLabel3d::TextSize() const {
    QString text = LabelText(font_, caption_);
    if (text.isEmpty() || (showAccelChar_ && text == QLatin1String("&"))) text = QStringLiteral(" ");
    int flags = Qt::AlignLeft | Qt::TextExpandTabs;
    if (showAccelChar_) flags |= Qt::TextHideMnemonic;
    const QFontMetrics metrics(LabelFont(font_));
    return metrics.boundingRect(QRect(0, 0, MeasureExtent, MeasureExtent), flags, text).size();
}

QSize TmyLabel3d::sizeHint() const {
    return TextSize();
}

void TmyLabel3d::AdjustBounds() {
    if (autoSize_) resize(TextSize());
}

void TmyLabel3d::DrawCaption(QPainter& painter, const QRect& r) const {
    const QString text = LabelText(font_, caption_);
    const int flags = TextFlags();
    painter.save();
    painter.setFont(LabelFont(font_));
    painter.setBrush(Qt::NoBrush);

    const bool sunken = style3D_ == Resit3d;
    const TColor first = sunken ? shadeLeftTop_ : shadeRightBottom_;
    const TColor second = sunken ? shadeRightBottom_ : shadeLeftTop_;
    auto drawAt = [&](TColor color, int dx, int dy) {
        painter.setPen(toQColor(color));
        painter.drawText(r.translated(dx, dy), flags, text);
    };
    if (style3D_ == Resit3d || style3D_ == Raised3d) {
        drawAt(first, 1, 1);
        drawAt(second, -1, -1);
    } else if (style3D_ == Shadowed3d) {
        drawAt(first, hShadeOffset_, vShadeOffset_);
    }
    drawAt(isEnabled() ? font_.Color : clGrayText, 0, 0);
    painter.restore();
}

void TmyLabel3d::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), toQColor(color_));
    DrawCaption(painter, rect());
}

void TmyLabel3d::mouseMoveEvent(QMouseEvent* event) {
    // Hold the mouse while it is over the label, so that leaving it is seen however fast the mouse moves.
    if (QWidget::mouseGrabber() != this) grabMouse();
    if (QWidget::mouseGrabber() != this) return;
    const QPoint p = event->position().toPoint();
    if (p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height()) {
        releaseMouse();
        if (OnMouseOut) OnMouseOut(this);
    }
}

void TmyLabel3d::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

void TmyLabel3d::hideEvent(QHideEvent* event) {
    if (QWidget::mouseGrabber() == this) releaseMouse();
    QWidget::hideEvent(event);
}
