// Paints the five space pictures of the program folder (Astro/Messier/Messier1.bmp to Messier5.bmp): a
// supernova remnant, a globular cluster, a spiral galaxy, an open cluster in a reflection nebula and an
// emission nebula. They are drawn from noise and glows, not taken from photographs, and come out the same on
// every run (own random generator, no library distributions).
//
// Usage: quarvelo_astro <output folder>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double uniform() { return double(next() >> 11) / double(1ull << 53); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Standard normal (Box-Muller).
    double normal() {
        const double u1 = std::max(uniform(), 1e-12);
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * Pi * uniform());
    }

private:
    uint64_t state_;
};

// Smooth value noise on an integer lattice, summed over octaves (fractal Brownian motion), in about [0, 1].
class Noise {
public:
    explicit Noise(uint64_t seed) : seed_(seed) {}
    double fbm(double x, double y, int octaves = 5) const {
        double sum = 0, amp = 0.5, total = 0;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * value(x, y);
            total += amp;
            x *= 2.03;
            y *= 2.03;
            amp *= 0.5;
        }
        return sum / total;
    }

private:
    double lattice(int64_t ix, int64_t iy) const {
        uint64_t h = seed_ ^ (uint64_t(ix) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(iy) * 0xC2B2AE3D27D4EB4Full);
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return double(h & 0xFFFFFF) / double(0xFFFFFF);
    }
    double value(double x, double y) const {
        const double fx = std::floor(x), fy = std::floor(y);
        const auto ix = int64_t(fx), iy = int64_t(fy);
        const double tx = x - fx, ty = y - fy;
        const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
        const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
        const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
    }
    uint64_t seed_;
};

// A picture as floating-point light, so glows add up before they are clipped.
struct Light {
    int w, h;
    std::vector<double> r, g, b;
    Light(int width, int height) : w(width), h(height), r(size_t(w * h)), g(size_t(w * h)), b(size_t(w * h)) {}
    void add(int x, int y, double lr, double lg, double lb) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const size_t i = size_t(y * w + x);
        r[i] += lr;
        g[i] += lg;
        b[i] += lb;
    }
    // Each pixel gets the colour the function gives for it.
    void field(const std::function<void(double x, double y, double& r, double& g, double& b)>& f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double lr = 0, lg = 0, lb = 0;
                f(x, y, lr, lg, lb);
                add(x, y, lr, lg, lb);
            }
    }
    // A round Gaussian glow.
    void glow(double cx, double cy, double sigma, double lr, double lg, double lb) {
        const int reach = int(std::ceil(sigma * 3.5));
        for (int y = int(cy) - reach; y <= int(cy) + reach; ++y)
            for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
                const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                const double k = std::exp(-d2 / (2 * sigma * sigma));
                add(x, y, lr * k, lg * k, lb * k);
            }
    }
    QImage image() const {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y * w + x);
                // A soft shoulder instead of a hard clip keeps bright cores from turning into flat discs.
                auto tone = [](double v) { return int(std::lround(255.0 * (1.0 - std::exp(-std::max(0.0, v))))); };
                line[x] = qRgb(tone(r[i]), tone(g[i]), tone(b[i]));
            }
        }
        return img;
    }
};

// Star colours from hot blue to cool orange.
void starColour(double t, double& r, double& g, double& b) {
    r = 0.75 + 0.25 * t;
    g = 0.80 + 0.05 * t;
    b = 1.00 - 0.45 * t;
}

// Faint background stars everywhere.
void starField(Light& L, Random& rnd, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rnd.uniform(0, L.w), y = rnd.uniform(0, L.h);
        const double m = std::pow(rnd.uniform(), 3.0) * 2.0 + 0.15;
        double r, g, b;
        starColour(rnd.uniform(), r, g, b);
        L.glow(x, y, 0.55 + 0.5 * m * 0.3, r * m, g * m, b * m);
    }
}

// Bright stars with the four diffraction spikes of a telescope's spider, drawn with QPainter on top.
void brightStars(QImage& img, const std::vector<QPointF>& at, const std::vector<double>& size, const QColor& tint) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (size_t i = 0; i < at.size(); ++i) {
        const double s = size[i];
        QRadialGradient halo(at[i], s * 4);
        halo.setColorAt(0, QColor(255, 255, 255, 255));
        halo.setColorAt(0.15, QColor(tint.red(), tint.green(), tint.blue(), 200));
        halo.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(at[i], s * 4, s * 4);
        QLinearGradient spikeH(at[i].x() - s * 9, 0, at[i].x() + s * 9, 0);
        spikeH.setColorAt(0, QColor(0, 0, 0, 0));
        spikeH.setColorAt(0.5, QColor(tint.red(), tint.green(), tint.blue(), 150));
        spikeH.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(spikeH);
        p.drawRect(QRectF(at[i].x() - s * 9, at[i].y() - 0.6, s * 18, 1.2));
        QLinearGradient spikeV(0, at[i].y() - s * 9, 0, at[i].y() + s * 9);
        spikeV.setColorAt(0, QColor(0, 0, 0, 0));
        spikeV.setColorAt(0.5, QColor(tint.red(), tint.green(), tint.blue(), 150));
        spikeV.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(spikeV);
        p.drawRect(QRectF(at[i].x() - 0.6, at[i].y() - s * 9, 1.2, s * 18));
    }
}

// 1: a supernova remnant: a blue-white glow inside a shell of red-orange filaments.
QImage supernovaRemnant() {
    Light L(480, 360);
    Random rnd(1054);
    Noise n1(11), n2(12);
    const double cx = 240, cy = 180, ax = 150, ay = 105, tilt = 0.35;
    L.field([&](double x, double y, double& r, double& g, double& b) {
        const double dx = x - cx, dy = y - cy;
        const double u = (dx * std::cos(tilt) + dy * std::sin(tilt)) / ax;
        const double v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / ay;
        const double warp = 0.25 * (n1.fbm(x / 40, y / 40) - 0.5);
        const double d = std::sqrt(u * u + v * v) + warp;
        const double body = std::exp(-std::pow(d / 0.85, 6));
        // Filaments: the ridges of the noise, where it crosses one half.
        const double ridge = 1.0 - std::abs(2 * n2.fbm(x / 28, y / 28, 6) - 1);
        const double fil = std::pow(ridge, 9) * body * (0.4 + 1.4 * d);
        const double inner = std::exp(-d * d / 0.25) * 0.55;
        r = 2.2 * fil + 0.35 * inner;
        g = 0.65 * fil + 0.45 * inner;
        b = 0.25 * fil + 0.75 * inner;
    });
    starField(L, rnd, 260);
    L.glow(cx + 6, cy + 4, 1.4, 1.5, 1.5, 1.6); // the pulsar
    return L.image();
}

// 2: a globular cluster: a dense ball of old yellowish stars thinning out from the core.
QImage globularCluster() {
    Light L(400, 380);
    Random rnd(7089);
    const double cx = 200, cy = 190, core = 14, tidal = 170;
    L.glow(cx, cy, 22, 0.55, 0.45, 0.30);
    for (int i = 0; i < 9000; ++i) {
        // Radius with a King-like fall-off: many in the core, few near the edge.
        const double t = rnd.uniform();
        const double rad = core * std::sqrt(std::pow(1 + (tidal / core) * (tidal / core), t) - 1);
        const double ang = rnd.uniform(0, 2 * Pi);
        const double m = std::pow(rnd.uniform(), 4.0) * 1.6 + 0.12;
        double r, g, b;
        starColour(0.55 + 0.45 * rnd.uniform(), r, g, b);
        if (rnd.uniform() < 0.03) starColour(0.0, r, g, b); // a few blue stragglers
        L.glow(cx + rad * std::cos(ang), cy + rad * std::sin(ang), 0.6 + 0.35 * m, r * m, g * m, b * m);
    }
    starField(L, rnd, 160);
    return L.image();
}

// 3: a spiral galaxy seen at a slant: yellow bulge, two arms with dust lanes and blue knots.
QImage spiralGalaxy() {
    Light L(500, 360);
    Random rnd(224);
    Noise n1(31), n2(32);
    const double cx = 250, cy = 180, tilt = -0.45, squash = 0.42, scale = 185;
    const double pitch = 0.32; // tangent of the arms' pitch angle
    L.field([&](double x, double y, double& r, double& g, double& b) {
        const double dx = x - cx, dy = y - cy;
        const double u = (dx * std::cos(tilt) + dy * std::sin(tilt)) / scale;
        const double v = (-dx * std::sin(tilt) + dy * std::cos(tilt)) / (scale * squash);
        const double rad = std::sqrt(u * u + v * v) + 1e-6;
        const double theta = std::atan2(v, u);
        // Two logarithmic arms: phase of the spiral at this radius.
        const double phase = 2 * (theta - std::log(rad) / pitch);
        const double arm = std::pow(0.5 + 0.5 * std::cos(phase), 3.0);
        const double disc = std::exp(-rad / 0.38);
        const double bulge = std::exp(-rad * rad / 0.012);
        const double clump = n1.fbm(x / 14, y / 14);
        const double dust = 1.0 - 0.75 * std::pow(0.5 + 0.5 * std::cos(phase - 0.9), 6.0) * (rad > 0.08 ? 1 : 0) *
                                      n2.fbm(x / 20, y / 20) * 1.6;
        const double armLight = disc * arm * (0.5 + clump) * std::clamp(dust, 0.0, 1.0);
        r = 0.9 * disc * 0.6 + 0.8 * armLight + 2.2 * bulge;
        g = 0.8 * disc * 0.6 + 0.85 * armLight + 1.8 * bulge;
        b = 0.7 * disc * 0.6 + 1.25 * armLight + 1.1 * bulge;
    });
    // Star-forming regions along the arms.
    for (int i = 0; i < 70; ++i) {
        const double rad = rnd.uniform(0.25, 1.1);
        const double theta = std::log(rad) / pitch + (rnd.uniform() < 0.5 ? 0 : Pi) + rnd.normal() * 0.12;
        const double u = rad * std::cos(theta), v = rad * std::sin(theta);
        const double x = cx + scale * (u * std::cos(tilt) - v * squash * std::sin(tilt));
        const double y = cy + scale * (u * std::sin(tilt) + v * squash * std::cos(tilt));
        if (rnd.uniform() < 0.3)
            L.glow(x, y, 1.6, 0.5, 0.18, 0.25);
        else
            L.glow(x, y, 1.2, 0.25, 0.35, 0.6);
    }
    starField(L, rnd, 220);
    return L.image();
}

// 4: an open cluster of young blue stars in a faint blue reflection nebula.
QImage openCluster() {
    Light L(448, 336);
    Random rnd(45);
    Noise n1(41);
    L.field([&](double x, double y, double& r, double& g, double& b) {
        const double haze = std::pow(n1.fbm(x / 60, y / 60), 2.2);
        const double streak = 0.5 + 0.5 * std::sin((x * 0.8 + y * 0.6) / 7.0 + 6 * n1.fbm(x / 30, y / 30));
        const double neb = haze * (0.6 + 0.4 * streak);
        r = 0.10 * neb;
        g = 0.22 * neb;
        b = 0.55 * neb;
    });
    starField(L, rnd, 300);
    std::vector<QPointF> at;
    std::vector<double> size;
    const double centres[][2] = {{150, 120}, {205, 95}, {240, 150}, {290, 130}, {185, 190}, {320, 200}, {260, 225}};
    for (const auto& c : centres) {
        at.emplace_back(c[0] + rnd.normal() * 4, c[1] + rnd.normal() * 4);
        size.push_back(rnd.uniform(1.6, 3.0));
        L.glow(at.back().x(), at.back().y(), 22, 0.05, 0.12, 0.30); // the nebula lit around each star
    }
    QImage img = L.image();
    brightStars(img, at, size, QColor(170, 200, 255));
    return img;
}

// 5: an emission nebula: glowing red hydrogen clouds round a bright core, cut by dark dust lanes.
QImage emissionNebula() {
    Light L(480, 384);
    Random rnd(42);
    Noise n1(51), n2(52), n3(53);
    const double cx = 230, cy = 200;
    L.field([&](double x, double y, double& r, double& g, double& b) {
        const double dx = (x - cx) / 170, dy = (y - cy) / 150;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double cloud = std::pow(n1.fbm(x / 70, y / 70, 6), 1.6) * std::exp(-d * d * 1.3);
        const double core = std::exp(-d * d / 0.03);
        const double dust = std::clamp(1.3 - 2.2 * n2.fbm(x / 45 + 3, y / 45, 5) * (1 - core), 0.0, 1.0);
        const double oxygen = std::pow(n3.fbm(x / 50, y / 50), 3) * std::exp(-d * d * 4);
        r = (2.6 * cloud + 1.4 * core) * dust;
        g = (0.55 * cloud + 1.2 * core + 0.9 * oxygen) * dust;
        b = (0.75 * cloud + 1.0 * core + 0.8 * oxygen) * dust;
    });
    starField(L, rnd, 280);
    std::vector<QPointF> at;
    std::vector<double> size;
    const double trapezium[][2] = {{226, 196}, {236, 199}, {231, 206}, {240, 190}};
    for (const auto& c : trapezium) {
        at.emplace_back(c[0], c[1]);
        size.push_back(1.3);
    }
    QImage img = L.image();
    brightStars(img, at, size, QColor(210, 225, 255));
    return img;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QImage pictures[] = {supernovaRemnant(), globularCluster(), spiralGalaxy(), openCluster(), emissionNebula()};
    int number = 1;
    for (const QImage& picture : pictures) {
        const QString path = QDir(dir).filePath(QStringLiteral("Messier%1.bmp").arg(number++));
        if (!picture.save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
