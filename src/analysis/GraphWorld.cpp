#include "analysis/GraphWorld.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/ExactText.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_ini.h"

namespace {

const QString GraphSection = QStringLiteral("Graph");

// The value of a [Graph] key, or the value a new Global.ini holds for it.
double ReadCoord(const IniFile* ini, const char* key, double fallback) {
    double value = fallback;
    ParseGraphNumber(GlobalIniDefault(GraphSection, QString::fromLatin1(key)), value);
    ParseGraphNumber(IniReadString(ini, GraphSection, QString::fromLatin1(key)), value);
    return value;
}

bool InSettingsRange(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::isfinite(v) && std::fabs(v) <= SettingsCoordLimit; });
}

double ClampToLimit(double v, double limit) {
    return std::clamp(v, -limit, limit);
}

// Powers of two beyond this would leave the range of a double.
constexpr int MaxLimitDoublings = 1000;

} // namespace

bool ParseGraphNumber(const QString& text, double& value) {
    QString s = text;
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty()) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

GraphDefaultKeys ReadGraphDefaultKeys(const IniFile* ini) {
    GraphDefaultKeys k;
    k.XLKoord = ReadCoord(ini, "XL-Koord", k.XLKoord);
    k.XRKoord = ReadCoord(ini, "XR-Koord", k.XRKoord);
    k.YOKoord = ReadCoord(ini, "YO-Koord", k.YOKoord);
    k.YUKoord = ReadCoord(ini, "YU-Koord", k.YUKoord);
    k.XLGleich = ReadCoord(ini, "XL-Gleich", k.XLGleich);
    k.XRGleich = ReadCoord(ini, "XR-Gleich", k.XRGleich);
    k.YUGleich = ReadCoord(ini, "YU-Gleich", k.YUGleich);
    k.YOGleich = ReadCoord(ini, "YO-Gleich", k.YOGleich);
    k.YOPARGleich = ReadCoord(ini, "YOPAR-Gleich", k.YOPARGleich);
    k.XLPARGleich = ReadCoord(ini, "XLPAR-Gleich", k.XLPARGleich);
    // Each stored window is checked as the options dialogs check a typed one; a damaged one is replaced whole by
    // its defaults (a window of +-1e308 would ask for pictures of many gigabytes).
    const GraphDefaultKeys d;
    if (!InSettingsRange({k.XLKoord, k.XRKoord, k.YUKoord, k.YOKoord}) || !(k.XLKoord < k.XRKoord) ||
        !(k.YUKoord < k.YOKoord)) {
        k.XLKoord = d.XLKoord;
        k.XRKoord = d.XRKoord;
        k.YUKoord = d.YUKoord;
        k.YOKoord = d.YOKoord;
    }
    if (!InSettingsRange({k.XLGleich, k.XRGleich, k.YOPARGleich}) || !(k.XLGleich < k.XRGleich)) {
        k.XLGleich = d.XLGleich;
        k.XRGleich = d.XRGleich;
        k.YOPARGleich = d.YOPARGleich;
    }
    if (!InSettingsRange({k.YUGleich, k.YOGleich, k.XLPARGleich}) || !(k.YUGleich < k.YOGleich)) {
        k.YUGleich = d.YUGleich;
        k.YOGleich = d.YOGleich;
        k.XLPARGleich = d.XLPARGleich;
    }
    // A step below 1 pixel would never advance the curve loop.
    k.SW = std::max(1, IniReadInteger(ini, GraphSection, QStringLiteral("SW"), DefaultPlotStepWidth));
    return k;
}

int PictureSideLimit() {
    int side = MinPictureSideLimit;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (const QScreen* screen : QGuiApplication::screens())
            side = std::max({side, screen->size().width(), screen->size().height()});
    return side;
}

DefaultWindowKind DefaultKindFor(bool equalUnits, int resolutionMode) {
    if (!equalUnits || resolutionMode == 0) return DefaultWindowKind::NonLinear;
    return resolutionMode == 2 ? DefaultWindowKind::RelativeToY : DefaultWindowKind::RelativeToX;
}

WorldView EqualViewRelativeToX(double xl, double xr, double yo) {
    return {xl, xr, yo - (xr - xl), yo};
}

WorldView EqualViewRelativeToY(double yb, double yt, double xl) {
    const double yu = yt - 10.0 * (yt - yb) / 6.0;
    return {xl, xl + (yt - yu), yu, yt};
}

WorldView DefaultView(const GraphDefaultKeys& k, bool equalUnits, int resolutionMode) {
    switch (DefaultKindFor(equalUnits, resolutionMode)) {
    case DefaultWindowKind::NonLinear:
        return {k.XLKoord, k.XRKoord, k.YUKoord, k.YOKoord};
    case DefaultWindowKind::RelativeToX:
        return EqualViewRelativeToX(k.XLGleich, k.XRGleich, k.YOPARGleich);
    case DefaultWindowKind::RelativeToY: {
        // The stored y range grows to 10/6 of itself; the x range starts at XLPAR-Gleich.
        WorldView v = EqualViewRelativeToY(k.YUGleich, k.YOGleich, k.XLPARGleich);
        return v;
    }
    }
    return {};
}

double RoundStepAtLeast(double v) {
    if (!(v > 0) || !std::isfinite(v)) return 1;
    // Below the normal doubles the powers of ten are not held: the smallest normal one serves.
    constexpr double SmallestRoundStep = 1e-307;
    if (v <= SmallestRoundStep) return SmallestRoundStep;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // A little slack, so that 0.3 / 3 does not step past 0.1.
        if (m * power >= v * (1 - 1e-9)) return std::isfinite(m * power) ? m * power : v;
    }
    return std::isfinite(10 * power) ? 10 * power : v;
}

RoundSpan RoundSpanAround(double lo, double hi, int steps, double minStep) {
    steps = std::max(steps, 2);
    if (!(hi >= lo)) std::swap(lo, hi);
    RoundSpan span;
    // Nothing to search where the bounds or their span are no finite numbers.
    const double least = std::max((hi - lo) / (steps - 1), minStep);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo) || !std::isfinite(least)) {
        span.Valid = false;
        return span;
    }
    span.Step = RoundStepAtLeast(least);
    const auto fits = [&](double low) {
        const double end = low + steps * span.Step;
        return std::isfinite(low) && std::isfinite(end) && lo - low >= span.Step / 4 && end - hi >= span.Step / 4;
    };
    for (int pass = 0; pass < MaxRoundSpanPasses; ++pass) {
        // A range that no finite number can end is no range.
        if (!std::isfinite(span.Step * steps) || !(span.Step > 0)) break;
        // The values in the middle where the steps leave room on both sides, else as far left as they fit.
        const double middle = std::nearbyint(((lo + hi) / 2 - steps * span.Step / 2) / span.Step) * span.Step;
        if (fits(middle)) {
            span.Low = middle;
            return span;
        }
        span.Low = std::floor(lo / span.Step) * span.Step;
        if (lo - span.Low < span.Step / 4) span.Low -= span.Step;
        if (fits(span.Low)) return span;
        const double next = RoundStepAtLeast(span.Step * 1.01);
        if (!(next > span.Step)) break;
        span.Step = next;
    }
    span.Valid = false;
    return span;
}

std::optional<WorldView> PointsView(double xMin, double xMax, double yMin, double yMax, int gridSteps, int visibleRows,
                                    bool equalUnits) {
    // A single value (or a row of equal ones) is shown with a little of its neighbourhood.
    const auto widen = [](double& lo, double& hi) {
        if (hi > lo) return;
        const double half = lo != 0 ? std::fabs(lo) * SingleValueMargin : 1;
        lo -= half;
        hi += half;
    };
    widen(xMin, xMax);
    widen(yMin, yMax);
    visibleRows = std::clamp(visibleRows, 2, gridSteps);
    RoundSpan x = RoundSpanAround(xMin, xMax, gridSteps);
    RoundSpan y = RoundSpanAround(yMin, yMax, visibleRows);
    if (!x.Valid || !y.Valid) return std::nullopt;
    WorldView v{x.Low, x.Low + gridSteps * x.Step, y.Low, y.Low + visibleRows * y.Step};
    if (equalUnits) {
        // One step for both axes: the larger, until each axis holds its values with it.
        for (int pass = 0; x.Step != y.Step; ++pass) {
            const double step = std::max(x.Step, y.Step);
            x = RoundSpanAround(xMin, xMax, gridSteps, step);
            y = RoundSpanAround(yMin, yMax, visibleRows, step);
            if (!x.Valid || !y.Valid || pass >= MaxRoundSpanPasses) return std::nullopt;
        }
        // The rows under the visible ones belong to the square but lie under the plot box's lower edge.
        const double yo = y.Low + visibleRows * y.Step;
        v = {x.Low, x.Low + gridSteps * x.Step, yo - gridSteps * y.Step, yo};
    }
    // A window whose extent is no finite number has no scale.
    if (!std::isfinite(v.XR - v.XL) || !std::isfinite(v.YO - v.YU)) return std::nullopt;
    return v;
}

RoundSpan GridLines(double lo, double hi, int steps) {
    const double even = (hi - lo) / std::max(steps, 1);
    if (!(even > 0) || !std::isfinite(even)) return {lo, 1};
    // The even division stays where it is a number of two digits and the window starts on its last digit (the
    // default windows and their halvings); otherwise the round step next above it, whose multiples make the grid.
    const double unit = std::pow(10.0, std::floor(std::log10(even)) - 1);
    const auto whole = [](double v) { return std::fabs(v - std::nearbyint(v)) <= 1e-9 * std::max(1.0, std::fabs(v)); };
    if (whole(even / unit) && whole(lo / unit)) return {lo, even};
    const double step = RoundStepAtLeast(even);
    // A line within a millionth of a step of the window's edge is the edge's.
    return {std::ceil(lo / step - GridEdgeSlack) * step, step};
}

mpq_class DecimalGrid::Value(long long k) const {
    return mpq_class(LowUnits + mpz_class(long(k)) * StepUnits) * PowerOfTen(Place);
}

int DecimalGrid::Decimals() const {
    // The decimals of the start or of the step, whichever has more.
    const auto decimals = [this](mpz_class units) {
        if (units == 0) return 0;
        int place = Place;
        while (mpz_divisible_ui_p(units.get_mpz_t(), 10)) {
            units /= 10;
            ++place;
        }
        return std::max(0, -place);
    };
    return std::max(decimals(LowUnits), decimals(StepUnits));
}

DecimalGrid DecimalGridLines(const mpq_class& lo, const mpq_class& hi, int steps, long long maxLines) {
    DecimalGrid grid;
    const mpq_class even = (hi - lo) / std::max(steps, 1);
    if (sgn(even) <= 0) return grid;
    // As GridLines: the even division where it has two digits and the window starts on its last one; else the round
    // step next above it (1, 2, 2.5, 5 times a power of ten), whose multiples make the grid.
    const int unitPlace = DecimalExponent(even) - 2;
    const mpq_class unit = PowerOfTen(unitPlace);
    // A double window's edges are decimals up to a few last places of the double: a part of the unit. Where that
    // part is more than this, the edge is no decimal of that unit.
    const mpq_class tolerance(1, 1000000);
    const auto whole = [&](const mpq_class& v, mpz_class& nearest) {
        nearest = RoundedAtPlace(v, 0).get_num();
        return abs(v - mpq_class(nearest)) <= tolerance;
    };
    mpz_class evenUnits, lowUnits;
    if (whole(even / unit, evenUnits) && whole(lo / unit, lowUnits)) {
        grid.LowUnits = lowUnits;
        grid.StepUnits = evenUnits;
        grid.Place = unitPlace;
    } else {
        // The round step: m * 10^e with m in 10, 20, 25, 50, 100 tenths.
        const int e = DecimalExponent(even) - 1;
        for (const int m : {10, 20, 25, 50, 100})
            if (mpq_class(m, 10) * PowerOfTen(e) >= even) {
                grid.StepUnits = m;
                break;
            }
        grid.Place = e - 1;
        const mpq_class step = mpq_class(grid.StepUnits) * PowerOfTen(grid.Place);
        // A line within a millionth of a step of the window's edge is the edge's.
        const mpq_class first = lo / step - mpq_class(GridEdgeSlack);
        mpz_class k = first.get_num() / first.get_den(); // toward zero
        if (mpq_class(k) < first) ++k;
        grid.LowUnits = k * grid.StepUnits;
    }
    const mpq_class step = mpq_class(grid.StepUnits) * PowerOfTen(grid.Place);
    const mpq_class last = (hi - grid.Value(0)) / step + mpq_class(GridEdgeSlack);
    if (sgn(last) < 0) return grid;
    const mpz_class count = last.get_num() / last.get_den();
    if (count > long(maxLines)) return grid;
    grid.Lines = count.get_si() + 1;
    grid.Valid = true;
    return grid;
}

WorldView HistogramView(double start, double end, double peak, int n, int gridSteps, int plotHeight, int roomAbove,
                        int roomBelow, bool equalUnits) {
    if (!(end > start)) end = start + 1;
    if (!(peak > 0)) peak = 1;
    if (n <= 0) n = 1;
    gridSteps = std::max(gridSteps, 4);
    plotHeight = std::max(plotHeight, gridSteps);
    // Across: a round step whose grid leaves at least a part of a step free left of the first class and right
    // of the last.
    WorldView v;
    const RoundSpan across = RoundSpanAround(start, end, gridSteps);
    v.XL = across.Low;
    v.XR = across.Low + gridSteps * across.Step;
    // Up, as across: the peak (in relative frequencies) with the room for the bar values and at least a quarter of
    // a grid step over it, and whole grid steps under the axis for the marks. The grid falls on round shares; the
    // top of the window need not be one of them.
    const double top = peak / n;
    const double roomShare = double(roomAbove + roomBelow) / plotHeight;
    double span = roomShare < 0.5 ? top / (1 - roomShare) : 2 * top;
    for (int pass = 0; pass < 2; ++pass) {
        const double step = RoundStepAtLeast(span / gridSteps);
        const double below = std::ceil(roomBelow * span / plotHeight / step - GridEdgeSlack) * step;
        const double above = top + std::max(roomAbove * span / plotHeight, step / 4);
        span = above + std::max(below, step);
        v.YO = above * n;
        v.YU = -std::max(below, step) * n;
    }
    if (equalUnits) {
        const double side = std::max(v.XR - v.XL, v.YO - v.YU);
        const double middle = (v.XL + v.XR) / 2;
        const double shareBelow = -v.YU / (v.YO - v.YU);
        v.XL = middle - side / 2;
        v.XR = middle + side / 2;
        v.YU = -side * shareBelow;
        v.YO = v.YU + side;
    }
    return v;
}

double WorldLimitFor(const WorldView& v) {
    const double reach = std::max({std::fabs(v.XL), std::fabs(v.XR), std::fabs(v.YU), std::fabs(v.YO)});
    double limit = WorldLimit;
    for (int k = 0; k < MaxLimitDoublings && limit < reach && std::isfinite(2 * limit); ++k)
        limit *= 2;
    return limit;
}

void GraphWorld::SetView(const WorldView& v) {
    XL = v.XL;
    XR = v.XR;
    YU = v.YU;
    YO = v.YO;
}

bool GraphWorld::ComputeScales() {
    if (PlotWidth == 0 || PlotHeight == 0) return false;
    const double sx = (XR - XL) / PlotWidth;
    const double sy = (YO - YU) / PlotHeight;
    if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
    ScaleX = sx;
    ScaleY = sy;
    return true;
}

void GraphWorld::SizeFromPlotBox(int plotBoxWidth, int plotBoxHeight, int topOffset) {
    PlotWidth = plotBoxWidth - PlotBoxMarginX - ExtraLeft();
    PlotHeight = plotBoxHeight - PlotBoxMarginY - topOffset;
    if (EqualUnits) {
        PlotWidth -= topOffset;
        PlotHeight = PlotWidth;
    }
}

bool GraphWorld::SetAreaLeft(int column) {
    column = std::max(column, PlotAreaLeft);
    // The plot area keeps at least a pixel.
    if (column == AreaLeft || PlotWidth - (column - AreaLeft) < 1) return false;
    PlotWidth -= column - AreaLeft;
    if (EqualUnits) PlotHeight = PlotWidth;
    AreaLeft = column;
    ComputeScales();
    return true;
}

namespace {

// One axis as the zoom commands see it: the range, the part of it the plot box shows (the top of the y range in
// linear scaling), and whether the world origin lies in the window shown.
struct ZoomAxis {
    double& Low;
    double& High;
    double ShownLow;
    bool OriginShown;
    // The point that stays where it is: the origin, or the middle of what is shown.
    double Kept() const { return OriginShown ? 0.0 : ShownLow + (High - ShownLow) / 2; }
};

} // namespace

bool GraphWorld::OriginShown() const {
    const double shownYU = YO - ShownShareY * (YO - YU);
    return XL <= 0 && 0 <= XR && shownYU <= 0 && 0 <= YO;
}

bool GraphWorld::AtOuterLimit() const {
    const double limit = OuterLimit();
    return OriginShown() && (XL <= -limit || XR >= limit) && (YU <= -limit || YO >= limit);
}

double GraphWorld::OuterLimit() const {
    return std::max(WorldLimitFor(View()), WorldLimitFor(OpeningView));
}

void GraphWorld::LoadDefaultView(const GraphDefaultKeys& keys) {
    SetView(DefaultView(keys, EqualUnits, ResolutionMode));
    if (DefaultKindFor(EqualUnits, ResolutionMode) != DefaultWindowKind::NonLinear) EqualDefaultView = View();
}

namespace {

// One axis scaled by factor about the point it keeps.
void ScaleAxis(const ZoomAxis& a, double factor) {
    const double kept = a.Kept();
    a.Low = kept + (a.Low - kept) * factor;
    a.High = kept + (a.High - kept) * factor;
}

// One axis doubled and held within +-limit. Where the limit cuts the doubled extent, the window keeps that extent,
// at most the whole range, from the limit inwards, so that it still holds all it showed.
void DoubleAxis(const ZoomAxis& a, double limit) {
    const double extent = a.High - a.Low;
    ScaleAxis(a, 2);
    a.Low = ClampToLimit(a.Low, limit);
    a.High = ClampToLimit(a.High, limit);
    const double grown = std::min(2 * extent, 2 * limit);
    if (a.High - a.Low >= grown) return;
    if (a.High >= limit)
        a.Low = a.High - grown;
    else
        a.High = a.Low + grown;
}

} // namespace

bool GraphWorld::Halve(bool* canShrinkMore) {
    const WorldView old = View();
    if (!ZoomSteps.empty() && ZoomSteps.back().After != old) ZoomSteps.clear();
    if (!ZoomSteps.empty() && !ZoomSteps.back().Halved) {
        // Undoes the doubling just made, to the bit.
        SetView(ZoomSteps.back().Before);
        ZoomSteps.pop_back();
        if (canShrinkMore) *canShrinkMore = true;
    } else {
        const bool originShown = OriginShown();
        ScaleAxis({XL, XR, XL, originShown}, 0.5);
        ScaleAxis({YU, YO, YO - ShownShareY * (YO - YU), originShown}, 0.5);
        bool limited = false;
        if (XR - XL < MinHalvedExtentX) {
            XL = old.XL;
            XR = old.XR;
            limited = true;
        }
        if (YO - YU < MinHalvedExtentY) {
            YU = old.YU;
            YO = old.YO;
            limited = true;
        }
        if (canShrinkMore) *canShrinkMore = !limited;
        if (View() != old) ZoomSteps.push_back({old, View(), true});
    }
    ComputeScales();
    PlotTopY = YO;
    return View() != old;
}

bool GraphWorld::Double() {
    const WorldView old = View();
    if (!ZoomSteps.empty() && ZoomSteps.back().After != old) ZoomSteps.clear();
    if (!ZoomSteps.empty() && ZoomSteps.back().Halved) {
        // Undoes the halving just made, to the bit.
        SetView(ZoomSteps.back().Before);
        ZoomSteps.pop_back();
    } else {
        const bool originShown = OriginShown();
        const ZoomAxis x{XL, XR, XL, originShown};
        const ZoomAxis y{YU, YO, YO - ShownShareY * (YO - YU), originShown};
        // The limit holds what the window shows and the opening window (the data); a window beside the origin
        // grows freely about its middle until it holds the origin, and only then meets the limit.
        double limit = OuterLimit();
        if (!originShown) {
            WorldView doubled = old;
            ScaleAxis({doubled.XL, doubled.XR, x.ShownLow, false}, 2);
            ScaleAxis({doubled.YU, doubled.YO, y.ShownLow, false}, 2);
            limit = std::max(limit, WorldLimitFor(doubled));
        }
        DoubleAxis(x, limit);
        DoubleAxis(y, limit);
        if (View() != old) ZoomSteps.push_back({old, View(), false});
    }
    ComputeScales();
    PlotTopY = YO;
    return View() != old;
}

bool GraphWorld::ScrollVertical(int position) {
    if (position == 0) return false;
    const double c = (YO - YU) / 8;
    const double step = position < 0 ? c : -c;
    YO += step;
    YU += step;
    PlotTopY = YO;
    return true;
}

bool GraphWorld::ScrollHorizontal(int position) {
    if (position == 0) return false;
    const double c = (XR - XL) / 8;
    const double step = position > 0 ? c : -c;
    XR += step;
    XL += step;
    return true;
}

RubberBandOutcome GraphWorld::RubberBand(int x1, int y1, int x, int y, int dragX2) {
    const WorldView old = View();
    const double limit = OuterLimit();
    if (!EqualUnits) {
        if (std::abs(x1 - x) < RubberBandMinPixels || std::abs(y1 - y) < RubberBandMinPixels)
            return RubberBandOutcome::Dropped;
        const double nxl = PixelToWorldX(std::min(x1, x));
        const double nxr = PixelToWorldX(std::max(x1, x));
        // The lower pixel row is the upper world bound.
        const double nyo = PixelToWorldY(std::min(y1, y));
        const double nyu = PixelToWorldY(std::max(y1, y));
        SetView({nxl, nxr, nyu, nyo});
    } else {
        const double side = LinearRubberFactor * std::abs(x1 - dragX2);
        const double wx1 = PixelToWorldX(x1);
        const double wy1 = PixelToWorldY(y1);
        if (x >= x1) {
            XL = wx1;
            XR = XL + side * ScaleX;
        } else {
            XR = wx1;
            XL = XR - side * ScaleX;
        }
        if (y >= y1) {
            YO = wy1;
            YU = YO - side * ScaleY;
        } else {
            YU = wy1;
            YO = YU + side * ScaleY;
        }
        // An enlarging band is held to the limit of the other enlarging commands.
        XL = ClampToLimit(XL, limit);
        XR = ClampToLimit(XR, limit);
        YU = ClampToLimit(YU, limit);
        YO = ClampToLimit(YO, limit);
        PlotWidth = PlotHeight;
    }
    ComputeScales();
    PlotTopY = YO;

    const bool xCollapsed = XR - XL <= MinRubberExtent;
    const bool yCollapsed = YO - YU <= MinRubberExtent;
    RubberBandOutcome outcome = RubberBandOutcome::Applied;
    if (xCollapsed && yCollapsed) {
        SetView(old);
        outcome = RubberBandOutcome::UndoneBoth;
    } else if (yCollapsed) {
        if (EqualUnits) {
            SetView(EqualDefaultView);
        } else {
            YU = old.YU;
            YO = old.YO;
        }
        outcome = RubberBandOutcome::UndoneY;
    } else if (xCollapsed) {
        if (EqualUnits) {
            SetView(EqualDefaultView);
        } else {
            XL = old.XL;
            XR = old.XR;
        }
        outcome = RubberBandOutcome::UndoneX;
    }
    if (outcome != RubberBandOutcome::Applied) {
        ComputeScales();
        // The row of y = 0 must follow the window that is actually shown.
        PlotTopY = YO;
    }
    return outcome;
}

namespace {

// The read-out's decimals: 3 for a range under 2, else 2, and more where a pixel is smaller than the last of them, so
// that two points of the plot read apart.
int ReadoutDecimals(double extent, double perPixel) {
    const int least = extent < 2 ? 3 : 2;
    if (!(perPixel > 0) || !std::isfinite(perPixel)) return least;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(perPixel))), least, MaxReadoutDecimals);
}

} // namespace

QString GraphWorld::ReadoutText(int px, int py, bool decimalComma) const {
    const double x = PixelToWorldX(px);
    const double y = PixelToWorldY(py) / YDivisor;
    const int xDecimals = ReadoutDecimals(XR - XL, ScaleX);
    const int yDecimals = ReadoutDecimals(YO - YU, ScaleY / YDivisor);
    auto text = [decimalComma](double v, int decimals) {
        QString s = QString::number(v, 'f', decimals);
        if (decimalComma) s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    };
    return QStringLiteral("X - Value:  %1     Y - Value :  %2").arg(text(x, xDecimals), text(y, yDecimals));
}
