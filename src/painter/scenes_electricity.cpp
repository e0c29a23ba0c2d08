// Scene blocks of the electricity windows: the direct-current circuits (series and parallel, Wheatstone bridge,
// plane capacitor, transformer), the RC, RL and RLC switching windows (time curve and circuit sketch), the
// resonance window (resonance curve, sketch and phasors), the alternating current circuits (rotating phasors,
// time curves and sketch), the phasor diagram of resistors in AC circuits and the capacitor charging and
// discharging window (curves and sketch).
#include <QFontMetrics>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <tuple>

#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "painter/TextPlacement.h"
#include "platform/Fonts.h"
#include "simulations/electricity/AcCircuits.h"
#include "simulations/electricity/AcResistors.h"
#include "simulations/electricity/CapacitorCharging.h"
#include "simulations/electricity/Circuits.h"
#include "simulations/electricity/PlaneCapacitor.h"
#include "simulations/electricity/RcCircuit.h"
#include "simulations/electricity/Resonance.h"
#include "simulations/electricity/RlCircuit.h"
#include "simulations/electricity/RlcCircuit.h"
#include "simulations/electricity/SeriesParallel.h"
#include "simulations/electricity/SwitchCircuits.h"
#include "simulations/electricity/Transformer.h"
#include "simulations/electricity/WheatstoneBridge.h"

namespace {

const QString SceneFont = QStringLiteral("MS Sans Serif");
const QString SymbolFont = QStringLiteral("Symbol");
constexpr int LabelSize = 8;
constexpr int SignSize = 12;
constexpr int MeterLetterSize = 14;
constexpr int WireWidth = 2;
constexpr uint8_t HeadLength = 15;
constexpr uint8_t HeadHalfWidth = 5;
const QString ShortCircuitText = QStringLiteral("Short circuit !");

int Px(double x) {
    return WorldToPixelX(x);
}
int Py(double y) {
    return WorldToPixelY(y);
}

// Wires are drawn with the pen the block has set (blue, 2 px).
void Wire(TCanvas& c, WorldPoint a, WorldPoint b) {
    WorldLine(c, a, b, clBlue);
}
void PixelWire(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.Pen.Color = clBlue;
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void ElementBox(TCanvas& c, double x1, double y1, double x2, double y2, TColor color) {
    WorldQuad(c, {x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, color, clBlack);
}

void Arrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, HeadHalfWidth, HeadLength, fill, clBlack, 1, true, true,
              psSolid);
}

// The direction of a current on its wire: only the head shows, whole, its shaft the wire under it. (An arrow that
// stands for an amount has its head cut to its length; a marker has no length of its own.)
void CurrentMarker(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    const double dx = double(WorldToPixelX(to.x)) - WorldToPixelX(from.x);
    const double dy = double(WorldToPixelY(to.y)) - WorldToPixelY(from.y);
    const double shown = std::hypot(dx, dy);
    // A pixel more than the head: the ends are rounded to pixels.
    if (shown > 0 && shown <= HeadLength) {
        const double reach = (HeadLength + 1) / shown;
        from = {to.x - (to.x - from.x) * reach, to.y - (to.y - from.y) * reach};
    }
    Arrow(c, from, to, fill);
}

void BoldText(TCanvas& c, WorldPoint p, const QString& text, int size = LabelSize) {
    WorldText(c, true, p, {0, 0}, text, size, clBlack, fsBold, SceneFont);
}
void BoldPixelText(TCanvas& c, int x, int y, const QString& text, int size = LabelSize,
                   const QString& font = SceneFont) {
    WorldText(c, false, {double(x), double(y)}, {0, 0}, text, size, clBlack, fsBold, font);
}
// The width of a text in the bold font of the given name and size; bold is off again afterwards.
int BoldTextWidth(TCanvas& c, const QString& text, int size, const QString& font) {
    c.Font.Name = font;
    c.Font.Size = size;
    c.Font.Style |= fsBold;
    const int width = c.TextWidth(text);
    c.Font.Style &= ~fsBold;
    return width;
}

QSize BoldTextSize(TCanvas& c, const QString& text, int size, const QString& font) {
    c.Font.Name = font;
    c.Font.Size = size;
    c.Font.Style |= fsBold;
    const QSize extent = c.TextExtent(text);
    c.Font.Style &= ~fsBold;
    return extent;
}

// The inked pixels of a bold text written with its top-left corner at (0, 0).
QRect BoldInk(TCanvas& c, const QString& text, int size, const QString& font) {
    c.Font.Name = font;
    c.Font.Size = size;
    c.Font.Style |= fsBold;
    const QFontMetrics metrics(c.QtFont());
    c.Font.Style &= ~fsBold;
    const QString shown = IsSymbolFont(font) ? SymbolToUnicode(text) : text;
    return metrics.tightBoundingRect(shown).translated(0, metrics.ascent());
}

// The texts of one picture, placed one after another: each keeps its place unless it would leave the
// picture, overlap a text placed before it or lie on a line the picture holds free (an axis); then it moves
// the least distance that frees it.
// The painter's text room does it, placing a rectangle by its top-left corner.
struct TTextPlacer : TTextRoom {
    explicit TTextPlacer(QRect picture) : TTextRoom(picture) {}
    QPoint Place(QRect r) { return PlaceClear(r); }
};

// A label of bold parts (a letter and its subscript) at pixel places, moved as one by the placer.
struct TLabelPart {
    QString Text;
    QPoint At;
    int Size;
};
// With inkRoom the letters' ink keeps that many pixels clear round it as well (beside a slanted line the cell
// alone may end right where the smoothed edge of a letter meets the line).
void PlacedLabel(TCanvas& c, TTextPlacer& placer, std::initializer_list<TLabelPart> parts,
                 const QString& font = SceneFont, int inkRoom = 0) {
    QRect bounds;
    for (const TLabelPart& part : parts) {
        bounds |= QRect(part.At, BoldTextSize(c, part.Text, part.Size, font));
        if (inkRoom > 0)
            bounds |= BoldInk(c, part.Text, part.Size, font)
                          .translated(part.At)
                          .adjusted(-inkRoom, -inkRoom, inkRoom, inkRoom);
    }
    const QPoint shift = placer.Place(bounds) - bounds.topLeft();
    for (const TLabelPart& part : parts)
        BoldPixelText(c, part.At.x() + shift.x(), part.At.y() + shift.y(), part.Text, part.Size, font);
}

// The source: a short plate at x1 (height 0.6) and a long one at x2 (height 1.2) on the wire at y.
void SourcePlates(TCanvas& c, double x1, double x2, double y) {
    Wire(c, {x1, y - 0.3}, {x1, y + 0.3});
    Wire(c, {x2, y - 0.6}, {x2, y + 0.6});
}

// A coil of four lower half circles of 8 px, the first centred on pixel (x, y).
void Coil(TCanvas& c, int x, int y) {
    constexpr int Radius = 8;
    for (int k = 0; k < 4; ++k) {
        const int cx = x + 2 * Radius * k;
        c.Arc(cx - Radius, y - Radius, cx + Radius, y + Radius, cx - Radius, y, cx + Radius, y);
    }
}

// Moves a control of the window over the picture to its place. The move waits for the event loop, so that
// no widget moves while a box is being painted.
void PlaceControl(QWidget* control, QPoint place) {
    if (!control || control->pos() == place) return;
    QPointer<QWidget> guarded(control);
    QMetaObject::invokeMethod(
        control,
        [guarded, place] {
            if (guarded) guarded->move(place);
        },
        Qt::QueuedConnection);
}

void SetStaticText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// The value texts over the picture (widgets in the picture's panel) keep inside the picture and off its
// wires, arrows, texts and sliders: each stays at its place unless it must move, and then moves the least.
// Obstacles are given in pixels of the scene layer, which lies (PlotLeft, PlotTop - 20) into the box.
void PlaceValueTexts(const QWidget* picture, const std::vector<QRect>& sceneObstacles,
                     const std::vector<const QWidget*>& widgetObstacles, std::initializer_list<QLabel*> texts) {
    constexpr int Margin = 4;
    const QPoint layer(PlotLeft, PlotTop - 20);
    TTextPlacer placer(QRect(QPoint(0, 0), picture->size()).adjusted(Margin, Margin, -Margin, -Margin));
    for (const QRect& r : sceneObstacles)
        placer.Keep(r.translated(layer));
    for (const QWidget* w : widgetObstacles)
        if (!w->isHidden()) placer.Keep(w->geometry().translated(-picture->pos()));
    for (QLabel* label : texts) {
        if (label->isHidden()) continue;
        const QPoint place = placer.Place(QRect(label->pos() - picture->pos(), label->size()));
        PlaceControl(label, place + picture->pos());
    }
}

// The pixel rectangle a wire of the block's width covers between two world points.
QRect WireRect(WorldPoint a, WorldPoint b) {
    return QRect(QPoint(Px(a.x), Py(a.y)), QPoint(Px(b.x), Py(b.y))).normalized().adjusted(-1, -1, 1, 1);
}

// The pixel rectangle an arrow's head and shaft cover.
QRect ArrowRect(WorldPoint from, WorldPoint to) {
    constexpr int Half = HeadHalfWidth;
    const QPoint tip(Px(to.x), Py(to.y));
    const double dx = Px(to.x) - Px(from.x), dy = Py(to.y) - Py(from.y);
    const double length = std::max(1.0, std::hypot(dx, dy));
    const QPoint back(tip.x() - int(std::nearbyint(dx / length * HeadLength)),
                      tip.y() - int(std::nearbyint(dy / length * HeadLength)));
    return QRect(tip, back)
        .normalized()
        .united(QRect(QPoint(Px(from.x), Py(from.y)), tip).normalized())
        .adjusted(-Half, -Half, Half, Half);
}

// ---------------------------------------------------------------------------------------------------------
// Series and parallel connection.

QString Volts(double u) {
    return ResultText(u, 2) + QStringLiteral(" V");
}
// Every current of the window with one decimal: in mA a tenth is finer than the sliders set anything.
constexpr int CurrentDecimals = 1;
QString Milliamperes(double i) {
    return ResultText(i * 1000, CurrentDecimals) + QStringLiteral(" mA");
}

struct TElementText {
    QString Prefix1, Prefix2, Unit;
    bool Ohm;
};

void SeriesParallelTexts(TSeriesParallelWindow& f, bool series, const TTwoElementCircuit& r) {
    if (r.Short) {
        // In series only the three texts shown carry it.
        for (QLabel* label : {f.StaticText1, f.StaticText2, f.StaticText3})
            SetStaticText(label, ShortCircuitText);
        if (!series) {
            SetStaticText(f.StaticText4, ShortCircuitText);
            SetStaticText(f.StaticText5, ShortCircuitText);
        }
        return;
    }
    if (series) {
        SetStaticText(f.StaticText3, QStringLiteral("I = ") + Milliamperes(r.I));
        SetStaticText(f.StaticText1, QStringLiteral("U1 = ") + Volts(r.U1));
        SetStaticText(f.StaticText2, QStringLiteral("U2 = ") + Volts(r.U2));
        return;
    }
    SetStaticText(f.StaticText3, QStringLiteral("I1 = ") + Milliamperes(r.I1));
    SetStaticText(f.StaticText4, QStringLiteral("I2 = ") + Milliamperes(r.I2));
    SetStaticText(f.StaticText1, QStringLiteral("U1 = ") + Volts(r.U1));
    SetStaticText(f.StaticText2, QStringLiteral("U2 = ") + Volts(r.U2));
    SetStaticText(f.StaticText5, QStringLiteral("I = ") + Milliamperes(r.I));
}

// The value labels of both elements at pixel x1/x2, rows y1/y2, with the ohm sign behind resistor labels;
// their rectangles go to taken.
void ElementLabels(TCanvas& c, TElementKind kind, int p1, int p2, QPoint first, QPoint second,
                   std::vector<QRect>& taken) {
    static const TElementText Texts[] = {
        {QStringLiteral("R1 = "), QStringLiteral("R2 = "), QString(), true},
        {QStringLiteral("C1 = "), QStringLiteral("C2 = "), QStringLiteral(" µF"), false},
        {QStringLiteral("L1 = "), QStringLiteral("L2 = "), QStringLiteral(" mH"), false},
    };
    const TElementText& t = Texts[int(kind)];
    // The ohm sign is written with the label, one text that cannot run into itself.
    const auto label = [&](QPoint at, const QString& text) {
        const QString shown = t.Ohm ? text + QStringLiteral(" Ω") : text;
        BoldPixelText(c, at.x(), at.y(), shown);
        taken.emplace_back(at, BoldTextSize(c, shown, LabelSize, SceneFont));
    };
    label(first, t.Prefix1 + QString::number(p1) + t.Unit);
    label(second, t.Prefix2 + QString::number(p2) + t.Unit);
}

// The signs keep off the wire they stand at.
void SourceSigns(TCanvas& c, TElementKind kind) {
    TTextPlacer placer(QRect(0, 0, Px(20) + 1, Py(0) + 1));
    placer.Keep(WireRect({2, 4}, {16, 4}));
    const auto sign = [&](QPoint at, const QString& text) {
        PlacedLabel(c, placer, {{text, at, SignSize}});
    };
    if (kind == TElementKind::Resistor) {
        sign({Px(9.2) + 5, Py(3.4) - 15}, QStringLiteral("+"));
        sign({Px(8.8) - 10, Py(3.4) - 15}, QStringLiteral("-"));
    } else {
        sign({Px(9.2) - 10, Py(3.4)}, QStringLiteral("~"));
    }
}

// The lower wire with the source and the two side wires.
void SourceLoop(TCanvas& c) {
    Wire(c, {2, 16}, {2, 4});
    Wire(c, {2, 4}, {8.8, 4});
    Wire(c, {16, 4}, {9.2, 4});
    Wire(c, {16, 4}, {16, 16});
    SourcePlates(c, 8.8, 9.2, 4);
}

// A branch at height y from x = 2 to 16 with the gap [gapFrom, gapTo] (none when equal).
void Branch(TCanvas& c, double y, double gapFrom, double gapTo) {
    if (gapFrom == gapTo) {
        Wire(c, {2, y}, {16, y});
        return;
    }
    Wire(c, {2, y}, {gapFrom, y});
    Wire(c, {gapTo, y}, {16, y});
}

void SeriesParallelScene(const SceneFrame& frame) {
    auto* f = dynamic_cast<TSeriesParallelWindow*>(OpenSimulationForm());
    if (!f) return;
    TCanvas& c = frame.Canvas;
    c.Pen.Color = clBlue;
    c.Pen.Width = WireWidth;
    const double fHz = f->ScrollBar1->value();
    const double U = f->ScrollBar4->value();
    const int p1 = f->ScrollBar2->value(), p2 = f->ScrollBar3->value();
    const bool series = f->RadioButton1->isChecked();
    const TElementKind kind = f->RadioButton4->isChecked()   ? TElementKind::Capacity
                              : f->RadioButton5->isChecked() ? TElementKind::Inductance
                                                             : TElementKind::Resistor;
    SeriesParallelTexts(*f, series,
                        series ? SeriesCircuit(kind, p1, p2, U, fHz) : ParallelCircuit(kind, p1, p2, U, fHz));
    // What the value texts keep off: wires, arrows and the texts drawn.
    std::vector<QRect> taken;
    const auto arrow = [&](WorldPoint from, WorldPoint to, TColor fill) {
        Arrow(c, from, to, fill);
        taken.push_back(ArrowRect(from, to));
    };
    const auto marker = [&](WorldPoint from, WorldPoint to) {
        CurrentMarker(c, from, to, clYellow);
        taken.push_back(ArrowRect(from, to));
    };
    for (const auto& [a, b] : {std::pair<WorldPoint, WorldPoint>{{2, 4}, {2, 16}},
                               {{16, 4}, {16, 16}},
                               {{2, 4}, {16, 4}},
                               {{2, 16}, {16, 16}}})
        taken.push_back(WireRect(a, b));
    if (!series) taken.push_back(WireRect({2, 9}, {16, 9}));

    if (series) {
        switch (kind) {
        case TElementKind::Resistor:
            Wire(c, {2, 16}, {16, 16});
            break;
        case TElementKind::Capacity:
            Wire(c, {2, 16}, {5.7, 16});
            Wire(c, {6.2, 16}, {11.7, 16});
            Wire(c, {12.2, 16}, {16, 16});
            break;
        case TElementKind::Inductance:
            Wire(c, {2, 16}, {4.7, 16});
            Wire(c, {7.3, 16}, {10.7, 16});
            Wire(c, {13.3, 16}, {16, 16});
            break;
        }
        SourceLoop(c);
        c.Pen.Width = 1;
        switch (kind) {
        case TElementKind::Resistor:
            ElementBox(c, 5, 15.6, 7, 16.4, clGreen);
            ElementBox(c, 11, 15.6, 13, 16.4, clGreen);
            break;
        case TElementKind::Capacity:
            for (const double x : {5.7, 11.7}) {
                ElementBox(c, x, 15.4, x + 0.2, 16.6, clGreen);
                ElementBox(c, x + 0.4, 15.4, x + 0.55, 16.6, clGreen);
            }
            break;
        case TElementKind::Inductance:
            c.Pen.Color = clGreen;
            c.Pen.Width = WireWidth;
            Coil(c, Px(5), Py(16));
            Coil(c, Px(11), Py(16));
            c.Pen.Width = 1;
            break;
        }
        c.Brush.Style = bsClear;
        arrow({5, 17.5}, {7, 17.5}, clLime);
        arrow({11, 17.5}, {13, 17.5}, clLime);
        // The conventional current leaves the source's "+" (the long plate, right) and runs up the right wire.
        marker({16, 9}, {16, 9.2});
        SourceSigns(c, kind);
        constexpr int LabelRow = 120;
        ElementLabels(c, kind, p1, p2, {Px(5), LabelRow}, {Px(11), LabelRow}, taken);
    } else {
        Wire(c, {2, 16}, {2, 4});
        for (const double y : {16.0, 9.0}) {
            if (kind == TElementKind::Resistor)
                Branch(c, y, 0, 0);
            else if (kind == TElementKind::Capacity)
                Branch(c, y, 8.7, 9.2);
            else
                Branch(c, y, 7.6, 10.25);
        }
        Wire(c, {2, 4}, {8.8, 4});
        Wire(c, {16, 4}, {9.2, 4});
        Wire(c, {16, 4}, {16, 16});
        SourcePlates(c, 8.8, 9.2, 4);
        c.Pen.Width = 1;
        for (const double y : {16.0, 9.0}) {
            switch (kind) {
            case TElementKind::Resistor:
                ElementBox(c, 8, y - 0.4, 10, y + 0.4, clGreen);
                break;
            case TElementKind::Capacity:
                ElementBox(c, 8.7, y - 0.6, 8.9, y + 0.6, clGreen);
                ElementBox(c, 9.1, y - 0.6, 9.3, y + 0.6, clGreen);
                break;
            case TElementKind::Inductance:
                c.Pen.Color = clGreen;
                c.Pen.Width = WireWidth;
                Coil(c, Px(8), Py(y));
                c.Pen.Width = 1;
                break;
            }
        }
        c.Brush.Style = bsClear;
        arrow({8, 17}, {10, 17}, clLime);
        arrow({8, 10}, {10, 10}, clLime);
        // From "+" up the right wire and leftwards through both branches.
        marker({13, 16}, {12.9, 16});
        marker({13, 9}, {12.9, 9});
        marker({16, 5.9}, {16, 6});
        SourceSigns(c, kind);
        constexpr int LabelShift = 110, FirstRow = 90, SecondRow = 205;
        ElementLabels(c, kind, p1, p2, {Px(8) - LabelShift, FirstRow}, {Px(8) - LabelShift, SecondRow}, taken);
    }
    const QString source = QStringLiteral("U = %1 V").arg(int(U));
    BoldText(c, {8, 1.5}, source);
    taken.emplace_back(QPoint(Px(8), Py(1.5)), BoldTextSize(c, source, LabelSize, SceneFont));
    PlaceValueTexts(f->PaintBox2, taken, {f->ScrollBar2, f->ScrollBar3, f->ScrollBar4},
                    {f->StaticText1, f->StaticText2, f->StaticText3, f->StaticText4, f->StaticText5});
}

// ---------------------------------------------------------------------------------------------------------
// Wheatstone bridge.

const QPoint VoltageSliderPlace(198, 318), RheostatSliderPlace(103, 88), UnknownSliderPlace(283, 88);
const QPoint BridgeTextPlace(270, 126);

void WheatstoneScene(const SceneFrame& frame) {
    auto* f = dynamic_cast<TWheatstoneBridgeWindow*>(OpenSimulationForm());
    if (!f) return;
    TCanvas& c = frame.Canvas;
    c.Pen.Color = clBlue;
    c.Pen.Width = WireWidth;
    const WorldPoint wires[][2] = {
        {{3, 17}, {17, 17}},  {{3, 9}, {17, 9}},    {{2, 4}, {2, 13}},    {{18, 4}, {18, 13}},  {{2, 13}, {3, 13}},
        {{3, 13}, {3, 17}},   {{3, 13}, {3, 9}},    {{17, 13}, {18, 13}}, {{17, 13}, {17, 17}}, {{17, 13}, {17, 9}},
        {{2, 4}, {9.8, 4}},   {{18, 4}, {10.2, 4}},
    };
    for (const auto& w : wires)
        Wire(c, w[0], w[1]);
    // The bridge runs into the meter from both sides; no wire under its letter.
    constexpr int MeterRadius = 15;
    PixelWire(c, Px(10), Py(9), Px(10), Py(13) + MeterRadius);
    PixelWire(c, Px(10), Py(13) - MeterRadius, Px(10), Py(17));
    SourcePlates(c, 9.8, 10.2, 4);
    c.Pen.Width = 1;

    ElementBox(c, 5, 16.6, 7, 17.4, clYellow);
    ElementBox(c, 13, 16.6, 15, 17.4, clYellow);
    // The resistor to be measured, hatched.
    c.Brush.Style = bsBDiagonal;
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    const QPoint hatch[4] = {{Px(13), Py(16.6)}, {Px(15), Py(16.6)}, {Px(15), Py(17.4)}, {Px(13), Py(17.4)}};
    c.Polygon(hatch, 4);
    c.Brush.Style = bsClear;
    ElementBox(c, 5, 8.6, 7, 9.4, clYellow);
    ElementBox(c, 13, 8.6, 15, 9.4, clYellow);

    // The meter across the bridge.
    c.Pen.Width = WireWidth;
    WorldCirclePx(c, {10, 13}, MeterRadius, bsSolid, clWhite, clBlue);
    c.Pen.Width = 1;
    // A voltmeter: the bridge shows the voltage between its midpoints. The letter centred in the circle.
    const QString meterLetter = QStringLiteral("U");
    const int letterWidth = BoldTextWidth(c, meterLetter, MeterLetterSize, SceneFont);
    BoldPixelText(c, Px(10) - letterWidth / 2, Py(13) - 12, meterLetter, MeterLetterSize);

    const bool balanceByUser = f->RadioButton2->isChecked();
    Arrow(c, {5, 16}, {7.3, 18.3}, clYellow);
    if (balanceByUser) Arrow(c, {13, 16}, {15.3, 18.3}, clYellow);

    constexpr int DotRadius = 3;
    for (const WorldPoint p : {WorldPoint{3, 13}, WorldPoint{17, 13}, WorldPoint{10, 17}, WorldPoint{10, 9}})
        WorldCirclePx(c, p, DotRadius, bsSolid, clBlack, clBlack);
    c.Pen.Color = clBlack;

    PlaceControl(f->ScrollBar2, VoltageSliderPlace);
    PlaceControl(f->ScrollBar3, RheostatSliderPlace);
    PlaceControl(f->ScrollBar1, UnknownSliderPlace);
    PlaceControl(f->StaticText1, BridgeTextPlace);

    const double U = f->ScrollBar2->value() / 10.0;
    const double R1 = f->ScrollBar3->value();
    const double R2 = f->ComboBox1->currentText().trimmed().toInt();
    const double R3 = f->ComboBox2->currentText().trimmed().toInt();
    const double Rx = balanceByUser ? f->ScrollBar1->value() : BalancedRx(R1, R2, R3);
    SetStaticText(f->StaticText1, QStringLiteral("U = ") + Volts(BridgeVoltage(R1, R2, R3, Rx, U)));

    BoldText(c, {1.5, 19.5}, QStringLiteral("Rheostat R1 = ") + ResultText(R1, 1) + QStringLiteral(" Ω"));
    BoldText(c, {10.5, 19.5}, QStringLiteral("Unknown Resistor Rx = ") + ResultText(Rx, 2) + QStringLiteral(" Ω"));
    BoldText(c, {2.5, 7.5},
             QStringLiteral("Fixed resistor R2 = ") + f->ComboBox1->currentText() + QStringLiteral(" Ω"));
    BoldText(c, {10.5, 7.5},
             QStringLiteral("Fixed resistor R3 = ") + f->ComboBox2->currentText() + QStringLiteral(" Ω"));
    BoldText(c, {7.5, 1.2}, QStringLiteral("Voltage U = ") + ResultText(U, 1) + QStringLiteral(" V"));
}

// ---------------------------------------------------------------------------------------------------------
// Plate capacitor.

void PlaneCapacitorScene(const SceneFrame& frame) {
    auto* f = dynamic_cast<TPlaneCapacitorWindow*>(OpenSimulationForm());
    if (!f) return;
    TCanvas& c = frame.Canvas;
    const int s = f->ScrollBar1->value();
    const int A = f->ScrollBar2->value();
    const bool constantCharge = f->RadioButton1->isChecked();
    const double er = f->GetPermittivity();
    const double a = s / 10.0, b = A / 10.0;
    constexpr double Centre = 12, Bottom = 3;
    constexpr int PlateThickness = 10, SourceGap = 5, TerminalRadius = 4;

    c.Pen.Color = clBlue;
    c.Pen.Width = WireWidth;
    constexpr int MeterRadius = 20;
    if (constantCharge) {
        // The wire runs into the voltmeter from both sides; no wire under its letter.
        PixelWire(c, Px(1), Py(Bottom), Px(10) - MeterRadius, Py(Bottom));
        PixelWire(c, Px(10) + MeterRadius, Py(Bottom), Px(19), Py(Bottom));
    } else {
        PixelWire(c, Px(1), Py(Bottom), Px(10) - SourceGap, Py(Bottom));
        PixelWire(c, Px(10) + SourceGap, Py(Bottom), Px(19), Py(Bottom));
    }
    PixelWire(c, Px(1), Py(Centre), Px(10 - a) - PlateThickness, Py(Centre));
    PixelWire(c, Px(19), Py(Centre), Px(10 + a) + PlateThickness, Py(Centre));
    Wire(c, {1, Bottom}, {1, Centre});
    Wire(c, {19, Bottom}, {19, Centre});
    c.Pen.Width = 1;

    const auto plate = [&c](int x1, int x2, int y1, int y2) {
        c.Pen.Color = clBlack;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clPurple;
        const QPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
        c.Polygon(corners, 4);
        c.Brush.Style = bsClear;
    };
    plate(Px(10 - a) - PlateThickness, Px(10 - a), Py(Centre - b), Py(Centre + b));
    plate(Px(10 + a), Px(10 + a) + PlateThickness, Py(Centre - b), Py(Centre + b));
    const auto terminal = [&c](int x, int y) {
        c.Pen.Color = clBlack;
        c.Brush.Style = bsSolid;
        c.Brush.Color = clYellow;
        c.Ellipse(x - TerminalRadius, y - TerminalRadius, x + TerminalRadius, y + TerminalRadius);
        c.Brush.Style = bsClear;
    };
    terminal(Px(10 + a) + PlateThickness, Py(Centre));
    terminal(Px(10 - a) - PlateThickness, Py(Centre));

    const auto fieldLine = [&c, a](double y) {
        DrawArrow(false, false, c, 10 - a, 10 + a, y, y, HeadHalfWidth, HeadLength, clRed, clBlack, 1, true, true,
                  psSolid);
    };
    fieldLine(Centre);
    const TFieldLines lines = PlateFieldLines(A, er, constantCharge);
    for (int k = 1; k <= lines.N; ++k) {
        fieldLine(Centre + k * lines.Spacing);
        fieldLine(Centre - k * lines.Spacing);
    }

    // The lowest row stands a few pixels higher than the rows' even spacing, so that it ends inside the picture.
    constexpr int RowTop = 310, RowMiddle = 330, RowLow = 346;
    // The right column moves left as far as a long value needs to end inside the picture.
    const auto right = [&](int row, const QString& text) {
        constexpr int Column = 300, Margin = 2;
        const int width = BoldTextSize(c, text, LabelSize, SceneFont).width();
        BoldPixelText(c, std::min(Column, frame.PlotWidth - Margin - width), row, text);
    };
    BoldPixelText(c, 20, RowMiddle, QStringLiteral("Plate distance s = %1 cm").arg(s));
    BoldPixelText(c, 20, RowLow, QStringLiteral("Plate area A = %1 cm²").arg(A));
    const TPlateCapacitor values = PlateCapacitor(s, A, er, constantCharge);
    const QString field = QStringLiteral("Field strength E = ") + ResultText(values.E, 3) + QStringLiteral(" V/m");
    if (constantCharge) {
        right(RowLow, field);
        right(RowMiddle, QStringLiteral("Charge Q = const."));
        SetStaticText(f->StaticText1, ResultText(values.UmV, 2) + QStringLiteral(" mV"));
        WorldCirclePx(c, {10, Bottom}, MeterRadius, bsSolid, clWhite, clBlack);
        BoldPixelText(c, Px(10) - 7, Py(Bottom) - 10, QStringLiteral("U"), MeterLetterSize, QStringLiteral("Verdana"));
    } else {
        right(RowTop, field);
        right(RowMiddle, QStringLiteral("Voltage U = const."));
        right(RowLow, QStringLiteral("Charge Q = ") + ResultText(values.QpC, 3) + QStringLiteral(" pC"));
        c.Pen.Color = clBlack;
        c.Pen.Width = WireWidth;
        constexpr int ShortHalf = 8, LongHalf = 15;
        c.MoveTo(Px(10) - SourceGap, Py(Bottom) + ShortHalf);
        c.LineTo(Px(10) - SourceGap, Py(Bottom) - ShortHalf);
        c.MoveTo(Px(10) + SourceGap, Py(Bottom) + LongHalf);
        c.LineTo(Px(10) + SourceGap, Py(Bottom) - LongHalf);
    }
    c.Pen.Width = 1;
}

// ---------------------------------------------------------------------------------------------------------
// Transformer.

// The coil with more turns fills the core's height with this many zigzag strokes (two to a turn); the other
// has as many fewer as the turns ratio says, at the same pitch, centred on the core.
constexpr int MostCoilStrokes = 24;

void TransformerCoil(TCanvas& c, double xc, int strokes) {
    constexpr double CoreMiddle = 11, Stroke = 0.25, Half = 0.5;
    const double top = CoreMiddle + strokes * Stroke / 2;
    const double bottom = CoreMiddle - strokes * Stroke / 2;
    Wire(c, {xc, 18}, {xc, top});
    Wire(c, {xc, bottom}, {xc, 4});
    c.MoveTo(Px(xc), Py(top));
    for (int i = 1; i < strokes; ++i)
        c.LineTo(Px(xc + (i % 2 == 0 ? Half : -Half)), Py(top - Stroke * i));
    c.LineTo(Px(xc), Py(bottom));
}

// An AC source: a circle on the wire with one period of a sine in it.
void AcSource(TCanvas& c, WorldPoint centre, int radius) {
    WorldCirclePx(c, centre, radius, bsSolid, clWhite, clBlue);
    constexpr int Points = 16;
    const int halfWidth = radius * 2 / 3, height = radius / 3;
    for (int i = 0; i <= Points; ++i) {
        const double a = 2 * std::numbers::pi * i / Points;
        const int x = Px(centre.x) - halfWidth + 2 * halfWidth * i / Points;
        const int y = Py(centre.y) - int(std::nearbyint(height * std::sin(a)));
        if (i == 0)
            c.MoveTo(x, y);
        else
            c.LineTo(x, y);
    }
}

void TransformerScene(const SceneFrame& frame) {
    auto* f = dynamic_cast<TTransformerWindow*>(OpenSimulationForm());
    if (!f) return;
    TCanvas& c = frame.Canvas;
    const int U1 = f->ScrollBar1->value();
    const int p = f->ScrollBar2->value();
    const int R = f->ScrollBar3->value();
    const TTransformerState t = Transformer(p, U1, R);
    constexpr int SourceRadius = 14;

    c.Pen.Color = clBlue;
    c.Pen.Width = WireWidth;
    Wire(c, {4, 4}, {9.2, 4});
    Wire(c, {10.8, 4}, {16, 4});
    Wire(c, {4, 18}, {9.2, 18});
    Wire(c, {10.8, 18}, {16, 18});
    Wire(c, {16, 4}, {16, 18});
    PixelWire(c, Px(4), Py(18), Px(4), Py(11) - SourceRadius);
    PixelWire(c, Px(4), Py(11) + SourceRadius, Px(4), Py(4));
    const double fewer = std::nearbyint(MostCoilStrokes / std::max(t.Ratio, 1 / t.Ratio));
    TransformerCoil(c, 9.2, t.Ratio >= 1 ? MostCoilStrokes : int(fewer));
    TransformerCoil(c, 10.8, t.Ratio >= 1 ? int(fewer) : MostCoilStrokes);
    AcSource(c, {4, 11}, SourceRadius);
    c.Pen.Width = 1;
    ElementBox(c, 9.9, 8, 10.1, 14, clBlue);
    ElementBox(c, 15.7, 9.5, 16.3, 12.5, clGreen);
    CurrentMarker(c, {6.5, 4}, {7, 4}, clRed);
    CurrentMarker(c, {13.5, 4}, {14, 4}, clRed);
    c.Pen.Color = clBlack;

    BoldPixelText(c, 295, 295, t.RatioText);
    BoldPixelText(c, 20, 160, QStringLiteral("U1 = %1 V").arg(U1));
    BoldPixelText(c, 535, 160, QStringLiteral("R = %1 Ω").arg(R));
    SetStaticText(f->StaticText1, QStringLiteral("I1 = ") + ResultText(t.I1, 2) + QStringLiteral(" A"));
    SetStaticText(f->StaticText2, QStringLiteral("I2 = ") + ResultText(t.I2, 2) + QStringLiteral(" A"));
    SetStaticText(f->StaticText3, QStringLiteral("U2 = ") + Volts(t.U2));
}

} // namespace

QUARVELO_SCENE_BLOCK(29, {.Block = SeriesParallelScene})
QUARVELO_SCENE_BLOCK(30, {.Block = WheatstoneScene})
QUARVELO_SCENE_BLOCK(36, {.Block = PlaneCapacitorScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(39, {.Block = TransformerScene})

namespace {

// ---------------------------------------------------------------------------------------------------------
// Shared pieces of the switching windows.

constexpr int CurveColumnStep = 3;
constexpr int DotRadius = 4;
constexpr int ContactRadius = 4;
constexpr int SketchFontSize = 10;
const QString SketchFont = QStringLiteral("MS Sans Serif");

// A curve sampled every third pixel column across the plot, in the pen set on entry.
void SampledCurve(const SceneFrame& f, const std::function<double(double)>& y) {
    TCanvas& c = f.Canvas;
    for (int col = 0; col <= f.PlotWidth + CurveColumnStep; col += CurveColumnStep) {
        const int row = CanvasCoord((f.YO - y(XL + col * ScaleX)) / ScaleY);
        if (col == 0)
            c.MoveTo(col, row);
        else
            c.LineTo(col, row);
    }
}

void StateDot(TCanvas& c, WorldPoint p, TColor color) {
    WorldCirclePx(c, p, DotRadius, bsSolid, color, clBlack);
}

// The grid of a curve box, drawn before the scene.
constexpr TColor GridColour = clGray;
constexpr TColor GridTickLaterColour = clSilver;

// The time axis's name of a curve box, written by the scene once its curves are drawn: on white over the grid
// (the grid's cells are lower than the letters) with its ink's top-left at 'place', or, where a curve, an envelope
// or a point of the run is there, at the nearest place off them. The axes are laid over the picture afterwards,
// so it keeps a pixel's room from them.
void TimeAxisName(TCanvas& c, const QString& name, QPoint place) {
    constexpr int AxisRoom = 2;
    constexpr int Reach = 100; // px: past the largest swing of a curve from the axis
    const QRect ink = BoldInk(c, name, LabelSize, SceneFont);
    TTextRoom room(QRect(QPoint(Px(XL) + AxisRoom, Py(YO)), QPoint(Px(XR), Py(YU))), Reach);
    room.ReadPixels(c.Image(), {clWhite, GridColour, GridTickLaterColour});
    room.Line(QPointF(Px(XL), Py(0)), QPointF(Px(XR), Py(0)));
    const QRect wanted(place, ink.size());
    const QRect placed = wanted.translated(room.Place(wanted));
    constexpr int Gap = TTextRoom::DefaultGap;
    const QRect clear = placed.adjusted(-Gap, -Gap, Gap, Gap);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(clear.left(), clear.top(), clear.right() + 1, clear.bottom() + 1));
    c.Brush.Style = bsClear;
    BoldPixelText(c, placed.left() - ink.left(), placed.top() - ink.top(), name);
}

void SketchText(TCanvas& c, WorldPoint p, PixelOffset offset, const QString& text) {
    WorldText(c, true, p, offset, text, SketchFontSize, clBlack, fsBold, SketchFont);
}

void Contact(TCanvas& c, WorldPoint p) {
    WorldCirclePx(c, p, ContactRadius, bsSolid, clGreen, clBlack);
}

// The side wires every sketch shares, and the resistor box on the bottom wire.
void SideWires(TCanvas& c) {
    WorldLine(c, {-9, 6}, {-9, -6}, clBlack);
    WorldLine(c, {9, -6}, {9, 6}, clBlack);
}

void ResistorBox(TCanvas& c) {
    WorldQuad(c, {2, -5.2}, {2, -6.8}, {6, -6.8}, {6, -5.2}, clBlue, clBlack);
}

// Twelve turns from x = start on the bottom wire, led on to the resistor at x = 2.
void Coil(TCanvas& c, double start, TColor color = clBlack) {
    constexpr int Points = 12;
    constexpr double Pitch = 0.3;
    const auto x = [start](int i) { return start + Pitch * i; };
    WorldLine(c, {start, -6}, {x(1), -6}, color);
    WorldLine(c, {x(1), -7}, {x(1), -6}, color);
    for (int i = 1; i < Points; ++i) {
        if (i % 2 == 0)
            WorldLine(c, {x(i), -5}, {x(i + 1), -7}, color);
        else
            WorldLine(c, {x(i + 1), -5}, {x(i), -7}, color);
    }
    WorldLine(c, {x(Points), -5}, {x(Points), -6}, color);
    WorldLine(c, {x(Points), -6}, {2, -6}, color);
}

// The top of the RL, RLC and AC sketches: wires to the element at x -4.5 .. -3.5 and the switch 2 .. 6,
// whose open blade ends at the height openY.
void TopWithSwitch(TCanvas& c, bool open, double openY = 7) {
    WorldLine(c, {2, 6}, {-3.5, 6}, clBlack);
    WorldLine(c, {-4.5, 6}, {-9, 6}, clBlack);
    WorldLine(c, {9, 6}, {6, 6}, clBlack);
    WorldLine(c, {2, 6}, {6, open ? openY : 6.0}, clBlack);
    Contact(c, {2, 6});
    Contact(c, {6, 6});
}

void CoilAndResistorBottom(TCanvas& c) {
    WorldLine(c, {-9, -6}, {-4, -6}, clBlack);
    WorldLine(c, {6, -6}, {9, -6}, clBlack);
    Coil(c, -4);
    ResistorBox(c);
}

// The capacitor on the bottom wire with the resistor, the switch between the contacts at (-2, 6) and (2, 6)
// on the top wire; with a source, its plates stand in the top wire left of the switch (long plate +, left).
constexpr double SourcePlus = -6.5, SourceMinus = -5.5;

void CapacitorLoop(TCanvas& c, bool switchOpen, bool withSource = false) {
    SideWires(c);
    if (withSource) {
        WorldLine(c, {-2, 6}, {SourceMinus, 6}, clBlack);
        WorldLine(c, {SourceMinus, 5.5}, {SourceMinus, 6.5}, clBlack);
        WorldLine(c, {SourcePlus, 5}, {SourcePlus, 7}, clBlack);
        WorldLine(c, {SourcePlus, 6}, {-9, 6}, clBlack);
    } else {
        WorldLine(c, {-2, 6}, {-9, 6}, clBlack);
    }
    WorldLine(c, {9, 6}, {2, 6}, clBlack);
    WorldLine(c, {-9, -6}, {-4.5, -6}, clBlack);
    WorldLine(c, {-3.5, -6}, {2, -6}, clBlack);
    WorldLine(c, {6, -6}, {9, -6}, clBlack);
    WorldLine(c, {-4.5, -5}, {-4.5, -7}, clBlack);
    WorldLine(c, {-3.5, -5}, {-3.5, -7}, clBlack);
    ResistorBox(c);
    WorldLine(c, {-2, 6}, {2, switchOpen ? 7.0 : 6.0}, clBlack);
    Contact(c, {-2, 6});
    Contact(c, {2, 6});
}

// ---------------------------------------------------------------------------------------------------------
// RC circuit: discharge curve Q0 e^(-t/RC) with the current point; capacitor, resistor and switch.

void RcScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TRcCircuitWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    if (f.Selector == 1) {
        const double q0 = form->ScrollBar1->value() / 100.0;
        const double r = form->ScrollBar2->value() / 10.0;
        const double cap = form->ScrollBar3->value() / 10.0;
        SampledCurve(f, [&](double t) { return SwitchCircuits::RcChargeAt(q0, r, cap, t); });
        StateDot(c, {RcTime, RcCharge}, clBlue);
        return;
    }
    if (f.Selector != 2) return;
    CapacitorLoop(c, RcSwitchOpen);
    SketchText(c, {-4, -3}, {-5, 0}, QStringLiteral("C"));
    SketchText(c, {4, -3}, {-5, 0}, QStringLiteral("R"));
}

// ---------------------------------------------------------------------------------------------------------
// RL circuit: the rising current U/R (1 - e^(-t/τ)); source, switch, coil and resistor.

void RlScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TRlCircuitWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    if (f.Selector == 1) {
        const double r = form->ScrollBar1->value() / 10.0;
        const double l = form->ScrollBar2->value() / 10.0;
        const double u = form->ScrollBar3->value() / 10.0;
        SampledCurve(f, [&](double t) { return SwitchCircuits::RlCurrentAt(u, r, l, t); });
        StateDot(c, {RlTime, RlCurrent}, clBlue);
        return;
    }
    if (f.Selector != 2) return;
    SideWires(c);
    TopWithSwitch(c, RlSwitchOpen);
    // The source: long plate +, short plate -.
    WorldLine(c, {-4.5, 5}, {-4.5, 7}, clBlack);
    WorldLine(c, {-3.5, 5.5}, {-3.5, 6.5}, clBlack);
    CoilAndResistorBottom(c);
    SketchText(c, {-2, -3}, {-5, 0}, QStringLiteral("L"));
    SketchText(c, {4, -3}, {-5, 0}, QStringLiteral("R"));
    SketchText(c, {-4, 9}, {-5, 0}, QStringLiteral("U"));
    SketchText(c, {-5, 8}, {-5, 0}, QStringLiteral("+"));
    SketchText(c, {-3, 8}, {0, 0}, QStringLiteral("-"));
}

// ---------------------------------------------------------------------------------------------------------
// RLC circuit: charge and current of the damped oscillation with their envelopes; capacitor, switch, coil
// and resistor.

void RlcCurves(const SceneFrame& f, const TRlcCircuitWindow& form) {
    TCanvas& c = f.Canvas;
    const SwitchCircuits::TRlc rlc(form.ScrollBar1->value() / 10.0, form.ScrollBar2->value() / 10.0,
                                   form.ScrollBar3->value() / 10.0, form.ScrollBar4->value() / 10.0);
    const bool current = form.CheckBox1->isChecked();
    const bool charge = form.CheckBox2->isChecked();
    const bool envelope = form.CheckBox3->isChecked();
    struct TCurve {
        bool Shown;
        TColor Color;
        std::function<double(double)> Value;
        std::function<double(double)> Envelope;
    };
    const TCurve curves[] = {
        {charge, clBlue, [&](double t) { return rlc.Charge(t); }, [&](double t) { return rlc.ChargeEnvelope(t); }},
        {current, clGreen, [&](double t) { return rlc.Current(t); }, [&](double t) { return rlc.CurrentEnvelope(t); }},
    };
    for (const TCurve& curve : curves) {
        if (!curve.Shown) continue;
        c.Pen.Color = curve.Color;
        SampledCurve(f, curve.Value);
        if (!envelope) continue;
        // Each curve's own envelope, dashed in black: a curve, not a rule of the diagram.
        c.Pen.Color = clBlack;
        c.Pen.Style = psDash;
        c.LineKind = lkCurve;
        SampledCurve(f, curve.Envelope);
        SampledCurve(f, [&](double t) { return -curve.Envelope(t); });
        c.LineKind = lkAuto;
        c.Pen.Style = psSolid;
    }
    c.Pen.Color = clBlack;
    // The dots above all curves.
    if (charge) StateDot(c, {RlcTime, RlcCharge}, clBlue);
    if (current) StateDot(c, {RlcTime, RlcCurrent}, clGreen);
    // Below the axis at the right, in the grid's cell before the last line.
    constexpr QPoint NamePlace(29, -5);
    TimeAxisName(c, QStringLiteral("t[ms]"), {Px(XR) - NamePlace.x(), Py(0) - NamePlace.y()});
}

void RlcScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TRlcCircuitWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    if (f.Selector == 1) {
        RlcCurves(f, *form);
        return;
    }
    if (f.Selector != 2) return;
    SideWires(c);
    TopWithSwitch(c, RlcSwitchOpen);
    WorldLine(c, {-4.5, 5}, {-4.5, 7}, clBlack);
    WorldLine(c, {-3.5, 5}, {-3.5, 7}, clBlack);
    CoilAndResistorBottom(c);
    SketchText(c, {-2, -3}, {-5, 0}, QStringLiteral("L"));
    SketchText(c, {4, -3}, {-5, 0}, QStringLiteral("R"));
    SketchText(c, {-4, 9}, {-5, 0}, QStringLiteral("C"));
}

// ---------------------------------------------------------------------------------------------------------
// Resonance: Uc/U over the driving angular frequency with the working point; the driven circuit; the
// phasors of the current and the three voltages.

constexpr uint8_t PhasorHeadLength = 8;
constexpr uint8_t PhasorHeadHalfWidth = 3;
constexpr int PhasorFontSize = 8;

void Phasor(TCanvas& c, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, 0, to.x, 0, to.y, PhasorHeadHalfWidth, PhasorHeadLength, fill, clBlack, 1, true, false,
              psSolid);
}

// The phasor box fits the longest phasor with room for the labels: up and down to the longer reactance,
// right to the resistance; DrawSimulation then widens one axis to a common scale, so every angle is drawn
// true. The current phasor takes a fixed share of the width (it has no scale of its own).
constexpr double PhasorRoom = 1.25;
constexpr double PhasorLeftShare = 2.0 / 18;
constexpr double CurrentShare = 13.0 / 18;

// Per ampere of current the voltages equal the resistance and the reactances (Ω), drawn to one scale.
struct TResonancePhasors {
    double R, UL, UC;
};
TResonancePhasors ResonancePhasorValues(const TResonanceWindow& form) {
    const double omega = form.ScrollBar4->value();
    return {form.ScrollBar1->value() / 10.0, Resonance::InductiveReactance(omega, form.ScrollBar2->value() / 10.0),
            Resonance::CapacitiveReactance(omega, form.ScrollBar3->value() / 10.0)};
}

void ResonancePhasorWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TResonanceWindow*>(OpenSimulationForm());
    if (!form) return;
    const TResonancePhasors p = ResonancePhasorValues(*form);
    yo = PhasorRoom * std::max(p.UL, p.UC);
    yu = -yo;
    xr = PhasorRoom * p.R;
    xl = -PhasorLeftShare * xr;
}

// A phasor name's ink keeps clear of the phasors by its smoothed edge and a pixel of background.
constexpr int PhasorNameRoom = 2;

// A phasor's name, "U" with its subscript, at the pixel offsets from its tip.
void PhasorName(TCanvas& c, TTextPlacer& placer, WorldPoint tip, QPoint letter, QPoint subscript,
                const QString& index) {
    const QPoint at(Px(tip.x), Py(tip.y));
    const QString letterU = QStringLiteral("U");
    if (index.isEmpty())
        PlacedLabel(c, placer, {{letterU, at + letter, PhasorFontSize}}, SketchFont, PhasorNameRoom);
    else
        PlacedLabel(c, placer, {{letterU, at + letter, PhasorFontSize}, {index, at + subscript, PhasorFontSize}},
                    SketchFont, PhasorNameRoom);
}

void ResonancePhasors(const SceneFrame& f, const TResonanceWindow& form) {
    TCanvas& c = f.Canvas;
    const TResonancePhasors p = ResonancePhasorValues(form);
    const double yC = -p.UC, yL = p.UL;
    const WorldPoint current{CurrentShare * XR, 0};
    Phasor(c, current, clGreen);
    Phasor(c, {0, yC}, clBlue);
    Phasor(c, {0, yL}, clBlue);
    Phasor(c, {p.R, 0}, clBlue);
    Phasor(c, {p.R, yL + yC}, clRed);
    TTextPlacer placer(QRect(0, 0, f.PlotWidth + 1, f.PlotHeight + 1));
    // The names keep off the straight phasors along the axes (U_R may reach past the current's tip), the slanted
    // sum and, by a pixel, every head (wider than its shaft).
    const QPoint origin(Px(0), Py(0));
    placer.KeepLine(origin, {Px(std::max(current.x, p.R)), Py(0)});
    placer.KeepLine({Px(0), Py(yL)}, {Px(0), Py(yC)});
    placer.Line(origin, QPointF(Px(p.R), Py(yL + yC)));
    for (const WorldPoint tip :
         {current, WorldPoint{0, yC}, WorldPoint{0, yL}, WorldPoint{p.R, 0}, WorldPoint{p.R, yL + yC}}) {
        const QPointF to(Px(tip.x), Py(tip.y));
        const QLineF shaft(to, origin);
        if (shaft.length() == 0) continue;
        const QPointF back = to + (QPointF(origin) - to) * (PhasorHeadLength / shaft.length());
        const QPointF side =
            QPointF(-(QPointF(origin) - to).y(), (QPointF(origin) - to).x()) * (PhasorHeadHalfWidth / shaft.length());
        const QRectF head = QRectF(to, back + side).normalized() | QRectF(to, back - side).normalized();
        constexpr int Room = TTextRoom::DefaultGap;
        placer.Keep(head.toAlignedRect().adjusted(-Room, -Room, Room, Room));
    }
    // Two names beside each other keep a phrase's space, so they do not read as one.
    // The current's name first: written after a voltage's it could read as that one's index.
    PlacedLabel(c, placer, {{QStringLiteral("I"), QPoint(Px(current.x) - 4, Py(0) - 15), PhasorFontSize}}, SketchFont,
                PhasorNameRoom);
    placer.SpaceLast();
    PhasorName(c, placer, {0, yC}, {-15, -5}, {-5, 0}, QStringLiteral("C"));
    placer.SpaceLast();
    PhasorName(c, placer, {0, yL}, {-15, -15}, {-5, -10}, QStringLiteral("L"));
    placer.SpaceLast();
    PhasorName(c, placer, {p.R, 0}, {5, -15}, {15, -10}, QStringLiteral("R"));
    placer.SpaceLast();
    PhasorName(c, placer, {p.R, yL + yC}, {5, -10}, {}, QString());
}

void ResonanceSketch(TCanvas& c) {
    SideWires(c);
    WorldLine(c, {2, 6}, {-3.5, 6}, clBlack);
    WorldLine(c, {-4.5, 6}, {-9, 6}, clBlack);
    WorldLine(c, {9, 6}, {6, 6}, clBlack);
    WorldLine(c, {-4.5, 5}, {-4.5, 7}, clBlack);
    WorldLine(c, {-3.5, 5}, {-3.5, 7}, clBlack);
    Contact(c, {2, 6});
    Contact(c, {6, 6});
    WorldLine(c, {-9, -6}, {-6, -6}, clBlack);
    WorldLine(c, {6, -6}, {9, -6}, clBlack);
    Coil(c, -6);
    ResistorBox(c);
    SketchText(c, {-4, -2}, {-5, 0}, QStringLiteral("L"));
    SketchText(c, {4, -2}, {-5, 0}, QStringLiteral("R"));
    SketchText(c, {-4, 10}, {-5, 0}, QStringLiteral("C"));
    // The source label U · cos ωt above the terminals.
    SketchText(c, {1, 10}, {-5, 0}, QStringLiteral("U"));
    SketchText(c, {1, 10}, {6, -4}, QStringLiteral("."));
    SketchText(c, {2.5, 10}, {0, 0}, QStringLiteral("cos"));
    // The bold face draws "ω" and "t" touching: the "t" stands a blank column after the ink of the "ω".
    const QString omega = QStringLiteral("ω"), t = QStringLiteral("t");
    constexpr int OmegaLeft = -2;
    const int tLeft = OmegaLeft + BoldInk(c, omega, SketchFontSize, SketchFont).right() + 2 -
                      BoldInk(c, t, SketchFontSize, SketchFont).left();
    SketchText(c, {6, 10}, {OmegaLeft, 0}, omega);
    SketchText(c, {6, 10}, {tLeft, 0}, t);
}

void ResonanceScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TResonanceWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    const double l = form->ScrollBar2->value() / 10.0;
    const double omega0 = Resonance::Omega0(l, form->ScrollBar3->value() / 10.0);
    const double delta = Resonance::Delta(form->ScrollBar1->value() / 10.0, l);
    if (f.Selector == 1) {
        SampledCurve(f, [&](double omega) { return Resonance::VoltageRatio(omega0, delta, omega); });
        StateDot(c, {ResonanceOmega, ResonanceRatio}, clBlue);
    } else if (f.Selector == 2) {
        ResonanceSketch(c);
    } else if (f.Selector == 3) {
        ResonancePhasors(f, *form);
    }
}


// ---------------------------------------------------------------------------------------------------------
// Alternating current circuits: the rotating phasors of U and I round (4, 0) and their time curves from
// x0 ≈ 8 on, with the period marks; the source with its switch and the chosen element.

const WorldPoint AcCircleCentre{4, 0};
constexpr double AcTimeAxisStart = 8;
constexpr double AcTimeAxisEnd = 20;
constexpr double AcAxisHeight = 3.8;
constexpr double AcLastMark = 18;
constexpr double AcRunSeconds = 10;
constexpr double AcArcRadius = 2;
constexpr uint8_t AcPhasorHead = 10;
constexpr uint8_t AcPhasorHalfWidth = 3;
constexpr uint8_t AcSketchArrowHead = 10;
constexpr int AcFontSize = 8;
constexpr int AcSamplesPerPeriod = 64;
constexpr int AcMarkGap = 6; // pixels at least between a period caption and the next mark
constexpr int AcTextReach = 60; // pixels a text may move to get free
constexpr int AcTextAbove = 1;  // pixels more than the gap between texts of the time diagram, one over another
constexpr int AcMarkReach = 20; // a period's caption further from its mark would not read as its own
constexpr double DegreesPerRadian = 180 / std::numbers::pi;

// An angle mark: the arc in the box counterclockwise from the radial through from to the one through to.
// Equal radials mean no angle here (the canvas would draw the whole circle).
void AngleArc(TCanvas& c, const QRect& box, QPoint from, QPoint to) {
    if (from == to) return;
    c.Arc(box.left(), box.top(), box.right(), box.bottom(), from.x(), from.y(), to.x(), to.y());
}

// The tip of a phasor of length r at angle degrees round the circle's centre.
WorldPoint AcTip(double r, double degrees) {
    const double a = degrees / DegreesPerRadian;
    return {AcCircleCentre.x + r * std::cos(a), r * std::sin(a)};
}

// One text of the time diagram: its world point, pixel offset, colour and face.
struct TAcText {
    WorldPoint At;
    PixelOffset Offset;
    QString Text;
    TColor Color;
    QString Font = SketchFont;
};

// The texts of the time diagram keep off its rules: the axes, and the dashed lines from the phasors, which sweep
// the whole height of the circles during a run. Each text (or caption of several texts) is placed by its ink and
// moves the least that frees it, so it only moves while a line would cross it; clear, if given, tests a place
// against the curves as well.
void AcPlacedText(TCanvas& c, TTextPlacer& placer, std::initializer_list<TAcText> parts,
                  const std::function<bool(const QRect&)>& clear = {}) {
    QRect ink;
    for (const TAcText& t : parts)
        ink |= BoldInk(c, t.Text, AcFontSize, t.Font).translated(Px(t.At.x) + t.Offset.x, Py(t.At.y) + t.Offset.y);
    const QPoint shift = placer.PlaceNear(ink, AcTextReach, clear) - ink.topLeft();
    // A phrase's space from the next text beside it, and a pixel more than the gap over and under it.
    placer.SpaceLast(AcTextAbove);
    for (const TAcText& t : parts)
        WorldText(c, true, t.At, {t.Offset.x + shift.x(), t.Offset.y + shift.y()}, t.Text, AcFontSize, t.Color, fsBold,
                  t.Font);
}

// A phasor of length r at angle degrees round the circle's centre, with its dashed lines to its point on the
// time curve and down to the axis, and its solid projection on the axis.
void AcPhasor(TCanvas& c, double r, double degrees, WorldPoint onCurve, TColor color) {
    const WorldPoint tip = AcTip(r, degrees);
    DrawArrow(false, false, c, AcCircleCentre.x, tip.x, AcCircleCentre.y, tip.y, AcPhasorHalfWidth, AcPhasorHead,
              color, clBlack, 1, true, true, psSolid);
    c.Pen.Style = psDash;
    WorldLine(c, tip, onCurve, color);
    WorldLine(c, tip, {tip.x, 0}, color);
    c.Pen.Style = psSolid;
    WorldLine(c, AcCircleCentre, {tip.x, 0}, color);
}

// The curves of the time diagram as they are drawn, a pixel polyline each running left to right, so that the texts
// can keep off them before they are drawn: the rows each curve covers in each column (a little more, never less).
class TAcTraces {
public:
    explicit TAcTraces(int width) : width_(std::max(width, 0)) {}
    static void Draw(TCanvas& c, const std::vector<QPoint>& points) {
        if (points.empty()) return;
        c.MoveTo(points.front().x(), points.front().y());
        for (auto p = std::next(points.begin()); p != points.end(); ++p)
            c.LineTo(p->x(), p->y());
    }
    void Lay(const std::vector<QPoint>& points) {
        spans_.emplace_back(size_t(width_));
        for (size_t k = 1; k < points.size(); ++k) {
            const QPointF a = points[k - 1], b = points[k];
            if (a.x() == b.x()) {
                cover(int(a.x()), a.y(), b.y());
                continue;
            }
            const auto yAt = [&](double x) {
                const double t = std::clamp((x - a.x()) / (b.x() - a.x()), 0.0, 1.0);
                return a.y() + t * (b.y() - a.y());
            };
            for (int x = int(a.x()); x <= int(b.x()); ++x)
                cover(x, yAt(x - 0.5), yAt(x + 0.5));
        }
    }
    // Whether a curve comes within a pixel of the rectangle.
    bool Near(const QRect& r) const {
        constexpr int Room = TTextRoom::DefaultGap;
        const QRect area = r.adjusted(-Room, -Room, Room, Room);
        for (const std::vector<TSpan>& curve : spans_)
            for (int x = std::max(area.left(), 0); x <= area.right() && x < width_; ++x) {
                const TSpan& s = curve[size_t(x)];
                if (s.Top <= area.bottom() && s.Bottom >= area.top()) return true;
            }
        return false;
    }

private:
    struct TSpan {
        int Top = std::numeric_limits<int>::max();
        int Bottom = std::numeric_limits<int>::min();
    };
    void cover(int x, double y1, double y2) {
        if (x < 0 || x >= width_) return;
        TSpan& s = spans_.back()[size_t(x)];
        s.Top = std::min(s.Top, int(std::floor(std::min(y1, y2))));
        s.Bottom = std::max(s.Bottom, int(std::ceil(std::max(y1, y2))));
    }
    int width_;
    std::vector<std::vector<TSpan>> spans_; // each curve's own
};

void AcCircuitCurves(const SceneFrame& f, const TAcCircuitsWindow& form) {
    TCanvas& c = f.Canvas;
    c.Pen.Color = clBlack;
    WorldLine(c, {0, 0}, {AcTimeAxisStart, 0}, clBlack);
    WorldLine(c, {AcCircleCentre.x, -AcAxisHeight}, {AcCircleCentre.x, AcAxisHeight}, clBlack);
    const double u0 = form.ScrollBar1->value() / 10.0;
    const double frequency = 1 / (form.ScrollBar2->value() / 10.0);
    // Û / X with both positions in tenths.
    const double i0 = form.ScrollBar1->value() / double(form.ScrollBar3->value());
    WorldCircle(c, AcCircleCentre, u0, bsClear, clWhite, clBlue);
    WorldCircle(c, AcCircleCentre, i0, bsClear, clWhite, clGreen);
    DrawArrow(false, false, c, AcTimeAxisStart, AcTimeAxisEnd, 0, 0, HeadHalfWidth, HeadLength, clBlue, clBlack, 1,
              true, true, psSolid);
    DrawArrow(false, false, c, AcTimeAxisStart, AcTimeAxisStart, -AcAxisHeight, AcAxisHeight, HeadHalfWidth,
              HeadLength, clBlue, clBlack, 1, true, true, psSolid);

    // Time 0 of the curves: the first column at the time axis.
    int c0 = 0;
    while (c0 <= f.PlotWidth && XL + c0 * ScaleX < AcTimeAxisStart - ScaleX)
        ++c0;
    const double x0 = XL + c0 * ScaleX;

    const AcCircuit::TElement element = form.Element();
    // From the first moment of a run on (the switch closed), and after it while the run's moment stays.
    const bool running = !AcSwitchOpen || AcVoltageAngle > 0;
    const WorldPoint voltageNow{x0 + AcTime, AcVoltage};
    const WorldPoint currentNow{x0 + AcTime, AcCurrent};
    const double voltageDegrees = AcVoltageAngle;
    const double currentDegrees = AcCurrentAngle + AcCircuit::CurrentPhaseDegrees(element);

    TTextPlacer placer(QRect(0, 0, c.Width(), c.Height()));
    const auto keep = [&](WorldPoint a, WorldPoint b) { placer.KeepLine({Px(a.x), Py(a.y)}, {Px(b.x), Py(b.y)}); };
    keep({0, 0}, {AcTimeAxisEnd, 0});
    for (const double x : {AcCircleCentre.x, AcTimeAxisStart})
        keep({x, -AcAxisHeight}, {x, AcAxisHeight});
    placer.Keep(QRect(QPoint(Px(AcTimeAxisEnd) - HeadLength, Py(0) - HeadHalfWidth),
                      QPoint(Px(AcTimeAxisEnd), Py(0) + HeadHalfWidth)));
    placer.Keep(QRect(QPoint(Px(AcTimeAxisStart) - HeadHalfWidth, Py(AcAxisHeight)),
                      QPoint(Px(AcTimeAxisStart) + HeadHalfWidth, Py(AcAxisHeight) + HeadLength)));
    // Right of the time axis the dashed lines reach up to the voltage's peak; the axis caption stays above it.
    keep({AcTimeAxisStart, u0}, {AcTimeAxisEnd, u0});
    for (const auto& [r, degrees, onCurve] :
         {std::tuple{u0, voltageDegrees, voltageNow}, std::tuple{i0, currentDegrees, currentNow}}) {
        const WorldPoint tip = AcTip(r, degrees);
        keep(tip, onCurve);
        keep(tip, {tip.x, 0});
    }

    struct TAcCurve {
        double Amplitude;
        double Phase;
        TColor Color;
    };
    const TAcCurve curves[] = {{u0, 0, clBlue}, {i0, AcCircuit::CurrentPhase(element), clGreen}};
    std::vector<QPoint> traces[std::size(curves)];
    for (size_t k = 0; k < std::size(curves); ++k) {
        const TAcCurve& curve = curves[k];
        // At least AcSamplesPerPeriod samples a period and one a column: the shortest period spans only some 15
        // columns, where a coarser step misses the peaks by uneven amounts. Samples in one column draw its span.
        const double step = std::min(1.0, 1 / (frequency * ScaleX * AcSamplesPerPeriod));
        for (double col = c0; col <= f.PlotWidth; col += step) {
            const double t = XL + col * ScaleX - x0;
            const double y = curve.Amplitude * std::sin(2 * std::numbers::pi * frequency * t + curve.Phase);
            traces[k].emplace_back(col == c0 ? c0 : int(col), CanvasCoord((f.YO - y) / ScaleY));
            if (t > AcRunSeconds) break;
        }
    }
    // The texts keep a pixel off both curves and off the points riding on them.
    TAcTraces laid(c.Width());
    for (const std::vector<QPoint>& trace : traces)
        laid.Lay(trace);
    const auto offCurves = [&](const QRect& r) { return !laid.Near(r); };
    if (running)
        for (const WorldPoint p : {voltageNow, currentNow})
            placer.Body({Px(p.x), Py(p.y)}, DotRadius);

    struct TPatchedMark {
        QImage Background;
        QPoint Corner;
        QString Text;
        QPoint Shift; // from the mark
        double X = 0;
    };
    std::vector<TPatchedMark> patched;

    // The period marks 1T, 2T, .. on the time axis; at short periods only every k-th (k = 1, 2, 5, 10, ..),
    // so that the widest caption keeps a gap to the next mark.
    const int marks = int(std::nearbyint(XR * frequency));
    const double periodPixels = 1 / (frequency * ScaleX);
    const int markPixels =
        BoldTextWidth(c, QString::number(marks) + QStringLiteral("T"), AcFontSize, SketchFont) + AcMarkGap;
    int every = 1;
    for (const int k : {1, 2, 5, 10, 20, 50}) {
        every = k;
        if (k * periodPixels >= markPixels) break;
    }
    for (int n = every; n <= marks; n += every) {
        const double x = x0 + n / frequency;
        if (x > AcLastMark) continue;
        WorldCirclePx(c, {x, 0}, DotRadius, bsSolid, clRed, clBlack);
        placer.Body({Px(x), Py(0)}, DotRadius);
        const QString text = QString::number(n) + QStringLiteral("T");
        const QRect ink = BoldInk(c, text, AcFontSize, SketchFont).translated(Px(x), Py(0));
        if (offCurves(ink) && placer.Free(ink)) {
            AcPlacedText(c, placer, {{{x, 0}, {0, 0}, text, clBlack}});
            continue;
        }
        // A mark's caption stays right of the time diagram's axis, out of the circles.
        const auto onDiagram = [&](const QRect& r) {
            return r.left() > Px(AcTimeAxisStart) + TTextRoom::DefaultGap && offCurves(r);
        };
        QPoint at = placer.PlaceNear(ink, AcMarkReach, onDiagram);
        if (at == ink.topLeft()) {
            // Where the curves leave no room near the mark (short periods, steep curves), the caption stands on a
            // patch of the background that hides them, written after them.
            placer.Taken.pop_back();
            at = placer.PlaceNear(ink, AcMarkReach, {});
            placer.SpaceLast(AcTextAbove);
            constexpr int Room = TTextRoom::DefaultGap;
            const QRect patch = QRect(at, ink.size()).adjusted(-Room, -Room, Room, Room) & c.Image()->rect();
            patched.push_back({c.Image()->copy(patch), patch.topLeft(), text, at - ink.topLeft(), x});
            continue;
        }
        placer.SpaceLast(AcTextAbove);
        WorldText(c, true, {x, 0}, {at.x() - ink.left(), at.y() - ink.top()}, text, AcFontSize, clBlack, fsBold,
                  SketchFont);
    }

    for (size_t k = 0; k < std::size(curves); ++k) {
        c.Pen.Color = curves[k].Color;
        TAcTraces::Draw(c, traces[k]);
    }
    c.Pen.Color = clBlack;
    for (const TPatchedMark& m : patched) {
        // The background as it was before the curves (a gradient runs down the picture), laid back in one piece.
        c.Draw(m.Corner.x(), m.Corner.y(), m.Background);
        WorldText(c, true, {m.X, 0}, {m.Shift.x(), m.Shift.y()}, m.Text, AcFontSize, clBlack, fsBold, SketchFont);
    }

    if (running) {
        StateDot(c, voltageNow, clBlue);
        StateDot(c, currentNow, clGreen);
    }
    AcPhasor(c, u0, voltageDegrees, voltageNow, clBlue);
    AcPhasor(c, i0, currentDegrees, currentNow, clGreen);
    AcPlacedText(c, placer,
                 {{{8.3, AcAxisHeight}, {0, 0}, QStringLiteral("U[V],"), clBlue},
                  {{9.4, AcAxisHeight}, {0, 0}, QStringLiteral("I[A]"), clGreen}},
                 offCurves);
    AcPlacedText(c, placer, {{{19, 0}, {0, -20}, QStringLiteral("t[s]"), clBlack}}, offCurves);

    c.Pen.Color = clBlack;
    if (!running) return;
    // The angle of the voltage phasor, counterclockwise from the axis.
    const WorldPoint end = AcTip(AcArcRadius, voltageDegrees);
    const QRect box(QPoint(Px(AcCircleCentre.x - AcArcRadius), Py(AcArcRadius)),
                    QPoint(Px(AcCircleCentre.x + AcArcRadius), Py(-AcArcRadius)));
    AngleArc(c, box, {Px(AcCircleCentre.x + AcArcRadius), Py(0)}, {Px(end.x), Py(end.y)});
    // Its name stays outside the arc's circle, and off both circles and both phasors.
    const QPointF centre(Px(AcCircleCentre.x), Py(0));
    const auto offPicture = [&](const QRect& r) {
        constexpr double Room = TTextRoom::DefaultGap + 0.5;
        const QRectF area = QRectF(r).adjusted(-Room, -Room, Room, Room);
        const double nearX = std::clamp(centre.x(), area.left(), area.right());
        const double nearY = std::clamp(centre.y(), area.top(), area.bottom());
        const double nearest = std::hypot(nearX - centre.x(), nearY - centre.y());
        double farthest = 0;
        for (const QPointF corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
            farthest = std::max(farthest, std::hypot(corner.x() - centre.x(), corner.y() - centre.y()));
        if (nearest <= AcArcRadius / ScaleX) return false;
        for (const double radius : {u0, i0})
            if (nearest <= radius / ScaleX + 1 && farthest >= radius / ScaleX - 1) return false;
        for (const auto& [r, degrees] : {std::pair{u0, voltageDegrees}, std::pair{i0, currentDegrees}}) {
            const WorldPoint tip = AcTip(r, degrees);
            if (SegmentMeets(QLineF(centre, QPointF(Px(tip.x), Py(tip.y))), area)) return false;
        }
        return offCurves(r);
    };
    AcPlacedText(c, placer, {{{6, 1}, {0, 0}, QStringLiteral("F"), clBlack, SymbolFont}}, offPicture);
}

void AcCircuitSketch(TCanvas& c, AcCircuit::TElement element) {
    SideWires(c);
    TopWithSwitch(c, AcSwitchOpen, 8);
    WorldLine(c, {-4.5, 5}, {-4.5, 7}, clBlack);
    WorldLine(c, {-3.5, 5.5}, {-3.5, 6.5}, clBlack);
    // The element sits in the middle of the bottom wire, drawn in blue.
    const double gap = element == AcCircuit::Capacity ? 0.5 : 2;
    WorldLine(c, {-9, -6}, {-gap, -6}, clBlack);
    WorldLine(c, {gap, -6}, {9, -6}, clBlack);
    switch (element) {
    case AcCircuit::Resistor:
        WorldQuad(c, {-2, -5.2}, {-2, -6.8}, {2, -6.8}, {2, -5.2}, clBlue, clBlack);
        break;
    case AcCircuit::Inductance:
        Coil(c, -2.0, clBlue);
        break;
    case AcCircuit::Capacity:
        WorldLine(c, {-0.5, -7}, {-0.5, -5}, clBlue);
        WorldLine(c, {0.5, -7}, {0.5, -5}, clBlue);
        break;
    }
    DrawArrow(false, false, c, -9, -9, 2, -2, PhasorHeadHalfWidth, AcSketchArrowHead, clRed, clBlack, 1, true, true,
              psSolid);
    static const char* const letters[] = {"R", "C", "L"};
    SketchText(c, {0, -2}, {-5, -5}, QString::fromLatin1(letters[element]));
    SketchText(c, {-4, 10}, {-5, -2}, QStringLiteral("U"));
    SketchText(c, {-4, 5}, {-5, 0}, QStringLiteral("~"));
    SketchText(c, {-9, 0}, {8, -4}, QStringLiteral("I"));
}

void AcCircuitScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TAcCircuitsWindow*>(OpenSimulationForm());
    if (!form) return;
    if (f.Selector == 1)
        AcCircuitCurves(f, *form);
    else if (f.Selector == 2)
        AcCircuitSketch(f.Canvas, form->Element());
}


// ---------------------------------------------------------------------------------------------------------
// Resistors in AC circuits: the impedance (series) or admittance (parallel) plane of R, L and C with the
// resulting phasor, its phase angle and, when "Text" is ticked, the list of the values.

constexpr int NetworkTextLeft = 80;
constexpr int NetworkTextTop = 240;
constexpr int NetworkTextLine = 20;
// The downward phasor is moved to the tip of the upward one, this many pixels right of the axis.
constexpr int NetworkShift = 10;

struct TNetworkCaptions {
    const char* Re;
    const char* Im;
    const char* Up;
    const char* Down;
    const char* Horizontal;
    const char* Result;
};
constexpr TNetworkCaptions SeriesCaptions{"Re(Z)", "Im(Z)", "Z(L)", "Z(C)", "R", "Z"};
constexpr TNetworkCaptions ParallelCaptions{"Re(Y)", "Im(Y)", "Y(C)", "Y(L)", "G", "Y"};

// The list stands below the axis, or, where the resulting phasor points down, as far above it: clear of the
// phasor, its dashed lines and its caption.
void NetworkTexts(TCanvas& c, TTextPlacer& placer, const AcNetwork::TValues& v, bool series) {
    const QString lines[] = {
        QStringLiteral("Inductive reactance XL: ") + ResultText(v.InductiveReactance, 2) + QStringLiteral(" Ω"),
        QStringLiteral("Capacitive reactance XC: ") + ResultText(v.CapacitiveReactance, 2) + QStringLiteral(" Ω"),
        series ? QStringLiteral("Reactance X: ") + ResultText(v.Vertical, 2) + QStringLiteral(" Ω")
               : QStringLiteral("Susceptance B: ") + ResultText(v.Vertical, 4) + QStringLiteral(" S"),
        series ? QStringLiteral("Impedance Z: ") + ResultText(v.Magnitude, 2) + QStringLiteral(" Ω")
               : QStringLiteral("Admittance Y: ") + ResultText(v.Magnitude, 4) + QStringLiteral(" S"),
        QStringLiteral("Phase shift: ") + ResultText(v.PhaseDegrees, 2) + QStringLiteral(" °"),
    };
    const int lineHeight = BoldTextSize(c, lines[0], LabelSize, SceneFont).height();
    const int listHeight = int(std::size(lines) - 1) * NetworkTextLine + lineHeight;
    int top = v.Vertical >= 0 ? NetworkTextTop : 2 * Py(0) - NetworkTextTop - listHeight;
    for (const QString& line : lines) {
        BoldPixelText(c, NetworkTextLeft, top, line);
        placer.Keep(QRect(QPoint(NetworkTextLeft, top), BoldTextSize(c, line, LabelSize, SceneFont)));
        top += NetworkTextLine;
    }
}

// The phase angle at the origin, radius XR / 10: counterclockwise from the axis up to the resulting phasor,
// or from the phasor below the axis up to the axis; no arc at 0.
void PhaseArc(TCanvas& c, double phaseDegrees) {
    if (phaseDegrees == 0) return;
    const double r = XR / 10;
    const int rho = int(std::nearbyint(r / ScaleX));
    const int cx = Px(0), cy = Py(0);
    const double a = phaseDegrees / DegreesPerRadian;
    const QPoint axis(cx + rho, cy), ray(Px(r * std::cos(a)), Py(r * std::sin(a)));
    c.Pen.Color = clBlack;
    const QRect box(QPoint(cx - rho, cy - rho), QPoint(cx + rho, cy + rho));
    if (phaseDegrees > 0)
        AngleArc(c, box, axis, ray);
    else
        AngleArc(c, box, ray, axis);
}

// Fitted to the longest phasor: up and down to the longer vertical one, right to the horizontal one;
// DrawSimulation then widens one axis to a common scale, so the phase angle is drawn true.
constexpr double NetworkRoom = 1.1;
constexpr double NetworkLeftShare = 0.1;

void AcResistorWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    // An axis without a phasor takes the longest one; with none at all the window is empty (no picture).
    const double longest = std::max({PhasorR, PhasorL, PhasorC});
    const double vertical = std::max(PhasorL, PhasorC);
    yo = NetworkRoom * (vertical > 0 ? vertical : longest);
    yu = -yo;
    xr = NetworkRoom * (PhasorR > 0 ? PhasorR : longest);
    xl = -NetworkLeftShare * xr;
}

void AcResistorScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TAcResistorsWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    const bool series = form->RadioButton1->isChecked();
    const AcNetwork::TValues v = AcNetwork::Compute(NetworkResistance, NetworkInductance, NetworkCapacity,
                                                    form->ScrollBar1->value(), series);
    const TNetworkCaptions& captions = series ? SeriesCaptions : ParallelCaptions;
    TTextPlacer placer(QRect(0, 0, f.PlotWidth + 1, f.PlotHeight + 1));
    if (form->CheckBox1->isChecked()) NetworkTexts(c, placer, v, series);

    const double h = v.Horizontal, u = v.Upward, d = v.Downward, y = v.Vertical;
    Arrow(c, {0, 0}, {h, 0}, clBlack);
    Arrow(c, {0, 0}, {0, u}, clBlack);
    Arrow(c, {0, 0}, {0, -d}, clBlack);
    const double shifted = (Px(0) + NetworkShift) * ScaleX + XL;
    Arrow(c, {shifted, u}, {shifted, y}, clRed);
    Arrow(c, {0, 0}, {h, y}, clGreen);
    c.Pen.Style = psDash;
    WorldLine(c, {0, y}, {h, y}, clGreen);
    WorldLine(c, {h, y}, {h, 0}, clGreen);
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    DrawArrow(true, false, c, 0, 0, YU, YO, HeadHalfWidth, HeadLength, clWhite, clBlack, 1, true, true, psSolid);
    Arrow(c, {0, 0}, {XR, 0}, clWhite);

    // The captions keep off each other, and a pixel off the axes, the moved phasor and the dashed lines (a text
    // cell may start right at its first letter).
    const auto keepLine = [&](QPoint a, QPoint b) {
        placer.KeepLine(a, b);
        constexpr int Room = TTextRoom::DefaultGap;
        placer.Taken.back().adjust(-Room, -Room, Room, Room);
    };
    keepLine({Px(0), Py(YO)}, {Px(0), Py(YU)});
    keepLine({Px(0), Py(0)}, {Px(XR), Py(0)});
    keepLine({Px(shifted), Py(u)}, {Px(shifted), Py(y)});
    keepLine({Px(0), Py(y)}, {Px(h), Py(y)});
    keepLine({Px(h), Py(y)}, {Px(h), Py(0)});
    const auto caption = [&](QPoint at, const char* text) {
        PlacedLabel(c, placer, {{QString::fromLatin1(text), at, LabelSize}});
    };
    caption({Px(0) + 8, Py(YO)}, captions.Im);
    caption({Px(XR) - 35, Py(0) - 20}, captions.Re);
    caption({Px(0) - 30, Py(u)}, captions.Up);
    caption({Px(0) - 30, Py(-d)}, captions.Down);
    caption({Px(h), Py(0) + 4}, captions.Horizontal);
    caption({Px(h) + 4, Py(y) - 5}, captions.Result);
    PhaseArc(c, v.PhaseDegrees);
}

// ---------------------------------------------------------------------------------------------------------
// Capacitor charging and discharging: voltage and 50 times the current over the time with the point of the run;
// the circuit with its current arrow. The process is the one the window has read (its fields are repaired
// there, never converted here).

constexpr uint8_t CurrentHeadLength = 10;
constexpr uint8_t CurrentHeadHalfWidth = 3;

void CapacitorChargeCurve(const SceneFrame& f, const TCapacitorCharge& model) {
    TCanvas& c = f.Canvas;
    c.Pen.Color = clBlue;
    SampledCurve(f, [&](double t) { return model.Voltage(t); });
    c.Pen.Color = clGreen;
    SampledCurve(f, [&](double t) { return CapCurrentScale * model.Current(t); });
    c.Pen.Color = clBlack;
    StateDot(c, {CapTime, CapVoltage}, clBlue);
    StateDot(c, {CapTime, CapCurrentScaled}, clGreen);
    // In the lowest row at the right, left of the last grid line.
    constexpr QPoint NamePlace(28, 23);
    TimeAxisName(c, QStringLiteral("t[s]"), {Px(XR) - NamePlace.x(), Py(0) - NamePlace.y()});
}

// Charging, the current leaves the source's + plate, runs down the left wire into the capacitor and through R up
// the right wire. Discharging, the capacitor (its left plate +) drives it the other way round.
void CapacitorChargeSketch(TCanvas& c, bool charging) {
    CapacitorLoop(c, CapSwitchOpen, charging);
    const double from = charging ? -1 : 5, to = charging ? 5 : -1;
    DrawArrow(false, false, c, 9, 9, from, to, CurrentHeadHalfWidth, CurrentHeadLength, clRed, clBlack, 1, true, true,
              psSolid);
    SketchText(c, {-4, -3}, {-5, -10}, QStringLiteral("C"));
    SketchText(c, {4, -3}, {-5, -10}, QStringLiteral("R"));
    if (charging) {
        SketchText(c, {-6, 10.5}, {-5, 0}, QStringLiteral("U"));
        SketchText(c, {SourcePlus - 0.5, 8}, {-5, 0}, QStringLiteral("+"));
        SketchText(c, {SourceMinus + 0.5, 8}, {0, 0}, QStringLiteral("-"));
    }
    WorldText(c, true, {9, 2}, {-15, 5}, QStringLiteral("I"), SketchFontSize, clRed, fsBold, SketchFont);
}

void CapacitorChargeScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TCapacitorChargingWindow*>(OpenSimulationForm());
    if (!form) return;
    if (f.Selector == 1)
        CapacitorChargeCurve(f, form->Model());
    else if (f.Selector == 2)
        CapacitorChargeSketch(f.Canvas, form->Model().Charging);
}

// The curve box spans the run's time and the source voltage, the slider positions as they stand.
void CapacitorChargeWorldWindow(double& /*xl*/, double& xr, double& /*yu*/, double& yo) {
    const auto* form = dynamic_cast<const TCapacitorChargingWindow*>(OpenSimulationForm());
    if (!form) return;
    xr = form->ScrollBar2->value();
    yo = form->ScrollBar1->value();
}

} // namespace

QUARVELO_SCENE_BLOCK(32, {.Block = CapacitorChargeScene, .WorldWindow = CapacitorChargeWorldWindow,
                          .WorldWindowBox = 1});
QUARVELO_SCENE_BLOCK(
    75, {.Block = ResonanceScene, .WorldWindow = ResonancePhasorWindow, .WorldWindowBox = 3, .EqualScale = true});
QUARVELO_SCENE_BLOCK(73, {.Block = RcScene});
QUARVELO_SCENE_BLOCK(74, {.Block = RlScene});
QUARVELO_SCENE_BLOCK(76, {.Block = RlcScene});
QUARVELO_SCENE_BLOCK(77, {.Block = AcCircuitScene});
QUARVELO_SCENE_BLOCK(31, {.Block = AcResistorScene, .WorldWindow = AcResistorWorldWindow, .EqualScale = true});
