// The oscillation and wave windows: Lissajous figures, superposition, waves, harmonic and damped oscillations.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "../MenuWindows.h"
#include "../PictureTextCheck.h"
#include "DampedTrace.h"
#include "RunToEnd.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/SimFrame.h"
#include "simulations/electricity/AcCircuits.h"
#include "simulations/electricity/RlcCircuit.h"
#include "simulations/mechanics/FreeFall.h"
#include "simulations/mechanics/NewtonSecondLaw.h"
#include "simulations/oscillations/DampedMotion.h"
#include "simulations/oscillations/HarmonicOscillations.h"
#include "simulations/oscillations/LissajousFigures.h"
#include "simulations/oscillations/Superposition.h"
#include "simulations/oscillations/Waves.h"

namespace {

// Whether a pixel is the colour, also after an AND with the scheme's light gradient: the colour's empty
// channels are empty, its others at least half bright.
bool IsColour(QRgb pixel, TColor colour) {
    const QRgb want = toRgb32(colour);
    for (int shift : {0, 8, 16}) {
        const int p = (pixel >> shift) & 0xFF;
        const int c = (want >> shift) & 0xFF;
        if (c == 0 ? p != 0 : p < 0x80) return false;
    }
    return true;
}

// Whether a pixel of that colour lies within radius pixels of the world point.
bool NearColour(const PaintBox* box, double x, double y, QPoint offset, TColor colour, int radius = 1) {
    const int px = int(std::nearbyint((x - XL) / ScaleX + offset.x()));
    const int py = int(std::nearbyint((YO - y) / ScaleY + offset.y()));
    const QImage picture = box->Picture();
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (picture.valid(px + dx, py + dy) && IsColour(picture.pixel(px + dx, py + dy), colour)) return true;
    return false;
}

int CountColour(const PaintBox* box, const QRect& area, TColor colour) {
    const QImage picture = box->Picture();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (fromRgb32(picture.pixel(x, y)) == colour) ++n;
    return n;
}

void MoveMouse(PaintBox* box, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), box->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
}

// Opens the window through the main window's table and runs body on it once it is shown; body ends with the
// window closed. Returns whether the window is gone afterwards.
template <class TForm>
bool OpenAndClose(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& body) {
    QTimer::singleShot(0, [&] {
        if (form) body(form.data());
    });
    return OpenWindow(name, {}) && form.isNull();
}

// Opens the window through the main window's table, lets start run it and presses Esc after a few timer
// ticks. Returns the ticks seen (negative: not opened or not closed).
template <class TForm>
int OpenRunAndEsc(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& start) {
    int seen = -1;
    QTimer::singleShot(0, [&] {
        QPointer<TForm> window = form;
        if (!window) return;
        int ticks = 0;
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] {
            if (++ticks == 5 && window) QTest::keyClick(window, Qt::Key_Escape);
        });
        counter.start(10);
        start(window);
        counter.stop();
        seen = ticks;
    });
    if (!OpenWindow(name, {})) return -2;
    return form.isNull() ? seen : -3;
}

// ---- the read-outs of one moment, in every window whose run shows a time

// A run's time read-out: "t = 3.71 s", "Time t: 2.5 s" or a bare "3.7 s", "0.125 ms", "12.5 min" (its caption
// beside it).
const QRegularExpression TimeReadOut(QStringLiteral("^(?:.*[=:]\\s*)?([-+]?\\d+(?:[.,]\\d+)?)\\s*(?:s|ms|min)$"));

// The number a read-out shows after its "=" (or the whole text), with either decimal sign; NaN when none.
double ReadOutValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral("([-+]?\\d+(?:[.,]\\d+)?)"));
    const int equals = int(text.lastIndexOf(QLatin1Char('=')));
    const QRegularExpressionMatch m = number.match(text, equals < 0 ? 0 : equals);
    return m.hasMatch() ? m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : std::nan("");
}

// Every number a read-out shows, in order ("v = 1.5 m/s = 5.4 km/h": 1.5, 5.4).
QList<double> ReadOutNumbers(const QString& text) {
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(?:[.,]\\d+)?"));
    QList<double> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers << it.next().captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return numbers;
}

// Whether a read-out with the decimals shows the value (half its last place each way, and a hair for the
// binary fraction).
bool Shows(double shown, double value, int decimals) {
    return std::fabs(shown - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::max(1.0, std::fabs(value));
}

// What a window shows at one step of its run, checked against the physics worked out here: the mismatches.
using TMomentCheck = std::function<QStringList(TSimForm*)>;

// Alternating current circuits: the phase angle shown is the moment; U = Û sin φ, I = Î sin(φ + shift) at it, to
// their two decimals, and the time shown lies at that angle of the period.
QStringList AcMoment(TSimForm* window) {
    auto* f = static_cast<TAcCircuitsWindow*>(window);
    const double peakU = f->ScrollBar1->value() / 10.0, period = f->ScrollBar2->value() / 10.0;
    const double peakI = double(f->ScrollBar1->value()) / f->ScrollBar3->value();
    const double shift = f->RadioButton2->isChecked() ? 90 : f->RadioButton3->isChecked() ? -90 : 0;
    const double t = ReadOutValue(f->Label10->text()), u = ReadOutValue(f->Label11->text());
    const double i = ReadOutValue(f->Label12->text()), phi = ReadOutValue(f->Label14->text());
    const double rad = M_PI / 180;
    QStringList wrong;
    const QString shown =
        QStringList{f->Label10->text(), f->Label11->text(), f->Label12->text(), f->Label14->text()}.join(u", ");
    if (std::fabs(u - peakU * std::sin(phi * rad)) > 0.005 + 1e-9)
        wrong << QStringLiteral("%1: U at that angle is %2").arg(shown).arg(peakU * std::sin(phi * rad), 0, 'f', 4);
    if (std::fabs(i - peakI * std::sin((phi + shift) * rad)) > 0.005 + 1e-9)
        wrong << QStringLiteral("%1: I at that angle is %2")
                     .arg(shown)
                     .arg(peakI * std::sin((phi + shift) * rad), 0, 'f', 4);
    const double turns = t / period - phi / 360;
    if (std::fabs(turns - std::nearbyint(turns)) * period > 0.005 + 1e-9)
        wrong << QStringLiteral("%1: the time lies at %2 degrees")
                     .arg(shown)
                     .arg(std::fmod(t / period, 1) * 360, 0, 'f', 2);
    // The picture: the phasors' projections, the points on the curves and their time carry what is shown.
    const std::tuple<const char*, double, double> drawn[] = {
        {"voltage phasor", peakU * std::sin(AcVoltageAngle * rad), u},
        {"current phasor", peakI * std::sin((AcCurrentAngle + shift) * rad), i},
        {"voltage point", AcVoltage, u},
        {"current point", AcCurrent, i},
        {"points' time", AcTime, t},
    };
    for (const auto& [what, value, read] : drawn)
        if (!(std::fabs(value - read) <= 0.005 + 1e-9))
            wrong << QStringLiteral("%1: the picture's %2 stands at %3")
                         .arg(shown, QString::fromLatin1(what))
                         .arg(value, 0, 'f', 4);
    return wrong;
}

// Damped oscillation: y = A e^(-delta t) cos(omega t) (cosh when overdamped) at the shown t, to its two decimals;
// "y = 0 m" once the envelope has fallen below 0.01 m by the next step. The trace's newest point stands under the
// mass, 0.2 s before that moment (to within the 0.1 s a pixel column spans): its rows meet those of y over that time.
QStringList DampedMoment(TSimForm* window) {
    auto* f = static_cast<TDampedMotionWindow*>(window);
    const double A = f->ScrollBar4->value() / 10.0, delta = f->ScrollBar3->value() / 100.0;
    const double omega0 = std::sqrt(f->ScrollBar2->value() / double(f->ScrollBar1->value()));
    const auto y = [&](double t) {
        const double w2 = omega0 * omega0 - delta * delta;
        const double swing = w2 >= 0 ? std::cos(std::sqrt(w2) * t) : std::cosh(std::sqrt(-w2) * t);
        return A * std::exp(-delta * t) * swing;
    };
    const QString tText = f->Label10->text(), yText = f->Label11->text();
    if (!tText.startsWith(QLatin1String("t = ")) || !tText.endsWith(QLatin1String(" s")) ||
        !yText.startsWith(QLatin1String("y = ")) || !yText.endsWith(QLatin1String(" m")))
        return {QStringLiteral("read-outs \"%1\", \"%2\"").arg(tText, yText)};
    const double t = ReadOutValue(tText), shown = ReadOutValue(yText);
    if (const QString trace = DampedTraceWrong(f, t, y); !trace.isEmpty()) return {trace};
    if (yText == QLatin1String("y = 0 m"))
        return A * std::exp(-delta * (t + 0.1)) < 0.01 || y(t + 0.1) < 0.01 ? QStringList()
                                                                            : QStringList{tText + ", " + yText};
    if (std::fabs(shown - y(t)) > 0.005 + 1e-9)
        return {QStringLiteral("%1, %2 where y = %3").arg(tText, yText).arg(y(t), 0, 'f', 4)};
    return {};
}

// Newton's second law (Atwood's machine): a = Δm g / (2m + Δm) from rest; v = a t, s = a t² / 2 and the wheel
// (radius 2 m) turned by s at the shown t.
QStringList AtwoodMoment(TSimForm* window) {
    auto* f = static_cast<TNewtonSecondLawWindow*>(window);
    const double m = f->ScrollBar1->value() / 10.0, dm = f->ScrollBar2->value() / 100.0;
    const double a = dm * 9.81 / (2 * m + dm);
    const double t = ReadOutValue(f->Label8->text());
    const double s = a * t * t / 2;
    const QString shown =
        QStringList{f->Label8->text(), f->Label7->text(), f->Label12->text(), f->Label13->text()}.join(
            QStringLiteral(", "));
    if (Shows(ReadOutValue(f->Label7->text()), a * t, 3) && Shows(ReadOutValue(f->Label12->text()), s, 3) &&
        Shows(ReadOutValue(f->Label13->text()), s / (2 * M_PI * 2) * 360, 1))
        return {};
    return {QStringLiteral("%1 where v = %2, s = %3").arg(shown).arg(a * t, 0, 'f', 4).arg(s, 0, 'f', 4)};
}

// Free fall with air resistance, a = g - (k/10) v² from rest: v = vt tanh(g t / vt), s = vt²/g ln cosh(g t / vt),
// vt = √(10 g / k); without air resistance v = g t, s = g t² / 2.
QStringList FallMoment(TSimForm* window) {
    auto* f = static_cast<TFreeFallWindow*>(window);
    constexpr double g = 9.81;
    const double k = f->ScrollBar1->value() / 100.0;
    const double t = ReadOutValue(f->Label10->text());
    double v = g * t, s = g * t * t / 2;
    if (k > 0) {
        const double vt = std::sqrt(10 * g / k);
        v = vt * std::tanh(g * t / vt);
        s = vt * vt / g * std::log(std::cosh(g * t / vt));
    }
    const QList<double> velocity = ReadOutNumbers(f->Label12->text());
    if (velocity.size() == 2 && Shows(velocity[0], v, 5) && Shows(velocity[1], 3.6 * v, 3) &&
        Shows(ReadOutValue(f->Label14->text()), s, 2))
        return {};
    return {QStringLiteral("%1, %2, %3 where v = %4, s = %5")
                .arg(f->Label10->text(), f->Label12->text(), f->Label14->text())
                .arg(v, 0, 'f', 6)
                .arg(s, 0, 'f', 3)};
}

// RLC circuit, the capacitor discharging from Q0 with no current at the start: δ = R / 2L, ω0² = 1 / LC;
// Q = Q0 e^(-δt) (cos ωt + δ/ω sin ωt), I = -dQ/dt = Q0 ω0²/ω e^(-δt) sin ωt (cosh and sinh with κ = √(δ² - ω0²)
// when overdamped, 1 + δt and ω0² t at the limit), Q in 10^-6 C and I in 10^-2 A at the time shown in ms, to
// their three decimals and the half microsecond of the time.
QStringList RlcMoment(TSimForm* window) {
    auto* f = static_cast<TRlcCircuitWindow*>(window);
    const double r = f->ScrollBar1->value() / 10.0, l = f->ScrollBar2->value() / 10.0 * 1e-3;
    const double cap = f->ScrollBar3->value() / 10.0 * 1e-6, q0 = f->ScrollBar4->value() / 10.0;
    const double delta = r / (2 * l), w0 = 1 / std::sqrt(l * cap), beat = w0 * w0 - delta * delta;
    const auto q = [&](double t) {
        if (beat > 0)
            return q0 * std::exp(-delta * t) *
                   (std::cos(std::sqrt(beat) * t) + delta / std::sqrt(beat) * std::sin(std::sqrt(beat) * t));
        if (beat < 0)
            return q0 * std::exp(-delta * t) *
                   (std::cosh(std::sqrt(-beat) * t) + delta / std::sqrt(-beat) * std::sinh(std::sqrt(-beat) * t));
        return q0 * std::exp(-delta * t) * (1 + delta * t);
    };
    const auto i = [&](double t) {
        double spread = t;
        if (beat > 0) spread = std::sin(std::sqrt(beat) * t) / std::sqrt(beat);
        if (beat < 0) spread = std::sinh(std::sqrt(-beat) * t) / std::sqrt(-beat);
        return 1e-4 * q0 * w0 * w0 * std::exp(-delta * t) * spread;
    };
    const double t = ReadOutValue(f->Label53->text()) / 1000;
    const auto near = [&](double shown, const std::function<double(double)>& value) {
        constexpr double HalfMicrosecond = 0.5e-6;
        const double reach = std::max(std::fabs(value(t + HalfMicrosecond) - value(t)),
                                      std::fabs(value(t - HalfMicrosecond) - value(t)));
        return std::fabs(shown - value(t)) <= 0.5e-3 + reach + 1e-9;
    };
    QStringList wrong;
    const double shownQ = ReadOutValue(f->Label38->text()), shownI = ReadOutValue(f->Label4->text());
    if (!near(shownQ, q) || !near(shownI, i))
        wrong << QStringLiteral("%1 ms: Q %2, I %3 where Q = %4, I = %5")
                     .arg(f->Label53->text(), f->Label38->text(), f->Label4->text())
                     .arg(q(t), 0, 'f', 4)
                     .arg(i(t), 0, 'f', 4);
    // The picture: the dots on the two curves stand at the moment shown, and T is the period the curves repeat
    // with, 2π / ω_d (none without oscillation).
    if (!(std::fabs(RlcTime - t) <= 0.5e-6 + 1e-12) || !(std::fabs(RlcCharge - shownQ) <= 0.5e-3 + 1e-9) ||
        !(std::fabs(RlcCurrent - shownI) <= 0.5e-3 + 1e-9))
        wrong << QStringLiteral("%1 ms: Q %2, I %3 where the dots stand at %4 ms: %5, %6")
                     .arg(f->Label53->text(), f->Label38->text(), f->Label4->text())
                     .arg(RlcTime * 1000, 0, 'f', 4)
                     .arg(RlcCharge, 0, 'f', 4)
                     .arg(RlcCurrent, 0, 'f', 4);
    const QString periodText = f->Label40->text();
    const bool periodShown = beat > 0 ? Shows(ReadOutValue(periodText), 2 * M_PI / std::sqrt(beat) * 1000, 2)
                                      : periodText == QStringLiteral("∞");
    if (!periodShown)
        wrong << QStringLiteral("T = %1 where the curves repeat every %2 ms")
                     .arg(periodText)
                     .arg(beat > 0 ? 2 * M_PI / std::sqrt(beat) * 1000 : INFINITY, 0, 'f', 4);
    return wrong;
}

// The windows whose runs show a time beside their values, by caption, with the physics of their moment.
const std::map<QString, TMomentCheck>& MomentChecks() {
    static const std::map<QString, TMomentCheck> checks{
        {QStringLiteral("Alternating current circuits"), AcMoment},
        {QStringLiteral("Mechanical damped harmonic motion"), DampedMoment},
        {QStringLiteral("RLC circuit"), RlcMoment},
        {QStringLiteral("Newton's second law"), AtwoodMoment},
        {QStringLiteral("Free fall"), FallMoment},
    };
    return checks;
}

// Steps looked at in each run: more than a period of the AC circuit at its start values.
constexpr int MomentSteps = 400;

// ---- read-outs left behind: by a run, or by the mouse

QStringList Texts(const QList<QLabel*>& labels) {
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

// A change of one setting of a window and its undoing.
struct TSourceChange {
    std::function<void()> Apply;
    std::function<void()> Undo;
};

// The first slider moved a step, else the first radio button not ticked, else the first check box; none when the
// window has none of them.
TSourceChange FirstSettingChange(TSimForm* form) {
    const auto usable = [form](const QWidget* w) { return w->isEnabled() && w->isVisibleTo(form); };
    for (QScrollBar* bar : form->findChildren<QScrollBar*>())
        if (usable(bar) && bar->minimum() < bar->maximum()) {
            const int was = bar->value();
            const int to = was < bar->maximum() ? was + 1 : was - 1;
            return {[bar, to] { bar->setValue(to); }, [bar, was] { bar->setValue(was); }};
        }
    QRadioButton* ticked = nullptr;
    for (QRadioButton* radio : form->findChildren<QRadioButton*>())
        if (radio->isChecked()) ticked = radio;
    for (QRadioButton* radio : form->findChildren<QRadioButton*>())
        if (usable(radio) && !radio->isChecked() && ticked && ticked->parent() == radio->parent())
            return {[radio] { radio->click(); }, [ticked] { ticked->click(); }};
    for (QCheckBox* box : form->findChildren<QCheckBox*>())
        if (usable(box)) return {[box] { box->click(); }, [box] { box->click(); }};
    return {};
}

// Labels a run leaves standing after a setting has changed, on purpose, by caption and the label's value it
// keeps: Newton's third law keeps the distance the carts stand at, which the masses do not change.
bool KeptOnPurpose(const QString& caption, const QString& text) {
    return caption == QLatin1String("Newton's third law") && text.endsWith(QLatin1String(" m")) &&
           !text.contains(QLatin1Char('/'));
}

// Whether two texts read the same: the same words round the same numbers ("0 m/s" and "0.000 m/s" do).
bool SameReading(const QString& a, const QString& b) {
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+(?:[.,]\\d+)?"));
    return QString(a).replace(number, QStringLiteral("#")) == QString(b).replace(number, QStringLiteral("#")) &&
           ReadOutNumbers(a) == ReadOutNumbers(b);
}

// Moves the mouse over the box until the read-out shows something; the point, or none.
std::optional<QPoint> ShowReadOut(PaintBox* box, const QLabel* readOut) {
    constexpr int Grid = 8;
    for (int i = 1; i < Grid; ++i)
        for (int j = 1; j < Grid; ++j) {
            const QPoint p(box->width() * i / Grid, box->height() * j / Grid);
            MoveMouse(box, p);
            if (!readOut->text().isEmpty()) return p;
        }
    return std::nullopt;
}

// A window's read-out of the point under the mouse (the label the mouse passes through) is empty once another item
// of a list is chosen (it was read from the last item's picture, even where the axes happen to be the same), and
// after a slider, radio button or check box has changed empty or still what the point under the mouse reads.
// Returns whether the window has such a read-out.
bool MouseReadOutLeftOvers(TSimForm* form, QStringList& wrong) {
    PaintBox* box = form->SceneBox();
    QLabel* readOut = nullptr;
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->testAttribute(Qt::WA_TransparentForMouseEvents)) readOut = label;
    if (!box || !readOut) return false;
    DrawSimulation(box);
    const auto usable = [form](const QWidget* w) { return w->isEnabled() && w->isVisibleTo(form); };
    struct TChange {
        QString What;
        std::function<void()> Make;
        bool Clears = false;
    };
    QList<TChange> changes;
    for (QListWidget* list : form->findChildren<QListWidget*>())
        if (usable(list) && list->count() > 1)
            changes.append({QStringLiteral("another item of its list"),
                            [list] { list->setCurrentRow((list->currentRow() + 1) % list->count()); }, true});
    for (QScrollBar* bar : form->findChildren<QScrollBar*>())
        if (usable(bar))
            changes.append({QStringLiteral("a slider moved"), [bar] {
                                bar->setValue(bar->value() == bar->minimum() ? bar->maximum() : bar->minimum());
                            }});
    for (QRadioButton* radio : form->findChildren<QRadioButton*>())
        if (usable(radio) && !radio->isChecked())
            changes.append({QStringLiteral("\"%1\" ticked").arg(radio->text()), [radio] { radio->click(); }});
    for (QCheckBox* check : form->findChildren<QCheckBox*>())
        if (usable(check))
            changes.append({QStringLiteral("\"%1\" clicked").arg(check->text()), [check] { check->click(); }});
    for (const TChange& change : std::as_const(changes)) {
        const std::optional<QPoint> p = ShowReadOut(box, readOut);
        if (!p) {
            wrong << QStringLiteral("%1: no read-out before %2").arg(form->windowTitle(), change.What);
            continue;
        }
        const QString before = readOut->text();
        change.Make();
        const QString kept = readOut->text();
        MoveMouse(box, *p);
        if (!kept.isEmpty() && change.Clears)
            wrong << QStringLiteral("%1, %2: \"%3\", read from the last item's picture, stays")
                         .arg(form->windowTitle(), change.What, kept);
        else if (!kept.isEmpty() && kept != readOut->text())
            wrong << QStringLiteral("%1, %2: \"%3\" stays where the mouse reads \"%4\" (before: \"%5\")")
                         .arg(form->windowTitle(), change.What, kept, readOut->text(), before);
    }
    return true;
}
} // namespace

class TestOscillations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
        BuildMessageTable();
    }
    void cleanup() {
        delete LissajousFiguresWindow.data();
        delete SuperpositionWindow.data();
        delete WavesWindow.data();
        delete HarmonicOscillationsWindow.data();
        delete DampedMotionWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- Lissajous figures

    void lissajousLabels_data() {
        QTest::addColumn<int>("f1");
        QTest::addColumn<int>("f2");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("start") << 20 << 30 << 0
                               << QStringList{"= 8.0*sin(2.0*x)", "= 8.0*cos(3.0*x)", "0.667", "2.0 Hz", "0 °"};
        QTest::newRow("phase 90") << 20 << 30 << 90
                                  << QStringList{"= 8.0*sin(2.0*x)", "= 8.0*cos(3.0*x+1.571)", "0.667", "2.0 Hz",
                                                 "90 °"};
        QTest::newRow("f2 0") << 20 << 0 << 0
                              << QStringList{"= 8.0*sin(2.0*x)", "= 8.0*cos(0.0*x)", "", "2.0 Hz", "0 °"};
        QTest::newRow("f1 0") << 0 << 30 << 0
                              << QStringList{"= 8.0*sin(0.0*x)", "= 8.0*cos(3.0*x)", "0.000", "0.0 Hz", "0 °"};
    }
    void lissajousLabels() {
        QFETCH(int, f1);
        QFETCH(int, f2);
        QFETCH(int, phase);
        QFETCH(QStringList, texts);
        LissajousFiguresWindow = new TLissajousFiguresWindow;
        LissajousFiguresWindow->ScrollBar1->setValue(f1);
        LissajousFiguresWindow->ScrollBar2->setValue(f2);
        LissajousFiguresWindow->ScrollBar3->setValue(phase);
        QCOMPARE((QStringList{LissajousFiguresWindow->Label12->text(), LissajousFiguresWindow->Label14->text(),
                              LissajousFiguresWindow->Label16->text(), LissajousFiguresWindow->Label1->text(),
                              LissajousFiguresWindow->Label3->text()}),
                 texts);
        QCOMPARE(LissajousFiguresWindow->Label4->text(), QStringLiteral("10"));
        QCOMPARE(LissajousFiguresWindow->Label6->text(), QStringLiteral("8.0"));
    }

    // f1 = f2 = 1, a = b = 8: phase 90 degrees is the line y = -x, phase 0 the circle of radius 8, resolution 0
    // draws nothing.
    void lissajousFigures() {
        LissajousFiguresWindow = new TLissajousFiguresWindow;
        const QPoint plot(40, 25);
        LissajousFiguresWindow->ScrollBar1->setValue(10);
        LissajousFiguresWindow->ScrollBar2->setValue(10);
        LissajousFiguresWindow->ScrollBar3->setValue(90);
        for (double x : {-7.0, -4.0, 2.0, 5.0})
            QVERIFY2(NearColour(LissajousFiguresWindow->Paintbox2, x, -x, plot, clBlue),
                     qPrintable(QString::number(x)));
        QVERIFY(!NearColour(LissajousFiguresWindow->Paintbox2, 4, 4, plot, clBlue, 3));
        QVERIFY(!NearColour(LissajousFiguresWindow->Paintbox2, -5, -5, plot, clBlue, 3));

        LissajousFiguresWindow->ScrollBar3->setValue(0);
        // The whole circle, also where the curve closes (the start point (0, 8)).
        for (int k = 0; k < 16; ++k) {
            const double angle = k * M_PI / 8;
            QVERIFY2(
                NearColour(LissajousFiguresWindow->Paintbox2, 8 * std::cos(angle), 8 * std::sin(angle), plot, clBlue),
                qPrintable(QString::number(k)));
        }
        QVERIFY(!NearColour(LissajousFiguresWindow->Paintbox2, 4, 4, plot, clBlue, 3));

        QVERIFY(CountColour(LissajousFiguresWindow->Paintbox2, QRect(41, 26, 311, 298), clBlue) > 500);
        LissajousFiguresWindow->ScrollBar4->setValue(0);
        // Inside the plot (the axis arrowheads outside it are blue too).
        QCOMPARE(CountColour(LissajousFiguresWindow->Paintbox2, QRect(41, 26, 311, 298), clBlue), 0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The read-out shows the world point under the mouse, and nothing over the margins.
    void lissajousReadOut() {
        LissajousFiguresWindow = new TLissajousFiguresWindow;
        LissajousFiguresWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(LissajousFiguresWindow));
        // Pixel (196, 175): x = (196 - 39) * 20 / 313 - 10, y = 10 - (175 - 25) * 20 / 300.
        MoveMouse(LissajousFiguresWindow->Paintbox2, QPoint(196, 175));
        QCOMPARE(LissajousFiguresWindow->Label20->text(), QStringLiteral(" x =  0.03    y =  0.00 "));
        MoveMouse(LissajousFiguresWindow->Paintbox2, QPoint(10, 10));
        QCOMPARE(LissajousFiguresWindow->Label20->text(), QString());
    }

    // The window's name and the frequency captions in English, in the Lissajous and the superposition window.
    void frequencyCaptionsInEnglish() {
        LissajousFiguresWindow = new TLissajousFiguresWindow;
        QCOMPARE(LissajousFiguresWindow->windowTitle(), QStringLiteral("Lissajous figures"));
        QCOMPARE(LissajousFiguresWindow->Label7->text(), QStringLiteral("Frequency f1 ="));
        QCOMPARE(LissajousFiguresWindow->Label8->text(), QStringLiteral("Frequency f2 ="));
        SuperpositionWindow = new TSuperpositionWindow;
        QCOMPARE(SuperpositionWindow->Label3->text(), QStringLiteral("Frequency f1 ="));
        QCOMPARE(SuperpositionWindow->Label9->text(), QStringLiteral("Frequency f2 ="));
    }

    void lissajousFromMenu() {
        QVERIFY(OpenAndClose<TLissajousFiguresWindow>(QStringLiteral("LissajouscheFiguren1"), LissajousFiguresWindow,
                                                      [](TLissajousFiguresWindow* f) {
                                                          f->ScrollBar1->setValue(55);
                                                          f->ScrollBar4->setValue(40);
                                                          QTest::keyClick(f, Qt::Key_Escape);
                                                      }));
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- harmonic oscillations

    void harmonicLabels_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("start") << 20 << QStringList{"7.00", "2.0 s", "0.0 °", "0.50 Hz", "3.14 1/s"};
        QTest::newRow("T 0.5 s") << 5 << QStringList{"7.00", "0.5 s", "0.0 °", "2.00 Hz", "12.57 1/s"};
    }
    void harmonicLabels() {
        QFETCH(int, period);
        QFETCH(QStringList, texts);
        HarmonicOscillationsWindow = new THarmonicOscillationsWindow;
        HarmonicOscillationsWindow->ScrollBar2->setValue(period);
        QCOMPARE((QStringList{HarmonicOscillationsWindow->Label9->text(), HarmonicOscillationsWindow->Label10->text(),
                              HarmonicOscillationsWindow->Label11->text(), HarmonicOscillationsWindow->Label2->text(),
                              HarmonicOscillationsWindow->Label8->text()}),
                 texts);
    }

    // At t = 0 with phi0 = 0 the markers stand at +A, 0 and -A.
    void harmonicMarkers() {
        HarmonicOscillationsWindow = new THarmonicOscillationsWindow;
        QCOMPARE(HarmonicTime, 0.0);
        QCOMPARE(HarmonicX, 7.0);
        QCOMPARE(HarmonicV + 1, 1.0);
        QCOMPARE(HarmonicA, -7.0);
        const QPoint plot(45, 25);
        QVERIFY(NearColour(HarmonicOscillationsWindow->Paintbox2, 0, 7, plot, clGreen, 2));
        QVERIFY(NearColour(HarmonicOscillationsWindow->Paintbox2, 0, 0, plot, clBlue, 2));
        QVERIFY(NearColour(HarmonicOscillationsWindow->Paintbox2, 0, -7, plot, clRed, 2));
        // The curves: x(1 s) = 7 cos(pi) = -7, v/omega(0.5 s) = -7 sin(pi/2) = -7, a/omega^2(2 s) = -7.
        QVERIFY(NearColour(HarmonicOscillationsWindow->Paintbox2, 1, -7, plot, clGreen, 2));
        QVERIFY(NearColour(HarmonicOscillationsWindow->Paintbox2, 0.5, -7, plot, clBlue, 2));
        QVERIFY(NearColour(HarmonicOscillationsWindow->Paintbox2, 3, 7, plot, clRed, 2));

        for (QCheckBox* box : {HarmonicOscillationsWindow->CheckBox1, HarmonicOscillationsWindow->CheckBox2,
                               HarmonicOscillationsWindow->CheckBox3})
            box->click();
        QVERIFY(!NearColour(HarmonicOscillationsWindow->Paintbox2, 1, -7, plot, clGreen, 2));
        QVERIFY(!NearColour(HarmonicOscillationsWindow->Paintbox2, 0.5, -7, plot, clBlue, 2));
        QVERIFY(!NearColour(HarmonicOscillationsWindow->Paintbox2, 3, 7, plot, clRed, 2));
        QVERIFY(!NearColour(HarmonicOscillationsWindow->Paintbox2, 0, 7, plot, clGreen, 2));
        QVERIFY(!NearColour(HarmonicOscillationsWindow->Paintbox2, 0, -7, plot, clRed, 2));
        QVERIFY(LastDrawError().isEmpty());
    }

    // The markers at t = 0 stand whole, their left halves too (left of the y axis), and the caption's pieces
    // stand apart: "a", "/", "ω" and the raised "2" of a/ω² each with a blank column between them.
    void harmonicMarkersAndCaptionStandFree() {
        HarmonicOscillationsWindow = new THarmonicOscillationsWindow;
        const QPoint plot(45, 25);
        for (const auto& [y, colour] : {std::pair{7.0, clGreen}, std::pair{0.0, clBlue}, std::pair{-7.0, clRed}})
            QVERIFY2(NearColour(HarmonicOscillationsWindow->Paintbox2, -3 * ScaleX, y, plot, colour, 0),
                     qPrintable(QString::number(y)));

        const QImage picture = HarmonicOscillationsWindow->Paintbox2->Picture();
        const auto reddish = [](QRgb p) { return qRed(p) > 128 && qGreen(p) < 100 && qBlue(p) < 100; };
        int runs = 0;
        bool inRun = false;
        for (int x = 50; x < 250; ++x) {
            bool ink = false;
            for (int y = 0; y < 24; ++y)
                ink = ink || reddish(picture.pixel(x, y));
            runs += ink && !inRun;
            inRun = ink;
        }
        QVERIFY2(runs >= 4, qPrintable(QString::number(runs)));
    }

    // The time axis's caption "t[s]" stands off the grid: no grid line (t = 0 .. 10 over the plot's height, the
    // elongation lines -10 .. 10 over its width) and no tick of the time axis comes within a pixel of its letters,
    // at the opening and at the slider ends.
    void harmonicTimeCaptionOffTheGrid_data() {
        QTest::addColumn<int>("amplitude");
        QTest::addColumn<int>("period");
        QTest::newRow("opening") << -1 << -1;
        QTest::newRow("largest, fastest") << 1000 << 5;
        QTest::newRow("none, slowest") << 0 << 200;
    }
    void harmonicTimeCaptionOffTheGrid() {
        QFETCH(int, amplitude);
        QFETCH(int, period);
        HarmonicOscillationsWindow = new THarmonicOscillationsWindow;
        HarmonicOscillationsWindow->show();
        if (amplitude >= 0) HarmonicOscillationsWindow->ScrollBar1->setValue(amplitude);
        if (period >= 0) HarmonicOscillationsWindow->ScrollBar2->setValue(period);
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(HarmonicOscillationsWindow->Paintbox2);
        const PictureMarks marks = PictureRecords::Of(HarmonicOscillationsWindow->Paintbox2->Picture());
        PictureRecords::SetEnabled(false);
        QRect caption;
        for (const PictureText& t : marks.Texts)
            if (t.Text == QLatin1String("t[s]")) caption = t.Ink;
        QVERIFY(!caption.isEmpty());
        const QRect near = caption.adjusted(-1, -1, 1, 1);
        // The grid in the composed picture: the scene's plot at (45, 25), 591 x 226 pixels.
        constexpr int Left = 45, Top = 25, Width = 591, Height = 226, TickHalf = 10;
        const int axis = Top + Height / 2;
        for (int i = 0; i <= 10; ++i) {
            const int x = Left + int(std::nearbyint(i * Width / 10.0));
            const int y = Top + int(std::nearbyint(i * Height / 10.0));
            QVERIFY2(!near.intersects(QRect(QPoint(x, std::min(Top, axis - TickHalf)),
                                            QPoint(x, std::max(Top + Height, axis + TickHalf)))),
                     qPrintable(QStringLiteral("t = %1 s").arg(i)));
            QVERIFY2(!near.intersects(QRect(QPoint(Left, y), QPoint(Left + Width, y))),
                     qPrintable(QStringLiteral("row %1").arg(y)));
        }
        // And whole inside the picture.
        QVERIFY(QRect(QPoint(2, 1), HarmonicOscillationsWindow->Paintbox2->Picture().size() - QSize(4, 2))
                    .contains(caption));
        QVERIFY(LastDrawError().isEmpty());
    }

    // v / omega is the derivative of x over omega, a / omega^2 that of v over omega, and a / omega^2 = -x.
    void harmonicDerivatives() {
        const double A = 3, T = 1.7, phi0 = 40, h = 1e-5;
        const double omega = 2 * M_PI / T;
        for (double t : {0.0, 0.83, 2.9}) {
            SetHarmonicState(A, T, phi0, t + h);
            const double x1 = HarmonicX, v1 = HarmonicV;
            SetHarmonicState(A, T, phi0, t - h);
            const double x0 = HarmonicX, v0 = HarmonicV;
            SetHarmonicState(A, T, phi0, t);
            QVERIFY(std::abs((x1 - x0) / (2 * h) / omega - HarmonicV) < 1e-6);
            QVERIFY(std::abs((v1 - v0) / (2 * h) / omega - HarmonicA) < 1e-6);
            QVERIFY(std::abs(HarmonicA + HarmonicX) < 1e-12);
            QVERIFY(std::abs(std::hypot(HarmonicX, HarmonicV) - A) < 1e-12);
        }
    }

    // A run draws 100 frames, the last at t = 10.0 s; Origin brings the markers back to t = 0.
    void harmonicRun() {
        HarmonicOscillationsWindow = new THarmonicOscillationsWindow;
        bool disabled = true;
        const int steps = RunToEnd(HarmonicOscillationsWindow.data(), HarmonicOscillationsWindow->Run, [&] {
            disabled = disabled && !HarmonicOscillationsWindow->ScrollBar1->isEnabled() &&
                       !HarmonicOscillationsWindow->CheckBox3->isEnabled();
        });
        QCOMPARE(steps, 100);
        QVERIFY(disabled);
        QCOMPARE(ResultText(HarmonicTime, 1), QStringLiteral("10.0"));
        QCOMPARE(HarmonicOscillationsWindow->Btn_Sim->text(), QStringLiteral("&Start"));
        QVERIFY(HarmonicOscillationsWindow->ScrollBar1->isEnabled());
        QVERIFY(HarmonicOscillationsWindow->bsSkinButton4->isEnabled());
        // x(10 s) with T = 2 s is back at +A.
        QVERIFY(std::abs(HarmonicX - 7) < 1e-9);

        HarmonicOscillationsWindow->ScrollBar3->setValue(90);
        HarmonicOscillationsWindow->bsSkinButton4->click();
        QCOMPARE(HarmonicTime, 0.0);
        QVERIFY(std::abs(HarmonicV + 7) < 1e-12);
        QVERIFY(!HarmonicOscillationsWindow->bsSkinButton4->isEnabled());

        // Origin during a run ends it with the markers at t = 0.
        const int partial = RunToEnd(HarmonicOscillationsWindow.data(), HarmonicOscillationsWindow->Run, [&] {
            if (HarmonicTime > 0.45) HarmonicOscillationsWindow->bsSkinButton4->click();
        });
        QCOMPARE(partial, 5);
        QCOMPARE(HarmonicTime, 0.0);
        QCOMPARE(HarmonicOscillationsWindow->Btn_Sim->text(), QStringLiteral("&Start"));
    }

    void harmonicFromMenu() {
        const int seen = OpenRunAndEsc<THarmonicOscillationsWindow>(
            QStringLiteral("HarmonischeSchwingung1"), HarmonicOscillationsWindow, [](THarmonicOscillationsWindow* f) {
                f->ScrollBar2->setValue(5);
                f->Run.PauseMs = 1;
                f->Btn_Sim->click();
            });
        QVERIFY2(seen >= 5, qPrintable(QString::number(seen)));
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- superposition

    void superpositionLabels() {
        SuperpositionWindow = new TSuperpositionWindow;
        QCOMPARE((QStringList{SuperpositionWindow->Label5->text(), SuperpositionWindow->Label6->text(),
                              SuperpositionWindow->Label11->text(), SuperpositionWindow->Label12->text(),
                              SuperpositionWindow->Label2->text()}),
                 (QStringList{"0.5 Hz", "1.6", "0.8 Hz", "1", "0 °"}));
        QVERIFY(SuperpositionIdle);
        QVERIFY(SuperpositionWindow->StopFlag);
    }

    void superpositionTexts_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("y1");
        QTest::newRow("0") << 0 << "Y1 = 1.60*SIN(2*Pi*0.500*X)";
        QTest::newRow("30") << 30 << "Y1 = 1.60*SIN(2*Pi*0.50*X+0.524)";
        QTest::newRow("-30") << -30 << "Y1 = 1.60*SIN(2*Pi*0.50*X-0.524)";
    }
    void superpositionTexts() {
        QFETCH(int, phase);
        QFETCH(QString, y1);
        const TSuperpositionTexts t = SuperpositionTexts(50, 160, phase, 80, 100);
        QCOMPARE(t.Y1, y1);
        QCOMPARE(t.Y2, QStringLiteral("Y2 = 1.00*SIN(2*Pi*0.80*X)"));
        QCOMPARE(t.Yres, QStringLiteral("Yres = ") + y1.mid(5) + QStringLiteral("+1.00*SIN(2*Pi*0.80*X)"));
    }

    // At rest oscillation 1 has the phase difference, oscillation 2 phase 0, the red curve is their sum.
    void superpositionCurves() {
        SuperpositionWindow = new TSuperpositionWindow;
        SuperpositionWindow->ScrollBar3->setValue(60);
        const QPoint plot(30, 25);
        for (int column : {3, 30, 93, 201, 330}) {
            const double x = -10 + column * 20.0 / 383;
            const double y1 = 1.6 * std::sin(2 * M_PI * 0.5 * x + M_PI / 3);
            const double y2 = std::sin(2 * M_PI * 0.8 * x);
            QVERIFY2(NearColour(SuperpositionWindow->Paintbox2, x, y1 + 17, plot, clBlue),
                     qPrintable(QString::number(column)));
            QVERIFY2(NearColour(SuperpositionWindow->Paintbox2, x, y2 + 12, plot, clGreen),
                     qPrintable(QString::number(column)));
            QVERIFY2(NearColour(SuperpositionWindow->Paintbox2, x, y1 + y2 + 5, plot, clRed),
                     qPrintable(QString::number(column)));
        }
        QVERIFY(LastDrawError().isEmpty());
    }

    // Frame i of a cycle has the phase -i degrees; a repaint draws the same picture; Stop ends the run.
    void superpositionRun() {
        SuperpositionWindow = new TSuperpositionWindow;
        QList<double> phases;
        bool idle = true, disabled = true;
        QImage before, after;
        const int steps = RunToEnd(SuperpositionWindow.data(), SuperpositionWindow->Run, [&] {
            phases << WavePhase;
            idle = idle && SuperpositionIdle;
            disabled = disabled && !SuperpositionWindow->ScrollBar1->isEnabled() &&
                       !SuperpositionWindow->CheckBox1->isEnabled();
            // Whenever the run lets events through, the picture shows the state it stands in.
            if (phases.size() == 100)
                QTimer::singleShot(0, SuperpositionWindow.data(), [&] {
                    before = SuperpositionWindow->Paintbox2->Picture().copy();
                    DrawSimulation(SuperpositionWindow->Paintbox2);
                    after = SuperpositionWindow->Paintbox2->Picture().copy();
                });
            if (phases.size() == 362) SuperpositionWindow->Btn_Sim->click();
        });
        QCOMPARE(steps, 362);
        QCOMPARE(phases.value(0), -1.0);
        QCOMPARE(phases.value(99), -100.0);
        QCOMPARE(phases.value(359), -360.0);
        QCOMPARE(phases.value(360), -1.0);
        QCOMPARE(phases.value(361), -2.0);
        QVERIFY(!idle);
        QVERIFY(disabled);
        QVERIFY(!before.isNull());
        QCOMPARE(after, before);
        QVERIFY(SuperpositionIdle);
        QVERIFY(SuperpositionWindow->ScrollBar1->isEnabled());
        QCOMPARE(SuperpositionWindow->Btn_Sim->text(), QStringLiteral("&Start"));
        // The next start begins the cycle again.
        phases.clear();
        RunToEnd(SuperpositionWindow.data(), SuperpositionWindow->Run, [&] {
            phases << WavePhase;
            SuperpositionWindow->Btn_Sim->click();
        });
        QCOMPARE(phases, QList<double>{-1.0});
    }

    // A run without pause draws no more pictures than a screen shows, yet whenever it lets events through
    // (a paint, a click, a timer) its picture is that of the state it stands in, also long after its start.
    void superpositionPicturesMeetState() {
        SuperpositionWindow = new TSuperpositionWindow;
        SuperpositionWindow->ScrollBar7->setValue(0);
        SuperpositionWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(SuperpositionWindow));
        int steps = 0, checks = 0, mismatches = 0;
        const auto step = SuperpositionWindow->Run.Step;
        SuperpositionWindow->Run.Step = [&] {
            step();
            ++steps;
        };
        QElapsedTimer clock;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, SuperpositionWindow.data(), [&] {
            if (!SuperpositionWindow->Run.Running()) return;
            const QImage shown = SuperpositionWindow->Paintbox2->Picture().copy();
            DrawSimulation(SuperpositionWindow->Paintbox2);
            ++checks;
            if (SuperpositionWindow->Paintbox2->Picture() != shown) ++mismatches;
            if (clock.elapsed() > 400) SuperpositionWindow->Btn_Sim->click();
        });
        QTimer::singleShot(0, SuperpositionWindow.data(), [&] {
            clock.start();
            check.start(7);
            SuperpositionWindow->Btn_Sim->click();
        });
        QTRY_VERIFY(checks > 0 && !SuperpositionWindow->Run.Running());
        check.stop();
        QCOMPARE(mismatches, 0);
        // Fewer pictures than steps, unless the steps themselves are slower than a screen frame (a loaded machine or
        // a sanitizer build), where every pass is due to draw.
        constexpr double FrameMs = 1000.0 / 60;
        if (double(clock.elapsed()) / steps < FrameMs)
            QVERIFY2(steps > checks, qPrintable(QStringLiteral("%1 steps, %2 checks").arg(steps).arg(checks)));
        // The picture left after Stop is the state the run ended in.
        const QImage last = SuperpositionWindow->Paintbox2->Picture().copy();
        DrawSimulation(SuperpositionWindow->Paintbox2);
        QCOMPARE(SuperpositionWindow->Paintbox2->Picture(), last);
    }

    // The equations stand free of the curves and of the axes' captions whatever the sliders say, at rest and in
    // a run: both amplitudes at their ends, in step (the sum reaching 4), slow and fast, the longest equations.
    void superpositionEquationsStandFree_data() {
        QTest::addColumn<QList<int>>("sliders"); // f1, A1, phase difference, f2, A2
        QTest::addColumn<double>("runPhase");    // WavePhase of a running picture; NaN at rest
        QTest::addColumn<bool>("opposite");
        const double rest = qQNaN();
        QTest::newRow("largest, in step") << QList<int>{50, 200, 0, 50, 200} << rest << false;
        QTest::newRow("largest, slowest, running") << QList<int>{1, 200, 0, 1, 200} << 90.0 << false;
        QTest::newRow("largest, slowest, opposite") << QList<int>{1, 200, 0, 1, 200} << 90.0 << true;
        QTest::newRow("largest, fastest, half a turn") << QList<int>{150, 200, 180, 149, 200} << rest << false;
        QTest::newRow("largest, fastest, running") << QList<int>{150, 200, -180, 150, 200} << -45.0 << true;
        QTest::newRow("none, slowest") << QList<int>{1, 0, -180, 1, 0} << rest << false;
    }
    void superpositionEquationsStandFree() {
        QFETCH(QList<int>, sliders);
        QFETCH(double, runPhase);
        QFETCH(bool, opposite);
        SuperpositionWindow = new TSuperpositionWindow;
        SuperpositionWindow->show();
        QScrollBar* bars[] = {SuperpositionWindow->ScrollBar1, SuperpositionWindow->ScrollBar2,
                              SuperpositionWindow->ScrollBar3, SuperpositionWindow->ScrollBar4,
                              SuperpositionWindow->ScrollBar5};
        for (int i = 0; i < 5; ++i)
            bars[i]->setValue(sliders[i]);
        SuperpositionWindow->CheckBox1->setChecked(opposite);
        if (!std::isnan(runPhase)) {
            SuperpositionIdle = false;
            WavePhase = runPhase;
        }
        const QStringList problems = PictureTextCheck::PicturesNow(SuperpositionWindow.data(), QStringLiteral("set"));
        SuperpositionIdle = true;
        WavePhase = 0;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(LastDrawError().isEmpty());
    }

    void superpositionFromMenu() {
        const int seen = OpenRunAndEsc<TSuperpositionWindow>(QStringLiteral("Schwingungsberlagerung1"),
                                                             SuperpositionWindow, [](TSuperpositionWindow* f) {
                                                                 f->CheckBox1->click();
                                                                 f->ScrollBar7->setValue(1);
                                                                 f->Btn_Sim->click();
                                                             });
        QVERIFY2(seen >= 5, qPrintable(QString::number(seen)));
        QVERIFY(SuperpositionIdle);
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- waves

    // The window opens running (5 Hz, 8.00, "&Stop", sliders disabled); Label1 is the elongation at column 150.
    void wavesFromMenu() {
        int ticks = 0, runningTicks = 0;
        QStringList texts;
        bool labelMatches = true;
        QTimer::singleShot(0, [&] {
            if (!WavesWindow) return;
            auto* timer = new QTimer(WavesWindow);
            QObject::connect(timer, &QTimer::timeout, [&] {
                TWavesWindow* f = WavesWindow;
                if (!f) return;
                ++ticks;
                if (f->Run.Running()) {
                    ++runningTicks;
                    texts = QStringList{f->Btn_Sim->text(), f->Label21->text(), f->Label22->text(),
                                        f->ScrollBar1->isEnabled() ? "enabled" : "disabled"};
                    const double x = -10 + 150 * 20.0 / 596;
                    const double y = 8 * std::sin(2 * M_PI * 0.05 * x + WavePhase * M_PI / 180);
                    labelMatches = labelMatches && f->Label1->text() == ResultText(y, 2);
                }
                if (ticks == 8) QTest::keyClick(f, Qt::Key_Escape);
            });
            timer->start(10);
        });
        QVERIFY(OpenWindow(QStringLiteral("Wellen1"), {}));
        QVERIFY(WavesWindow.isNull());
        QVERIFY(runningTicks >= 3);
        QCOMPARE(texts, (QStringList{"&Stop", "5 Hz", "8.00", "disabled"}));
        QVERIFY(labelMatches);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The phase runs evenly through 354 frames a cycle; after Stop a repaint neither restarts the wave nor
    // changes its picture.
    void wavesStopAndRepaint() {
        WavesWindow = new TWavesWindow;
        QList<double> phases;
        const auto step = WavesWindow->Run.Step;
        WavesWindow->Run.Step = [&] {
            step();
            phases << WavePhase;
            if (phases.size() == 356) WavesWindow->Btn_Sim->click();
        };
        WavesWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(WavesWindow));
        QTRY_COMPARE(phases.size(), 356);
        QTRY_VERIFY(!WavesWindow->Run.Running());
        QCOMPARE(phases.value(0), -360.0 / 354);
        QCOMPARE(phases.value(176), -177 * 360.0 / 354);
        QCOMPARE(phases.value(353), -360.0);
        QCOMPARE(phases.value(354), -360.0 / 354);
        QCOMPARE(WavesWindow->Btn_Sim->text(), QStringLiteral("&Start"));
        QVERIFY(WavesWindow->ScrollBar1->isEnabled());
        QVERIFY(WavesWindow->StopFlag);

        const QImage before = WavesWindow->Paintbox2->Picture().copy();
        const QString label = WavesWindow->Label1->text();
        WavesWindow->Paintbox2->repaint();
        QTest::qWait(20);
        QVERIFY(!WavesWindow->Run.Running());
        QCOMPARE(phases.size(), 356);
        QCOMPARE(WavesWindow->Paintbox2->Picture(), before);
        QCOMPARE(WavesWindow->Label1->text(), label);

        // A slider change redraws with the new amplitude at the same phase.
        WavesWindow->ScrollBar2->setValue(400);
        const double x = -10 + 150 * 20.0 / 596;
        QCOMPARE(WavesWindow->Label1->text(),
                 ResultText(4 * std::sin(2 * M_PI * 0.05 * x + WavePhase * M_PI / 180), 2));
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- damped oscillation

    void dampedStart() {
        DampedMotionWindow = new TDampedMotionWindow;
        QCOMPARE((QStringList{DampedMotionWindow->Label8->text(), DampedMotionWindow->Label2->text(),
                              DampedMotionWindow->Label6->text(), DampedMotionWindow->Label13->text(),
                              DampedMotionWindow->Label10->text(), DampedMotionWindow->Label11->text()}),
                 (QStringList{"0.20 kg", "0.20 N/m", "0.02 1/s", "8.0 m", "t = 0 s", "y = 8.0 m"}));
        QCOMPARE(DampedOmega, 1.0);
        QCOMPARE(DampedSampleIndex, -1);
        QCOMPARE(DampedTraceStart, 50.0);
        QVERIFY(DampedStopped);
        QVERIFY(!DampedMotionWindow->bsSkinButton1->isEnabled());
    }

    // delta 0.5, A 1, omega0 1: the envelope falls below 0.01 m after t passes 9.2 s, at the 93rd step.
    void dampedRunEnds() {
        DampedMotionWindow = new TDampedMotionWindow;
        DampedMotionWindow->ScrollBar3->setValue(50);
        DampedMotionWindow->ScrollBar4->setValue(10);
        QStringList times;
        const int steps = RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run,
                                   [&] { times << DampedMotionWindow->Label10->text(); });
        QCOMPARE(steps, 93);
        QCOMPARE(times.value(0), QStringLiteral("t = 0.0 s"));
        QCOMPARE(DampedMotionWindow->Label10->text(), QStringLiteral("t = 9.2 s"));
        QCOMPARE(DampedMotionWindow->Label11->text(), QStringLiteral("y = 0 m"));
        QCOMPARE(DampedSampleIndex, 92);
        QVERIFY(DampedStopped);
        QCOMPARE(DampedMotionWindow->Btn_Sim->text(), QStringLiteral("&Start"));
        QVERIFY(DampedMotionWindow->bsSkinButton1->isEnabled());

        // A repaint of the stopped trace draws it again where it is.
        const int scroll = DampedScroll;
        const double start = DampedTraceStart;
        QVERIFY(scroll > 0 && scroll <= 601);
        const QImage before = DampedMotionWindow->Paintbox2->Picture().copy();
        for (int i = 0; i < 3; ++i)
            DrawSimulation(DampedMotionWindow->Paintbox2);
        QCOMPARE(DampedScroll, scroll);
        QCOMPARE(DampedTraceStart, start);
        QCOMPARE(DampedMotionWindow->Paintbox2->Picture(), before);

        // Origin: back to rest.
        DampedMotionWindow->bsSkinButton1->click();
        QCOMPARE(DampedSampleIndex, -1);
        QCOMPARE(DampedMotionWindow->Label11->text(), QStringLiteral("y = 1.0 m"));
        QVERIFY(!DampedMotionWindow->bsSkinButton1->isEnabled());
    }

    // During a run "t = ..." and "y = ..." name one moment: the shown y is the closed form
    // A e^(-delta t) cos(omega t) (cosh when overdamped) at the shown t, to its two decimals, at every step; the
    // last step of a run that ends by itself shows "y = 0 m" where the envelope falls below 0.01 m by the next step.
    void dampedShowsOneMoment_data() {
        QTest::addColumn<int>("mass");
        QTest::addColumn<int>("spring");
        QTest::addColumn<int>("damping");
        QTest::addColumn<int>("amplitude");
        QTest::newRow("start values, 601 steps") << 20 << 20 << 2 << 80;
        QTest::newRow("strong damping, to its end") << 20 << 20 << 50 << 10;
        QTest::newRow("light and stiff, to its end") << 1 << 50 << 50 << 100;
        QTest::newRow("heavy and soft, undamped") << 100 << 5 << 0 << 100;
        QTest::newRow("overdamped, to its end") << 100 << 5 << 50 << 100;
    }
    void dampedShowsOneMoment() {
        QFETCH(int, mass);
        QFETCH(int, spring);
        QFETCH(int, damping);
        QFETCH(int, amplitude);
        DampedMotionWindow = new TDampedMotionWindow;
        DampedMotionWindow->ScrollBar1->setValue(mass);
        DampedMotionWindow->ScrollBar2->setValue(spring);
        DampedMotionWindow->ScrollBar3->setValue(damping);
        DampedMotionWindow->ScrollBar4->setValue(amplitude);
        constexpr int Steps = 601;
        QStringList wrong;
        bool ended = false;
        const int steps = RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run, [&] {
            wrong << DampedMoment(DampedMotionWindow.data());
            ended = ended || DampedMotionWindow->Label11->text() == QLatin1String("y = 0 m");
            if (DampedSampleIndex + 1 == Steps) DampedMotionWindow->Btn_Sim->click();
        });
        QVERIFY(steps <= Steps);
        QCOMPARE(ended, steps < Steps);
        QVERIFY2(
            wrong.isEmpty(),
            qPrintable(QStringLiteral("%1 of %2 steps, first: %3").arg(wrong.size()).arg(steps).arg(wrong.value(0))));
    }

    // Every window of the opening table whose run shows a time (a read-out in seconds that moves on) beside other
    // read-outs shows them of one moment: each has its physics worked out here, and is checked at every step of
    // its run, with the start values, with the sliders at their ends and with each choice of its radio buttons;
    // and at rest as well: after opening, after each of those settings and after Origin, where the picture stands
    // at its starting moment. Each check also holds the read-outs against what the picture draws the moment from
    // (its phasors, points and period). A window that shows a time and is not in the table fails, so that none is
    // left out.
    // The same walk looks after the read-outs a run or the mouse leaves behind (each window is opened once for
    // all three): in every window with a run, a setting changed after the run leaves the labels as the same change
    // leaves them without a run (what the run showed is cleared, or kept on purpose and then named here); in every
    // window with a mouse read-out, a change of any list, slider, radio button or check box leaves it empty or
    // still true of the point under the mouse.
    void everyRunShowsOneMoment() {
        MenuWindows::Program program;
        QStringList messages;
        program.Start([&messages](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        });
        if (QTest::currentTestFailed()) return;
        QStringList wrong, timed, runLeftOvers, mouseLeftOvers;
        int mouseReadOuts = 0, runsLooked = 0;
        for (const QString& name : MenuWindows::Names(*program.Main())) {
            const WindowEntry* entry = FindWindowEntry(name);
            QPointer<QWidget> window = entry && entry->Ensure ? entry->Ensure() : nullptr;
            auto* form = qobject_cast<TSimForm*>(window.data());
            if (!form) {
                delete window.data();
                continue;
            }
            const QString caption = form->windowTitle();
            const auto check = MomentChecks().find(caption);
            const auto atRest = [&](const QString& when) {
                if (check == MomentChecks().end()) return;
                for (const QString& w : check->second(form).mid(0, 3))
                    wrong << QStringLiteral("%1 at rest, %2: %3").arg(caption, when, w);
            };
            atRest(QStringLiteral("opened"));
            // The start values, then every slider at its lowest and at its highest, then each radio button.
            QList<std::pair<QString, std::function<void()>>> settings{{QStringLiteral("start values"), [] {}}};
            if (check != MomentChecks().end()) {
                for (QScrollBar* bar : form->findChildren<QScrollBar*>()) {
                    if (!bar->isEnabled() || !bar->isVisibleTo(form)) continue;
                    settings.append(
                        {QStringLiteral("a slider at its lowest"), [bar] { bar->setValue(bar->minimum()); }});
                    settings.append(
                        {QStringLiteral("a slider at its highest"), [bar] { bar->setValue(bar->maximum()); }});
                }
                for (QRadioButton* radio : form->findChildren<QRadioButton*>())
                    if (radio->isEnabled() && radio->isVisibleTo(form))
                        settings.append({radio->text(), [radio] { radio->click(); }});
            }
            QPushButton* origin = nullptr;
            for (QPushButton* button : form->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("&Origin")) origin = button;
            for (int setting = 0; setting < settings.size(); ++setting) {
                for (TSimRun* run : form->Runs()) {
                    QPushButton* start = run->StartButton();
                    if (!start || !start->isEnabled() || start->text() != TSimRun::StartCaption) continue;
                    settings[setting].second();
                    atRest(settings[setting].first);
                    const QList<QLabel*> labels = form->findChildren<QLabel*>();
                    // The first run of the start values: what a setting's change shows without a run before it.
                    const bool leftOvers = setting == 0 && run == form->Runs().constFirst();
                    const TSourceChange change = leftOvers ? FirstSettingChange(form) : TSourceChange{};
                    QStringList withoutRun;
                    if (change.Apply) {
                        change.Apply();
                        withoutRun = Texts(labels);
                        change.Undo();
                    }
                    QHash<QLabel*, QString> first;
                    QSet<QLabel*> moved;
                    int steps = 0;
                    const auto step = run->Step;
                    const int pauseMs = run->PauseMs;
                    const auto pause = run->Pause;
                    run->PauseMs = 0;
                    run->Pause = nullptr;
                    run->Step = [&] {
                        step();
                        ++steps;
                        for (QLabel* label : labels) {
                            if (steps == 1)
                                first[label] = label->text();
                            else if (label->text() != first[label])
                                moved << label;
                        }
                        if (check != MomentChecks().end()) wrong << check->second(form).mid(0, 3);
                        if (steps == MomentSteps && start->text() == TSimRun::StopCaption) start->click();
                    };
                    start->click();
                    run->Step = step;
                    run->PauseMs = pauseMs;
                    run->Pause = pause;
                    bool time = false;
                    for (QLabel* label : std::as_const(moved))
                        time = time || TimeReadOut.match(label->text()).hasMatch();
                    if (time && moved.size() > 1 && !timed.contains(caption)) timed << caption;
                    if (change.Apply) {
                        ++runsLooked;
                        change.Apply();
                        const QStringList afterRun = Texts(labels);
                        change.Undo();
                        for (int k = 0; k < labels.size(); ++k)
                            if (!SameReading(afterRun.value(k), withoutRun.value(k)) &&
                                !KeptOnPurpose(caption, afterRun.value(k)))
                                runLeftOvers << QStringLiteral("%1: \"%2\" where no run shows \"%3\"")
                                                    .arg(caption, afterRun.value(k), withoutRun.value(k));
                    }
                    if (origin && origin->isEnabled()) {
                        origin->click();
                        atRest(QStringLiteral("Origin after a run with ") + settings[setting].first);
                    }
                }
            }
            mouseReadOuts += MouseReadOutLeftOvers(form, mouseLeftOvers) ? 1 : 0;
            delete window.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        program.Stop();
        for (const QString& caption : std::as_const(timed))
            if (!MomentChecks().count(caption))
                wrong << QStringLiteral("%1 shows a time during its run; its moment is not checked").arg(caption);
        for (const auto& [caption, check] : MomentChecks())
            if (!timed.contains(caption)) wrong << QStringLiteral("%1 shows no time during its run").arg(caption);
        wrong.removeDuplicates();
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 mismatches, first:\n").arg(wrong.size()) +
                                             wrong.mid(0, 12).join(QLatin1Char('\n'))));
        // The walk found what it looks after.
        QVERIFY(mouseReadOuts > 0 && runsLooked > 0);
        QVERIFY2(runLeftOvers.isEmpty(), qPrintable(runLeftOvers.join(QLatin1Char('\n'))));
        QVERIFY2(mouseLeftOvers.isEmpty(), qPrintable(mouseLeftOvers.join(QLatin1Char('\n'))));
    }

    // Stopped, "Show envelope" shows or hides the envelope at once: its maroon pixels appear right after the tick
    // and go right after the untick, without a Start.
    void dampedEnvelopeAtOnce() {
        DampedMotionWindow = new TDampedMotionWindow;
        DampedMotionWindow->ScrollBar3->setValue(20);
        RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run, [&] {
            if (DampedSampleIndex == 99) DampedMotionWindow->Btn_Sim->click();
        });
        QVERIFY(DampedStopped);
        const auto maroon = [] {
            const QImage picture = DampedMotionWindow->Paintbox2->Picture();
            int n = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    n += (picture.pixel(x, y) & 0xFFFFFF) == 0x800000;
            return n;
        };
        QCOMPARE(maroon(), 0);
        DampedMotionWindow->CheckBox1->click();
        QVERIFY2(maroon() > 0, "ticked");
        DampedMotionWindow->CheckBox1->click();
        QCOMPARE(maroon(), 0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // Without damping the run goes on; the picture scrolls up to 601 pixels, then the trace moves instead.
    void dampedUndampedScrolls() {
        DampedMotionWindow = new TDampedMotionWindow;
        DampedMotionWindow->ScrollBar3->setValue(0);
        int maxScroll = 0;
        const int steps = RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run, [&] {
            maxScroll = std::max(maxScroll, DampedScroll);
            if (DampedSampleIndex == 699) DampedMotionWindow->Btn_Sim->click();
        });
        QCOMPARE(steps, 700);
        QCOMPARE(maxScroll, 601);
        QVERIFY(std::abs(DampedTraceStart - 70) < 1e-9);
        QVERIFY(DampedStopped);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The mass hangs at the elongation of the newest sample: its top edge is the trace's pen. Looked at in
    // every picture the run draws (the loop draws after the step).
    void dampedSpringFollows() {
        DampedMotionWindow = new TDampedMotionWindow;
        QList<bool> onMass;
        DampedMotionWindow->Run.Draw = [&] {
            DrawSimulation(DampedMotionWindow->Paintbox2);
            // Composed picture: world (0, y) at (45 + 597 / 6, 80 + (10 - y) * 154 / 20).
            const QImage picture = DampedMotionWindow->Paintbox2->Picture();
            const auto yellowNear = [&](double y) {
                const int px = int(std::nearbyint(45 + 597 / 6.0));
                const int py = int(std::nearbyint(80 + (10 - y) * 154 / 20.0));
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        if (fromRgb32(picture.pixel(px + dx, py + dy)) == clYellow) return true;
                return false;
            };
            onMass << (yellowNear(DampedElongation - 0.7) && !yellowNear(DampedElongation + 0.7));
            if (onMass.size() == 40) DampedMotionWindow->Btn_Sim->click();
        };
        RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run);
        QCOMPARE(onMass, QList<bool>(40, true));
    }

    // The three regimes solve y'' + 2 delta y' + omega0^2 y = 0 with y(0) = A, y'(0) = -delta A.
    void dampedMotionSolvesEquation_data() {
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("omega0");
        QTest::newRow("under") << 0.5 << 1.0;
        QTest::newRow("critical") << 0.5 << 0.5;
        QTest::newRow("over") << 0.5 << std::sqrt(0.05);
        QTest::newRow("undamped") << 0.0 << 7.0;
    }
    void dampedMotionSolvesEquation() {
        QFETCH(double, delta);
        QFETCH(double, omega0);
        const double A = 3, h = 1e-4;
        const auto y = [&](double t) { return DampedElongationAt(A, delta, omega0, t); };
        QCOMPARE(y(0), A);
        QVERIFY(std::abs((y(h) - y(-h)) / (2 * h) + delta * A) < 1e-6);
        for (double t : {0.3, 2.0, 7.5, 40.0}) {
            const double d1 = (y(t + h) - y(t - h)) / (2 * h);
            const double d2 = (y(t + h) - 2 * y(t) + y(t - h)) / (h * h);
            QVERIFY2(std::abs(d2 + 2 * delta * d1 + omega0 * omega0 * y(t)) < 1e-4, qPrintable(QString::number(t)));
        }
    }

    // Zero crossings pi / omega_d apart, maxima falling by e^(-2 pi delta / omega_d) a period; an overdamped
    // oscillator (k 0.05, m 1.00, delta 0.5) never crosses zero and never overflows.
    void dampedPhysics() {
        const double omegaD = std::sqrt(0.75);
        const double gap = 3.6275987284684357; // pi / sqrt(0.75)
        for (int k = 0; k < 4; ++k) {
            const double zero = (M_PI / 2 + k * M_PI) / omegaD;
            QVERIFY(std::abs(DampedElongationAt(2, 0.5, 1, zero)) < 1e-12);
            QVERIFY(DampedElongationAt(2, 0.5, 1, zero - 0.1) * DampedElongationAt(2, 0.5, 1, zero + 0.1) < 0);
            if (k > 0) QVERIFY(std::abs(zero - (M_PI / 2 + (k - 1) * M_PI) / omegaD - gap) < 1e-12);
        }
        for (double t : {0.4, 1.7, 5.0})
            QVERIFY(std::abs(DampedElongationAt(2, 0.5, 1, t + 2 * gap) / DampedElongationAt(2, 0.5, 1, t) -
                             0.02657993347641949) < 1e-12);

        const double omega0 = std::sqrt(0.05 / 1.0);
        double previous = 8;
        for (double t = 0.1; t < 2000; t += 0.1) {
            const double y = DampedElongationAt(8, 0.5, omega0, t);
            QVERIFY(std::isfinite(y) && y > 0 && y < previous);
            previous = y;
        }
        QCOMPARE(DampedEnvelopeAt(8, 0.5, omega0, 3), DampedElongationAt(8, 0.5, omega0, 3));
        QCOMPARE(DampedEnvelopeAt(8, 0.5, 1, 3), 8 * std::exp(-1.5));
    }

    // Overdamped in the window: the trace stays above zero and the run ends once y itself is below 0.01 m.
    void dampedOverdampedRun() {
        DampedMotionWindow = new TDampedMotionWindow;
        DampedMotionWindow->ScrollBar1->setValue(100);
        DampedMotionWindow->ScrollBar2->setValue(5);
        DampedMotionWindow->ScrollBar3->setValue(50);
        DampedMotionWindow->CheckBox1->setChecked(true);
        double lowest = 1e9;
        const int steps = RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run,
                                   [&] { lowest = std::min(lowest, DampedElongation); });
        QVERIFY(lowest > 0);
        QVERIFY(DampedElongationAt(8, 0.5, std::sqrt(0.05), DampedTime + 0.1) < 0.01);
        QVERIFY(DampedElongationAt(8, 0.5, std::sqrt(0.05), DampedTime) >= 0.01);
        QCOMPARE(steps, DampedSampleIndex + 1);
        QCOMPARE(DampedMotionWindow->Label11->text(), QStringLiteral("y = 0 m"));
        QVERIFY(LastDrawError().isEmpty());
    }

    // Stopped at a moment, the trace's newest point stands 0.2 s before the moment the read-outs and the mass show,
    // whether the mass is rising (its block over the trace's end) or falling: the check of one moment reads it.
    void dampedTraceEndsBeforeTheMoment_data() {
        QTest::addColumn<int>("stopAt");
        QTest::newRow("8.5 s, falling") << 85;
        QTest::newRow("18.6 s, rising") << 186;
        QTest::newRow("23.0 s, rising") << 230;
        QTest::newRow("47.0 s, falling") << 470;
        QTest::newRow("65.0 s, the trace moving in its layer") << 650;
    }
    void dampedTraceEndsBeforeTheMoment() {
        QFETCH(int, stopAt);
        DampedMotionWindow = new TDampedMotionWindow;
        RunToEnd(DampedMotionWindow.data(), DampedMotionWindow->Run, [&] {
            if (DampedSampleIndex == stopAt) DampedMotionWindow->Btn_Sim->click();
        });
        QVERIFY(DampedStopped);
        QCOMPARE(DampedMotionWindow->Label10->text(), QStringLiteral("t = %1 s").arg(stopAt / 10.0, 0, 'f', 1));
        const QStringList wrong = DampedMoment(DampedMotionWindow.data());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void dampedFromMenu() {
        const int seen = OpenRunAndEsc<TDampedMotionWindow>(QStringLiteral("GedmpftemechanischeSchwingung1"),
                                                            DampedMotionWindow, [](TDampedMotionWindow* f) {
                                                                f->CheckBox1->setChecked(true);
                                                                f->Btn_Sim->click();
                                                            });
        QVERIFY2(seen >= 5, qPrintable(QString::number(seen)));
        QVERIFY(DampedStopped);
        QCOMPARE(DampedSampleIndex, -1);
        QVERIFY(LastDrawError().isEmpty());
    }
};

QTEST_MAIN(TestOscillations)
#include "tst_oscillations.moc"
