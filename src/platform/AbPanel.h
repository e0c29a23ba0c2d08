#pragma once
// A bevelled panel: a raised outer bevel, a lowered inner bevel, a gap between them in the panel colour and a
// surface inside the inner bevel, plain or with a vertical gradient. It is a container: child widgets are placed
// on it with absolute geometry and cover it.
#include <QColor>
#include <QRect>
#include <QWidget>

class QPainter;

class AbPanel : public QWidget {
    Q_OBJECT
public:
    enum class BevelStyle { None, Lowered, Raised };

    static constexpr int kDefaultBevelWidth = 2;
    static constexpr int kDefaultBevelSpacing = 2;
    // RGB 222, 223, 222: the colour of the panels and of the group boxes on them.
    static QColor defaultColor() { return QColor(222, 223, 222); }

    explicit AbPanel(QWidget* parent = nullptr);

    BevelStyle outerBevelStyle() const { return outerStyle_; }
    int outerBevelWidth() const { return outerWidth_; }
    void setOuterBevel(BevelStyle style, int width);

    BevelStyle innerBevelStyle() const { return innerStyle_; }
    int innerBevelWidth() const { return innerWidth_; }
    void setInnerBevel(BevelStyle style, int width);

    int bevelSpacing() const { return spacing_; }
    void setBevelSpacing(int spacing);

    // The panel face: the margin around and between the bevels, and the surface unless that has its own colour.
    QColor color() const { return color_; }
    void setColor(const QColor& color);

    // The plain surface inside the inner bevel (the inner bevel's colour); invalid means the panel colour.
    QColor surfaceColor() const { return surfaceColor_.isValid() ? surfaceColor_ : color_; }
    void setSurfaceColor(const QColor& color);

    // Lit and shaded edges of both bevels.
    QColor highlightColor() const { return highlight_; }
    void setHighlightColor(const QColor& color);
    QColor shadowColor() const { return shadow_; }
    void setShadowColor(const QColor& color);

    // The inner bevel's surface gradient, first colour on the top line, second on the bottom line.
    bool surfaceGradient() const { return gradient_; }
    QColor gradientFrom() const { return gradientFrom_; }
    QColor gradientTo() const { return gradientTo_; }
    void setSurfaceGradient(bool visible, const QColor& from, const QColor& to);
    void setSurfaceGradientVisible(bool visible);

    // The area inside the inner bevel, in panel coordinates.
    QRect surfaceRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPanel(QPainter& painter) const;

    BevelStyle outerStyle_ = BevelStyle::Raised;
    BevelStyle innerStyle_ = BevelStyle::Lowered;
    int outerWidth_ = kDefaultBevelWidth;
    int innerWidth_ = kDefaultBevelWidth;
    int spacing_ = kDefaultBevelSpacing;
    QColor color_ = defaultColor();
    QColor surfaceColor_;
    QColor highlight_ = QColor(255, 255, 255);
    QColor shadow_ = QColor(128, 128, 128);
    bool gradient_ = false;
    QColor gradientFrom_ = defaultColor();
    QColor gradientTo_ = defaultColor();
};
