// Draws the main window's design pictures into a program folder: the start-screen background
// Lists/ZKScreen.jpg and the tool-button glyphs Lists/Glyphs/<button>.png.
// Usage: quarvelo_pictures <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int JpegQuality = 100;
constexpr int GlyphSize = 18;

const QColor Ink(40, 52, 80);
const QColor Accent(200, 40, 30);
const QColor Water(90, 150, 220);
const QColor Body(70, 120, 190);

// ---- the background

void DrawMotifs(QPainter& p) {
    QPen pen(QColor(255, 255, 255, 55), 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    // Orbits round a sun, top left.
    const QPointF sun(170, 170);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(sun + QPointF(20 * i, 0), 60.0 + 45 * i, 35.0 + 28 * i);
    p.setBrush(QColor(255, 230, 150, 90));
    p.drawEllipse(sun, 14, 14);
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawEllipse(QPointF(sun.x() + 150, sun.y() + 10), 6, 6);

    // An atom, top right.
    p.setBrush(Qt::NoBrush);
    const QPointF nucleus(860, 170);
    for (int angle : {0, 60, 120}) {
        p.save();
        p.translate(nucleus);
        p.rotate(angle);
        p.drawEllipse(QPointF(0, 0), 95, 32);
        p.restore();
    }
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(nucleus, 9, 9);

    // A damped wave along the bottom.
    QPainterPath wave;
    for (int x = 40; x <= ScreenWidth - 40; x += 4) {
        const double t = (x - 40) / 120.0;
        const double y = ScreenHeight - 150 - 60 * std::exp(-t / 5.0) * std::sin(2 * std::numbers::pi * t / 1.6);
        if (x == 40)
            wave.moveTo(x, y);
        else
            wave.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);

    // A pendulum, bottom left, and a lens with rays, bottom right.
    const QPointF pivot(120, 430);
    const QPointF bob(175, 590);
    p.drawLine(QPointF(70, 430), QPointF(170, 430));
    p.drawLine(pivot, bob);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(bob, 16, 16);
    p.setBrush(Qt::NoBrush);
    QPainterPath lens;
    lens.moveTo(880, 440);
    lens.quadTo(910, 520, 880, 600);
    lens.quadTo(850, 520, 880, 440);
    p.drawPath(lens);
    for (int dy : {-50, 0, 50}) {
        p.drawLine(QPointF(770, 520 + dy), QPointF(880, 520 + dy));
        p.drawLine(QPointF(880, 520 + dy), QPointF(990, 520 - dy * 0.2));
    }
}

QImage Background() {
    QImage image(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, ScreenHeight);
    sky.setColorAt(0.0, QColor(24, 52, 110));
    sky.setColorAt(0.55, QColor(58, 104, 170));
    sky.setColorAt(1.0, QColor(120, 160, 205));
    p.fillRect(image.rect(), sky);
    // A soft light behind the title.
    QRadialGradient glow(QPointF(ScreenWidth / 2.0, ScreenHeight / 2.0 - 20), 380);
    glow.setColorAt(0.0, QColor(255, 255, 255, 50));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);
    DrawMotifs(p);
    return image;
}

// ---- the glyphs: dark outlines, one accent colour, on a transparent ground

using Glyph = std::function<void(QPainter&)>;

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color) {
    p.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0) return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const QPolygonF head{to, to - 3.5 * u + 2.5 * n, to - 3.5 * u - 2.5 * n};
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

void Outline(QPainter& p, const QColor& fill = Qt::transparent) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(fill);
}

const std::pair<const char*, Glyph> Glyphs[] = {
    {"SpeedButton4",
     [](QPainter& p) { // linear momentum: two balls
         Outline(p, Body);
         p.drawEllipse(QPointF(4.5, 11), 3.2, 3.2);
         p.drawEllipse(QPointF(13.5, 11), 3.2, 3.2);
         Arrow(p, {2, 5}, {8, 5}, Accent);
         Arrow(p, {16, 5}, {10, 5}, Accent);
     }},
    {"SpeedButton18",
     [](QPainter& p) { // uniform motion: a cart
         Outline(p, Body);
         p.drawRect(QRectF(2, 7, 10, 5));
         p.drawEllipse(QPointF(4.5, 13.5), 1.6, 1.6);
         p.drawEllipse(QPointF(9.5, 13.5), 1.6, 1.6);
         Arrow(p, {12.5, 9.5}, {17, 9.5}, Accent);
     }},
    {"SpeedButton19",
     [](QPainter& p) { // velocity and acceleration: v-t diagram
         p.setPen(QPen(Ink, 1.2));
         p.drawLine(QPointF(3, 2), QPointF(3, 15));
         p.drawLine(QPointF(3, 15), QPointF(16, 15));
         p.setPen(QPen(Accent, 1.6));
         p.drawLine(QPointF(4, 13), QPointF(15, 4));
     }},
    {"SpeedButton3",
     [](QPainter& p) { // waves
         QPainterPath path;
         for (int i = 0; i <= 32; ++i) {
             const double x = 1 + i * 0.5;
             const double y = 9 - 5 * std::sin(i * std::numbers::pi / 8);
             i == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
         }
         p.setPen(QPen(Water.darker(130), 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawPath(path);
     }},
    {"SpeedButton7",
     [](QPainter& p) { // hydraulic machine: two pistons over a basin
         p.setPen(Qt::NoPen);
         p.setBrush(Water);
         p.drawRect(QRectF(2, 11, 14, 5));
         p.drawRect(QRectF(2, 7, 4, 4));
         p.drawRect(QRectF(11, 5, 5, 6));
         Outline(p);
         p.drawPolyline(QPolygonF{{2, 3}, {2, 16}, {16, 16}, {16, 2}});
         p.setBrush(Ink);
         p.drawRect(QRectF(2, 6, 4, 1.2));
         p.drawRect(QRectF(11, 4, 5, 1.2));
         Arrow(p, {4, 1}, {4, 5}, Accent);
     }},
    {"SpeedButton6",
     [](QPainter& p) { // ideal flow: a narrowing pipe with stream lines
         Outline(p);
         p.drawPolyline(QPolygonF{{1, 3}, {6, 3}, {12, 6}, {17, 6}});
         p.drawPolyline(QPolygonF{{1, 15}, {6, 15}, {12, 12}, {17, 12}});
         p.setPen(QPen(Water.darker(120), 1));
         p.drawPolyline(QPolygonF{{2, 7}, {6, 7}, {12, 8}, {16, 8}});
         p.drawPolyline(QPolygonF{{2, 11}, {6, 11}, {12, 10}, {16, 10}});
     }},
    {"SpeedButton8",
     [](QPainter& p) { // kinetic and potential energy: a ball on a slope
         Outline(p);
         p.drawPolyline(QPolygonF{{1, 3}, {1, 16}, {17, 16}});
         QPainterPath slope;
         slope.moveTo(2, 4);
         slope.quadTo(5, 15, 17, 15);
         p.drawPath(slope);
         p.setBrush(Accent);
         p.drawEllipse(QPointF(5, 6.5), 2.2, 2.2);
     }},
    {"SpeedButton5",
     [](QPainter& p) { // Kepler's laws: an orbit
         Outline(p);
         p.drawEllipse(QPointF(9, 9), 7.5, 5);
         p.setBrush(QColor(240, 180, 30));
         p.drawEllipse(QPointF(6, 9), 2.2, 2.2);
         p.setBrush(Body);
         p.drawEllipse(QPointF(15.5, 7), 1.6, 1.6);
     }},
    {"SpeedButton9",
     [](QPainter& p) { // Brownian motion: a random path
         p.setPen(QPen(Ink, 1));
         p.setBrush(Qt::NoBrush);
         p.drawPolyline(QPolygonF{{2, 14}, {6, 10}, {4, 6}, {9, 8}, {11, 3}, {14, 9}, {10, 13}, {16, 15}});
         p.setPen(Qt::NoPen);
         p.setBrush(Accent);
         p.drawEllipse(QPointF(16, 15), 1.8, 1.8);
     }},
    {"SpeedButton22",
     [](QPainter& p) { // harmonic oscillations: a mass on a spring
         p.setPen(QPen(Ink, 1.2));
         p.drawLine(QPointF(4, 1.5), QPointF(14, 1.5));
         p.drawPolyline(QPolygonF{{9, 2}, {6, 4}, {12, 6}, {6, 8}, {12, 10}, {9, 11}});
         Outline(p, Body);
         p.drawRect(QRectF(5.5, 11, 7, 5));
     }},
    {"SpeedButton20",
     [](QPainter& p) { // circular motion
         Outline(p);
         p.setPen(QPen(Ink, 1, Qt::DashLine));
         p.drawEllipse(QPointF(9, 10), 6, 6);
         p.setPen(QPen(Ink, 1));
         p.drawLine(QPointF(9, 10), QPointF(9, 4));
         p.setBrush(Body);
         p.drawEllipse(QPointF(9, 4), 2, 2);
         Arrow(p, {10, 4}, {16.5, 4}, Accent);
     }},
    {"SpeedButton10",
     [](QPainter& p) { // buoyancy: a block in water
         p.setPen(Qt::NoPen);
         p.setBrush(Water);
         p.drawRect(QRectF(2, 8, 14, 8));
         Outline(p);
         p.drawPolyline(QPolygonF{{2, 4}, {2, 16}, {16, 16}, {16, 4}});
         p.setBrush(QColor(190, 140, 80));
         p.drawRect(QRectF(6, 9, 6, 5));
         Arrow(p, {9, 9}, {9, 2}, Accent);
     }},
    {"SpeedButton2",
     [](QPainter& p) { // inclined plane
         Outline(p, QColor(210, 210, 210));
         p.drawPolygon(QPolygonF{{1, 16}, {17, 16}, {17, 5}});
         p.save();
         p.translate(10, 10.5);
         p.rotate(-34.5);
         Outline(p, Body);
         p.drawRect(QRectF(-3, -4.5, 6, 4));
         p.restore();
     }},
    {"SpeedButton17",
     [](QPainter& p) { // free fall
         Outline(p, Body);
         p.drawEllipse(QPointF(9, 5), 3, 3);
         Arrow(p, {9, 9}, {9, 16}, Accent);
         p.setPen(QPen(Ink, 1));
         p.drawLine(QPointF(3, 17), QPointF(15, 17));
     }},
    {"SpeedButton12",
     [](QPainter& p) { // projectile motion
         p.setPen(QPen(Ink, 1));
         p.drawLine(QPointF(1, 16), QPointF(17, 16));
         QPainterPath arc;
         arc.moveTo(2, 15);
         arc.quadTo(9, -3, 16, 15);
         p.setPen(QPen(Accent, 1.4, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawPath(arc);
         Outline(p, Body);
         p.drawEllipse(QPointF(12.5, 8), 1.8, 1.8);
     }},
    {"SpeedButton11",
     [](QPainter& p) { // beam balance
         p.setPen(QPen(Ink, 1.2));
         p.drawLine(QPointF(9, 3), QPointF(9, 16));
         p.drawLine(QPointF(5, 16), QPointF(13, 16));
         p.drawLine(QPointF(2, 4), QPointF(16, 4));
         p.drawLine(QPointF(3, 4), QPointF(3, 10));
         p.drawLine(QPointF(15, 4), QPointF(15, 10));
         Outline(p, Accent);
         p.drawChord(QRectF(0.5, 8, 5, 4), 180 * 16, 180 * 16);
         p.drawChord(QRectF(12.5, 8, 5, 4), 180 * 16, 180 * 16);
     }},
    {"SpeedButton28",
     [](QPainter& p) { // lever
         Outline(p, QColor(210, 210, 210));
         p.drawPolygon(QPolygonF{{9, 11}, {6, 16}, {12, 16}});
         p.setPen(QPen(Ink, 1.6));
         p.drawLine(QPointF(1, 13), QPointF(17, 9));
         Outline(p, Body);
         p.drawRect(QRectF(1.5, 8.5, 4, 4));
         Arrow(p, {16, 2}, {16, 8}, Accent);
     }},
    {"SpeedButton15",
     [](QPainter& p) { // Newton's second law: a force on a block
         Outline(p, Body);
         p.drawRect(QRectF(2, 6, 7, 7));
         p.setPen(QPen(Ink, 1));
         p.drawLine(QPointF(1, 13.5), QPointF(17, 13.5));
         Arrow(p, {9.5, 9.5}, {17, 9.5}, Accent);
     }},
    {"SpeedButton16",
     [](QPainter& p) { // Newton's third law: action and reaction
         Outline(p, Body);
         p.drawRect(QRectF(2, 6, 6, 6));
         p.drawRect(QRectF(10, 6, 6, 6));
         Arrow(p, {8, 15}, {2, 15}, Accent);
         Arrow(p, {10, 15}, {16, 15}, Accent);
     }},
    {"SpeedButton14",
     [](QPainter& p) { // series and parallel connection
         p.setPen(QPen(Ink, 1));
         p.drawLine(QPointF(1, 9), QPointF(4, 9));
         p.drawLine(QPointF(14, 9), QPointF(17, 9));
         p.drawLine(QPointF(4, 4), QPointF(4, 14));
         p.drawLine(QPointF(14, 4), QPointF(14, 14));
         p.drawLine(QPointF(4, 4), QPointF(14, 4));
         p.drawLine(QPointF(4, 14), QPointF(14, 14));
         Outline(p, QColor(240, 240, 240));
         p.drawRect(QRectF(6, 2.5, 6, 3));
         p.setBrush(Accent.lighter(150));
         p.drawRect(QRectF(6, 12.5, 6, 3));
     }},
    {"SpeedButton27",
     [](QPainter& p) { // divergent lens
         QPainterPath lens;
         lens.moveTo(6, 2);
         lens.lineTo(12, 2);
         lens.quadTo(9, 9, 12, 16);
         lens.lineTo(6, 16);
         lens.quadTo(9, 9, 6, 2);
         Outline(p, QColor(170, 210, 240));
         p.drawPath(lens);
         p.setPen(QPen(Accent, 1));
         p.drawLine(QPointF(1, 6), QPointF(8, 6));
         p.drawLine(QPointF(10, 6), QPointF(17, 3));
         p.drawLine(QPointF(1, 12), QPointF(8, 12));
         p.drawLine(QPointF(10, 12), QPointF(17, 15));
     }},
    {"SpeedButton29",
     [](QPainter& p) { // Planck radiation formula
         p.setPen(QPen(Ink, 1.2));
         p.drawLine(QPointF(2, 2), QPointF(2, 16));
         p.drawLine(QPointF(2, 16), QPointF(17, 16));
         QPainterPath curve;
         curve.moveTo(3, 15.5);
         curve.cubicTo(5, 15, 6, 3, 8, 3);
         curve.cubicTo(10, 3, 12, 13, 17, 14.5);
         p.setPen(QPen(Accent, 1.5));
         p.setBrush(Qt::NoBrush);
         p.drawPath(curve);
     }},
    {"SpeedButton30",
     [](QPainter& p) { // Carnot cycle in a p-V diagram
         p.setPen(QPen(Ink, 1.2));
         p.drawLine(QPointF(2, 1), QPointF(2, 16));
         p.drawLine(QPointF(2, 16), QPointF(17, 16));
         QPainterPath cycle;
         cycle.moveTo(5, 3);
         cycle.quadTo(8, 6, 12, 7);
         cycle.quadTo(14, 10, 16, 13);
         cycle.quadTo(11, 12, 8, 11);
         cycle.quadTo(6, 7, 5, 3);
         p.setPen(QPen(Accent, 1.4));
         p.setBrush(Accent.lighter(170));
         p.drawPath(cycle);
     }},
    {"SpeedButton21",
     [](QPainter& p) { // velocity of molecules
         const QPointF molecules[] = {{4, 4}, {12, 5}, {6, 12}, {14, 13}};
         const QPointF moves[] = {{4, 2}, {3, -3}, {-3, 3}, {2, 3}};
         for (int i = 0; i < 4; ++i) {
             Outline(p, Body);
             p.drawEllipse(molecules[i], 2, 2);
             Arrow(p, molecules[i] + moves[i] * 0.7, molecules[i] + moves[i] * 1.3, Accent);
         }
     }},
    {"SpeedButton24",
     [](QPainter& p) { // help
         Outline(p, QColor(250, 230, 120));
         p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
         QFont font(QStringLiteral("DejaVu Sans"));
         font.setPixelSize(12);
         font.setBold(true);
         p.setFont(font);
         p.setPen(Ink);
         p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
     }},
};

QImage GlyphImage(const Glyph& draw) {
    QImage image(GlyphSize, GlyphSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

bool Save(const QImage& image, const QString& fileName, const char* format, int quality = -1) {
    QImageWriter writer(fileName, format);
    if (quality >= 0) writer.setQuality(quality);
    if (writer.write(image)) return true;
    QTextStream(stderr) << "cannot write " << fileName << ": " << writer.errorString() << '\n';
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: quarvelo_pictures <program folder>\n";
        return 2;
    }
    const QDir programDir(QString::fromLocal8Bit(argv[1]));
    if (!programDir.mkpath(QStringLiteral("Lists/Glyphs"))) return 1;

    bool ok = Save(Background(), programDir.filePath(QStringLiteral("Lists/ZKScreen.jpg")), "jpg", JpegQuality);
    for (const auto& [name, draw] : Glyphs)
        ok = Save(GlyphImage(draw), programDir.filePath(QStringLiteral("Lists/Glyphs/%1.png").arg(QLatin1String(name))),
                  "png") &&
             ok;
    return ok ? 0 : 1;
}
