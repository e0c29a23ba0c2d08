// Scene blocks of the heat windows: real gases, velocity of molecules, states of aggregation, and the state
// diagrams and energy bars of the Carnot cycle and of the isochoric, isobaric, isothermal and adiabatic
// processes.
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "painter/GasStates.h"
#include "painter/ScenePainter.h"
#include "painter/TextPlacement.h"
#include "simulations/heat/AdiabaticProcess.h"
#include "simulations/heat/CarnotCycle.h"
#include "simulations/heat/GasProcess.h"
#include "simulations/heat/IsobaricProcess.h"
#include "simulations/heat/IsochoricProcess.h"
#include "simulations/heat/IsothermalProcess.h"
#include "simulations/heat/MoleculeVelocity.h"
#include "simulations/heat/RealGases.h"
#include "simulations/heat/StatesOfAggregation.h"

namespace {

// ---------------------------------------------------------------------------------------------------------
// Texts inside the diagrams: the grid stays off them.

// The x caption of an axis diagram, bold and on white over the grid, above the right end of the x axis: its
// top-left corner this far left of the box's right edge and above its bottom edge (the scene layer starts at
// (ReadOutLeft, ReadOutTop) in the box), moved left as far as it must to stay inside the plot.
constexpr QPoint XCaptionPlace(50, 39);
constexpr QPoint StatesXCaptionPlace(35, 45);
constexpr int ClearMargin = 1; // px of white around a text kept free
constexpr int LabelGap = 2;    // px between two texts moved apart

// Where the x caption goes.
QRect XCaptionRect(const SceneFrame& f, const PaintBox* box, const QString& caption, QPoint place = XCaptionPlace) {
    if (!box) return {};
    TCanvas& c = f.Canvas;
    c.Font.Style |= fsBold;
    const QSize size(c.TextWidth(caption), c.TextHeight(caption));
    c.Font.Style &= ~fsBold;
    const int x = std::min(box->Width() - place.x() - ReadOutLeft, f.PlotWidth - size.width() - ClearMargin);
    return {QPoint(x, box->Height() - place.y() - ReadOutTop), size};
}

void XCaption(TCanvas& c, const QRect& place, const QString& caption) {
    if (place.isEmpty()) return;
    c.Font.Style |= fsBold;
    c.Font.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    // A margin of white, so a curve ending at the caption stops short of its letters.
    const QRect clear = place.adjusted(-ClearMargin, -ClearMargin, ClearMargin, ClearMargin);
    c.FillRect(Rect(clear.left(), clear.top(), clear.right() + 1, clear.bottom() + 1));
    c.TextOut(place.x(), place.y(), caption);
    c.Brush.Style = bsClear;
    c.Font.Style &= ~fsBold;
}

void XCaption(const SceneFrame& f, const PaintBox* box, const QString& caption, QPoint place = XCaptionPlace) {
    XCaption(f.Canvas, XCaptionRect(f, box, caption, place), caption);
}

// The scene box of the open window.
const PaintBox* SceneBox() {
    const auto* form = dynamic_cast<const TSimForm*>(OpenSimulationForm());
    return form ? form->PaintBox2 : nullptr;
}

struct TListRow {
    QString Text;
    TColor Color;
};

// Bold texts one under another, step px apart, in one white block: no grid line or curve shows through the
// list or between its rows.
void TextList(TCanvas& c, int x, int top, int step, const std::vector<TListRow>& rows) {
    c.Font.Style |= fsBold;
    int widest = 0;
    for (const TListRow& row : rows)
        widest = std::max(widest, c.TextWidth(row.Text));
    const int bottom = top + step * (int(rows.size()) - 1) + c.TextHeight(QStringLiteral("0"));
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(x - ClearMargin, top - ClearMargin, x + widest + ClearMargin, bottom + ClearMargin));
    for (size_t i = 0; i < rows.size(); ++i) {
        c.Font.Color = rows[i].Color;
        c.TextOut(x, top + step * int(i), rows[i].Text);
    }
    c.Brush.Style = bsClear;
    c.Font.Style &= ~fsBold;
    c.Font.Color = clBlack;
}

// A text on white, so no grid line runs through it.
void TextOnWhite(TCanvas& c, int x, int y, const QString& text) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    // A pixel of white round the cell: a grid line stops short of the letters rather than against them.
    c.FillRect(TRect{x - 1, y - 1, x + c.TextWidth(text) + 1, y + c.TextHeight(text) + 1});
    c.TextOut(x, y, text);
    c.Brush.Style = bsClear;
}

// ---------------------------------------------------------------------------------------------------------
// Real gases: the shaded two-phase dome, eleven van der Waals isotherms around the critical one and the
// critical point.

const TRealGas* ChosenGas() {
    const auto* form = dynamic_cast<const TRealGasesWindow*>(OpenSimulationForm());
    return form ? RealGasAt(form->ListBox1->currentRow()) : nullptr;
}

int RealGasVariant() {
    const auto* form = dynamic_cast<const TRealGasesWindow*>(OpenSimulationForm());
    return form && form->ListBox1->currentRow() == RealGasFineScaleItem ? 1 : 0;
}

void RealGasWorldWindow(double& /*xl*/, double& xr, double& /*yu*/, double& yo) {
    if (const TRealGas* gas = ChosenGas()) {
        xr = gas->XMax;
        yo = gas->YMax;
    }
}

// Passes 0 and 1 draw the dome (shading, outline), the passes after them the isotherms.
constexpr int FirstIsothermPass = 2;
constexpr int GasPasses = FirstIsothermPass + IsothermCount;
constexpr int CriticalPass = FirstIsothermPass + CriticalIsotherm;
constexpr TColor DomeColor = 0x808080;
const QPoint IsothermCaption(350, 15); // x, and the row step from the bottom caption upwards
constexpr int CaptionTop = 4;          // px below the top of the plot
constexpr double CubicCentimetresPerWorldX = 1000;
constexpr double MPaPerWorldY = 100;
constexpr int CriticalDotRadius = 3;
const QString RealGasVolumeCaption = QStringLiteral("V[cm³/mol]");

// The isotherms are named with the critical temperature's decimals, so the critical one reads as "Tcrit".
constexpr int CriticalTDecimals = 2;
// Every constant shows at least this many significant digits (helium's a is 3.46, not 3).
constexpr int ConstantDigits = 3;

// value with at least decimals decimals and at least ConstantDigits significant digits.
QString ConstantText(double value, int decimals) {
    const int leading = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value))));
    return ResultText(value, std::max(decimals, ConstantDigits - 1 - leading));
}

void WriteCriticalValues(TRealGasesWindow& form, const TRealGas& gas, const TCriticalPoint& critical) {
    const auto show = &TSimForm::ShowText;
    constexpr double KPaPerBar = 100;
    show(form.Label4, ConstantText(critical.T, CriticalTDecimals) + QStringLiteral(" K"));
    show(form.Label5, ConstantText(critical.P, 2) + QStringLiteral(" MPa"));
    show(form.Label6, ConstantText(critical.V, 2) + QStringLiteral(" cm³/mol"));
    show(form.Label9, ConstantText(gas.A * KPaPerBar, 0) + QStringLiteral(" kPa·l²/mol²"));
    show(form.Label10, ConstantText(gas.B, 4) + QStringLiteral(" l/mol"));
}

void RealGasScene(const SceneFrame& f) {
    auto* form = dynamic_cast<TRealGasesWindow*>(OpenSimulationForm());
    const TRealGas* gas = ChosenGas();
    if (!form || !gas) return;
    TCanvas& c = f.Canvas;
    const TCriticalPoint critical = CriticalPoint(*gas);
    WriteCriticalValues(*form, *gas, critical);

    const auto row = [](double y) { return CanvasCoord((YO - y) / ScaleY); };
    const int originY = CanvasCoord(f.OriginY);
    const std::optional<std::array<double, 4>> dome = DomeCubic(*gas);

    const std::array<double, IsothermCount> temperatures = IsothermTemperatures(*gas);
    for (int pass = 0; pass < GasPasses; ++pass) {
        const bool isotherm = pass >= FirstIsothermPass;
        const double T = isotherm ? temperatures[pass - FirstIsothermPass] : 0;
        const TColor isothermColor = pass == CriticalPass ? clGreen : clBlue;
        if (!isotherm && !dome) continue;
        c.Pen.Color = clBlue;
        int points = 0;
        const int step = pass == 0 ? 1 : 3;
        for (int col = 0; col <= f.PlotWidth + 3; col += step) {
            const double x = XL + col * ScaleX;
            if (!isotherm) {
                const int y = row(CubicAt(*dome, x));
                ++points;
                if (pass == 0) {
                    c.Pen.Color = DomeColor;
                    c.Brush.Color = DomeColor;
                    c.Brush.Style = bsSolid;
                    const QPoint triangle[4] = {{0, originY}, {0, originY}, {col, y}, {col, originY}};
                    c.Polygon(triangle, 4);
                } else {
                    c.Pen.Color = clBlack;
                    if (points == 1)
                        c.MoveTo(col, y);
                    else
                        c.LineTo(col, y);
                }
                continue;
            }
            // No pressure at or left of the co-volume: the pen waits at the top edge.
            const std::optional<double> p = VanDerWaalsPressure(*gas, T, x);
            if (!p) {
                c.MoveTo(col, 0);
                continue;
            }
            ++points;
            c.Pen.Color = isothermColor;
            if (points > 1) c.LineTo(col, row(*p));
        }
        c.Pen.Color = DomeColor;
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;
    }

    // The temperatures as a legend, hottest on top, clear of the frame.
    std::vector<TListRow> legend;
    for (int i = IsothermCount - 1; i >= 0; --i)
        legend.push_back({ResultText(temperatures[size_t(i)], CriticalTDecimals) + QStringLiteral(" K"),
                          i == CriticalIsotherm ? clGreen : clBlue});
    TextList(c, IsothermCaption.x(), CaptionTop, IsothermCaption.y(), legend);

    // The critical point with its dashed guides to both axes.
    const int xc = CanvasCoord(critical.V / CubicCentimetresPerWorldX / ScaleX + f.OriginX);
    const int yc = CanvasCoord(f.OriginY - critical.P / MPaPerWorldY / ScaleY);
    c.Pen.Color = clRed;
    c.Pen.Style = psDash;
    c.MoveTo(0, yc);
    c.LineTo(xc, yc);
    c.LineTo(xc, originY);
    c.Pen.Style = psSolid;
    c.Font.Color = clBlack;
    TextOnWhite(c, 3, yc - 20, QStringLiteral("p"));
    TextOnWhite(c, 11, yc - 15, QStringLiteral("crit"));
    TextOnWhite(c, xc + 3, originY - 20, QStringLiteral("V"));
    TextOnWhite(c, xc + 11, originY - 15, QStringLiteral("crit"));
    // The volume caption stands above the critical volume's label where the two would meet.
    QRect caption = XCaptionRect(f, form->PaintBox2, RealGasVolumeCaption);
    const QRect criticalLabel(
        QPoint(xc + 3, originY - 20),
        QPoint(xc + 11 + c.TextWidth(QStringLiteral("crit")), originY - 15 + c.TextHeight(QStringLiteral("crit"))));
    if (caption.intersects(criticalLabel)) caption.moveBottom(criticalLabel.top() - LabelGap);
    XCaption(c, caption, RealGasVolumeCaption);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clYellow;
    c.Ellipse(xc + CriticalDotRadius, yc - CriticalDotRadius, xc - CriticalDotRadius, yc + CriticalDotRadius);
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.MoveTo(0, originY);
    c.LineTo(form->PaintBox1->Width(), originY);
}

// ---------------------------------------------------------------------------------------------------------
// Velocity of molecules: the Maxwell distribution at six temperatures, with the characteristic speeds at
// 200 K marked on request.

const TMoleculeGas* ChosenMoleculeGas() {
    const auto* form = dynamic_cast<const TMoleculeVelocityWindow*>(OpenSimulationForm());
    return form ? MoleculeGasAt(form->ListBox1->currentRow()) : nullptr;
}

void MolecularSpeedWorldWindow(double& /*xl*/, double& xr, double& /*yu*/, double& yo) {
    const TMoleculeGas* gas = ChosenMoleculeGas();
    if (!gas) return;
    xr = SpeedAxisEnd(*gas, SpeedZoomed);
    yo = gas->YMax;
}

// The colours of the curves, coldest first.
constexpr TColor SpeedCurveColors[] = {clRed, clBlue, clGreen, clPurple, clMaroon, clLime};
static_assert(std::size(SpeedCurveColors) == std::size(SpeedCurveTemperatures));
constexpr int CurveCaptionX = 300, CurveCaptionTop = 10, CurveCaptionStep = 20;
const QString SpeedCaption = QStringLiteral("v[m/s]");
constexpr int SpeedCaptionReach = 100; // px the caption may go to keep off the curves

// The legend names each mark by the caption of its result in the window.
struct TSpeedMark {
    double (*Speed)(double Rs, double T);
    TColor Color;
    int LegendY;
    QLabel* TMoleculeVelocityWindow::*Caption;
};
constexpr TSpeedMark SpeedMarks[] = {{MostProbableSpeed, clBlue, 150, &TMoleculeVelocityWindow::Label1},
                                     {RmsSpeed, clGray, 165, &TMoleculeVelocityWindow::Label2},
                                     {MeanSpeed, clNavy, 180, &TMoleculeVelocityWindow::Label3}};
// The legend ends where the temperature list ends, inside the plot.
constexpr int LegendRight = 345, LegendLine = 20, LegendGap = 5;

void MarkLegend(TCanvas& c, const TMoleculeVelocityWindow& form);

void MolecularSpeedScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TMoleculeVelocityWindow*>(OpenSimulationForm());
    const TMoleculeGas* gas = ChosenMoleculeGas();
    if (!form || !gas) return;
    TCanvas& c = f.Canvas;
    const auto row = [](double y) { return CanvasCoord((YO - y) / ScaleY); };
    for (size_t i = 0; i < std::size(SpeedCurveTemperatures); ++i) {
        c.Pen.Color = SpeedCurveColors[i];
        for (int col = 0; col <= f.PlotWidth + 3; col += 3) {
            const int y = row(SpeedDistribution(gas->Rs, SpeedCurveTemperatures[i], XL + col * ScaleX));
            if (col == 0)
                c.MoveTo(col, y);
            else
                c.LineTo(col, y);
        }
    }
    // The temperatures as a legend.
    std::vector<TListRow> legend;
    for (size_t i = 0; i < std::size(SpeedCurveTemperatures); ++i)
        legend.push_back({ResultText(SpeedCurveTemperatures[i], 0) + QStringLiteral(" K"), SpeedCurveColors[i]});
    TextList(c, CurveCaptionX, CurveCaptionTop, CurveCaptionStep, legend);
    const bool marks = form->CheckBox1->isChecked();
    const double T = TMoleculeVelocityWindow::ResultTemperature;
    for (const TSpeedMark& mark : SpeedMarks) {
        if (!marks) break;
        const double v = mark.Speed(gas->Rs, T);
        c.Pen.Color = mark.Color;
        c.Pen.Style = psDash;
        c.MoveTo(WorldToPixelX(v), WorldToPixelY(SpeedDistribution(gas->Rs, T, v)));
        c.LineTo(WorldToPixelX(v), CanvasCoord(f.OriginY));
        c.Pen.Style = psSolid;
    }
    if (marks) MarkLegend(c, *form);
    // Above the axis's right end, or at the nearest place where its white keeps clear of every curve, mark and
    // legend.
    const QRect wanted = XCaptionRect(f, form->PaintBox2, SpeedCaption);
    TTextRoom room(QRect(0, 0, f.PlotWidth, CanvasCoord(f.OriginY)), SpeedCaptionReach, ClearMargin);
    room.ReadPixels(c.Image(), {clWhite});
    XCaption(c, wanted.translated(room.Place(wanted)), SpeedCaption);
}

// The legend of the marks on white: one block of line and name per mark, right-aligned under the temperatures.
void MarkLegend(TCanvas& c, const TMoleculeVelocityWindow& form) {
    c.Font.Style |= fsBold;
    const auto name = [&form](const TSpeedMark& mark) {
        QString caption = (form.*mark.Caption)->text();
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        return caption;
    };
    int widest = 0;
    for (const TSpeedMark& mark : SpeedMarks)
        widest = std::max(widest, c.TextWidth(name(mark)));
    const int lineFrom = LegendRight - widest - LegendGap - LegendLine;
    const int half = c.TextHeight(QStringLiteral("M")) / 2;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Rect(lineFrom - ClearMargin, SpeedMarks[0].LegendY - half - ClearMargin, LegendRight + ClearMargin,
                    std::end(SpeedMarks)[-1].LegendY + half + ClearMargin));
    for (const TSpeedMark& mark : SpeedMarks) {
        c.Pen.Color = mark.Color;
        c.MoveTo(lineFrom, mark.LegendY);
        c.LineTo(lineFrom + LegendLine, mark.LegendY);
        c.Font.Color = mark.Color;
        c.TextOut(lineFrom + LegendLine + LegendGap, mark.LegendY - half, name(mark));
    }
    c.Brush.Style = bsClear;
    c.Font.Style &= ~fsBold;
    c.Pen.Color = clBlack;
}

// ---------------------------------------------------------------------------------------------------------
// States of aggregation: the heating curve of one kilogram from absolute zero, with melting and boiling as
// the two hatched plateaus.

std::array<THeatingPoint, 6> ChosenHeatingCurve() {
    return HeatingCurve(SpecificHeat, MeltingTemperature, MeltingHeat, BoilingTemperature, BoilingHeat);
}

// The whole curve with a margin to the right; above the boiling point a tenth of its distance from absolute
// zero.
void SetStatesWorldWindow(double& /*xl*/, double& xr, double& /*yu*/, double& yo) {
    if (!dynamic_cast<const TStatesOfAggregationWindow*>(OpenSimulationForm())) return;
    xr = HeatingCurveRight(ChosenHeatingCurve());
    yo = HeatingCurveTop(BoilingTemperature);
}

void HatchedArea(TCanvas& c, double x1, double x2, double top, TColor hatch) {
    const QPoint corners[4] = {{WorldToPixelX(x1), WorldToPixelY(AbsoluteZeroCelsius)},
                               {WorldToPixelX(x2), WorldToPixelY(AbsoluteZeroCelsius)},
                               {WorldToPixelX(x2), WorldToPixelY(top)},
                               {WorldToPixelX(x1), WorldToPixelY(top)}};
    c.Brush.Style = bsBDiagonal;
    c.Brush.Color = hatch;
    c.Pen.Color = clBlack;
    c.Polygon(corners, 4);
    c.Brush.Style = bsClear;
}

void DashedLine(TCanvas& c, WorldPoint from, WorldPoint to) {
    c.MoveTo(WorldToPixelX(from.x), WorldToPixelY(from.y));
    c.LineTo(WorldToPixelX(to.x), WorldToPixelY(to.y));
}

// The texts of the heating curve: px right of the axis (clear of the axis numbers left of it, so a temperature
// never reads as one phrase with the number beside it) or the plateau's start, px below the plateau, px between
// two rows; and the spaces that must stay free between a temperature and a name on its row, for the same reason.
constexpr int StatesTemperatureX = 7, StatesChangeX = 5, StatesTextBelow = 5, StatesRowGap = 2, StatesLegGap = 2;
constexpr int StatesNameRoomSpaces = 3;

void StatesOfMatterScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TStatesOfAggregationWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    const double tm = MeltingTemperature, tb = BoilingTemperature;
    const std::array<THeatingPoint, 6> curve = ChosenHeatingCurve();
    const auto at = [&curve](size_t i) { return WorldPoint{curve[i].Q, curve[i].T}; };
    const WorldPoint a = at(0), b = at(1), cc = at(2), d = at(3), e = at(4), g = at(5);

    HatchedArea(c, b.x, cc.x, tm, clBlack);
    HatchedArea(c, d.x, e.x, tb, clBlue);

    // Warming in green, the two changes of state in red.
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.MoveTo(WorldToPixelX(a.x), WorldToPixelY(a.y));
    const struct {
        WorldPoint to;
        TColor color;
    } segments[] = {{b, clGreen}, {cc, clRed}, {d, clGreen}, {e, clRed}, {g, clGreen}};
    for (const auto& segment : segments) {
        c.Pen.Color = segment.color;
        c.LineTo(WorldToPixelX(segment.to.x), WorldToPixelY(segment.to.y));
    }

    c.Pen.Width = 1;
    c.Pen.Style = psDash;
    c.Pen.Color = clBlack;
    DashedLine(c, {b.x, AbsoluteZeroCelsius}, b);
    DashedLine(c, {cc.x, AbsoluteZeroCelsius}, cc);
    DashedLine(c, {e.x, AbsoluteZeroCelsius}, e);
    DashedLine(c, {d.x, AbsoluteZeroCelsius}, d);
    DashedLine(c, b, {0, tm});
    DashedLine(c, d, {0, tb});
    c.Pen.Style = psSolid;

    XCaption(f, form->PaintBox2, QStringLiteral("Q[kJ]"), StatesXCaptionPlace);

    // Each change of state named below the start of its plateau, its temperature at the temperature axis, all
    // on white; where a warming leg is too short to leave room between the two, the name takes the row below.
    c.Font.Color = clBlack;
    c.Font.Style |= fsBold;
    const auto caption = [&c](WorldPoint legStart, double t, const QString& temperature, double plateau,
                              const QString& change) {
        int x = WorldToPixelX(0) + StatesTemperatureX;
        const int y = WorldToPixelY(t) + StatesTextBelow;
        // A warming leg that rises close by the axis (a low melting point) would run through the temperature:
        // it goes right of the leg's end instead.
        const QLineF leg(QPointF(WorldToPixelX(legStart.x), WorldToPixelY(legStart.y)),
                         QPointF(WorldToPixelX(plateau), WorldToPixelY(t)));
        const QRectF cell(x - StatesLegGap, y - StatesLegGap, c.TextWidth(temperature) + 2 * StatesLegGap,
                          c.TextHeight(temperature) + 2 * StatesLegGap);
        if (SegmentMeets(leg, cell)) x = std::max(x, WorldToPixelX(plateau) + StatesLegGap + 1);
        const int nameX = WorldToPixelX(plateau) + StatesChangeX;
        const int room = StatesNameRoomSpaces * c.TextWidth(QStringLiteral(" "));
        const bool ownRow = nameX < x + c.TextWidth(temperature) + room;
        TextOnWhite(c, nameX, ownRow ? y + c.TextHeight(temperature) + StatesRowGap : y, change);
        TextOnWhite(c, x, y, temperature);
    };
    caption(a, tm, form->Label4->text(), b.x, QStringLiteral("solid - liquid"));
    caption(cc, tb, form->Label6->text(), d.x, QStringLiteral("liquid - gaseous"));
    c.Font.Style &= ~fsBold;
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------------------
// Thermodynamic processes: state diagram in the scene box, bars of W, Q and ΔU in PaintBox5.

const QString SceneFont = QStringLiteral("MS Sans Serif");
constexpr int SceneFontSize = 8;
constexpr int StateDotRadius = 4; // px
constexpr double GasR = Gas::R;

// A curve sampled in every pixel column: pen down at the first column where valid(x) holds, drawn on
// through the following valid ones.
template <class TValue, class TValid>
void ColumnCurve(const SceneFrame& frame, TColor color, TValue value, TValid valid) {
    TCanvas& c = frame.Canvas;
    c.Pen.Color = color;
    bool down = false;
    for (int column = 0; column <= frame.PlotWidth + 3; ++column) {
        const double x = XL + column * ScaleX;
        if (!valid(x)) continue;
        const int row = CanvasCoord((frame.YO - value(x)) / ScaleY);
        if (down)
            c.LineTo(column, row);
        else
            c.MoveTo(column, row);
        down = true;
    }
}

// A state's dot, moved inward just as far as it must to stand whole in the diagram: a state on the diagram's edge
// (the rest volume of 60 dm³ is the top of the isobaric and the right end of the isothermal diagram) would be
// half cut off.
void StateDot(const SceneFrame& frame, WorldPoint p, TColor fill) {
    TCanvas& c = frame.Canvas;
    // The dot covers x - r .. x + r - 1 of a layer one pixel wider and higher than the plot.
    const int x = std::clamp(WorldToPixelX(p.x), StateDotRadius, frame.PlotWidth + 1 - StateDotRadius);
    const int y = std::clamp(WorldToPixelY(p.y), StateDotRadius, frame.PlotHeight + 1 - StateDotRadius);
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = fill;
    c.Ellipse(x + StateDotRadius, y + StateDotRadius, x - StateDotRadius, y - StateDotRadius);
    c.Brush.Style = bsClear;
}

// The three bars (W blue, Q green, ΔU red), the zero line and the frame.
void EnergyBars(const SceneFrame& frame, const Gas::TEnergyBars& bars) {
    TCanvas& c = frame.Canvas;
    c.Pen.Width = 1;
    const auto bar = [&c](double x1, double x2, double h, TColor fill) {
        WorldQuad(c, {x1, h}, {x1, 0}, {x2, 0}, {x2, h}, fill, clBlack);
    };
    bar(-4, -2, bars.W, clBlue);
    bar(-1, 1, bars.Q, clGreen);
    if (bars.ShowU) bar(2, 4, bars.U, clRed);
    c.Pen.Width = 2;
    WorldLine(c, {-5, 0}, {5, 0}, clBlack);
    c.Pen.Width = 1;
    WorldLine(c, {XL, YU}, {XR, YU}, clBlack);
    WorldLine(c, {XL, YU}, {XL, YO}, clBlack);
    WorldLine(c, {XL, YO}, {XR, YO}, clBlack);
    WorldLine(c, {XR, YU}, {XR, YO}, clBlack);
}

// The adiabat from (v0, t0) to the volume vEnd in 0.1 dm³ steps ending exactly there, drawn in kPa over
// dm³; SharedValue1 and SharedValue2 hold its start and last volume.
void DrawAdiabat(TCanvas& c, double v0, double t0, double vEnd) {
    SharedValue1 = v0;
    SharedValue2 = v0;
    c.MoveTo(WorldToPixelX(v0), WorldToPixelY(Gas::Pressure(t0, v0)));
    while (SharedValue2 != vEnd) {
        SharedValue2 = Gas::StepTowards(SharedValue2, vEnd, Gas::VolumeStep);
        const Gas::TGasState s = Gas::AdiabatState(v0, t0, SharedValue2);
        c.LineTo(WorldToPixelX(s.V), WorldToPixelY(s.P / Gas::PascalPerKPa));
    }
}

const QString VolumeCaption = QStringLiteral("V[dm³]");
const QString TemperatureCaption = QStringLiteral("T[K]");

void CarnotCycleCurve(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const double t1 = CarnotT1;
    const double t2 = CarnotT2;
    const double vStart = Gas::CarnotStartVolume;
    const double vTurn = Gas::CarnotTurnVolume;
    ColumnCurve(
        frame, clBlue, [t1](double x) { return GasR * t1 / x; },
        [vStart](double x) { return x >= vStart && x < CarnotV2; });
    c.Pen.Color = clGreen;
    DrawAdiabat(c, vTurn, t2, CarnotV2);
    DrawAdiabat(c, vStart, t1, CarnotV4);
    ColumnCurve(
        frame, clBlue, [t2](double x) { return GasR * t2 / x; },
        [vTurn](double x) { return x >= CarnotV4 && x <= vTurn; });

    XCaption(frame, SceneBox(), VolumeCaption);
    StateDot(frame, {CarnotV2, CarnotP2 / Gas::PascalPerKPa}, clGreen);
    StateDot(frame, {CarnotV4, CarnotP4 / Gas::PascalPerKPa}, clGreen);
    StateDot(frame, {vTurn, Gas::Pressure(t2, vTurn)}, clGreen);
    StateDot(frame, {vStart, Gas::Pressure(t1, vStart)}, clGreen);
    StateDot(frame, {CarnotVolume, CarnotPressure}, clYellow);

    // On white, so no grid line runs through them.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    WorldText(c, true, {33, 580}, {0, 0}, QStringLiteral("isotherm"), SceneFontSize, clBlue, fsBold, SceneFont);
    WorldText(c, true, {33, 520}, {0, 0}, QStringLiteral("adiabatic"), SceneFontSize, clGreen, fsBold, SceneFont);
    c.Brush.Style = bsClear;
}

void CarnotEnergyBars(const SceneFrame& frame) {
    if (auto* form = qobject_cast<TCarnotCycleWindow*>(OpenSimulationForm())) {
        form->Label21->setText(ResultText(CarnotV2, 3));
        form->Label22->setText(ResultText(CarnotV4, 3));
        form->Label25->setText(ResultText(CarnotP2, 3));
        form->Label26->setText(ResultText(CarnotP4, 3));
    }
    EnergyBars(frame, Gas::CarnotEnergy(CarnotPhase, CarnotVolume, CarnotTemperature, CarnotT1, CarnotT2,
                                        CarnotEnergyTotals));
}

void CarnotScene(const SceneFrame& frame) {
    if (frame.Selector == 1) CarnotCycleCurve(frame);
    if (frame.Selector == 2) CarnotEnergyBars(frame);
}

void IsochoricScene(const SceneFrame& frame) {
    if (frame.Selector == 1) {
        const double v = IsochoricVolume;
        ColumnCurve(
            frame, clBlue, [v](double x) { return GasR * x / v; }, [](double) { return true; });
        XCaption(frame, SceneBox(), TemperatureCaption);
        StateDot(frame, {IsochoricTemperature, IsochoricPressure}, clGreen);
    }
    if (frame.Selector == 2) EnergyBars(frame, Gas::IsochoricEnergy(IsochoricTemperature));
}

void IsobaricScene(const SceneFrame& frame) {
    if (frame.Selector == 1) {
        // The straight line up to the top of the diagram.
        const double p = IsobaricPressure;
        ColumnCurve(
            frame, clBlue, [p](double x) { return GasR * x / p; }, [p](double x) { return GasR * x / p <= YO; });
        XCaption(frame, SceneBox(), TemperatureCaption);
        StateDot(frame, {IsobaricTemperature, IsobaricVolume}, clGreen);
    }
    if (frame.Selector == 2) EnergyBars(frame, Gas::IsobaricEnergy(IsobaricStartTemperature, IsobaricTemperature));
}

void IsothermalScene(const SceneFrame& frame) {
    if (frame.Selector == 1) {
        const double t = IsothermalTemperature;
        ColumnCurve(
            frame, clBlue, [t](double x) { return GasR * t / x; }, [](double x) { return x >= 10; });
        XCaption(frame, SceneBox(), VolumeCaption);
        StateDot(frame, {IsothermalVolume, IsothermalPressure}, clGreen);
    }
    if (frame.Selector == 2) EnergyBars(frame, Gas::IsothermalEnergy(IsothermalTemperature, IsothermalVolume));
}

void AdiabaticScene(const SceneFrame& frame) {
    if (frame.Selector == 1) {
        TCanvas& c = frame.Canvas;
        // Always the whole adiabat from 40 dm³ down to 10 dm³, whatever the current state.
        constexpr double start = 40, end = 10;
        SharedValue1 = start;
        SharedValue2 = start;
        const double p0 = Gas::Pressure(AdiabaticStartTemperature, start) * Gas::PascalPerKPa;
        c.Pen.Color = clBlue;
        c.MoveTo(WorldToPixelX(start), WorldToPixelY(p0 / Gas::PascalPerKPa));
        do {
            SharedValue2 -= Gas::VolumeStep;
            const double p = Gas::AdiabaticPressure(p0, SharedValue1, SharedValue2);
            c.LineTo(WorldToPixelX(SharedValue2), WorldToPixelY(p / Gas::PascalPerKPa));
        } while (SharedValue2 > end);
        XCaption(frame, SceneBox(), VolumeCaption);
        StateDot(frame, {AdiabaticVolume, AdiabaticPressure}, clGreen);
    }
    if (frame.Selector == 2) EnergyBars(frame, Gas::AdiabaticEnergy(AdiabaticStartTemperature, AdiabaticTemperature));
}

} // namespace

QUARVELO_SCENE_BLOCK(25, {.Block = RealGasScene, .Variant = RealGasVariant, .WorldWindow = RealGasWorldWindow})
QUARVELO_SCENE_BLOCK(27, {.Block = MolecularSpeedScene, .WorldWindow = MolecularSpeedWorldWindow})
QUARVELO_SCENE_BLOCK(28, {.Block = StatesOfMatterScene, .WorldWindow = SetStatesWorldWindow})
QUARVELO_SCENE_BLOCK(67, {.Block = CarnotScene})
QUARVELO_SCENE_BLOCK(68, {.Block = IsochoricScene})
QUARVELO_SCENE_BLOCK(69, {.Block = IsobaricScene})
QUARVELO_SCENE_BLOCK(70, {.Block = IsothermalScene})
QUARVELO_SCENE_BLOCK(71, {.Block = AdiabaticScene})
