#pragma once
// The program's title label: a label that draws its caption with a raised, sunken or shadowed look by
// painting offset copies of the text in two shade colours before the text itself.
#include <QString>
#include <QWidget>

#include <functional>

#include "platform/Canvas.h"
#include "platform/TColor.h"

class QPainter;

enum T3DEffect { Normal3d, Resit3d, Raised3d, Shadowed3d };

class TmyLabel3d : public QWidget {
    Q_OBJECT
public:
    explicit TmyLabel3d(QWidget* owner = nullptr);
    ~TmyLabel3d() override;

    // The inherited label behaviour: caption, font, alignment, auto-size, transparency, accelerator display.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The font with its colour; the label resizes to its text while AutoSize is on.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Transparent: only the text is painted; otherwise the client rectangle is filled with Color first.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // While on, "&" marks an accelerator: a title has no control to jump to, so the mark is dropped and no letter
    // is underlined ("&&" shows one "&"). While off the caption is drawn as it stands.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool on);

    // Position and size in the owner's client coordinates.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }

    // The 3-D look.
    T3DEffect AStyle3D() const { return style3D_; }
    void SetAStyle3D(T3DEffect style);
    TColor AShadeRightBottom() const { return shadeRightBottom_; }
    void SetAShadeRightBottom(TColor color);
    // Ignored while AShadeLTSet is on.
    TColor AShadeLeftTop() const { return shadeLeftTop_; }
    void SetAShadeLeftTop(TColor color);
    int AHShadeOffSet() const { return hShadeOffset_; }
    void SetAHShadeOffSet(int offset);
    int AVShadeOffSet() const { return vShadeOffset_; }
    void SetAVShadeOffSet(int offset);
    // Locks AShadeLeftTop to white; unlocking restores the colour it had before.
    bool AShadeLTSet() const { return shadeLTSet_; }
    void SetAShadeLTSet(bool on);

    // Called with the label when the mouse leaves it.
    std::function<void(TmyLabel3d*)> OnMouseOut;

    // Draws the caption as the label paints itself, into r on any painter (shade copies, then the text).
    void DrawCaption(QPainter& painter, const QRect& r) const;
    // The size of the caption in the label's font (a blank for an empty caption).
    QSize TextSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void AdjustBounds();
    int TextFlags() const;

    QString caption_;
    TFont font_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoSize_ = true;
    bool transparent_ = true;
    TColor color_ = clBtnFace;
    bool showAccelChar_ = true;

    T3DEffect style3D_ = Normal3d;
    TColor shadeRightBottom_ = 0x808080;
    TColor shadeLeftTop_ = 0xFFFFFF;
    int hShadeOffset_ = 5;
    int vShadeOffset_ = -5;
    bool shadeLTSet_ = false;
    TColor savedLeftTop_ = 0xFFFFFF;
};
