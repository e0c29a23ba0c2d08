// Draws the scene pictures of the Picts folder: the starry sky and the Earth of the Kepler window, the
// nucleus of the Bohr window, the landscape and the car of the uniform-motion window and the lamp of the
// reflection window, and the two circuit pictures of the AC resistor window. White is the transparent colour
// of the Earth, the nucleus, the car and the lamp, so their insides never use pure white.
//
// Usage: quarvelo_pictures <output folder>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
// The lightest colour inside a transparent-white picture.
constexpr QRgb NearWhite = 0xFFF4F4F4;

QImage blank(int w, int h, QColor color = Qt::white) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Inside the shape nothing may be pure white, or it would turn transparent.
void keepOpaque(QImage& image, const QImage& shapeMask) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (shapeMask.pixel(x, y) != White && image.pixel(x, y) == White) image.setPixel(x, y, NearWhite);
}

// Sky 354 x 341 (the plot of the Kepler window): dark blue-black with stars of several sizes and a faint band.
QImage astroBackground() {
    QImage image = blank(354, 341, QColor(4, 6, 22));
    QPainter p(&image);
    QRandomGenerator random(1609); // fixed: the same sky on every build
    QLinearGradient band(0, 341, 354, 0);
    band.setColorAt(0.0, QColor(4, 6, 22));
    band.setColorAt(0.5, QColor(22, 24, 52));
    band.setColorAt(1.0, QColor(4, 6, 22));
    p.fillRect(image.rect(), band);
    for (int i = 0; i < 420; ++i) {
        const int x = random.bounded(354);
        const int y = random.bounded(341);
        const int level = 90 + random.bounded(166);
        const int tint = random.bounded(3);
        const QColor star = tint == 0   ? QColor(level, level, std::min(255, level + 30))
                            : tint == 1 ? QColor(std::min(255, level + 25), level, level - 40 > 0 ? level - 40 : 0)
                                        : QColor(level, level, level);
        image.setPixelColor(x, y, star);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 18; ++i) {
        const double x = random.bounded(354);
        const double y = random.bounded(341);
        const double r = 0.8 + random.bounded(1.2);
        QRadialGradient glow(x, y, r * 2.5);
        glow.setColorAt(0.0, QColor(255, 255, 240));
        glow.setColorAt(1.0, QColor(255, 255, 240, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(x, y), r * 2.5, r * 2.5);
    }
    return image;
}

// The Earth, 57 x 57: a disc of radius 28.5 pixels around the centre pixel (28, 28), as large as the Earth's
// radius of 6370 km at the Kepler window's scale, so that it covers an orbit at the surface.
QImage earth() {
    constexpr int Size = 57;
    constexpr double Centre = 28.5;
    constexpr double Radius = 28.5;
    QImage image = blank(Size, Size);
    QImage mask = blank(Size, Size);
    QPainterPath disc;
    disc.addEllipse(QPointF(Centre, Centre), Radius, Radius);
    {
        QPainter m(&mask);
        m.fillPath(disc, Qt::black);
    }
    QPainter p(&image);
    p.setClipPath(disc);
    QRadialGradient ocean(Centre - 8, Centre - 8, Radius * 1.4);
    ocean.setColorAt(0.0, QColor(70, 130, 210));
    ocean.setColorAt(1.0, QColor(12, 40, 110));
    p.fillRect(image.rect(), ocean);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 130, 60));
    p.drawEllipse(QRectF(8, 12, 18, 22)); // America-like land
    p.drawEllipse(QRectF(30, 8, 16, 14)); // Eurasia-like land
    p.setBrush(QColor(150, 120, 70));
    p.drawEllipse(QRectF(32, 22, 12, 20)); // Africa-like land
    p.setBrush(QColor(60, 130, 60));
    p.drawEllipse(QRectF(36, 30, 8, 10));
    p.setBrush(QColor(225, 230, 240));
    p.drawRect(QRectF(0, 0, Size, 4)); // polar caps
    p.drawRect(QRectF(0, Size - 4, Size, 4));
    p.end();
    // Outside the disc stays white (transparent).
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (mask.pixel(x, y) == White) image.setPixel(x, y, White);
    keepOpaque(image, mask);
    return image;
}

// A nucleus of protons (red) and neutrons (grey-blue), 64 x 64, on white.
QImage nucleus() {
    constexpr int Size = 64;
    constexpr double Ball = 7.0;
    QImage image = blank(Size, Size);
    QImage mask = blank(Size, Size);
    QPainter p(&image);
    QPainter m(&mask);
    p.setPen(Qt::NoPen);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::black);
    int index = 0;
    // Hexagonal packing inside a circle, drawn back to front.
    for (int row = -3; row <= 3; ++row) {
        for (int col = -4; col <= 4; ++col) {
            const double x = Size / 2.0 + col * 2 * Ball * 0.85 + (row % 2 ? Ball * 0.85 : 0);
            const double y = Size / 2.0 + row * 2 * Ball * 0.75;
            if (std::hypot(x - Size / 2.0, y - Size / 2.0) > Size / 2.0 - Ball - 1) continue;
            const bool proton = (index++ % 2) == 0;
            const QColor base = proton ? QColor(200, 30, 30) : QColor(70, 90, 150);
            QRadialGradient shade(x - Ball / 3, y - Ball / 3, Ball * 1.3);
            shade.setColorAt(0.0, proton ? QColor(255, 170, 160) : QColor(190, 205, 240));
            shade.setColorAt(0.6, base);
            shade.setColorAt(1.0, base.darker(180));
            p.setBrush(shade);
            p.drawEllipse(QPointF(x, y), Ball, Ball);
            m.drawEllipse(QPointF(x, y), Ball, Ball);
        }
    }
    p.end();
    m.end();
    keepOpaque(image, mask);
    return image;
}

// The road landscape, 663 x 301 (the plot of the uniform-motion window): sky, hills and trees behind the
// road, whose edge lies at row 76 where the scene draws the black road band, and meadow in front.
QImage landscape() {
    constexpr int W = 663;
    constexpr int H = 301;
    constexpr int RoadTop = 58;
    constexpr int RoadEdge = 76;
    QImage image = blank(W, H);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, RoadTop);
    sky.setColorAt(0.0, QColor(110, 160, 225));
    sky.setColorAt(1.0, QColor(200, 225, 245));
    p.fillRect(QRect(0, 0, W, RoadTop), sky);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Hills.
    QPainterPath hills;
    hills.moveTo(0, RoadTop);
    for (int x = 0; x <= W; x += 3)
        hills.lineTo(x, RoadTop - 14 - 9 * std::sin(x / 57.0) - 5 * std::sin(x / 23.0 + 1.0));
    hills.lineTo(W, RoadTop);
    hills.closeSubpath();
    p.setBrush(QColor(110, 160, 90));
    p.drawPath(hills);
    // Trees behind the road.
    QRandomGenerator random(1887);
    for (int x = 12; x < W; x += 38 + random.bounded(30)) {
        const int h = 14 + random.bounded(10);
        p.setBrush(QColor(100, 70, 40));
        p.drawRect(QRectF(x - 1.5, RoadTop - 6, 3, 6));
        p.setBrush(QColor(40 + random.bounded(30), 110 + random.bounded(30), 40));
        p.drawEllipse(QPointF(x, RoadTop - 6 - h / 2.0), h / 2.5, h / 2.0);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Road surface with its centre line.
    p.fillRect(QRect(0, RoadTop, W, RoadEdge - RoadTop), QColor(120, 120, 125));
    p.fillRect(QRect(0, RoadTop, W, 2), QColor(90, 90, 95));
    for (int x = 6; x < W; x += 40)
        p.fillRect(QRect(x, (RoadTop + RoadEdge) / 2 - 1, 20, 2), QColor(235, 235, 235));
    // Meadow in front.
    QLinearGradient meadow(0, RoadEdge, 0, H);
    meadow.setColorAt(0.0, QColor(95, 165, 75));
    meadow.setColorAt(1.0, QColor(60, 125, 50));
    p.fillRect(QRect(0, RoadEdge, W, H - RoadEdge), meadow);
    for (int i = 0; i < 900; ++i) {
        const int x = random.bounded(W);
        const int y = RoadEdge + 6 + random.bounded(H - RoadEdge - 6);
        image.setPixelColor(x, y, QColor(70 + random.bounded(40), 140 + random.bounded(50), 60));
    }
    return image;
}

// The car, 100 x 43, facing right, its wheels standing on the bottom row; white around it.
QImage car() {
    constexpr int W = 100;
    constexpr int H = 43;
    QImage image = blank(W, H);
    QImage mask = blank(W, H);
    auto draw = [&](QPainter& p, bool shape) {
        p.setPen(Qt::NoPen);
        QPainterPath body;
        body.moveTo(3, 33);
        body.lineTo(3, 22);
        body.lineTo(22, 18);
        body.lineTo(34, 5);
        body.lineTo(66, 5);
        body.lineTo(80, 18);
        body.lineTo(96, 21);
        body.lineTo(98, 33);
        body.closeSubpath();
        p.setBrush(shape ? QColor(Qt::black) : QColor(200, 30, 40));
        p.drawPath(body);
        if (!shape) {
            p.setBrush(QColor(170, 210, 240));
            QPolygonF front({QPointF(52, 8), QPointF(64, 8), QPointF(75, 18), QPointF(52, 18)});
            QPolygonF back({QPointF(36, 8), QPointF(48, 8), QPointF(48, 18), QPointF(26, 18)});
            p.drawPolygon(front);
            p.drawPolygon(back);
            p.setBrush(QColor(150, 20, 30));
            p.drawRect(QRectF(3, 27, 95, 2));
            p.setBrush(QColor(255, 220, 80));
            p.drawRect(QRectF(93, 22, 4, 3)); // head lamp
        }
        for (double cx : {22.0, 78.0}) {
            p.setBrush(shape ? QColor(Qt::black) : QColor(25, 25, 25));
            p.drawEllipse(QPointF(cx, 33.5), 9.5, 9.5);
            if (!shape) {
                p.setBrush(QColor(170, 170, 175));
                p.drawEllipse(QPointF(cx, 33.5), 4, 4);
            }
        }
    };
    {
        QPainter p(&image);
        draw(p, false);
        QPainter m(&mask);
        draw(m, true);
    }
    keepOpaque(image, mask);
    return image;
}

// A lamp, 16 x 16: a yellow bulb on a grey socket.
QImage lamp() {
    QImage image = blank(16, 16);
    QImage mask = blank(16, 16);
    auto draw = [](QPainter& p, bool shape) {
        p.setPen(Qt::NoPen);
        p.setBrush(shape ? QColor(Qt::black) : QColor(250, 215, 40));
        p.drawEllipse(QRectF(3, 1, 10, 10));
        p.setBrush(shape ? QColor(Qt::black) : QColor(130, 130, 135));
        p.drawRect(QRectF(5, 10, 6, 5));
        if (!shape) {
            p.setBrush(QColor(90, 90, 95));
            p.drawRect(QRectF(5, 12, 6, 1));
            p.setBrush(QColor(255, 245, 170));
            p.drawEllipse(QRectF(5, 3, 3, 3));
        }
    };
    {
        QPainter p(&image);
        draw(p, false);
        QPainter m(&mask);
        draw(m, true);
    }
    keepOpaque(image, mask);
    return image;
}


// ---- the circuit pictures of the AC resistor window, 120 x 100: an AC source with R, L and C

constexpr int CircuitWidth = 120;
constexpr int CircuitHeight = 100;
const QColor CircuitInk(0, 0, 0);
const QColor CircuitElement(0, 0, 200);

struct CircuitPainter {
    QPainter& p;

    void wire(double x1, double y1, double x2, double y2) {
        p.setPen(QPen(CircuitInk, 1));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    // The source: a circle with a sine wave, centred at (x, y).
    void source(double x, double y) {
        p.setPen(QPen(CircuitInk, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, y), 9, 9);
        QPainterPath wave;
        for (int i = 0; i <= 12; ++i) {
            const double px = x - 6 + i;
            const double py = y - 3 * std::sin(i * 3.14159265 / 6);
            if (i == 0)
                wave.moveTo(px, py);
            else
                wave.lineTo(px, py);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    void label(double x, double y, const char* text) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(CircuitInk);
        p.drawText(QPointF(x, y), QString::fromLatin1(text));
    }
    // Elements along a horizontal wire from x to x + 24 at height y, or vertical from y to y + 24 at x.
    void resistor(double x, double y, bool vertical) {
        p.setPen(QPen(CircuitInk, 1));
        p.setBrush(CircuitElement);
        if (vertical) {
            wire(x, y, x, y + 6);
            p.drawRect(QRectF(x - 4, y + 6, 8, 12));
            wire(x, y + 18, x, y + 24);
        } else {
            wire(x, y, x + 6, y);
            p.drawRect(QRectF(x + 6, y - 4, 12, 8));
            wire(x + 18, y, x + 24, y);
        }
        p.setBrush(Qt::NoBrush);
    }
    void coil(double x, double y, bool vertical) {
        p.setPen(QPen(CircuitElement, 2));
        for (int k = 0; k < 4; ++k) {
            if (vertical)
                p.drawArc(QRectF(x - 3, y + 6 * k, 6, 6), 90 * 16, -180 * 16);
            else
                p.drawArc(QRectF(x + 6 * k, y - 3, 6, 6), 0, 180 * 16);
        }
    }
    void capacitor(double x, double y, bool vertical) {
        if (vertical) {
            wire(x, y, x, y + 10);
            wire(x, y + 14, x, y + 24);
            p.setPen(QPen(CircuitElement, 2));
            p.drawLine(QPointF(x - 7, y + 10), QPointF(x + 7, y + 10));
            p.drawLine(QPointF(x - 7, y + 14), QPointF(x + 7, y + 14));
        } else {
            wire(x, y, x + 10, y);
            wire(x + 14, y, x + 24, y);
            p.setPen(QPen(CircuitElement, 2));
            p.drawLine(QPointF(x + 10, y - 7), QPointF(x + 10, y + 7));
            p.drawLine(QPointF(x + 14, y - 7), QPointF(x + 14, y + 7));
        }
    }
};

// Source on the left, L, R and C one after the other along the top wire.
QImage acSeriesCircuit() {
    QImage image = blank(CircuitWidth, CircuitHeight);
    QPainter p(&image);
    CircuitPainter c{p};
    c.wire(14, 30, 14, 41);
    c.wire(14, 59, 14, 80);
    c.wire(14, 80, 106, 80);
    c.wire(106, 80, 106, 30);
    c.wire(14, 30, 18, 30);
    c.coil(18, 30, false);
    c.wire(42, 30, 46, 30);
    c.resistor(46, 30, false);
    c.wire(70, 30, 78, 30);
    c.capacitor(78, 30, false);
    c.wire(102, 30, 106, 30);
    c.source(14, 50);
    c.label(26, 20, "L");
    c.label(54, 20, "R");
    c.label(86, 16, "C");
    c.label(28, 56, "U~");
    return image;
}

// Source on the left, R, L and C in three branches side by side.
QImage acParallelCircuit() {
    QImage image = blank(CircuitWidth, CircuitHeight);
    QPainter p(&image);
    CircuitPainter c{p};
    c.wire(14, 20, 14, 41);
    c.wire(14, 59, 14, 84);
    c.wire(14, 20, 100, 20);
    c.wire(14, 84, 100, 84);
    constexpr double Branches[] = {44, 72, 100};
    for (double x : Branches) {
        c.wire(x, 20, x, 40);
        c.wire(x, 64, x, 84);
    }
    c.resistor(44, 40, true);
    c.coil(72, 40, true);
    c.capacitor(100, 40, true);
    c.source(14, 50);
    // Below the source, where the resistor's branch leaves it room; R clear of its resistor.
    c.label(20, 76, "U~");
    c.label(52, 56, "R");
    c.label(78, 56, "L");
    c.label(106, 48, "C");
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Text needs the fonts of a GUI application (offscreen is enough).
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"AstroBackground.bmp", astroBackground()},
        {"Earth.bmp", earth()},
        {"Quarvelo.bmp", nucleus()},
        {"Landschaft.bmp", landscape()},
        {"Wagen.bmp", car()},
        {"Light.bmp", lamp()},
        {"AcSeriesCircuit.bmp", acSeriesCircuit()},
        {"AcParallelCircuit.bmp", acParallelCircuit()},
    };
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.name));
        if (!picture.image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
