// Texts in pictures: the canvas's records of texts and lines, the rules that hold the texts free (whole in their
// picture, not on each other, not crossed by a grid line or an axis), and every window of the opening table
// held to them at its opening, after a run or a calculation, and at the ends of its sliders; so is the graph
// window, as the measured-value tools' examples open it.
//
// One window:  tst_picturetexts windowPictures:<menu name>   (e.g. windowPictures:KeplerscheGesetze1);
// the graph window:  tst_picturetexts graphWindowPictures;
// PICTURE_TEXTS_VERBOSE=1 lists every text recorded in every picture.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <numbers>

#include "../MenuWindows.h"
#include "../PictureTextCheck.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_graphslots.h"
#include "platform/Bitmap.h"
#include "platform/Skin.h"
#include "simulations/Vectors.h"
#include "simulations/heat/StatesOfAggregation.h"
#include "simulations/mechanics/CircularMotion.h"
#include "simulations/mechanics/IdealFlow.h"
#include "simulations/mechanics/InclinedPlane.h"
#include "simulations/mechanics/LeverLaw.h"
#include "simulations/mechanics/ProjectileMotion.h"
#include "simulations/optics/Refraction.h"

namespace {

// What the graph window is given after it shows, before its check.
constexpr int OpeningMs = 200;

// A small diagram through the canvas: a grid, an axis caption, a value and a title.
struct Diagram {
    Bitmap picture{200, 120};
    Canvas& c = picture.Canvas();
    Diagram() {
        c.Brush.Style = bsClear;
        c.Pen.Color = clGray;
        for (int x = 20; x <= 180; x += 40) {
            c.MoveTo(x, 10);
            c.LineTo(x, 110);
        }
        c.MoveTo(20, 110);
        c.LineTo(190, 110);
    }
};

} // namespace

class TestPictureTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void recordsFollowThePicture();
    void rulesFindCollisions_data();
    void rulesFindCollisions();
    void facesHaveEveryCharacter_data();
    void facesHaveEveryCharacter();
    void windowPictures_data();
    void windowPictures();
    void crossedOnADesktop_data();
    void crossedOnADesktop();
    void graphWindowPictures_data();
    void graphWindowPictures();

private:
    MenuWindows::Program program_;
};

void TestPictureTexts::initTestCase() {
    // Messages of a run are answered at once, so that no run waits for a click.
    program_.Start([](QMessageBox&) -> QAbstractButton* { return nullptr; });
    if (QTest::currentTestFailed()) return;
    program_.Main()->show();
}

void TestPictureTexts::cleanupTestCase() {
    program_.Stop();
}

void TestPictureTexts::cleanup() {
    PictureRecords::SetEnabled(false);
    program_.CloseWindows();
}

// The notes go where the pixels go: a layer drawn onto a picture (copied or combined), a part of a picture drawn
// on through an image over its pixels, a copy made by hand and told; a solid fill, or a fill by hand told, forgets
// what it covers; nothing is kept when off.
void TestPictureTexts::recordsFollowThePicture() {
    Bitmap layer(60, 40);
    Bitmap target(200, 100);
    layer.Canvas().TextOut(5, 5, QStringLiteral("before"));
    PictureRecords::SetEnabled(true);
    QVERIFY(PictureRecords::Of(layer.Image()).Texts.isEmpty());

    layer.Canvas().Brush.Style = bsClear;
    layer.Canvas().TextOut(5, 5, QStringLiteral("x[m]"));
    layer.Canvas().MoveTo(0, 30);
    layer.Canvas().LineTo(60, 30);
    const PictureMarks own = PictureRecords::Of(layer.Image());
    QCOMPARE(own.Texts.size(), 1);
    QCOMPARE(own.Texts[0].Text, QStringLiteral("x[m]"));
    QVERIFY(QRect(5, 5, layer.Canvas().TextWidth(QStringLiteral("x[m]")), layer.Canvas().TextHeight(QString()))
                .contains(own.Texts[0].Ink));
    QCOMPARE(own.Lines.size(), 1);
    QVERIFY(own.Lines[0].Rule);

    // Drawn at (100, 50): the text and the line with it.
    target.Canvas().Draw(100, 50, layer);
    const PictureMarks carried = PictureRecords::Of(target.Image());
    QCOMPARE(carried.Texts.size(), 1);
    QCOMPARE(carried.Texts[0].Ink, own.Texts[0].Ink.translated(100, 50));
    QCOMPARE(carried.Lines.size(), 1);
    QCOMPARE(carried.Lines[0].Line, QLine(100, 80, 159, 80));
    // The layer copied only in part: what lies outside stays out, a text half out is cut by the copy.
    Bitmap part(200, 100);
    part.Canvas().CopyRect(Bounds(0, 0, 12, 40), layer, Bounds(0, 0, 12, 40));
    const PictureMarks cut = PictureRecords::Of(part.Image());
    QCOMPARE(cut.Texts.size(), 1);
    QVERIFY(!cut.Texts[0].Visible.contains(cut.Texts[0].Ink));
    QCOMPARE(cut.Lines[0].Line, QLine(0, 30, 11, 30));
    // A layer combined with AND (how axes and captions go over a diagram) carries its notes too.
    Bitmap anded(200, 100);
    anded.Canvas().CopyMode = cmSrcAnd;
    anded.Canvas().Draw(30, 20, layer);
    const PictureMarks combined = PictureRecords::Of(anded.Image());
    QCOMPARE(combined.Texts.size(), 1);
    QCOMPARE(combined.Texts[0].Ink, own.Texts[0].Ink.translated(30, 20));
    QCOMPARE(combined.Lines.size(), 1);
    // A line drawn partly beyond a canvas over part of a picture is noted as far as it is drawn.
    QImage corner(anded.Image().bits(), 50, 50, anded.Image().bytesPerLine(), QImage::Format_RGB32);
    Canvas onCorner(&corner);
    onCorner.MoveTo(10, 40);
    onCorner.LineTo(10, 90);
    QCOMPARE(PictureRecords::Of(anded.Image()).Lines.last().Line, QLine(10, 40, 10, 49));

    // A part of the picture drawn on through an image over its pixels notes into the picture.
    QImage view(target.Image().bits() + 10 * target.Image().bytesPerLine() + 20 * 4, 50, 30,
                target.Image().bytesPerLine(), QImage::Format_RGB32);
    Canvas onView(&view);
    onView.Brush.Style = bsClear;
    onView.TextOut(2, 3, QStringLiteral("V[dm³]"));
    QCOMPARE(PictureRecords::Of(target.Image()).Texts.size(), 2);
    QCOMPARE(PictureRecords::Of(target.Image()).Texts[1].Ink.topLeft(),
             PictureRecords::Of(view).Texts[0].Ink.topLeft() + QPoint(20, 10));

    // A copy by hand, told: the copy has the notes; a solid fill over them forgets them.
    QImage copy = target.Image().copy();
    PictureRecords::Copied(target.Image(), copy);
    QCOMPARE(PictureRecords::Of(copy).Texts.size(), 2);
    target.Canvas().Brush.Style = bsSolid;
    target.Canvas().FillRect(Rect(0, 0, 200, 100));
    QVERIFY(PictureRecords::Of(target.Image()).Texts.isEmpty());
    QCOMPARE(PictureRecords::Of(copy).Texts.size(), 2);
    // A fill by hand, told: what it covers wholly is forgotten, the text and the line it does not stay.
    PictureRecords::Covered(copy, QRect(0, 0, 100, 100));
    const PictureMarks filled = PictureRecords::Of(copy);
    QCOMPARE(filled.Texts.size(), 1);
    QCOMPARE(filled.Texts[0].Text, QStringLiteral("x[m]"));
    QCOMPARE(filled.Lines.size(), 1);

    PictureRecords::SetEnabled(false);
    layer.Canvas().TextOut(5, 5, QStringLiteral("after"));
    QVERIFY(PictureRecords::Of(layer.Image()).Texts.isEmpty());
}

// The rules find a caption on a grid line, two values on each other and a text out of its picture, and pass a
// clean diagram and a curve through a text.
void TestPictureTexts::rulesFindCollisions_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QStringList>("expected"); // parts of the problems found, in order; empty: clean
    QTest::newRow("clean") << "clean" << QStringList();
    QTest::newRow("caption on a grid line") << "caption on grid" << QStringList{"\"t[s]\"", "crossed by the rule"};
    QTest::newRow("values on each other") << "values" << QStringList{"\"900\"", "overlaps \"1000\""};
    QTest::newRow("text out of its picture") << "out" << QStringList{"\"Medium 2\"", "not whole inside"};
    QTest::newRow("curve through a text") << "curve" << QStringList{"\"iso\"", "crossed by the line"};
    QTest::newRow("opaque text over a grid line") << "opaque" << QStringList();
    QTest::newRow("grid line running on under a text's descender")
        << "opaque descender" << QStringList{"\"v_m\"", "crossed by the rule"};
    QTest::newRow("text on a gradient drawn line by line") << "gradient" << QStringList();
    QTest::newRow("grid line over an opaque text") << "opaque under" << QStringList{"\"v_m\"", "crossed"};
    // What the desktop showed and the rules let pass.
    QTest::newRow("grid line ending in an opaque text")
        << "opaque hugging" << QStringList{"\"t in [s]\"", "crossed by the rule"};
    QTest::newRow("grid line touching a text") << "touching line" << QStringList{"\"x[m]\"", "crossed by the rule"};
    QTest::newRow("picker square over a number") << "picker" << QStringList{"\"-10\"", "crossed by the line"};
    QTest::newRow("arrowhead over a name") << "arrowhead" << QStringList{"\"F\"", "crossed by the line"};
    QTest::newRow("circle through a name") << "circle" << QStringList{"\"O1\"", "crossed by the line"};
    QTest::newRow("two names touching") << "touching names" << QStringList{"\"v\"", "touches \"180°\""};
    QTest::newRow("two phrases reading as one")
        << "phrases" << QStringList{"\"solid - liquid\"", "runs into \"180 °C\""};
    QTest::newRow("pieces of one formula") << "formula" << QStringList();
    QTest::newRow("text on a white patch over the grid") << "patch" << QStringList();
    QTest::newRow("text on a patch that hugs its letters")
        << "tight patch" << QStringList{"\"Medium\"", "crossed by the rule"};
    QTest::newRow("index a line below its name") << "index below" << QStringList{"\"1\"", "stands apart from \"G\""};
    QTest::newRow("index beside its name") << "index beside" << QStringList();
    // What a desktop showed and the rules let pass: two names in two colours joined, a vector sign far over its
    // letter.
    QTest::newRow("names in two colours joined") << "two colours" << QStringList{"\"G\"", "runs into \"F\""};
    QTest::newRow("pieces of one name in one colour") << "one colour" << QStringList();
    QTest::newRow("vector sign over its letter") << "sign on letter" << QStringList();
    QTest::newRow("vector sign floating over its letter")
        << "sign floating" << QStringList{"\"→\"", "floats", "over \"F\""};
}

void TestPictureTexts::rulesFindCollisions() {
    QFETCH(QString, scene);
    QFETCH(QStringList, expected);
    PictureRecords::SetEnabled(true);
    Diagram d;
    Canvas& c = d.c;
    // Texts in free places: between the grid lines, above the base line.
    c.TextOut(25, 20, QStringLiteral("900"));
    c.TextOut(65, 20, QStringLiteral("x[m]"));
    if (scene == QLatin1String("caption on grid"))
        c.TextOut(50, 60, QStringLiteral("t[s]")); // across the line at x = 60
    else if (scene == QLatin1String("values"))
        c.TextOut(30, 22, QStringLiteral("1000"));
    else if (scene == QLatin1String("out"))
        c.TextOut(170, 112, QStringLiteral("Medium 2"));
    else if (scene == QLatin1String("curve")) {
        c.TextOut(105, 60, QStringLiteral("iso"));
        const QPoint curve[] = {{100, 50}, {120, 75}, {150, 90}};
        c.Polyline(curve, 3);
    } else if (scene == QLatin1String("gradient")) {
        for (int y = 40; y < 90; ++y) {
            c.Pen.Color = RGB(255, 255, 200 + y);
            c.MoveTo(0, y);
            c.LineTo(200, y);
        }
        c.TextOut(25, 60, QStringLiteral("Q[kJ]"));
    } else if (scene == QLatin1String("opaque") || scene == QLatin1String("opaque under") ||
               scene == QLatin1String("opaque descender")) {
        // Over the grid line at x = 100, its cell leaving background above and below the letters; with a
        // descender the line runs on right under its ink.
        c.Brush.Style = bsSolid;
        c.Brush.Color = clYellow;
        c.TextOut(90, 60, scene == QLatin1String("opaque") ? QStringLiteral("vm") : QStringLiteral("v_m"));
        if (scene == QLatin1String("opaque under")) {
            c.MoveTo(10, 65);
            c.LineTo(190, 65);
        }
    }
    if (scene == QLatin1String("opaque hugging")) {
        // On white over the grid line at x = 140: the line runs on to the letters above and below them.
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWhite;
        c.Font.Style = fsBold;
        c.TextOut(140 - c.TextWidth(QStringLiteral("t in [s]")) / 2, 60, QStringLiteral("t in [s]"));
    } else if (scene == QLatin1String("touching line")) {
        // A line one pixel under the letters' ink, without a pixel of background between.
        const QRect ink = PictureRecords::Of(d.picture.Image()).Texts[1].Ink;
        c.MoveTo(60, ink.bottom() + 1);
        c.LineTo(120, ink.bottom() + 1);
    } else if (scene == QLatin1String("picker")) {
        c.TextOut(105, 70, QStringLiteral("-10"));
        c.Rectangle(100, 68, 110, 78); // a picker square, drawn after the number
    } else if (scene == QLatin1String("arrowhead")) {
        c.TextOut(105, 70, QStringLiteral("F"));
        c.Brush.Style = bsSolid;
        c.Brush.Color = clRed;
        const QPoint head[] = {{100, 66}, {114, 72}, {100, 78}};
        c.Polygon(head, 3);
    } else if (scene == QLatin1String("circle")) {
        c.TextOut(105, 70, QStringLiteral("O1"));
        c.Ellipse(70, 40, 112, 100);
    } else if (scene == QLatin1String("touching names")) {
        // "180°" right under "v", its ink one pixel below v's, no background between.
        c.TextOut(105, 70, QStringLiteral("v"));
        c.TextOut(65, 70, QStringLiteral("w")); // written between them: not pieces of one name
        const int below = PictureRecords::Of(d.picture.Image()).Texts[2].Ink.bottom() + 1;
        Bitmap measure(60, 30);
        measure.Canvas().TextOut(0, 0, QStringLiteral("180°"));
        const int inkTop = PictureRecords::Of(measure.Image()).Texts.last().Ink.top();
        c.TextOut(103, below - inkTop, QStringLiteral("180°"));
    } else if (scene == QLatin1String("phrases")) {
        // The phrase first, the temperature after it on its left, a blank's width apart, on white.
        c.Brush.Style = bsSolid;
        c.FillRect(Rect(0, 0, 200, 120));
        c.Brush.Style = bsClear;
        c.Font.Style = fsBold;
        const int x = 25 + c.TextWidth(QStringLiteral("180 °C")) + 4;
        c.TextOut(x, 80, QStringLiteral("solid - liquid"));
        c.TextOut(25, 80, QStringLiteral("180 °C"));
    } else if (scene == QLatin1String("patch") || scene == QLatin1String("tight patch")) {
        // A white patch over the grid line at x = 100, then the text on it: the patch hides the line under it, the
        // line's parts outside stay.
        const int margin = scene == QLatin1String("patch") ? 4 : 0;
        const QRect ink = [&] {
            Bitmap measure(60, 30);
            measure.Canvas().TextOut(0, 0, QStringLiteral("Medium"));
            return PictureRecords::Of(measure.Image()).Texts.last().Ink;
        }();
        c.Brush.Style = bsSolid;
        c.FillRect(TRect::fromQRect(ink.translated(85, 60).adjusted(-margin, -margin, margin, margin)));
        c.Brush.Style = bsClear;
        c.TextOut(85, 60, QStringLiteral("Medium"));
    } else if (scene == QLatin1String("formula")) {
        // Small enough to stand between two grid lines, faint edges and all.
        c.Font.Size = 6;
        int x = 103;
        c.TextOut(x, 70, QStringLiteral("Q[10"));
        x += c.TextWidth(QStringLiteral("Q[10")) + 1;
        c.TextOut(x, 66, QStringLiteral("-4"));
        x += c.TextWidth(QStringLiteral("-4")) + 1;
        c.TextOut(x, 70, QStringLiteral("C]"));
    } else if (scene.startsWith(QLatin1String("index"))) {
        c.Font.Style = fsBold;
        c.TextOut(105, 60, QStringLiteral("G"));
        c.TextOut(105 + 8, scene == QLatin1String("index below") ? 75 : 65, QStringLiteral("1"));
    }
    if (scene == QLatin1String("two colours") || scene == QLatin1String("one colour")) {
        c.Font.Color = clRed;
        c.TextOut(105, 70, QStringLiteral("G"));
        c.Font.Color = scene == QLatin1String("two colours") ? clBlue : clRed;
        c.TextOut(105 + c.TextWidth(QStringLiteral("G")) + 1, 70, QStringLiteral("F"));
    } else if (scene.startsWith(QLatin1String("sign"))) {
        c.TextOut(105, 70, QStringLiteral("F"));
        c.Font.Name = QStringLiteral("Symbol");
        c.TextOut(105, scene == QLatin1String("sign floating") ? 48 : 62, QString(QChar(0xAE)));
    }
    // The colours of the texts are read from the picture.
    const QStringList problems =
        PictureTextCheck::PictureTextProblems(d.picture.Image().size(), PictureRecords::Of(d.picture.Image()),
                                              scene.contains(QLatin1String("colour")) ? &d.picture.Image() : nullptr);
    if (expected.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    QCOMPARE(problems.size(), 1);
    qsizetype at = 0;
    for (const QString& part : expected) {
        at = problems[0].indexOf(part, at);
        QVERIFY2(at >= 0, qPrintable(problems[0]));
    }
}

// The faces the program's font names map to have every character its pictures write in them: units with
// superscripts and the middle dot, Greek letters, and the Symbol font's letters and signs as they are shown.
void TestPictureTexts::facesHaveEveryCharacter_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("text");
    const QString units =
        QStringLiteral("P (Intensity) [W/(m²·nm)] T[°C] V[dm³] ρ[kg/m³] [Ω·mm²/m] ± × ÷ ½ µ ∞ √ ≈ ≠ ≤ ≥ → ←");
    const QString greek = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω ΑΒΓΔΕΘΛΞΠΣΦΨΩ δ² v/ω a/ω²");
    for (const char* font : {"MS Sans Serif", "Arial", "Verdana", "Times New Roman", "Courier New"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 units").arg(QLatin1String(font)))) << font << units;
        QTest::newRow(qPrintable(QStringLiteral("%1 greek").arg(QLatin1String(font)))) << font << greek;
    }
    // What the program writes in "Symbol": the letters and the signs of its captions.
    QTest::newRow("Symbol") << "Symbol"
                            << QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-=()[]") +
                                   QChar(0xAE) + QChar(0xB0) + QChar(0xB1) + QChar(0xB4) + QChar(0xA3) + QChar(0xB3) +
                                   QChar(0xA5) + QChar(0xB8) + QChar(0xB9) + QChar(0xBB) + QChar(0xD6) + QChar(0xE5);
}

void TestPictureTexts::facesHaveEveryCharacter() {
    QFETCH(QString, font);
    QFETCH(QString, text);
    Bitmap b(10, 10);
    for (const TFontStyles style : {TFontStyles(0), TFontStyles(fsBold)}) {
        b.Canvas().Font.Name = font;
        b.Canvas().Font.Style = style;
        const QString shown = IsSymbolFont(font) ? SymbolToUnicode(text) : text;
        const QString missing = PictureTextCheck::MissingGlyphs(shown, b.Canvas().QtFont());
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 (%2): %3").arg(b.Canvas().QtFont().family()).arg(style).arg(missing)));
    }
}

void TestPictureTexts::windowPictures_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : MenuWindows::Names(*program_.Main()))
        QTest::newRow(qPrintable(name)) << name;
}

// Each window from its menu item: every text of every picture free, in every state the check goes through.
void TestPictureTexts::windowPictures() {
    QFETCH(QString, name);
    QAction* item = program_.Main()->MenuItem(name);
    QVERIFY(item && item->isEnabled());
    QStringList found;
    const bool opened = MenuWindows::WhileOpen(
        [&] { item->trigger(); }, [&](QWidget* window) { found = PictureTextCheck::WindowPictureProblems(window); },
        MenuWindows::AfterOpeningQueue);
    QVERIFY2(opened, "no window came up");
    QVERIFY2(found.isEmpty(), qPrintable(name + QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
}

namespace {

// A state of a window that a desktop showed with a text crossed, cut or run together with another, which the check
// passed: how the window is brought into it.
struct DesktopCase {
    const char* Row;
    const char* Window; // menu name
    std::function<void(QWidget*)> Into;
    // A state that moves (a body going round) is checked at each of its moments; the function brings the window
    // to one and names it.
    int Moments = 1;
    std::function<QString(int)> Moment = nullptr;
};

// The circular motion's bodies where a run brings them when body 2 has turned 10 * k degrees (clockwise from the
// top), drawn as a pass of the run draws them.
constexpr int CircleMoments = 36;
QString TurnBodies(int k) {
    constexpr double DegreesPerMoment = 10;
    CircleAngle2 = k * DegreesPerMoment;
    CircleAngle1 = CircleAngle2 * CircleOmega1 / CircleOmega2;
    CirclePrevAngle1 = CircleAngle1;
    CirclePrevAngle2 = CircleAngle2;
    const double p1 = CircleAngle1 * std::numbers::pi / 180, p2 = CircleAngle2 * std::numbers::pi / 180;
    ScenePoints = {0, CircleRadius1 * std::sin(p1), CircleRadius1 * std::cos(p1), CircleRadius2 * std::sin(p2),
                   CircleRadius2 * std::cos(p2)};
    return QStringLiteral("body 2 at %1°").arg(CircleAngle2);
}

void TypeForce(double x, double y) {
    for (const auto& [edit, value] : {std::pair{VectorsWindow->Ed_X3, x}, std::pair{VectorsWindow->Ed_Y3, y}}) {
        edit->setText(QString::number(value));
        VectorsWindow->NumberEditExit(edit);
    }
}

// Runs the projectile's throw until the body has landed.
void ThrowToLanding(QWidget*) {
    constexpr int FlightTimeoutMs = 60000;
    // The picture after landing, not the pace of the flight: the passes go without their pauses.
    ProjectileMotionWindow->Run.PauseMs = 0;
    ProjectileMotionWindow->Btn_Sim->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ProjectileMotionWindow || ProjectileMotionWindow->Landed(), FlightTimeoutMs);
}

const std::vector<DesktopCase>& DesktopCases() {
    static const std::vector<DesktopCase> cases = {
        {"harmonic oscillations at the opening: t[s] on the t = 10 grid line", "HarmonischeSchwingung1", nullptr},
        {"uniform motion at the opening: t in [s] on the last grid line", "GleichfrmigeBewegung1", nullptr},
        {"vector projection at the opening: Fy on the y = 6 grid line", "Vektorprojektion1", nullptr},
        {"vector projection at F = (-10, -10): F under the head, -10 under the picker", "Vektorprojektion1",
         [](QWidget*) { TypeForce(-10, -10); }},
        {"beam balance at the opening: the indexes of G a line below it", "Balkenwaage1", nullptr},
        {"circular motion, two circles through a turn: v1 across O1, a2 on the axis", "Kreisbewegung1",
         [](QWidget*) { CircularMotionWindow->RadioButton2->click(); }, CircleMoments, TurnBodies},
        {"circular motion, one circle at 18 m/s through a turn: v touches 180°", "Kreisbewegung1",
         [](QWidget*) {
             CircularMotionWindow->RadioButton1->click();
             CircularMotionWindow->ScrollBar5->setValue(180);
         },
         CircleMoments, TurnBodies},
        {"projectile motion after landing: a lone vx, the trace through vx and s[m]", "SchieferuwaagrechterWurf1",
         ThrowToLanding},
        {"refraction at one surface: the grid in the gaps of the formula and at Medium", "Lichtbrechung1",
         [](QWidget*) { RefractionWindow->RadioButton1->click(); }},
        {"inclined plane at 0.1°: G and F_N in two colours read GF_N", "Reibung1",
         [](QWidget*) { InclinedPlaneWindow->ScrollBar1->setValue(1); }},
        {"law of the lever, l1 8 m, l2 2 m, load 8 N: the pivot's centre line ends in 16 N", "Hebelgesetz1",
         [](QWidget*) {
             LeverLawWindow->ScrollBar1->setValue(80);
             LeverLawWindow->ScrollBar2->setValue(20);
             LeverLawWindow->ScrollBar3->setValue(80);
         }},
        {"ideal flow at the opening: the faint edge of d2 on the total-head tube", "IdealeStrmung1", nullptr},
        {"ideal flow at d2 = 2 cm: d2 on the extension line", "IdealeStrmung1",
         [](QWidget*) { IdealFlowWindow->ScrollBar2->setValue(55); }},
        {"vector projection at F = (10, -2.5): F far below its arrow's tip", "Vektorprojektion1",
         [](QWidget*) { TypeForce(10, -2.5); }},
        {"vector projection at F = (0.5, 9): the arrow over F floats above it", "Vektorprojektion1",
         [](QWidget*) { TypeForce(0.5, 9); }},
        {"states of aggregation, lithium: 180 °C and solid - liquid as one phrase", "Aggregatzustnde1",
         [](QWidget*) {
             const auto found =
                 StatesOfAggregationWindow->ListBox1->findItems(QStringLiteral("Lithium"), Qt::MatchExactly);
             if (!found.isEmpty()) StatesOfAggregationWindow->ListBox1->setCurrentItem(found.first());
         }},
    };
    return cases;
}

// Runs check on the graph window the action opens (a tool's example), then closes it; true when it came up. The
// tool window stays the active modal window until the graph window is shown, so the graph window is waited for
// by its own pointer.
bool WhileGraphOpen(const std::function<void()>& action, const std::function<void(TGraphWindow*)>& check) {
    constexpr int WindowTimeoutMs = 10000;
    constexpr int PollMs = 20;
    bool seen = false;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    poll.setInterval(PollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A check from within a plot (a long curve lets events through) would find the plot half done.
        if (GraphWindow && GraphWindow->Plotting()) return;
        if (!GraphWindow || !GraphWindow->isVisible()) {
            if (seen || since.hasExpired(WindowTimeoutMs)) poll.stop();
            return;
        }
        if (!seen) {
            seen = true;
            poll.stop();
            QTest::qWait(OpeningMs);
            check(GraphWindow);
            poll.start();
        }
        if (GraphWindow) GraphWindow->close();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// The texts the graph window says its plot box shows (what its print writes as text) that the canvas has not
// recorded there: the check would not see them.
QStringList UnrecordedGraphTexts(TGraphWindow* graph) {
    PictureRecords::SetEnabled(true);
    graph->Pb_PaintBox1->Invalidate();
    graph->Pb_PaintBox1->repaint();
    PictureTextCheck::Settle();
    const PictureMarks marks = PictureRecords::Of(graph->Pb_PaintBox1->Picture());
    PictureRecords::SetEnabled(false);
    QStringList missing;
    for (const GraphPictureText& t : graph->PictureTexts()) {
        const bool recorded = std::any_of(marks.Texts.begin(), marks.Texts.end(),
                                          [&t](const PictureText& r) { return r.Text == t.Text && r.Cell == t.Cell; });
        if (!recorded) missing << QStringLiteral("\"%1\" %2").arg(t.Text, PictureTextCheck::RectText(t.Cell));
    }
    if (!missing.isEmpty()) missing.prepend(QStringLiteral("%1 texts recorded").arg(marks.Texts.size()));
    return missing;
}

// How the graph's options show the frame: the default of the tool, the grid on, or the numbers inside at the axes
// and the axes in front of the data.
enum GraphLook { DefaultLook, GridLook, InsideLook };

} // namespace

void TestPictureTexts::graphWindowPictures_data() {
    QTest::addColumn<QString>("tool");    // menu name of the measured-value tool
    QTest::addColumn<QString>("example"); // its example that opens the graph window with its results
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("texts"); // result lines the picture shows
    const struct {
        const char* Row;
        const char* Tool;
        const char* Example;
        GraphLook Look;
        int Texts;
    } rows[] = {
        {"regression, linear fit with legend", "Regression1", "Example 1 graphically", DefaultLook, 4},
        {"regression, reciprocal fit", "Regression1", "Example 2 graphically", DefaultLook, 4},
        {"regression, trigonometric fit", "Regression1", "Example 3 graphically", DefaultLook, 4},
        {"regression, numbers inside, axes in front", "Regression1", "Example 1 graphically", InsideLook, 4},
        {"statistics, histogram and normal curve", "Statistischemewertanalyse1", "Example 1 graphically", DefaultLook,
         11},
        {"statistics, on the grid", "Statistischemewertanalyse1", "Example 1 graphically", GridLook, 11},
        {"statistics, numbers inside", "Statistischemewertanalyse1", "Example 1 graphically", InsideLook, 11},
        {"statistics, second example", "Statistischemewertanalyse1", "Example 2 graphically", DefaultLook, 11},
        {"correlation", "ZusammenhangvonMewertreihen1", "Example 1 graphically", DefaultLook, 3},
        {"two correlations", "ZusammenhangvonMewertreihen1", "Example 2 graphically", DefaultLook, 5},
        {"two correlations, numbers inside", "ZusammenhangvonMewertreihen1", "Example 2 graphically", InsideLook, 5},
        {"series of measurements", "Mewertreihen1", "Example 1 graphically", DefaultLook, 0},
    };
    for (const auto& r : rows)
        QTest::newRow(r.Row) << QString::fromLatin1(r.Tool) << QString::fromLatin1(r.Example) << int(r.Look) << r.Texts;
}

// The graph window as a tool's example draws it (a fitted function, a histogram, points, with the result texts
// and the legend line over the dashed grid): every text the canvas recorded, the picture's texts all among
// them, held to the rules at the opening and scrolled each way.
void TestPictureTexts::graphWindowPictures() {
    QFETCH(QString, tool);
    QFETCH(QString, example);
    QFETCH(int, look);
    QFETCH(int, texts);
    QAction* item = program_.Main()->MenuItem(tool);
    QVERIFY(item && item->isEnabled());
    // The options of every tool's graph, as the tool takes them over when it opens.
    const auto kept = GraphSlots;
    const auto restore = qScopeGuard([kept] { GraphSlots = kept; });
    for (GraphSlotRecord& slot : GraphSlots) {
        if (look == GridLook) slot.RasterZeig = true;
        if (look == InsideLook) slot.KoordInnen = slot.Koordvorn = true;
    }
    QStringList found;
    QStringList unrecorded;
    int resultTexts = -1;
    bool graphShown = false;
    const bool opened = MenuWindows::WhileOpen(
        [&] { item->trigger(); },
        [&](QWidget* toolWindow) {
            QAction* run = nullptr;
            for (QAction* a : toolWindow->findChildren<QAction*>())
                if (PictureTextCheck::Plain(a->text()) == example) run = a;
            if (!run) return;
            graphShown = WhileGraphOpen(
                [&] { run->trigger(); },
                [&](TGraphWindow* graph) {
                    found = PictureTextCheck::WindowPictureProblems(graph);
                    unrecorded = UnrecordedGraphTexts(graph);
                    // The result block is shown: each of its lines is a text of the picture.
                    const std::vector<GraphPictureText> shown = graph->PictureTexts();
                    resultTexts = 0;
                    for (const ResultTextItem& line : ResultTextFor(GraphInputData, DecimalComma).Items)
                        resultTexts += std::any_of(shown.begin(), shown.end(),
                                                   [&line](const GraphPictureText& t) { return t.Text == line.Text; });
                });
        },
        MenuWindows::AfterOpeningQueue);
    QVERIFY2(opened, "no tool window came up");
    QVERIFY2(graphShown && resultTexts >= 0, "no graph window came up");
    QCOMPARE(resultTexts, texts);
    QVERIFY2(unrecorded.isEmpty(), qPrintable(QStringLiteral("not recorded:\n") + unrecorded.join(QLatin1Char('\n'))));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestPictureTexts::crossedOnADesktop_data() {
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < DesktopCases().size(); ++i)
        QTest::newRow(DesktopCases()[i].Row) << int(i);
}

// The states in which a desktop showed texts crossed, cut or run together: the tightened rules find every text free.
void TestPictureTexts::crossedOnADesktop() {
    QFETCH(int, row);
    const DesktopCase& state = DesktopCases()[size_t(row)];
    QAction* item = program_.Main()->MenuItem(QString::fromLatin1(state.Window));
    QVERIFY(item && item->isEnabled());
    QStringList found;
    bool entered = false;
    const auto check = [&](QWidget* window) {
        PictureTextCheck::StopRuns(window);
        PictureTextCheck::Settle();
        if (state.Into) state.Into(window);
        PictureTextCheck::Settle();
        entered = window->isVisible();
        for (int k = 0; entered && k < state.Moments; ++k) {
            const QString moment = state.Moment ? QLatin1Char(' ') + state.Moment(k) : QString();
            found << PictureTextCheck::PicturesNow(window, QString::fromLatin1(state.Row) + moment);
            entered = window->isVisible();
        }
    };
    const bool opened = MenuWindows::WhileOpen([&] { item->trigger(); }, check, MenuWindows::AfterOpeningQueue);
    QVERIFY2(opened, "no window came up");
    QVERIFY2(entered, "the window closed on the way into its state");
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPictureTexts)
#include "tst_picturetexts.moc"
