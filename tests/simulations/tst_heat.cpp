// The linear equation solver and the windows of real gases, velocity of molecules, states of aggregation and
// the mixing rule.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "../PictureTextCheck.h"
#include "TextMarks.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/GasStates.h"
#include "painter/ScenePainter.h"
#include "simulations/LinearSystem.h"
#include "simulations/heat/AdiabaticProcess.h"
#include "simulations/heat/CarnotCycle.h"
#include "simulations/heat/IsobaricProcess.h"
#include "simulations/heat/IsochoricProcess.h"
#include "simulations/heat/IsothermalProcess.h"
#include "simulations/heat/MixingRule.h"
#include "simulations/heat/MoleculeVelocity.h"
#include "simulations/heat/RealGases.h"
#include "simulations/heat/StatesOfAggregation.h"

namespace {

using Rows = QList<QList<double>>;

// Loads the solver's globals from 0-based test rows. Row i and column j of a go to
// CoefficientMatrix[i + 1][j + 1], so {{2, 1}, {1, 3}} becomes entries [1][1]=2, [1][2]=1,
// [2][1]=1 and [2][2]=3. n is stored as given and is not checked against a's size. b needs at
// least as many entries as a has rows.
void Fill(int n, const Rows& a, const QList<double>& b) {
    EquationCount = n;
    // Both arrays are zeroed before the copy, so a smaller system never inherits coefficients or
    // right-hand sides left by an earlier data row.
    CoefficientMatrix = {};
    RightHandSide = {};
    for (int i = 0; i < a.size(); ++i) {
        for (int j = 0; j < a[i].size(); ++j)
            CoefficientMatrix[i + 1][j + 1] = a[i][j];
        // The right-hand side is written once per row, inside the outer loop, under the same
        // 1-based shift as the matrix.
        RightHandSide[i + 1] = b[i];
    }
}

// The alpha byte is masked off, so a pixel can be compared with plain 0xRRGGBB constants such as
// 0xFF0000 whatever its opacity. The box's picture is fetched again on every call.
QRgb PixelAt(const PaintBox* box, int x, int y) {
    return box->Picture().pixel(x, y) & 0xFFFFFF;
}

// This is the exact grey that the picture checks below also write as 0x808080. Smoothed edges in
// other shades of grey do not match it.
constexpr QRgb GridGrey = 0x808080;

// Grid-grey pixels of the box in the rectangle.
int GreyPixels(const PaintBox* box, const QRect& r) {
    // QRect's right() and bottom() are inclusive, so a rectangle built from QSize(40, 11) scans 40
    // × 11 = 440 pixels.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += PixelAt(box, x, y) == GridGrey;
    return n;
}

// Opens a window of this test by its number; its scene box.
PaintBox* OpenDiagram(int window) {
    // Each case builds its window on demand through EnsureForm and hands back that window's
    // PaintBox2. Any number not listed, 71 among them, falls to the adiabatic window.
    // xNumbersStandApart relies on that for its "gas process 71" row.
    switch (window) {
    case 25:
        EnsureForm(RealGasesWindow);
        return RealGasesWindow->PaintBox2;
    case 27:
        EnsureForm(MoleculeVelocityWindow);
        return MoleculeVelocityWindow->PaintBox2;
    case 28:
        EnsureForm(StatesOfAggregationWindow);
        return StatesOfAggregationWindow->PaintBox2;
    case 67:
        EnsureForm(CarnotCycleWindow);
        return CarnotCycleWindow->PaintBox2;
    case 68:
        EnsureForm(IsochoricProcessWindow);
        return IsochoricProcessWindow->PaintBox2;
    case 69:
        EnsureForm(IsobaricProcessWindow);
        return IsobaricProcessWindow->PaintBox2;
    case 70:
        EnsureForm(IsothermalProcessWindow);
        return IsothermalProcessWindow->PaintBox2;
    default:
        EnsureForm(AdiabaticProcessWindow);
        return AdiabaticProcessWindow->PaintBox2;
    }
}

// The box pixel of a world point of the axis diagrams (corner (XL, YO) at pixel (45, 25)).
QPoint BoxPixel(double x, double y) {
    // Reads the globals XL, YO, ScaleX and ScaleY left by the last draw, so it is only meaningful
    // after the matching window has drawn. The y term is flipped because pixel rows grow downward.
    // A point 10·ScaleX right of XL and at height YO lands on pixel (55, 25). Both coordinates are
    // rounded to the nearest pixel.
    return {int(std::nearbyint(45 + (x - XL) / ScaleX)), int(std::nearbyint(25 + (YO - y) / ScaleY))};
}

// Chooses the list's item of that name (wherever the list sorts it).
void Choose(QListWidget* list, const QString& name) {
    // The match is exact and case-sensitive. Any count other than one fails, so a name listed
    // twice is caught as well as a missing one.
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    // On failure this macro returns only from this helper. The calling slot is already marked
    // failed but keeps running with the old selection.
    QVERIFY2(items.size() == 1, qPrintable(name));
    list->setCurrentItem(items[0]);
}

// The blank pixels a space leaves between the ink of two letters in the font.
int SpaceGap(const QFont& font, QChar before, QChar after) {
    // The pen advance of "before" plus a space, minus the last inked column of "before" and one
    // more, counts the blank columns after its ink. Adding the left bearing of "after" extends
    // that to where the next ink starts. For example, an advance of 10, an ink right edge of 5 and
    // a left bearing of 1 give 10 − 5 − 1 + 1 = 5 blank pixels.
    const QFontMetrics m(font);
    return m.horizontalAdvance(QString(before) + QLatin1Char(' ')) - m.tightBoundingRect(QString(before)).right() - 1 +
           m.tightBoundingRect(QString(after)).left();
}

void MoveMouse(PaintBox* box, QPoint p) {
    // A move with no button held, i.e. a hover, at p in box coordinates. The global position is
    // mapped from the box so that handlers reading either position agree.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), box->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers synchronously, so the read-out label has already been updated when this
    // returns.
    QCoreApplication::sendEvent(box, &move);
}

// A number typed into a mask edit: the integer part right-aligned before the decimal sign.
void Type(TMaskEdit* edit, const QString& integer) {
    // The decimal sign's position in the edit mask is the width of the integer field.
    const int width = int(edit->EditMask().indexOf(DecimalSign()));
    // The integer part is left-padded with spaces to fill that field, and three zero decimals
    // follow. With the sign at index 5, "80" becomes "   80" + sign + "000".
    edit->SetText(Spaces(width - int(integer.size())) + integer + DecimalSign() + QStringLiteral("000"));
}

} // namespace

// Each slot starts from fresh windows: init empties the list of captured messages, and cleanup
// deletes every window the slots may have opened. The windows are held in guarded pointers that
// become null on deletion, which openClickAndEsc checks.
class TestHeat : public QObject {
    Q_OBJECT

    QStringList messages;

private slots:
    void initTestCase() {
        // Fixes the global settings the windows read when they are built: the program folder, a
        // decimal point and the message texts.
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
        BuildMessageTable();
        // The hook records each box's text instead of waiting for a user. The slots then compare
        // messages with the exact texts expected, for example "There is no result for these
        // values.".
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        };
    }
    // Clears the hook before the object it captures as this is destroyed.
    void cleanupTestCase() { MessageBoxHook = nullptr; }
    void init() { messages.clear(); }
    void cleanup() {
        // Deleting through data() is a no-op for any window that was never opened, because the
        // pointer is then null.
        delete RealGasesWindow.data();
        delete MoleculeVelocityWindow.data();
        delete StatesOfAggregationWindow.data();
        delete MixingRuleWindow.data();
        delete CarnotCycleWindow.data();
        delete IsochoricProcessWindow.data();
        delete IsobaricProcessWindow.data();
        delete IsothermalProcessWindow.data();
        delete AdiabaticProcessWindow.data();
        // Flushes objects scheduled with deleteLater, so nothing from one slot is still alive, or
        // drawing, when the next slot opens its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // heatCapacityFromTheLists switches to a decimal comma, and later slots expect the point
        // again.
        DecimalComma = false;
    }

    // ---- linear equation solver

    void solver_data() {
        // Each row gives the system size, the 0-based coefficients, the right-hand side, whether
        // the solver must report a singular system and, when it must not, the expected solution.
        // Singular rows leave x empty, so no components are compared.
        QTest::addColumn<int>("n");
        QTest::addColumn<Rows>("a");
        QTest::addColumn<QList<double>>("b");
        QTest::addColumn<bool>("singular");
        QTest::addColumn<QList<double>>("x");
        // Check by hand: 2·0.8 + 1.4 = 3 and 0.8 + 3·1.4 = 5.
        QTest::newRow("2 x 2") << 2 << Rows{{2, 1}, {1, 3}} << QList<double>{3, 5} << false
                               << QList<double>{0.8, 1.4};
        // Without the exchange the first pivot would be 0.
        QTest::newRow("zero first pivot") << 2 << Rows{{0, 1}, {2, 1}} << QList<double>{1, 4} << false
                                          << QList<double>{1.5, 1};
        // The largest pivot by magnitude is negative: a search without absolute values would keep the 0.
        QTest::newRow("negative pivot swapped up")
            << 2 << Rows{{0, 1}, {-2, 1}} << QList<double>{1, -2} << false << QList<double>{1.5, 1};
        // The right-hand side is the matrix times (1, 2, 3, 4), written out term by term. For row
        // 1 that is 1·1 + 2·2 + 0·3 + 1·4 = 9, and for row 3 it is 0 + 2 + 12 + 8 = 22.
        QTest::newRow("4 x 4") << 4 << Rows{{1, 2, 0, 1}, {3, 0, 1, 0}, {0, 1, 4, 2}, {2, 0, 0, 5}}
                               << QList<double>{1 + 4 + 4, 3 + 3, 2 + 12 + 8, 2 + 20} << false
                               << QList<double>{1, 2, 3, 4};
        // Two identical rows give a zero determinant, so the system has no unique solution.
        QTest::newRow("equal rows") << 2 << Rows{{1, 2}, {1, 2}} << QList<double>{3, 3} << true << QList<double>{};
        // Mathematically this system still has the solution (1, 1). Expecting the singular flag
        // means a pivot of 1e-11 must be treated as zero here.
        QTest::newRow("pivot 1e-11 at row sum 1")
            << 2 << Rows{{1, 0}, {0, 1e-11}} << QList<double>{1, 1e-11} << true << QList<double>{};
        // Every pivot candidate is zero, so the solver must stop before dividing by one.
        QTest::newRow("all zero") << 3 << Rows{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}} << QList<double>{1, 2, 3} << true
                                  << QList<double>{};
        // A NaN coefficient must end in the singular flag instead of a NaN solution.
        QTest::newRow("not finite") << 2 << Rows{{1, 0}, {0, qQNaN()}} << QList<double>{1, 1} << true
                                    << QList<double>{};
        // Forward substitution gives x1 = 1e308 and then x2 = 1e308 + x1, which overflows to
        // infinity. A non-finite result must be reported as singular.
        QTest::newRow("overflow") << 2 << Rows{{1, 0}, {-1, 1}} << QList<double>{1e308, 1e308} << true
                                  << QList<double>{};
    }
    void solver() {
        // Fills the globals, runs the solver on them, and then checks the flag, the untouched
        // inputs and the solution.
        QFETCH(int, n);
        QFETCH(Rows, a);
        QFETCH(QList<double>, b);
        QFETCH(bool, singular);
        Fill(n, a, b);
        // Byte copies of the inputs, compared after the solve to show that the solver eliminates
        // on its own copies.
        const TLgsMatrix matrixBefore = CoefficientMatrix;
        const TLgsVector rightBefore = RightHandSide;
        // Cleared so that values from an earlier row cannot pass for this row's solution.
        SolutionVector = {};
        SolveLinearSystem(EquationCount, CoefficientMatrix, RightHandSide, SolutionVector);
        QCOMPARE(SingularSystem, singular);
        // memcmp compares bytes, not values, so the NaN row still compares equal to itself, where
        // == on doubles would never be true.
        QVERIFY(std::memcmp(&CoefficientMatrix, &matrixBefore, sizeof matrixBefore) == 0);
        QVERIFY(std::memcmp(&RightHandSide, &rightBefore, sizeof rightBefore) == 0);
        QFETCH(QList<double>, x);
        for (int i = 0; i < x.size(); ++i)
            QVERIFY2(std::abs(SolutionVector[i + 1] - x[i]) < 1e-12, qPrintable(QString::number(i + 1)));
    }

    void solverSizeLimits() {
        // The sentinel 7 in every slot shows whether the solver wrote anything.
        TLgsVector x;
        x.fill(7);
        // More unknowns than the arrays hold: nothing is written.
        SolveLinearSystem(MaxEquations + 1, CoefficientMatrix, RightHandSide, x);
        // The singular flag reports the out-of-range size, and the entries checked at both ends
        // still hold 7.
        QVERIFY(SingularSystem);
        QCOMPARE(x[1], 7.0);
        QCOMPARE(x[MaxEquations], 7.0);
        // No equations: nothing to do, and no failure.
        SolveLinearSystem(0, CoefficientMatrix, RightHandSide, x);
        // SingularSystem was left true by the previous call, so this also shows that a call with n
        // = 0 resets the flag.
        QVERIFY(!SingularSystem);
        QCOMPARE(x[1], 7.0);
        // All twenty: a diagonal system.
        TLgsMatrix a{};
        TLgsVector b{};
        // The matrix is 1-based, so indices 1 to MaxEquations must fit in the arrays. a[i][i] = i
        // with b[i] = 2i gives x[i] = 2 for every i.
        for (int i = 1; i <= MaxEquations; ++i) {
            a[i][i] = i;
            b[i] = 2 * i;
        }
        SolveLinearSystem(MaxEquations, a, b, x);
        QVERIFY(!SingularSystem);
        for (int i = 1; i <= MaxEquations; ++i)
            QCOMPARE(x[i], 2.0);
    }

    // ---- real gases: physics

    void criticalPointOfEveryGas() {
        // Checked for every gas in the table: the critical ratio, the shape of the critical
        // isotherm, the dome cubic and the co-volume bound.
        for (int i = 0; i < RealGasCount; ++i) {
            const TRealGas& gas = *RealGasAt(i);
            const TCriticalPoint c = CriticalPoint(gas);
            // pc Vc / (R Tc) = 3/8, pressures in bar and volumes in l/mol.
            QVERIFY2(std::abs(c.P * 10 * c.V / 1000 / (0.08314462618 * c.T) - 0.375) < 1e-12, gas.Name);
            // The critical isotherm is horizontal with no curvature at Vc.
            const double vc = c.V / 1000, h = 1e-4 * vc;
            // The call returns an optional pressure. Dereferencing it assumes a value exists,
            // which holds for every v above the co-volume B checked at the end.
            const auto p = [&](double v) { return *VanDerWaalsPressure(gas, c.T, v); };
            // The pressure function works in hundredths of MPa: water's 22.064 MPa is 0.22064
            // here, and the 0.4 axis top of water reads as 40 MPa.
            const double pc = c.P / 100;
            QVERIFY2(std::abs(p(vc) - pc) < 1e-9 * pc, gas.Name);
            // The derivatives are scaled by vc and vc² so that each tolerance is a fraction of pc,
            // whatever the gas's scale.
            QVERIFY2(std::abs((p(vc + h) - p(vc - h)) / (2 * h)) * vc < 1e-6 * pc, gas.Name);
            QVERIFY2(std::abs((p(vc + h) - 2 * p(vc) + p(vc - h)) / (h * h)) * vc * vc < 1e-4 * pc, gas.Name);
            // The dome cubic meets its four conditions.
            const auto cubic = DomeCubic(gas);
            QVERIFY2(cubic, gas.Name);
            const auto& k = *cubic;
            const double x4 = vc + 0.1;
            QVERIFY2(std::abs(CubicAt(k, 0)) < 1e-12, gas.Name);
            QVERIFY2(std::abs(CubicAt(k, vc) - pc) < 1e-9 * pc, gas.Name);
            QVERIFY2(std::abs(3 * k[0] * vc * vc + 2 * k[1] * vc + k[2]) * vc < 1e-9 * pc, gas.Name);
            QVERIFY2(std::abs(6 * k[0] * x4 + 2 * k[1]) * vc * vc < 1e-9 * pc, gas.Name);
            // No pressure at or inside the co-volume.
            QVERIFY(!VanDerWaalsPressure(gas, c.T, gas.B));
            QVERIFY(!VanDerWaalsPressure(gas, c.T, 0));
        }
    }

    void isothermsAroundTheCriticalOne() {
        // Row 22 of the real-gas table is water vapour.
        const TRealGas& water = *RealGasAt(22);
        // Eleven temperatures 30 K apart start 150 K below Tc. For water that is 497.096 K up to
        // 797.096 K, and index 5 is exactly Tc.
        const auto t = IsothermTemperatures(water);
        QCOMPARE(t.size(), size_t(11));
        QVERIFY(std::abs(t.front() - (647.096 - 150)) < 1e-9);
        for (size_t i = 1; i < t.size(); ++i)
            QVERIFY(std::abs(t[i] - t[i - 1] - 30) < 1e-9);
        QCOMPARE(t[5], CriticalPoint(water).T);
        // Below Tc an isotherm has a loop: it falls, rises again and falls.
        const auto p = [&](double v) { return *VanDerWaalsPressure(water, t[2], v); };
        // Pressure rising with volume between 0.06 and 0.15 l/mol happens only inside the van der
        // Waals loop below Tc.
        QVERIFY(p(0.06) < p(0.15));
    }

    // ---- real gases: window

    void realGasResults_data() {
        // item is the list row. The strings are the captions for Tc, pc and Vc. xr and yo are the
        // expected axis ends in l/mol and in hundredths of MPa.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tc");
        QTest::addColumn<QString>("pc");
        QTest::addColumn<QString>("vc");
        QTest::addColumn<double>("xr");
        QTest::addColumn<double>("yo");
        QTest::newRow("water vapour") << 22 << "Water vapour"
                                      << "647.10 K"
                                      << "22.06 MPa"
                                      << "91.44 cm³/mol" << 0.3 << 0.4;
        QTest::newRow("helium") << 10 << "Helium"
                                << "5.20 K"
                                << "0.227 MPa"
                                << "71.21 cm³/mol" << 0.3 << 0.02;
        QTest::newRow("nitrogen") << 16 << "Nitrogen"
                                  << "126.19 K"
                                  << "3.40 MPa"
                                  << "115.87 cm³/mol" << 0.3 << 0.2;
        QTest::newRow("propane") << 20 << "Propane"
                                 << "369.89 K"
                                 << "4.25 MPa"
                                 << "271.29 cm³/mol" << 0.4 << 0.4;
        QTest::newRow("ammonia") << 0 << "Ammonia"
                                 << "405.40 K"
                                 << "11.33 MPa"
                                 << "111.53 cm³/mol" << 0.3 << 0.4;
        // Handbook critical point of butane: 425.12 K, 3.796 MPa; Vc = 3 b = 3 R Tc / (8 pc).
        QTest::newRow("butane") << 2 << "Butane"
                                << "425.12 K"
                                << "3.80 MPa"
                                << "349.18 cm³/mol" << 0.6 << 0.4;
    }
    void realGasResults() {
        // Opens the window, checks its defaults and then the captions and axes for one chosen gas.
        QFETCH(int, item);
        EnsureForm(RealGasesWindow);
        QCOMPARE(RealGasesWindow->windowTitle(), QStringLiteral("Real gases"));
        QCOMPARE(RealGasesWindow->HelpContext(), 9600);
        // The window opens on row 22, water vapour, before the data row's gas is chosen.
        QCOMPARE(RealGasesWindow->ListBox1->currentRow(), 22);
        QCOMPARE(RealGasesWindow->ListBox1->count(), 24);
        // Changing the row redraws the scene and rewrites the labels and axis globals checked
        // below.
        RealGasesWindow->ListBox1->setCurrentRow(item);
        QCOMPARE(LastDrawError(), QString());
        QTEST(RealGasesWindow->ListBox1->currentItem()->text(), "name");
        QTEST(RealGasesWindow->Label4->text(), "tc");
        QTEST(RealGasesWindow->Label5->text(), "pc");
        QTEST(RealGasesWindow->Label6->text(), "vc");
        QTEST(XR, "xr");
        QTEST(YO, "yo");
        // Both axes start at zero, so only the right and top ends depend on the gas.
        QCOMPARE(XL, 0.0);
        QCOMPARE(YU, 0.0);
        QCOMPARE(RealGasesWindow->PaintBox2->size(), QSize(466, 375));
    }

    void realGasPicture() {
        EnsureForm(RealGasesWindow);
        PaintBox* box = RealGasesWindow->PaintBox2;
        DrawSimulation(box);
        // a = 27 R² Tc² / (64 pc), b = R Tc / (8 pc) from 647.096 K and 22.064 MPa.
        QCOMPARE(RealGasesWindow->Label9->text(), QStringLiteral("553 kPa·l²/mol²"));
        QCOMPARE(RealGasesWindow->Label10->text(), QStringLiteral("0.0305 l/mol"));
        // The critical point: a yellow dot at (91.44 cm³/mol, 22.064 MPa).
        const QPoint critical = BoxPixel(0.09144, 22.064 / 100);
        QCOMPARE(PixelAt(box, critical.x(), critical.y()), QRgb(0xFFFF00));
        // The dome is shaded grey under the critical point, away from the lines.
        const QPoint inside = BoxPixel(0.093, 0.02);
        bool grey = false;
        // Scans 12 px to each side of the chosen point, so a line crossing it exactly does not
        // hide the grey fill.
        for (int dx = -12; dx <= 12 && !grey; ++dx)
            grey = PixelAt(box, inside.x() + dx, inside.y()) == 0x808080;
        QVERIFY(grey);
        // The critical isotherm passes through the critical point in green just beside it.
        bool green = false;
        // The scan starts 4 px to the right, past the yellow dot, so the dot is not taken for the
        // isotherm.
        for (int dx = 4; dx <= 12 && !green; ++dx)
            for (int dy = -3; dy <= 3 && !green; ++dy)
                green = PixelAt(box, critical.x() + dx, critical.y() + dy) == 0x008000;
        QVERIFY(green);
    }

    void realGasReadOut_data() {
        // Corner pixels and the first pixel past each edge. Column 44 and row 351 lie just outside
        // the plot, while column 444 and row 350 still read values.
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("text");
        // The top-left corner reads V = 0 and the top of water's 0.4 axis as 40 MPa. Bottom right
        // reads XR = 0.3 l/mol as 300 cm³/mol and a pressure of 0.
        QTest::newRow("top left") << QPoint(45, 25) << " V =  0.00 cm³/mol    p =  40.00 MPa";
        QTest::newRow("bottom right") << QPoint(45 + 399, 25 + 325) << " V =  300.00 cm³/mol    p =  0.00 MPa";
        QTest::newRow("left of the plot") << QPoint(44, 100) << "";
        QTest::newRow("below the plot") << QPoint(100, 25 + 326) << "";
    }
    void realGasReadOut() {
        // Hovers inside the plot first and confirms a value, so an empty expected text shows that
        // the label was cleared, not that it was never filled.
        QFETCH(QPoint, pixel);
        EnsureForm(RealGasesWindow);
        DrawSimulation(RealGasesWindow->PaintBox2);
        MoveMouse(RealGasesWindow->PaintBox2, QPoint(200, 200));
        QVERIFY(!RealGasesWindow->Label28->text().isEmpty());
        MoveMouse(RealGasesWindow->PaintBox2, pixel);
        QTEST(RealGasesWindow->Label28->text(), "text");
    }

    // The read-out of one gas's axes goes when another gas is chosen (water vapour's 36 MPa on Neon's 10 MPa axis),
    // so it is neither shown nor printed with the new picture.
    void realGasReadOutGoesWithItsGas() {
        // Hovers at a fixed pixel, switches the gas, and checks that the label empties and then
        // fills again on the new axes.
        EnsureForm(RealGasesWindow);
        DrawSimulation(RealGasesWindow->PaintBox2);
        MoveMouse(RealGasesWindow->PaintBox2, QPoint(100, 50));
        QVERIFY(!RealGasesWindow->Label28->text().isEmpty());
        // Picked by name because the row of Neon in the sorted list is not fixed.
        Choose(RealGasesWindow->ListBox1, QStringLiteral("Neon"));
        QCOMPARE(RealGasesWindow->Label28->text(), QString());
        // The same pixel read again on Neon's axes shows that the read-out works after the switch.
        MoveMouse(RealGasesWindow->PaintBox2, QPoint(100, 50));
        QVERIFY(!RealGasesWindow->Label28->text().isEmpty());
    }

    // ---- velocity of molecules

    void characteristicSpeeds_data() {
        // item is a row of the 30-entry list. The three speeds are the most probable, the RMS and
        // the mean speed at 200 K.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("speeds");
        // Rs = R / M with the IUPAC molar masses, at 200 K.
        QTest::newRow("helium") << 12 << "Helium" << QStringList{"911.54 m/s", "1116.40 m/s", "1028.56 m/s"};
        QTest::newRow("nitrogen") << 20 << "Nitrogen" << QStringList{"344.56 m/s", "421.99 m/s", "388.79 m/s"};
        QTest::newRow("methanol") << 18 << "Methanol" << QStringList{"322.17 m/s", "394.58 m/s", "363.53 m/s"};
        QTest::newRow("ammonia") << 1 << "Ammonia" << QStringList{"441.90 m/s", "541.22 m/s", "498.63 m/s"};
        QTest::newRow("butane") << 3 << "Butane" << QStringList{"239.21 m/s", "292.97 m/s", "269.92 m/s"};
    }
    void characteristicSpeeds() {
        // Checks the window's defaults, the three speeds for the chosen gas and where each value
        // stands beside its caption.
        QFETCH(int, item);
        QFETCH(QStringList, speeds);
        EnsureForm(MoleculeVelocityWindow);
        QCOMPARE(MoleculeVelocityWindow->windowTitle(), QStringLiteral("Velocity of molecules"));
        QCOMPARE(MoleculeVelocityWindow->HelpContext(), 9700);
        QCOMPARE(MoleculeVelocityWindow->ListBox1->count(), 30);
        MoleculeVelocityWindow->ListBox1->setCurrentRow(item);
        QTEST(MoleculeVelocityWindow->ListBox1->currentItem()->text(), "name");
        QCOMPARE(MoleculeVelocityWindow->Label5->text(), speeds[0]);
        QCOMPARE(MoleculeVelocityWindow->Label6->text(), speeds[1]);
        QCOMPARE(MoleculeVelocityWindow->Label9->text(), speeds[2]);
        QCOMPARE(MoleculeVelocityWindow->Label1->text(), QStringLiteral("Most probable speed:"));
        QCOMPARE(MoleculeVelocityWindow->Label2->text(), QStringLiteral("RMS speed:"));
        QCOMPARE(MoleculeVelocityWindow->Label3->text(), QStringLiteral("Mean speed:"));
        // Each value stands clear to the right of its caption, on the caption's line.
        const std::pair<QLabel*, QLabel*> rows[] = {{MoleculeVelocityWindow->Label1, MoleculeVelocityWindow->Label5},
                                                    {MoleculeVelocityWindow->Label2, MoleculeVelocityWindow->Label6},
                                                    {MoleculeVelocityWindow->Label3, MoleculeVelocityWindow->Label9}};
        // Each value must start right of its caption's right edge, share its top and end inside
        // the group box.
        for (const auto& [caption, value] : rows) {
            QVERIFY(caption->geometry().right() < value->x());
            QCOMPARE(value->y(), caption->y());
            QVERIFY(value->geometry().right() < MoleculeVelocityWindow->GroupBox1->width());
        }
        QCOMPARE(LastDrawError(), QString());
    }

    // The distribution is normalised per km/s, peaks at the most probable speed and has the mean speed as mean.
    void maxwellDistribution() {
        for (int i = 0; i < MoleculeGasCount; ++i) {
            // Covers every gas in the velocity table at three temperatures.
            const double rs = MoleculeGasAt(i)->Rs;
            for (const double T : {200.0, 300.0, 1200.0}) {
                // The most probable speed √(2RsT), used to scale the integration step and range.
                const double vp = std::sqrt(2 * rs * T);
                // A step of vp/2000 taken up to 12·vp gives 24 000 midpoint samples. Beyond 12·vp
                // the factor e^(−144) leaves nothing to add.
                const double dv = vp / 2000, end = 12 * vp;
                double integral = 0, moment = 0, peakV = 0, peak = 0;
                // Midpoint rule, starting at dv/2. The same loop records the sample with the
                // largest f, so the peak is accurate to one step.
                for (double v = dv / 2; v < end; v += dv) {
                    const double f = SpeedDistribution(rs, T, v);
                    integral += f * dv;
                    moment += v * f * dv;
                    if (f > peak) {
                        peak = f;
                        peakV = v;
                    }
                }
                // The integral comes to 1000 with v in m/s, which makes f a density per km/s. The
                // first moment therefore also comes out 1000 times too large and is divided by
                // 1000 below.
                QVERIFY2(std::abs(integral - 1000) < 1e-6, MoleculeGasAt(i)->Name);
                QVERIFY2(std::abs(moment / 1000 - std::sqrt(8 * rs * T / M_PI)) < 1e-6 * vp, MoleculeGasAt(i)->Name);
                QVERIFY2(std::abs(peakV - vp) <= dv, MoleculeGasAt(i)->Name);
            }
        }
        // Hydrogen: 200 K peaks near 1285 m/s, 1200 K near 3147 m/s.
        QVERIFY(std::abs(MostProbableSpeed(4127, 200) - 1285) < 1);
        QVERIFY(std::abs(MostProbableSpeed(4127, 1200) - 3147) < 1);
    }

    void zoomAndMarks() {
        // Covers the zoom toggle, how the y-axis top changes with the gas, where the three speed
        // marks stand and the read-out.
        EnsureForm(MoleculeVelocityWindow);
        PaintBox* box = MoleculeVelocityWindow->PaintBox2;
        DrawSimulation(box);
        QCOMPARE(box->size(), QSize(415, 376));
        // Default axes: speeds up to 1500 m/s and densities up to 4 on the 10⁻³ s/m scale, as the
        // read-out below shows.
        QCOMPARE(XR, 1500.0);
        QCOMPARE(YO, 4.0);
        // The button is named for what it does: widening the speed axis shows the curve smaller.
        QCOMPARE(MoleculeVelocityWindow->BitBtn1->text(), QStringLiteral("&Zoom out"));
        // Each click doubles or halves the speed axis and swaps the button's caption, so two
        // clicks restore the start.
        MoleculeVelocityWindow->BitBtn1->click();
        QCOMPARE(XR, 3000.0);
        QCOMPARE(MoleculeVelocityWindow->BitBtn1->text(), QStringLiteral("&Zoom in"));
        MoleculeVelocityWindow->BitBtn1->click();
        QCOMPARE(XR, 1500.0);
        QCOMPARE(MoleculeVelocityWindow->BitBtn1->text(), QStringLiteral("&Zoom out"));
        // The y-axis top follows the chosen gas: row 29 raises it to 6.
        MoleculeVelocityWindow->ListBox1->setCurrentRow(29);
        QCOMPARE(YO, 6.0);
        // Nitrogen with its marks: v_p < v_mean < v_rms along the axis, each in its colour.
        MoleculeVelocityWindow->ListBox1->setCurrentRow(20);
        MoleculeVelocityWindow->CheckBox1->setChecked(true);
        QCOMPARE(LastDrawError(), QString());
        const struct {
            double v;
            QRgb color;
        } marks[] = {{344.67, 0x0000FF}, {388.92, 0x000080}, {422.14, 0x808080}};
        int previous = 0;
        for (const auto& mark : marks) {
            const QPoint foot = BoxPixel(mark.v, 0.3);
            bool found = false;
            for (int dy = 0; dy < 12 && !found; ++dy)
                found = PixelAt(box, foot.x(), foot.y() - dy) == mark.color;
            QVERIFY2(found, qPrintable(QString::number(mark.v)));
            QVERIFY(foot.x() > previous);
            previous = foot.x();
        }
        MoveMouse(box, QPoint(45, 25));
        // The top-left plot corner reads v = 0 and the axis top 4 as 4.00·10⁻³ s/m.
        QCOMPARE(MoleculeVelocityWindow->Label28->text(), QStringLiteral(" v =  0.00 m/s    f(v) =  4.00·10⁻³ s/m "));
        // Column 20 is left of the plot, so the read-out empties.
        MoveMouse(box, QPoint(20, 25));
        QCOMPARE(MoleculeVelocityWindow->Label28->text(), QString());
    }

    // Every curve the window draws, of every gas, peaks inside the speed axis, before and after "Zoom out": the
    // temperatures are read from the picture's legend, the most probable speed √(2 Rs T) worked out here.
    void everyPeakOnTheSpeedAxis_data() {
        // One row for each gas, unzoomed and zoomed out, named by the gas so that a failure names
        // it.
        QTest::addColumn<int>("gas");
        QTest::addColumn<bool>("zoomedOut");
        for (int i = 0; i < MoleculeGasCount; ++i)
            for (const bool zoomedOut : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(QString::fromUtf8(MoleculeGasAt(i)->Name),
                                                                    zoomedOut ? " zoomed out" : "")))
                    << i << zoomedOut;
    }
    void everyPeakOnTheSpeedAxis() {
        // Chooses the gas, sets the zoom, records the drawn texts and checks every legend
        // temperature's peak against the axis.
        QFETCH(int, gas);
        QFETCH(bool, zoomedOut);
        EnsureForm(MoleculeVelocityWindow);
        MoleculeVelocityWindow->ListBox1->setCurrentRow(gas);
        if (zoomedOut) MoleculeVelocityWindow->BitBtn1->click();
        QCOMPARE(MoleculeVelocityWindow->BitBtn1->text(),
                 zoomedOut ? QStringLiteral("&Zoom in") : QStringLiteral("&Zoom out"));
        PaintBox* box = MoleculeVelocityWindow->PaintBox2;
        // Draws the picture and returns the texts written in it, from which the legend
        // temperatures are read below.
        const PictureMarks marks = PictureTextCheck::DrawnMarks(box);
        QCOMPARE(LastDrawError(), QString());
        // Only texts of the form "<digits> K" are taken as legend entries.
        static const QRegularExpression legend(QStringLiteral("^(\\d+) K$"));
        QList<double> temperatures;
        for (const PictureText& t : marks.Texts)
            if (const QRegularExpressionMatch m = legend.match(t.Text.trimmed()); m.hasMatch())
                temperatures << m.captured(1).toDouble();
        QCOMPARE(temperatures.size(), 6);
        QVERIFY(temperatures.contains(1200));
        const double rs = MoleculeGasAt(gas)->Rs;
        QStringList outside;
        for (const double T : temperatures) {
            const double vp = std::sqrt(2 * rs * T);
            // Written as a negated range test so that a NaN speed is also reported as outside. The
            // peak must lie strictly between XL and XR.
            if (!(vp > XL && vp < XR)) outside << QStringLiteral("%1 K peaks at %2 m/s").arg(T).arg(vp, 0, 'f', 0);
        }
        QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("axis %1 to %2 m/s: ").arg(XL).arg(XR) +
                                               outside.join(QStringLiteral(", "))));
        // Zoomed out, the axis is wider than the first one.
        if (zoomedOut) QVERIFY(XR > SpeedAxisEnd(*MoleculeGasAt(gas), false));
    }

    // Hydrogen, H2 of 2.016 g/mol, at 1200 K: the most probable speed √(2RT/M) = 3146 m/s lies on the axis
    // both before and after "Zoom out".
    void hydrogenPeakInSight() {
        // 2·8.314462618·1200/0.002016 ≈ 9.898e6 m²/s², whose root is about 3146.1 m/s.
        const double vp = std::sqrt(2 * 8.314462618 * 1200 / 2.016e-3);
        QVERIFY(std::abs(vp - 3146.5) < 0.5);
        EnsureForm(MoleculeVelocityWindow);
        Choose(MoleculeVelocityWindow->ListBox1, QStringLiteral("Hydrogen"));
        // Draws and checks before each click: the first pass is unzoomed, the second zoomed out.
        // The last click only toggles back.
        for (int zoom = 0; zoom < 2; ++zoom) {
            DrawSimulation(MoleculeVelocityWindow->PaintBox2);
            QVERIFY2(vp < XR, qPrintable(QString::number(XR)));
            MoleculeVelocityWindow->BitBtn1->click();
        }
    }

    // The y axis shows the density f(v), not a share: its caption gives the factor of its numbers, and the peak
    // of ammonia at 200 K stands where that factor puts f(v_p) after Maxwell and Boltzmann, 1.879e-3 s/m. The
    // caption is written whole and free of lines.
    void speedAxisCaptionAndScale() {
        // Checks the y-axis caption, that the axis scale matches the Maxwell–Boltzmann peak for
        // ammonia at 200 K, and that the caption pieces have no layout problems.
        EnsureForm(MoleculeVelocityWindow);
        Choose(MoleculeVelocityWindow->ListBox1, QStringLiteral("Ammonia"));
        PaintBox* box = MoleculeVelocityWindow->PaintBox2;
        // Recording is switched on and the painter cache reset before the draw, so the texts are
        // actually written and captured, not reused. Recording is switched off again right after.
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(box);
        const PictureMarks marks = PictureRecords::Of(box->Picture());
        PictureRecords::SetEnabled(false);
        // The caption: the texts over the plot left of the temperatures, read left to right.
        QList<PictureText> pieces;
        for (const PictureText& t : marks.Texts)
            if (t.Ink.bottom() < 25 && t.Ink.left() < 200) pieces << t;
        std::sort(pieces.begin(), pieces.end(),
                  [](const PictureText& a, const PictureText& b) { return a.Ink.left() < b.Ink.left(); });
        QString caption;
        for (const PictureText& t : pieces)
            caption += t.Text;
        // The three pieces joined left to right; "-3" is the raised exponent, checked below by its
        // higher top.
        QCOMPARE(caption, QStringLiteral("f(v) [10-3 s/m]"));
        QCOMPARE(pieces.size(), 3);
        QVERIFY(pieces[1].Ink.top() < pieces[0].Ink.top()); // the exponent raised
        // So one unit of the axis is 10^-3 s/m.
        const double axisFactor = 1e-3;
        // Maxwell-Boltzmann for ammonia, from its molar mass: f(v) = 4π (M / (2πRT))^(3/2) v² e^(-M v² / (2RT)).
        const double M = 17.031e-3, R = 8.314462618, T = 200;
        const double vp = std::sqrt(2 * R * T / M);
        // Numbers for ammonia: M/(2πRT) ≈ 1.630e-6 s²/m², raised to 3/2 ≈ 2.081e-9, times 4π and
        // vp² ≈ 195 275 m²/s² gives 5.107e-3, and times e^(−1) gives 1.879e-3 s/m.
        const double fp = 4 * M_PI * std::pow(M / (2 * M_PI * R * T), 1.5) * vp * vp * std::exp(-1.0);
        QVERIFY(std::abs(fp - 1.879e-3) < 1e-6);
        // The top of the red 200 K curve near v_p, read on the axis.
        const int column = BoxPixel(vp, 0).x();
        int top = 1000;
        for (int x = column - 3; x <= column + 3; ++x)
            for (int y = 25; y < 25 + 300; ++y)
                if (PixelAt(box, x, y) == 0xFF0000) top = std::min(top, y);
        const double read = YO - (top - 25) * ScaleY;
        // The tolerance is two pixels' worth of the axis, converted to s/m like the value.
        QVERIFY2(std::abs(read * axisFactor - fp) < 2 * ScaleY * axisFactor, qPrintable(QString::number(read)));
        // The caption's pieces whole, apart from the other texts and free of lines.
        QStringList problems;
        // Keeps only the layout problems that quote one of the caption's pieces, so problems with
        // other texts do not fail this check.
        for (const QString& p : PictureTextCheck::PictureTextProblems(box->Picture().size(), marks))
            for (const PictureText& t : pieces)
                if (p.contains(PictureTextCheck::Quoted(t))) problems << p;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The results say which temperature they are for, and the legend names the marks by the results' names:
    // each name in its mark's colour, far wider than a symbol.
    void speedResultsAndLegend() {
        // The results group is titled for the default temperature of 200 K. Turning the marks on
        // draws the legend checked below.
        EnsureForm(MoleculeVelocityWindow);
        QCOMPARE(MoleculeVelocityWindow->GroupBox1->title(), QStringLiteral("Results at 200 K"));
        MoleculeVelocityWindow->CheckBox1->setChecked(true);
        PaintBox* box = MoleculeVelocityWindow->PaintBox2;
        // Blue and navy ink (smoothed, so any shade with more blue than red) in the legend rows.
        const auto bluish = [](QRgb p) { return qBlue(p) > qRed(p) + 40 && qRed(p) == qGreen(p); };
        for (const int row : {150, 180}) { // legend lines, px below the top of the plot
            int columns = 0;
            // Scans about 200 columns of the legend area, 7 px above and below each legend line.
            for (int x = 45 + 150; x < 45 + 349; ++x) {
                bool ink = false;
                for (int y = 25 + row - 7; y <= 25 + row + 7 && !ink; ++y)
                    ink = bluish(PixelAt(box, x, y));
                columns += ink;
            }
            // More than 60 inked columns per row means a written name, not a short symbol.
            QVERIFY2(columns > 60, qPrintable(QString::number(columns)));
        }
    }

    // ---- states of aggregation

    void substances_data() {
        // item is the row in the 57-entry list. shown holds the melting point, heat of fusion,
        // boiling point, heat of vaporisation and heat capacity as displayed.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("water") << 52 << "Water"
                               << QStringList{"0 °C", "334 kJ/kg", "100 °C", "2257 kJ/kg", "4.18 kJ/(kg·K)"};
        QTest::newRow("tin") << 56 << "Tin"
                             << QStringList{"232 °C", "59.2 kJ/kg", "2602 °C", "2494 kJ/kg", "0.228 kJ/(kg·K)"};
        QTest::newRow("mercury") << 43 << "Mercury"
                                 << QStringList{"-38.8 °C", "11.4 kJ/kg", "356.6 °C", "295 kJ/kg", "0.14 kJ/(kg·K)"};
        QTest::newRow("acetone") << 0 << "Acetone"
                                 << QStringList{"-95 °C", "98 kJ/kg", "56.1 °C", "501 kJ/kg", "2.16 kJ/(kg·K)"};
        QTest::newRow("methanol") << 35 << "Methanol"
                                  << QStringList{"-97.5 °C", "100 kJ/kg", "64.6 °C", "1100 kJ/kg", "2.53 kJ/(kg·K)"};
        QTest::newRow("carbon disulphide")
            << 45 << "Carbon disulphide" << QStringList{"-112 °C", "57.7 kJ/kg", "46.3 °C", "351 kJ/kg", "1 kJ/(kg·K)"};
        QTest::newRow("heavy water") << 53 << "Heavy water"
                                     << QStringList{"3.8 °C", "306 kJ/kg", "101.4 °C", "2073 kJ/kg", "4.21 kJ/(kg·K)"};
        QTest::newRow("lead") << 10 << "Lead"
                              << QStringList{"327 °C", "23 kJ/kg", "1749 °C", "866 kJ/kg", "0.129 kJ/(kg·K)"};
        QTest::newRow("silicon") << 48 << "Silicon"
                                 << QStringList{"1414 °C", "1790 kJ/kg", "3265 °C", "12780 kJ/kg", "0.705 kJ/(kg·K)"};
        QTest::newRow("iodine") << 27 << "Iodine"
                                << QStringList{"114 °C", "61 kJ/kg", "184.4 °C", "164 kJ/kg", "0.214 kJ/(kg·K)"};
        QTest::newRow("aluminium oxide") << 2 << "Aluminium oxide"
                                         << QStringList{"2072 °C", "1090 kJ/kg", "2980 °C", "4730 kJ/kg",
                                                        "0.775 kJ/(kg·K)"};
        QTest::newRow("copper") << 31 << "Copper"
                                << QStringList{"1085 °C", "209 kJ/kg", "2562 °C", "4730 kJ/kg", "0.385 kJ/(kg·K)"};
        // CRC Handbook: melting and boiling points, molar latent heats divided by the molar mass.
        QTest::newRow("iron") << 18 << "Iron"
                              << QStringList{"1538 °C", "247 kJ/kg", "2861 °C", "6090 kJ/kg", "0.449 kJ/(kg·K)"};
        QTest::newRow("platinum") << 41 << "Platinum"
                                  << QStringList{"1768 °C", "114 kJ/kg", "3825 °C", "2614 kJ/kg", "0.133 kJ/(kg·K)"};
        QTest::newRow("molybdenum") << 36 << "Molybdenum"
                                    << QStringList{"2623 °C", "391 kJ/kg", "4639 °C", "6232 kJ/kg", "0.251 kJ/(kg·K)"};
        QTest::newRow("tungsten") << 54 << "Tungsten"
                                  << QStringList{"3422 °C", "285 kJ/kg", "5555 °C", "4210 kJ/kg", "0.132 kJ/(kg·K)"};
        QTest::newRow("lithium") << 32 << "Lithium"
                                 << QStringList{"180 °C", "432 kJ/kg", "1342 °C", "21196 kJ/kg", "3.58 kJ/(kg·K)"};
        QTest::newRow("titanium") << 50 << "Titanium"
                                  << QStringList{"1668 °C", "296 kJ/kg", "3287 °C", "8880 kJ/kg", "0.523 kJ/(kg·K)"};
        QTest::newRow("antimony") << 5 << "Antimony"
                                  << QStringList{"631 °C", "163 kJ/kg", "1587 °C", "1589 kJ/kg", "0.207 kJ/(kg·K)"};
        QTest::newRow("barium") << 6 << "Barium"
                                << QStringList{"727 °C", "52 kJ/kg", "1897 °C", "1019 kJ/kg", "0.204 kJ/(kg·K)"};
        QTest::newRow("bismuth") << 9 << "Bismuth"
                                 << QStringList{"271 °C", "54.1 kJ/kg", "1560 °C", "723 kJ/kg", "0.122 kJ/(kg·K)"};
        QTest::newRow("bromine") << 11 << "Bromine"
                                 << QStringList{"-7.2 °C", "66.1 kJ/kg", "58.8 °C", "187 kJ/kg", "0.47 kJ/(kg·K)"};
        QTest::newRow("cadmium") << 12 << "Cadmium"
                                 << QStringList{"321 °C", "55 kJ/kg", "767 °C", "890 kJ/kg", "0.231 kJ/(kg·K)"};
        QTest::newRow("caesium") << 13 << "Caesium"
                                 << QStringList{"28.5 °C", "15.7 kJ/kg", "671 °C", "481 kJ/kg", "0.242 kJ/(kg·K)"};
        QTest::newRow("calcium") << 14 << "Calcium"
                                 << QStringList{"842 °C", "213 kJ/kg", "1484 °C", "3860 kJ/kg", "0.647 kJ/(kg·K)"};
        QTest::newRow("chromium") << 16 << "Chromium"
                                  << QStringList{"1907 °C", "404 kJ/kg", "2671 °C", "6529 kJ/kg", "0.449 kJ/(kg·K)"};
        QTest::newRow("cobalt") << 17 << "Cobalt"
                                << QStringList{"1495 °C", "273 kJ/kg", "2927 °C", "6400 kJ/kg", "0.421 kJ/(kg·K)"};
        QTest::newRow("gallium") << 21 << "Gallium"
                                 << QStringList{"29.8 °C", "80.2 kJ/kg", "2230 °C", "3640 kJ/kg", "0.371 kJ/(kg·K)"};
        QTest::newRow("gold") << 24 << "Gold"
                              << QStringList{"1064 °C", "63.7 kJ/kg", "2856 °C", "1645 kJ/kg", "0.129 kJ/(kg·K)"};
        QTest::newRow("potassium") << 29 << "Potassium"
                                   << QStringList{"63.5 °C", "59.6 kJ/kg", "759 °C", "1967 kJ/kg", "0.757 kJ/(kg·K)"};
        QTest::newRow("magnesium") << 33 << "Magnesium"
                                   << QStringList{"650 °C", "349 kJ/kg", "1090 °C", "5266 kJ/kg", "1.023 kJ/(kg·K)"};
        QTest::newRow("manganese") << 34 << "Manganese"
                                   << QStringList{"1246 °C", "235 kJ/kg", "2061 °C", "4023 kJ/kg", "0.479 kJ/(kg·K)"};
        QTest::newRow("zinc") << 55 << "Zinc"
                              << QStringList{"420 °C", "112 kJ/kg", "907 °C", "1755 kJ/kg", "0.388 kJ/(kg·K)"};
        QTest::newRow("formic acid") << 3 << "Formic acid"
                                     << QStringList{"8.3 °C", "276 kJ/kg", "101 °C", "493 kJ/kg", "2.15 kJ/(kg·K)"};
        QTest::newRow("aniline") << 4 << "Aniline"
                                 << QStringList{"-6 °C", "113 kJ/kg", "184 °C", "456 kJ/kg", "2.06 kJ/(kg·K)"};
        QTest::newRow("benzene") << 7 << "Benzene"
                                 << QStringList{"5.5 °C", "126 kJ/kg", "80.1 °C", "393 kJ/kg", "1.74 kJ/(kg·K)"};
        QTest::newRow("chloroform") << 15 << "Chloroform"
                                    << QStringList{"-63.4 °C", "74 kJ/kg", "61.2 °C", "245 kJ/kg", "0.96 kJ/(kg·K)"};
        QTest::newRow("acetic acid") << 19 << "Acetic acid"
                                     << QStringList{"16.6 °C", "195 kJ/kg", "118 °C", "395 kJ/kg", "2.05 kJ/(kg·K)"};
        QTest::newRow("ethanol") << 20 << "Ethyl alcohol"
                                 << QStringList{"-114 °C", "107 kJ/kg", "78.3 °C", "840 kJ/kg", "2.44 kJ/(kg·K)"};
        QTest::newRow("glycerol") << 23 << "Glycerin"
                                  << QStringList{"18.1 °C", "198 kJ/kg", "290 °C", "825 kJ/kg", "2.38 kJ/(kg·K)"};
        QTest::newRow("heptane") << 25 << "Heptane"
                                 << QStringList{"-90.6 °C", "140 kJ/kg", "98.4 °C", "317 kJ/kg", "2.2 kJ/(kg·K)"};
        QTest::newRow("hexane") << 26 << "Hexane"
                                << QStringList{"-95.3 °C", "152 kJ/kg", "68.7 °C", "335 kJ/kg", "2.27 kJ/(kg·K)"};
        QTest::newRow("octane") << 40 << "Octane"
                                << QStringList{"-56.7 °C", "181 kJ/kg", "126 °C", "301 kJ/kg", "2.23 kJ/(kg·K)"};
        QTest::newRow("pyridine") << 42 << "Pyridine"
                                  << QStringList{"-41.7 °C", "105 kJ/kg", "115.2 °C", "444 kJ/kg", "1.68 kJ/(kg·K)"};
        QTest::newRow("nitric acid") << 44 << "Nitric acid"
                                     << QStringList{"-42 °C", "166.7 kJ/kg", "83 °C", "622 kJ/kg", "1.74 kJ/(kg·K)"};
        QTest::newRow("sulphuric acid") << 46 << "Sulphuric acid"
                                        << QStringList{"10.3 °C", "109 kJ/kg", "337 °C", "512 kJ/kg", "1.42 kJ/(kg·K)"};
        QTest::newRow("tetrachloromethane")
            << 49 << "Tetrachloromethane"
            << QStringList{"-22.6 °C", "16.3 kJ/kg", "76.8 °C", "194 kJ/kg", "0.85 kJ/(kg·K)"};
    }
    void substances() {
        // Selects the row, then compares the five value labels and the hidden temperature labels
        // with the expected captions.
        QFETCH(int, item);
        QFETCH(QStringList, shown);
        EnsureForm(StatesOfAggregationWindow);
        QCOMPARE(StatesOfAggregationWindow->windowTitle(), QStringLiteral("States of aggregation"));
        QCOMPARE(StatesOfAggregationWindow->HelpContext(), 9400);
        QCOMPARE(StatesOfAggregationWindow->ListBox1->count(), 57);
        // SelectListData chooses by list row, as item holds, so a row number that changes moves
        // this check to another substance.
        TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, item);
        QTEST(StatesOfAggregationWindow->ListBox1->currentItem()->text(), "name");
        const QList<QLabel*> labels{StatesOfAggregationWindow->Label4, StatesOfAggregationWindow->Label5,
                                    StatesOfAggregationWindow->Label6, StatesOfAggregationWindow->Label9,
                                    StatesOfAggregationWindow->Label10};
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labels[i]->text(), shown[i]);
        // Label11 and Label13 hold the bare melting and boiling numbers, which match the shown
        // captions once " °C" is added.
        QCOMPARE(StatesOfAggregationWindow->Label11->text() + QStringLiteral(" °C"), shown[0]);
        QCOMPARE(StatesOfAggregationWindow->Label13->text() + QStringLiteral(" °C"), shown[2]);
        // Label11 stays hidden. materialListsSortedByName still reads its text as the melting
        // temperature.
        QVERIFY(!StatesOfAggregationWindow->Label11->isVisibleTo(StatesOfAggregationWindow));
        QCOMPARE(LastDrawError(), QString());
    }

    void substanceOutsideTheList() {
        // Index 57 is one past the last row and −1 is before the first. Both give a zeroed record
        // instead of failing.
        const TSubstance none = SubstanceAt(57);
        QCOMPARE(none.MeltingHeat, 0.0);
        QCOMPARE(none.HeatCapacity, 0.0);
        QCOMPARE(SubstanceAt(-1).BoilingTemperature, 0.0);
    }

    void heatingCurve_data() {
        // Inputs for the heating curve of four substances: heat capacity, melting point, heat of
        // fusion, boiling point and heat of vaporisation.
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("tm");
        QTest::addColumn<double>("lm");
        QTest::addColumn<double>("tb");
        QTest::addColumn<double>("lv");
        QTest::newRow("water") << 52 << 4.18 << 0.0 << 334.0 << 100.0 << 2257.0;
        QTest::newRow("mercury") << 43 << 0.14 << -38.8 << 11.4 << 356.6 << 295.0;
        QTest::newRow("iron") << 18 << 0.449 << 1538.0 << 247.0 << 2861.0 << 6090.0;
        QTest::newRow("tungsten") << 54 << 0.132 << 3422.0 << 285.0 << 5555.0 << 4210.0;
    }
    void heatingCurve() {
        // Rebuilds the curve's breakpoints from the substance data and checks the axes and colours
        // the window drew.
        QFETCH(int, item);
        QFETCH(double, c);
        QFETCH(double, tm);
        QFETCH(double, lm);
        QFETCH(double, tb);
        QFETCH(double, lv);
        EnsureForm(StatesOfAggregationWindow);
        TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, item);
        PaintBox* box = StatesOfAggregationWindow->PaintBox2;
        QCOMPARE(LastDrawError(), QString());
        QCOMPARE(box->size(), QSize(400, 374));
        // Each warming leg takes c ΔT from absolute zero, each change of state its latent heat.
        const double meltStart = c * (tm + 273.15), meltEnd = meltStart + lm;
        // For water: 418 kJ more to 100 °C gives 1893.77 kJ, and 2257 kJ of boiling gives 4150.77
        // kJ.
        const double boilStart = meltEnd + c * (tb - tm), boilEnd = boilStart + lv;
        // The temperature axis ends 10 % of the boiling point's kelvin value above it: 100 +
        // 37.315 = 137.315 °C for water.
        const double top = tb + 0.1 * (tb + 273.15);
        // The gas is heated to halfway up that margin: for water, 118.66 °C at 4150.77 +
        // 4.18·18.66 ≈ 4228.76 kJ.
        const double gasT = (tb + top) / 2, gasEnd = boilEnd + c * (gasT - tb);
        // Row 52 is water, whose liquid leg takes 4.18·100 = 418 kJ.
        if (item == 52) QVERIFY(std::abs(boilStart - meltEnd - 418) < 1e-9);
        QCOMPARE(XL, 0.0);
        QCOMPARE(YU, -273.15);
        // The heat axis is 10 % longer than the whole curve: 1.1·4228.76 ≈ 4651.63 kJ for water.
        QVERIFY(std::abs(XR - 1.1 * gasEnd) < 1e-9);
        QVERIFY(std::abs(YO - top) < 1e-9);
        // The two plateaus in red at the melting and the boiling temperature.
        const QPoint melting = BoxPixel((meltStart + meltEnd) / 2, tm);
        const QPoint boiling = BoxPixel((boilStart + boilEnd) / 2, tb);
        // The middle of each plateau must be red exactly at the pixel that BoxPixel computes.
        QCOMPARE(PixelAt(box, melting.x(), melting.y()), QRgb(0xFF0000));
        QCOMPARE(PixelAt(box, boiling.x(), boiling.y()), QRgb(0xFF0000));
        // Below the boiling plateau: blue hatching.
        bool blue = false;
        // Looks 5 to 19 px below the boiling plateau, past the red line itself.
        for (int dy = 5; dy < 20 && !blue; ++dy)
            blue = PixelAt(box, boiling.x(), boiling.y() + dy) == 0x0000FF;
        QVERIFY(blue);
        // The warming legs in green: the liquid in the middle of its leg, the gas just before its end.
        const auto greenNear = [&](double q, double t) {
            const QPoint p = BoxPixel(q, t);
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (PixelAt(box, p.x() + dx, p.y() + dy) == 0x008000) return true;
            return false;
        };
        QVERIFY(greenNear((meltEnd + boilStart) / 2, (tm + tb) / 2));
        // The gas leg is sampled at 90 % of its length, so a leg cut off before its end fails.
        QVERIFY(greenNear(boilEnd + 0.9 * (gasEnd - boilEnd), tb + 0.9 * (gasT - tb)));
    }

    // Every substance: the five legs as long as c ΔT and the latent heats, all inside the plot and drawn whole.
    void heatingCurveInsidePlot_data() {
        QTest::addColumn<int>("item");
        // One row per substance, named by the substance.
        for (int item = 0; item < SubstanceCount; ++item)
            QTest::newRow(SubstanceAt(item).Name) << item;
    }
    void heatingCurveInsidePlot() {
        // Rebuilds the six breakpoints of the chosen substance's curve and checks that each lies
        // in the plot and that every leg has its colour.
        QFETCH(int, item);
        const TSubstance s = SubstanceAt(item);
        EnsureForm(StatesOfAggregationWindow);
        TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, item);
        StatesOfAggregationWindow->ListBox1Click(); // the first row is chosen already: no change, no redraw
        PaintBox* box = StatesOfAggregationWindow->PaintBox2;
        QCOMPARE(LastDrawError(), QString());
        // The same derivation as in heatingCurve, taken from the table for each substance.
        const double c = s.HeatCapacity, tm = s.MeltingTemperature, tb = s.BoilingTemperature;
        // The melting point must be below the boiling point, or the liquid leg would run
        // backwards.
        QVERIFY(tm < tb);
        const double top = tb + 0.1 * (tb + 273.15), gasT = (tb + top) / 2;
        const double solid = c * (tm + 273.15), liquid = c * (tb - tm), gas = c * (gasT - tb);
        // The heat at the start of the curve and at the end of each of its five legs.
        const double q[6] = {0,
                             solid,
                             solid + s.MeltingHeat,
                             solid + s.MeltingHeat + liquid,
                             solid + s.MeltingHeat + liquid + s.BoilingHeat,
                             solid + s.MeltingHeat + liquid + s.BoilingHeat + gas};
        const double t[6] = {-273.15, tm, tm, tb, tb, gasT};
        // The tolerances are relative, because XR ranges from hundreds to tens of thousands of kJ.
        QVERIFY(std::abs(XR - 1.1 * q[5]) < 1e-9 * XR);
        QVERIFY(std::abs(YO - top) < 1e-9 * std::max(1.0, top));
        // The plot: 333 x 324 pixels from (45, 25).
        const QRect plot(45, 25, 334, 325);
        for (int i = 0; i < 6; ++i)
            QVERIFY2(plot.contains(BoxPixel(q[i], t[i])), qPrintable(QString::number(i)));
        // Each leg in its colour where it runs: warming green, melting and boiling red; the gas leg up to its
        // end, so none is cut off at the edge. Legs shorter than 3 pixels are not looked for.
        const auto colourAt = [&](int leg, double f, QRgb colour) {
            const QPoint from = BoxPixel(q[leg], t[leg]), to = BoxPixel(q[leg + 1], t[leg + 1]);
            // A leg shorter than 3 pixels passes, since it may vanish under its neighbours' ink.
            if ((to - from).manhattanLength() < 3) return true;
            const QPoint p = BoxPixel(q[leg] + f * (q[leg + 1] - q[leg]), t[leg] + f * (t[leg + 1] - t[leg]));
            // Accepts the colour anywhere in the 3 × 3 block around the sampled point.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (PixelAt(box, p.x() + dx, p.y() + dy) == colour) return true;
            return false;
        };
        constexpr QRgb green = 0x008000, red = 0xFF0000;
        QVERIFY(colourAt(0, 0.5, green));
        QVERIFY(colourAt(1, 0.5, red));
        QVERIFY(colourAt(2, 0.5, green));
        QVERIFY(colourAt(3, 0.5, red));
        // The gas leg is looked for at 95 % of its length, near its end, where clipping at the
        // plot edge would show.
        QVERIFY(colourAt(4, 0.95, green));
    }

    // The temperature axis runs from absolute zero at the bottom of the diagram to its top.
    void statesTemperatureAxisSpans_data() {
        // A low, a high and a middle temperature range.
        QTest::addColumn<QString>("name");
        for (const char* name : {"Acetone", "Lithium", "Water"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void statesTemperatureAxisSpans() {
        // Checks that the temperature axis line runs unbroken from the top of the plot to its
        // bottom for the named substance.
        QFETCH(QString, name);
        EnsureForm(StatesOfAggregationWindow);
        Choose(StatesOfAggregationWindow->ListBox1, name);
        PaintBox* box = StatesOfAggregationWindow->PaintBox2;
        DrawSimulation(box);
        QCOMPARE(LastDrawError(), QString());
        // The axis line stands at Q = 0. Its rows run from YO at the top to YU = −273.15 °C at the
        // bottom.
        const int column = BoxPixel(0, 0).x();
        const int top = BoxPixel(0, YO).y(), bottom = BoxPixel(0, YU).y();
        // YO − YU maps to exactly 324 pixel rows.
        QCOMPARE(bottom - top, 324);
        for (int y = top; y <= bottom; ++y)
            QVERIFY2(qGray(box->Picture().pixel(column, y)) < 64, qPrintable(QString::number(y)));
    }

    // Two texts of the heating curve on one row never read as one phrase: between them stands at least a
    // space's width more than the space between two words ("180 °C" and "solid - liquid" for lithium).
    void statesTextsApart_data() {
        // One row per substance, named by the substance.
        QTest::addColumn<int>("item");
        for (int item = 0; item < SubstanceCount; ++item)
            QTest::newRow(SubstanceAt(item).Name) << item;
    }
    void statesTextsApart() {
        // Records the drawn texts, then checks that any two texts sharing a row stand clearly
        // apart.
        QFETCH(int, item);
        EnsureForm(StatesOfAggregationWindow);
        Choose(StatesOfAggregationWindow->ListBox1, QString::fromUtf8(SubstanceAt(item).Name));
        PaintBox* box = StatesOfAggregationWindow->PaintBox2;
        // Recording is on and the painter cache reset during this one draw, so every text is
        // captured.
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(box);
        const PictureMarks marks = PictureRecords::Of(box->Picture());
        PictureRecords::SetEnabled(false);
        QStringList texts;
        for (const PictureText& t : marks.Texts)
            texts << t.Text;
        // The melting-point caption and the phase name must both be among the drawn texts.
        QVERIFY(texts.contains(StatesOfAggregationWindow->Label4->text()));
        QVERIFY(texts.contains(QStringLiteral("solid - liquid")));
        // The curve's texts, right of the temperature axis (its numbers stand left of it).
        const int axis = BoxPixel(0, 0).x();
        for (const PictureText& a : marks.Texts)
            for (const PictureText& b : marks.Texts) {
                // Keeps pairs where a starts right of the axis and left of b, and the two inks
                // overlap vertically. Every other pair is skipped.
                if (a.Ink.left() <= axis || a.Ink.left() >= b.Ink.left() || a.Ink.bottom() < b.Ink.top() ||
                    b.Ink.bottom() < a.Ink.top())
                    continue;
                // a left of b on a shared row: the gap must be a space wider than any gap a space makes inside
                // either text, or between a's last and b's first letter.
                int wordGap = SpaceGap(a.Font, a.Text.back(), b.Text.front());
                for (const PictureText* t : {&a, &b})
                    for (qsizetype i = 1; i + 1 < t->Text.size(); ++i)
                        if (t->Text[i] == QLatin1Char(' ') && t->Text[i - 1] != QLatin1Char(' ') &&
                            t->Text[i + 1] != QLatin1Char(' '))
                            wordGap = std::max(wordGap, SpaceGap(t->Font, t->Text[i - 1], t->Text[i + 1]));
                // The count of blank columns between the two inks.
                const int gap = b.Ink.left() - a.Ink.right() - 1;
                // For example, a word gap of 4 px and a space advance of 3 px require at least 7
                // blank columns.
                QVERIFY2(gap >= wordGap + QFontMetrics(a.Font).horizontalAdvance(QLatin1Char(' ')),
                         qPrintable(QStringLiteral("\"%1\" %2 px before \"%3\"").arg(a.Text).arg(gap).arg(b.Text)));
            }
    }

    void statesReadOut() {
        // Checks the read-out for water at the plot's bottom corners and left of the plot.
        EnsureForm(StatesOfAggregationWindow);
        TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, 52);
        // The bottom-left plot pixel reads Q = 0 and T = YU, absolute zero.
        MoveMouse(StatesOfAggregationWindow->PaintBox2, QPoint(45, 25 + 324));
        QCOMPARE(StatesOfAggregationWindow->Label28->text(), QStringLiteral(" Q =  0.00 kJ    T =  -273.15 °C"));
        // Column 378 reads the whole heat axis: 1.1·4228.76 ≈ 4651.63 kJ for water, as worked out
        // in heatingCurve.
        MoveMouse(StatesOfAggregationWindow->PaintBox2, QPoint(45 + 333, 25 + 324));
        QCOMPARE(StatesOfAggregationWindow->Label28->text(), QStringLiteral(" Q =  4651.63 kJ    T =  -273.15 °C"));
        // Column 30 is left of the plot, so the read-out empties.
        MoveMouse(StatesOfAggregationWindow->PaintBox2, QPoint(30, 100));
        QCOMPARE(StatesOfAggregationWindow->Label28->text(), QString());
    }

    // A read-out names the point under the mouse on the axes it was read from: a substance chosen with the keys or
    // a zoom of the speed axis leaves none of the old axes' values standing.
    void readOutFollowsItsAxes_data() {
        // window uses OpenDiagram's numbers. change names the action that replaces the axes.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("change");
        QTest::newRow("states of aggregation, key down") << 28 << "key";
        QTest::newRow("velocity of molecules, zoom") << 27 << "zoom";
        QTest::newRow("velocity of molecules, zoom back") << 27 << "zoom twice";
        QTest::newRow("velocity of molecules, key down") << 27 << "key";
    }
    void readOutFollowsItsAxes() {
        // Hovers to get a reading, applies the change, and then checks that the reading is gone
        // and that a new hover fills it again.
        QFETCH(int, window);
        QFETCH(QString, change);
        PaintBox* box = OpenDiagram(window);
        TSimForm* form =
            window == 28 ? static_cast<TSimForm*>(StatesOfAggregationWindow.data()) : MoleculeVelocityWindow.data();
        QLabel* readOut = window == 28 ? StatesOfAggregationWindow->Label28 : MoleculeVelocityWindow->Label28;
        QListWidget* list = window == 28 ? StatesOfAggregationWindow->ListBox1 : MoleculeVelocityWindow->ListBox1;
        // The form is shown so that the list can take keyboard focus for the key press.
        form->show();
        // Water is chosen so that a key press downward has a row to move to.
        if (window == 28) Choose(list, QStringLiteral("Water"));
        MoveMouse(box, QPoint(200, 200));
        const QString before = readOut->text();
        QVERIFY(!before.isEmpty());
        if (change == QLatin1String("key")) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        } else {
            // The zoom change applies only to the velocity window. Two clicks restore the axes,
            // yet the old reading must still be gone.
            MoleculeVelocityWindow->BitBtn1->click();
            if (change == QLatin1String("zoom twice")) MoleculeVelocityWindow->BitBtn1->click();
        }
        // Cleared at once, with no new mouse move, so no value read on the old axes stays.
        QCOMPARE(readOut->text(), QString());
        MoveMouse(box, QPoint(200, 200));
        QVERIFY(!readOut->text().isEmpty());
    }

    // The white patches of the speed axis's name "v[m/s]" and of the temperatures cover no curve, for every gas,
    // zoomed in and out, with and without the marks: no segment of the six curves (sampled every third column, as
    // drawn) meets them.
    void speedCaptionKeepsOffTheCurves_data() {
        // One row for each gas, zoom state and marks setting.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<bool>("marks");
        for (int i = 0; i < MoleculeGasCount; ++i)
            for (const bool zoom : {false, true})
                for (const bool marks : {false, true})
                    QTest::addRow("%s%s%s", MoleculeGasAt(i)->Name, zoom ? ", zoomed out" : "", marks ? ", marks" : "")
                        << i << zoom << marks;
    }
    void speedCaptionKeepsOffTheCurves() {
        // Rebuilds the caption's and the temperatures' patches and checks that no part of any of
        // the six curves crosses them.
        QFETCH(int, item);
        QFETCH(bool, zoom);
        QFETCH(bool, marks);
        PaintBox* box = OpenDiagram(27);
        MoleculeVelocityWindow->CheckBox1->setChecked(marks);
        if (zoom) MoleculeVelocityWindow->BitBtn1->click();
        MoleculeVelocityWindow->ListBox1->setCurrentRow(item);
        // The settings are applied first, so the one recorded draw shows the final state.
        const PictureMarks drawn = MarksOf(box, [box] { DrawSimulation(box); });
        const QList<PictureText> captions = TextsCalled(drawn, QStringLiteral("v[m/s]"));
        QCOMPARE(captions.size(), 1);
        // The white round the cell, a pixel wide; the temperatures' block, one white rectangle, as well.
        QRect temperatures;
        for (const char* name : {"200 K", "300 K", "400 K", "800 K", "1000 K", "1200 K"})
            for (const PictureText& t : TextsCalled(drawn, QString::fromLatin1(name)))
                temperatures |= t.Cell;
        const QList<QRect> patches{captions[0].Cell.adjusted(-1, -1, 1, 1), temperatures.adjusted(-1, -1, 1, 1)};
        const double rs = MoleculeGasAt(item)->Rs;
        // The plot width in pixels. Curve points are computed with the same rounding as BoxPixel.
        const int plotWidth = int(std::nearbyint((XR - XL) / ScaleX));
        for (const double t : {200, 300, 400, 800, 1000, 1200}) {
            const auto at = [&](int col) {
                return QPoint(45 + col,
                              25 + int(std::nearbyint((YO - SpeedDistribution(rs, t, XL + col * ScaleX)) / ScaleY)));
            };
            // Segments join points 3 columns apart, and the last one reaches 3 columns past the
            // plot width so the right end is covered.
            for (int col = 3; col <= plotWidth + 3; col += 3)
                for (const QRect& patch : patches)
                    QVERIFY2(!LineNear(QLine(at(col - 3), at(col)), patch, 0),
                             qPrintable(QStringLiteral("the %1 K curve at %2 m/s under a label's patch")
                                            .arg(t)
                                            .arg(XL + col * ScaleX)));
        }
    }

    // The isotherms are named with the critical temperature's decimals, so the critical one reads as the
    // "Tcrit" label does, and no two names read alike; the constants show three significant digits at least.
    void realGasLabelsCarryTheirDigits_data() {
        // One row per real gas, named by the gas.
        QTest::addColumn<int>("item");
        for (int i = 0; i < RealGasCount; ++i)
            QTest::addRow("%s", RealGasAt(i)->Name) << i;
    }
    void realGasLabelsCarryTheirDigits() {
        // Checks each isotherm's drawn name, its match with the Tcrit caption and the digits of
        // the constants shown.
        QFETCH(int, item);
        PaintBox* box = OpenDiagram(25);
        RealGasesWindow->ListBox1->setCurrentRow(item);
        const PictureMarks drawn = MarksOf(box, [box] { DrawSimulation(box); });
        const TRealGas& gas = *RealGasAt(item);
        const std::array<double, IsothermCount> temperatures = IsothermTemperatures(gas);
        const QString tcrit = RealGasesWindow->Label4->text();
        QStringList names;
        for (int i = 0; i < IsothermCount; ++i) {
            // Two decimals, so the critical isotherm at 647.096 K reads "647.10 K", the same as
            // the caption.
            const QString name = QString::number(temperatures[size_t(i)], 'f', 2) + QStringLiteral(" K");
            // Exactly one drawn text per name: a missing name and a name drawn twice both fail.
            QVERIFY2(TextsCalled(drawn, name).size() == 1, qPrintable(name));
            if (i == CriticalIsotherm) QCOMPARE(name, tcrit);
            names << name;
        }
        names.removeDuplicates();
        // Removing duplicates must leave all eleven names, so no two isotherms print alike.
        QCOMPARE(names.size(), IsothermCount);
        // a in kPa·l²/mol² and p in MPa to three significant digits at least.
        const auto number = [](const QLabel* label) { return label->text().section(u' ', 0, 0).toDouble(); };
        // A 0.5 % limit: water's 553 against A·100 ≈ 553.5 differs by about 0.09 %.
        QVERIFY2(std::abs(number(RealGasesWindow->Label9) / (gas.A * 100) - 1) < 0.005,
                 qPrintable(RealGasesWindow->Label9->text()));
        QVERIFY2(std::abs(number(RealGasesWindow->Label5) / CriticalPoint(gas).P - 1) < 0.005,
                 qPrintable(RealGasesWindow->Label5->text()));
    }

    // ---- mixing rule

    // Each material's heat capacity is captioned and given its unit as the other windows write them, the caption
    // whole before its edit.
    void mixingCaptions() {
        // Checks both material groups: their captions, and that each caption ends before its edit
        // starts.
        EnsureForm(MixingRuleWindow);
        for (QGroupBox* group : {MixingRuleWindow->GroupBox3, MixingRuleWindow->GroupBox4}) {
            const TMaskEdit* edit =
                group == MixingRuleWindow->GroupBox3 ? MixingRuleWindow->Ed_W1 : MixingRuleWindow->Ed_W2;
            QStringList captions;
            // findChildren searches recursively, so labels nested deeper in the group are checked
            // too.
            for (const QLabel* label : group->findChildren<QLabel*>()) {
                captions << label->text();
                // The text's own width, not the label's box, so a label box overlapping the edit
                // passes as long as its text ends before it.
                const int right = label->x() + QFontMetrics(label->font()).horizontalAdvance(label->text());
                if (label->x() < edit->x())
                    QVERIFY2(right < edit->x(), qPrintable(QStringLiteral("\"%1\" reaches %2, the edit begins at %3")
                                                               .arg(label->text())
                                                               .arg(right)
                                                               .arg(edit->x())));
            }
            QVERIFY2(captions.contains(QStringLiteral("Specific heat capacity:")), qPrintable(captions.join(u'|')));
            QVERIFY2(captions.contains(QStringLiteral("[kJ/(kg·K)]")), qPrintable(captions.join(u'|')));
        }
    }

    void mixing_data() {
        // List rows: 34 is water and 24 is the material with 0.139 kJ/(kg·K). Masses and
        // temperatures are typed as integers.
        QTest::addColumn<int>("liquid1");
        QTest::addColumn<QString>("m1");
        QTest::addColumn<QString>("t1");
        QTest::addColumn<int>("liquid2");
        QTest::addColumn<QString>("m2");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("result");
        QTest::newRow("water and water") << 34 << "1"
                                         << "80" << 34 << "1"
                                         << "20"
                                         << "50.000 °C";
        // (4.18·2·20 + 0.139·1·100)/(4.18·2 + 0.139) ≈ 181.1/8.499 ≈ 21.308 °C.
        QTest::newRow("water and mercury") << 34 << "2"
                                           << "20" << 24 << "1"
                                           << "100"
                                           << "21.308 °C";
        // (1·(−10) + 3·30)/4 = 20 °C.
        QTest::newRow("below zero") << 34 << "1"
                                    << "-10" << 34 << "3"
                                    << "30"
                                    << "20.000 °C";
        // With no mass in the first body the mixture keeps the second body's 20 °C.
        QTest::newRow("one body empty") << 0 << "0"
                                        << "80" << 34 << "1"
                                        << "20"
                                        << "20.000 °C";
    }
    void mixing() {
        // Enters both materials with masses and temperatures, computes, and compares the shown
        // result.
        QFETCH(int, liquid1);
        QFETCH(int, liquid2);
        QFETCH(QString, m1);
        QFETCH(QString, t1);
        QFETCH(QString, m2);
        QFETCH(QString, t2);
        EnsureForm(MixingRuleWindow);
        QCOMPARE(MixingRuleWindow->windowTitle(), QStringLiteral("Mixing rule"));
        QCOMPARE(MixingRuleWindow->HelpContext(), 9500);
        // The result label stays hidden until the first successful calculation.
        QVERIFY(!MixingRuleWindow->Label1->isVisibleTo(MixingRuleWindow));
        TSimForm::SelectListData(MixingRuleWindow->ListBox1, liquid1);
        TSimForm::SelectListData(MixingRuleWindow->ListBox2, liquid2);
        Type(MixingRuleWindow->Ed_M1, m1);
        Type(MixingRuleWindow->Ed_T1, t1);
        Type(MixingRuleWindow->Ed_M2, m2);
        Type(MixingRuleWindow->Ed_T2, t2);
        MixingRuleWindow->Btn_Ebene_Berechnen->click();
        // A valid input shows no message.
        QVERIFY(messages.isEmpty());
        QVERIFY(MixingRuleWindow->Label1->isVisibleTo(MixingRuleWindow));
        QTEST(MixingRuleWindow->Label1->text(), "result");
    }

    // A temperature below absolute zero gets message 29 and leaves no result on screen.
    void mixingBelowAbsoluteZero_data() {
        // Temperatures entered for two 1 kg bodies of row 34, with the expected result text, which
        // is empty when the message is expected.
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("result");
        QTest::newRow("both below") << "-500"
                                    << "-100"
                                    << "";
        QTest::newRow("second below") << "20"
                                      << "-274"
                                      << "";
        // Both temperatures lie above −273.15 °C, so the mean (−273 − 73)/2 = −173 °C is shown.
        QTest::newRow("at -273") << "-273"
                                 << "-73"
                                 << "-173.000 °C";
    }
    void mixingBelowAbsoluteZero() {
        // Checks that a temperature below absolute zero brings the message and an empty result,
        // and that −273 °C is still accepted.
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(QString, result);
        EnsureForm(MixingRuleWindow);
        // The masses and temperatures open empty.
        for (TMaskEdit* edit :
             {MixingRuleWindow->Ed_M1, MixingRuleWindow->Ed_T1, MixingRuleWindow->Ed_M2, MixingRuleWindow->Ed_T2})
            QVERIFY2(!edit->Text().contains(QChar('0')), qPrintable(edit->Text()));
        TSimForm::SelectListData(MixingRuleWindow->ListBox1, 34);
        TSimForm::SelectListData(MixingRuleWindow->ListBox2, 34);
        Type(MixingRuleWindow->Ed_M1, "1");
        Type(MixingRuleWindow->Ed_T1, t1);
        Type(MixingRuleWindow->Ed_M2, "1");
        Type(MixingRuleWindow->Ed_T2, t2);
        MixingRuleWindow->Btn_Ebene_Berechnen->click();
        // Exactly one message when no result is expected, otherwise none.
        QCOMPARE(messages, result.isEmpty() ? QStringList{QStringLiteral("There is no result for these values.")}
                                            : QStringList{});
        QCOMPARE(MixingRuleWindow->Label1->text(), result);
    }

    void mixingBalancesTheHeat() {
        // Each row is c1, m1, t1, c2, m2, t2 in the order MixingTemperature takes them.
        const double cases[][6] = {
            {4.182, 2, 20, 0.139, 1, 100}, {2.16, 0.3, -40, 1.45, 7.5, 65.5}, {0.96, 12, 3, 2.43, 0.01, 99}};
        for (const auto& k : cases) {
            // Returns an optional temperature, which is empty when no result exists.
            const auto t = MixingTemperature(k[0], k[1], k[2], k[3], k[4], k[5]);
            QVERIFY(t);
            // What one body gives off the other takes up.
            const double balance = k[0] * k[1] * (*t - k[2]) + k[3] * k[4] * (*t - k[5]);
            QVERIFY(std::abs(balance) < 1e-9);
            // The mixture can never leave the range between the two starting temperatures.
            QVERIFY(*t >= std::min(k[2], k[5]) && *t <= std::max(k[2], k[5]));
        }
        // With both masses zero, or both capacities zero, the weighting denominator is zero and no
        // result is returned.
        QVERIFY(!MixingTemperature(4.182, 0, 20, 0.139, 0, 100));
        QVERIFY(!MixingTemperature(0, 2, 20, 0, 1, 100));
    }

    void mixingWithoutHeatCapacity() {
        // Computes once with valid values, then with zero masses and with an empty heat capacity,
        // and checks the messages and the result label.
        EnsureForm(MixingRuleWindow);
        Type(MixingRuleWindow->Ed_M1, "1");
        Type(MixingRuleWindow->Ed_T1, "80");
        Type(MixingRuleWindow->Ed_M2, "1");
        Type(MixingRuleWindow->Ed_T2, "20");
        // Both lists open on the same material, so equal masses at 80 and 20 °C give the plain
        // mean of 50 °C.
        MixingRuleWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(MixingRuleWindow->Label1->text(), QStringLiteral("50.000 °C"));
        Type(MixingRuleWindow->Ed_M1, "0");
        Type(MixingRuleWindow->Ed_M2, "0");
        MixingRuleWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(messages, QStringList{QStringLiteral("There is no result for these values.")});
        // The earlier result does not stay beside values it was not computed from.
        QCOMPARE(MixingRuleWindow->Label1->text(), QString());
        // An empty field is no number either.
        messages.clear();
        MixingRuleWindow->Ed_W1->SetText(QString());
        MixingRuleWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(MixingRuleWindow->Label1->text(), QString());
    }

    // The material lists read in alphabetical order of the names shown, and each name brings its own values.
    void materialListsSortedByName_data() {
        // 0 is the states-of-aggregation list; 1 and 2 are the mixing rule's two lists.
        QTest::addColumn<int>("list");
        QTest::newRow("states of aggregation") << 0;
        QTest::newRow("mixing rule, material 1") << 1;
        QTest::newRow("mixing rule, material 2") << 2;
    }
    void materialListsSortedByName() {
        // Walks every row of the list, checking that each name shows its own table value and that
        // the names are in alphabetical order.
        QFETCH(int, list);
        QListWidget* box = nullptr;
        // The value a name stands for in the window's table, and the value the window shows for the chosen item.
        std::function<double(const QString&)> tableValue;
        std::function<double()> shownValue;
        if (list == 0) {
            EnsureForm(StatesOfAggregationWindow);
            box = StatesOfAggregationWindow->ListBox1;
            tableValue = [](const QString& name) {
                for (int i = 0; i < SubstanceCount; ++i)
                    if (QString::fromUtf8(SubstanceAt(i).Name) == name) return SubstanceAt(i).MeltingTemperature;
                // An unknown name gives NaN, so the comparison below is false and the check fails
                // with that name.
                return qQNaN();
            };
            // The lenient parser reads the hidden Label11 text, which holds the melting
            // temperature without its unit.
            shownValue = [] { return double(StrToFloatLenient(StatesOfAggregationWindow->Label11->text())); };
        } else {
            EnsureForm(MixingRuleWindow);
            box = list == 1 ? MixingRuleWindow->ListBox1 : MixingRuleWindow->ListBox2;
            TMaskEdit* edit = list == 1 ? MixingRuleWindow->Ed_W1 : MixingRuleWindow->Ed_W2;
            tableValue = [](const QString& name) {
                for (int i = 0; i < MixingLiquidCount; ++i)
                    if (QString::fromUtf8(MixingLiquidAt(i)->Name) == name) return MixingLiquidAt(i)->Value;
                return qQNaN();
            };
            // Reads back the heat capacity that selecting the row writes into the edit.
            shownValue = [edit] { return double(StrToFloatLenient(edit->Text())); };
        }
        // The window opens on the same material as before the sorting: acetone.
        QCOMPARE(box->currentItem()->text(), QStringLiteral("Acetone"));
        QStringList names;
        for (int row = 0; row < box->count(); ++row) {
            // Selecting the row first means shownValue reads the values the window wrote for this
            // name.
            box->setCurrentRow(row);
            const QString name = box->item(row)->text();
            names << name;
            QVERIFY2(std::abs(shownValue() - tableValue(name)) < 1e-9, qPrintable(name));
        }
        // Strictly increasing without regard to case, so two names that read alike also fail.
        for (int i = 1; i < names.size(); ++i)
            QVERIFY2(names[i - 1].compare(names[i], Qt::CaseInsensitive) < 0,
                     qPrintable(names[i - 1] + " / " + names[i]));
        QCOMPARE(names.first(), QStringLiteral("Acetic acid"));
    }

    void heatCapacityFromTheLists_data() {
        // Runs once with a decimal point and once with a decimal comma.
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("comma") << true;
    }
    void heatCapacityFromTheLists() {
        QFETCH(bool, comma);
        // Set before EnsureForm, so the window is built with the chosen sign. cleanup restores the
        // point.
        DecimalComma = comma;
        const QString sign = comma ? QStringLiteral(",") : QStringLiteral(".");
        EnsureForm(MixingRuleWindow);
        QCOMPARE(MixingRuleWindow->ListBox1->count(), 36);
        // Padded right-aligned to the mask's integer field: the default material's 2.160.
        QCOMPARE(MixingRuleWindow->Ed_W1->Text(), QStringLiteral("    2") + sign + QStringLiteral("160"));
        QCOMPARE(MixingRuleWindow->Ed_W2->Text(), QStringLiteral("    2") + sign + QStringLiteral("160"));
        TSimForm::SelectListData(MixingRuleWindow->ListBox2, 24);
        QCOMPARE(MixingRuleWindow->Ed_W2->Text(), QStringLiteral("    0") + sign + QStringLiteral("139"));
        TSimForm::SelectListData(MixingRuleWindow->ListBox1, 20);
        QCOMPARE(MixingRuleWindow->ListBox1->currentItem()->text(), QStringLiteral("Octane"));
        QCOMPARE(MixingRuleWindow->Ed_W1->Text(), QStringLiteral("    2") + sign + QStringLiteral("220"));
        TSimForm::SelectListData(MixingRuleWindow->ListBox1, 35);
        QCOMPARE(MixingRuleWindow->ListBox1->currentItem()->text(), QStringLiteral("Heavy water"));
        // A value typed by hand is used as typed.
        Type(MixingRuleWindow->Ed_W1, "3");
        Type(MixingRuleWindow->Ed_M1, "1");
        Type(MixingRuleWindow->Ed_T1, "10");
        Type(MixingRuleWindow->Ed_W2, "1");
        Type(MixingRuleWindow->Ed_M2, "1");
        Type(MixingRuleWindow->Ed_T2, "50");
        MixingRuleWindow->Btn_Ebene_Berechnen->click();
        // (3·1·10 + 1·1·50)/(3 + 1) = 20 °C, shown with the active decimal sign.
        QCOMPARE(MixingRuleWindow->Label1->text(), QStringLiteral("20") + sign + QStringLiteral("000 °C"));
    }

    // ---- the windows from the menu

    // Lists and units in English as written today.
    void englishTexts_data() {
        // The window numbers 27, 28 and 35 only select a branch below.
        QTest::addColumn<int>("window");
        QTest::newRow("velocity of molecules") << 27;
        QTest::newRow("states of aggregation") << 28;
        QTest::newRow("mixing rule") << 35;
    }
    void englishTexts() {
        // Collects the list names, plus the value captions of every substance, and checks that
        // none contains a listed wrong word.
        QFETCH(int, window);
        QStringList texts;
        const auto items = [&texts](const QListWidget* list) {
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        };
        if (window == 27) {
            EnsureForm(MoleculeVelocityWindow);
            items(MoleculeVelocityWindow->ListBox1);
        } else if (window == 28) {
            EnsureForm(StatesOfAggregationWindow);
            items(StatesOfAggregationWindow->ListBox1);
            // Selects every row so that each substance's captions are collected.
            for (int i = 0; i < StatesOfAggregationWindow->ListBox1->count(); ++i) {
                TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, i);
                texts << StatesOfAggregationWindow->Label5->text() << StatesOfAggregationWindow->Label9->text()
                      << StatesOfAggregationWindow->Label10->text();
            }
            // After the loop these check the last selected row's unit suffixes.
            QVERIFY(StatesOfAggregationWindow->Label5->text().endsWith(QStringLiteral(" kJ/kg")));
            QVERIFY(StatesOfAggregationWindow->Label10->text().endsWith(QStringLiteral(" kJ/(kg·K)")));
        } else {
            EnsureForm(MixingRuleWindow);
            items(MixingRuleWindow->ListBox1);
            items(MixingRuleWindow->ListBox2);
        }
        static const char* const wrong[] = {"Plumb",     "Stannous", "Chrome", "Wolfram",      "Terpentine",
                                            "Tetraline", "Frigen",   "KJ",     "Ethylbromide", "Kg"};
        // Each listed word is matched as a case-sensitive substring anywhere in every text.
        for (const QString& text : texts)
            for (const char* word : wrong)
                QVERIFY2(!text.contains(QLatin1String(word)), qPrintable(text));
    }

    // Every text of the pictures whole, apart and off the grid, for every list item (with the speed marks, in
    // both zooms).
    void pictureTextsOfEveryItem_data() {
        // One row for each real gas, for each velocity gas both unzoomed and zoomed out, and for
        // each substance.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("zoom");
        for (int i = 0; i < RealGasCount; ++i)
            QTest::addRow("real gases, %s", RealGasAt(i)->Name) << 25 << i << false;
        for (int i = 0; i < MoleculeGasCount; ++i)
            for (const bool zoom : {false, true})
                QTest::addRow("velocity of molecules, %s%s", MoleculeGasAt(i)->Name, zoom ? ", zoomed out" : "")
                    << 27 << i << zoom;
        for (int i = 0; i < SubstanceCount; ++i)
            QTest::addRow("states of aggregation, %s", SubstanceAt(i).Name) << 28 << i << false;
    }
    void pictureTextsOfEveryItem() {
        // Sets up the window for one list item, shows it and checks every text in its current
        // picture.
        QFETCH(int, window);
        QFETCH(int, item);
        QFETCH(bool, zoom);
        QWidget* form = nullptr;
        if (window == 25) {
            EnsureForm(RealGasesWindow);
            RealGasesWindow->ListBox1->setCurrentRow(item);
            form = RealGasesWindow;
        } else if (window == 27) {
            EnsureForm(MoleculeVelocityWindow);
            // The marks are turned on and the zoom applied before the gas is chosen, so its
            // picture shows both.
            MoleculeVelocityWindow->CheckBox1->setChecked(true);
            if (zoom) MoleculeVelocityWindow->BitBtn1->click();
            MoleculeVelocityWindow->ListBox1->setCurrentRow(item);
            form = MoleculeVelocityWindow;
        } else {
            EnsureForm(StatesOfAggregationWindow);
            TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, item);
            form = StatesOfAggregationWindow;
        }
        // The form is shown before PicturesNow checks the texts in its pictures.
        form->show();
        const QStringList problems = PictureTextCheck::PicturesNow(form, QStringLiteral("shown"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The Carnot diagram's names of its curves stand on white.
    void carnotNamesFreeOfTheGrid() {
        // Draws the Carnot diagram and checks two places where curve names stand.
        PaintBox* box = OpenDiagram(67);
        DrawSimulation(box);
        for (const double p : {580.0, 520.0}) {
            // A name is anchored at world x = 33 and p = 580 or 520. The 40 × 11 rectangle
            // starting one pixel right and below must hold no grid grey.
            const QPoint name = BoxPixel(33, p);
            QCOMPARE(GreyPixels(box, QRect(name + QPoint(1, 1), QSize(40, 11))), 0);
        }
    }

    // The x scale numbers stand apart, each under its own grid line: ink runs split by gaps of 4 px or more
    // are centred on grid lines, and there are at least two of them.
    void xNumbersStandApart_data() {
        // item −1 marks windows without a list. The five gas-process windows come from
        // OpenDiagram, where 71 falls to its default.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("item"); // list item, or -1
        QTest::addColumn<bool>("zoom");
        QTest::newRow("real gases") << 25 << 22 << false;
        QTest::newRow("velocity of molecules") << 27 << 0 << false;
        QTest::newRow("velocity of molecules, zoomed out") << 27 << 0 << true;
        for (int i = 0; i < SubstanceCount; ++i)
            QTest::addRow("states of aggregation, %s", SubstanceAt(i).Name) << 28 << i << false;
        for (const int window : {67, 68, 69, 70, 71})
            QTest::addRow("gas process %d", window) << window << -1 << false;
    }
    // The x captions the heat scenes write (with their units), whole and visible in the composed picture.
    void xCaptionsShown_data() {
        // Two windows and the exact x-axis caption each must show.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("real gases, molar volume") << 25 << QString::fromUtf8("V[cm³/mol]");
        QTest::newRow("states of aggregation, heat") << 28 << QString("Q[kJ]");
    }
    void xCaptionsShown() {
        // Draws the diagram with recording on and requires the caption among the texts, with all
        // its ink visible.
        QFETCH(int, window);
        QFETCH(QString, caption);
        // Switched on before OpenDiagram, so the draw of a newly built window is recorded too.
        PictureRecords::SetEnabled(true);
        PaintBox* box = OpenDiagram(window);
        DrawSimulation(box);
        QCOMPARE(LastDrawError(), QString());
        bool shown = false;
        for (const PictureText& t : PictureRecords::Of(box->Picture()).Texts)
            shown = shown || (t.Text.trimmed() == caption && t.Visible.contains(t.Ink));
        PictureRecords::SetEnabled(false);
        QVERIFY2(shown, qPrintable(caption));
    }

    void xNumbersStandApart() {
        // Draws one diagram and checks that the numbers under the x axis group into runs, each
        // standing near a grid line.
        QFETCH(int, window);
        QFETCH(int, item);
        QFETCH(bool, zoom);
        PaintBox* box = OpenDiagram(window);
        if (window == 25) RealGasesWindow->ListBox1->setCurrentRow(item);
        if (window == 27 && zoom) MoleculeVelocityWindow->BitBtn1->click();
        if (window == 28) TSimForm::SelectListData(StatesOfAggregationWindow->ListBox1, item);
        DrawSimulation(box);
        QCOMPARE(LastDrawError(), QString());
        const double plotW = (XR - XL) / ScaleX;
        // The band starts 8 px below the plot's bottom edge. It is 14 rows tall, or less where the
        // box ends first.
        const int top = 25 + int(std::nearbyint((YO - YU) / ScaleY)) + 8;
        QList<QPair<int, int>> runs;
        // Starts large so that the first inked column always opens a run, which is why runs.last()
        // below always exists.
        int gap = 1000;
        constexpr int FrameMargin = 8; // the frame lines stay out
        for (int x = FrameMargin; x < box->Width() - FrameMargin; ++x) {
            bool ink = false;
            for (int y = top; y < std::min(top + 14, box->Height()) && !ink; ++y)
                ink = qGray(PixelAt(box, x, y)) < 128;
            if (!ink) {
                ++gap;
                continue;
            }
            // Gaps of 3 px or less join letters of one number, and 4 px or more start a new run.
            if (gap >= 4)
                runs.append({x, x});
            else
                runs.last().second = x;
            gap = 0;
        }
        QVERIFY(runs.size() >= 2);
        for (const auto& [from, to] : runs) {
            const double centre = (from + to) / 2.0;
            // Grid lines stand every tenth of the plot width from column 45. With plotW = 400 a
            // run centred at 87 is at division 1.05, 2 px from a line, and passes.
            const double division = (centre - 45) / (plotW / 10);
            QVERIFY2(std::abs(division - std::nearbyint(division)) * plotW / 10 <= 3,
                     qPrintable(QStringLiteral("ink %1 .. %2").arg(from).arg(to)));
        }
    }

    void openClickAndEsc_data() {
        // Names under which the windows are registered for opening.
        QTest::addColumn<QString>("name");
        QTest::newRow("real gases") << "Realesgas1";
        QTest::newRow("states of aggregation") << "Aggregatzustnde1";
        QTest::newRow("mixing rule") << "Mischungsregel1";
        QTest::newRow("velocity of molecules") << "Moleklgeschwindigkeit1";
    }
    void openClickAndEsc() {
        // Opens the window by its registered name, works its controls from a queued callback,
        // closes it with Escape and checks that every window is gone.
        QFETCH(QString, name);
        QVERIFY(WindowRegistered(name));
        bool seen = false;
        // The callback runs only once control reaches an event loop, so seen can only be true if
        // OpenWindow processes events before it returns.
        QTimer::singleShot(0, [&] {
            // Whichever window the name opened is the first non-null pointer; the others are still
            // null after cleanup.
            QWidget* window = RealGasesWindow             ? static_cast<QWidget*>(RealGasesWindow.data())
                              : MoleculeVelocityWindow    ? static_cast<QWidget*>(MoleculeVelocityWindow.data())
                              : StatesOfAggregationWindow ? static_cast<QWidget*>(StatesOfAggregationWindow.data())
                                                          : static_cast<QWidget*>(MixingRuleWindow.data());
            if (!window) return;
            seen = true;
            // Sets several rows on every list in the window, ending on row 1.
            for (QListWidget* list : window->findChildren<QListWidget*>())
                for (int row : {3, 9, 15, 1})
                    list->setCurrentRow(row);
            if (RealGasesWindow) MoveMouse(RealGasesWindow->PaintBox2, QPoint(150, 150));
            if (StatesOfAggregationWindow) MoveMouse(StatesOfAggregationWindow->PaintBox2, QPoint(150, 150));
            if (MoleculeVelocityWindow) {
                MoveMouse(MoleculeVelocityWindow->PaintBox2, QPoint(150, 150));
                MoleculeVelocityWindow->BitBtn1->click();
                MoleculeVelocityWindow->CheckBox1->click();
            }
            // Escape must close the window. The checks below show it has been deleted, since every
            // guarded pointer is null.
            QTest::keyClick(window, Qt::Key_Escape);
        });
        QVERIFY(OpenWindow(name, {}));
        QVERIFY(seen);
        QVERIFY(RealGasesWindow.isNull() && MoleculeVelocityWindow.isNull() && StatesOfAggregationWindow.isNull() &&
                MixingRuleWindow.isNull());
        QCOMPARE(LastDrawError(), QString());
    }
};

// Builds the application object the windows need and runs every slot in declaration order. The
// .moc include supplies the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestHeat)
#include "tst_heat.moc"
