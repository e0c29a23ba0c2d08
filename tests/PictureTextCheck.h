#pragma once
// The texts a window draws into its pictures, held to these rules: each stands whole inside its picture; none
// overlaps or touches another, and two texts written apart on one row stand far enough apart not to read as one
// phrase (pieces of one line of text are written in one colour); an index shares rows with its name, a vector sign
// stands on its letter; no line (grid line, axis, curve, arrow, outline of a shape or a picker square) crosses or
// touches one, faint edges of its letters included, apart from what an opaque fill or text cell hides; and its face
// has every character. The pictures are drawn again with the canvas keeping its records (PictureRecords), so the check
// sees what the canvas wrote, in the fonts of the platform the test runs on.
//
//   PictureTextProblems(picture, marks)   the rules applied to one picture's records
//   PicturesNow(window, state)            every paint box of an open window drawn again and checked
//   WindowPictureProblems(window, also)   the window at its opening, after a short run (Start) or a Calculate
//                                         with its defaults, with each slider at its ends and at stops between
//                                         them, and with each choice of its option buttons
//
// A problem reads "<state> <box>: "<text>" <rule> <what>", e.g.
//   after the run PaintBox2: "t[s]" crossed by the rule (120,14)-(120,300)
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "painter/ScenePainter.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"
#include "platform/TColor.h"
#include "simulations/SimFrame.h"

namespace PictureTextCheck {

// How long a run goes before Stop is clicked, the little more given to one that goes on in the event loop, and
// how long a window may take at most to draw after a change.
constexpr int RunMs = 400;
constexpr int SettleMs = 30;
constexpr int SettleTimeoutMs = 5000;
constexpr int DialogPollMs = 50;
// A text drawn twice this close to itself is one text with a shadow or an outline.
constexpr int ShadowOffset = 2;

inline QString Quoted(const PictureText& t) {
    return QLatin1Char('"') + t.Text + QLatin1Char('"');
}

inline QString LineText(const QLine& l) {
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(l.x1()).arg(l.y1()).arg(l.x2()).arg(l.y2());
}

inline QString RectText(const QRect& r) {
    return QStringLiteral("[%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// True when the line, as wide as its pen, comes within gap pixels of the rectangle; the points of the line that
// hidden says are covered (by an opaque text cell) are not seen.
inline bool LineCrosses(const PictureLine& line, const QRect& r, int gap = 0,
                        const std::function<bool(QPoint)>& hidden = {}) {
    const int grow = line.Width / 2 + gap;
    const QRect box = r.adjusted(-grow, -grow, grow, grow);
    // Every pixel of the walk lies in the segment's bounding box: one that misses the box is never near it.
    if (!QRect(line.Line.p1(), line.Line.p2()).normalized().intersects(box)) return false;
    // Walk the segment in pixel steps (the segments are short enough for that in a test).
    const QPoint a = line.Line.p1();
    const QPoint b = line.Line.p2();
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : double(i) / steps;
        const QPoint p(int(std::lround(a.x() + t * (b.x() - a.x()))), int(std::lround(a.y() + t * (b.y() - a.y()))));
        if (box.contains(p) && !(hidden && hidden(p))) return true;
    }
    return false;
}

// The characters of the text its face has no glyph for (they would come from some other face, or as boxes).
inline QString MissingGlyphs(const QString& text, const QFont& font) {
    static QHash<QString, QRawFont> faces;
    const QString key = font.key();
    auto face = faces.find(key);
    if (face == faces.end()) face = faces.insert(key, QRawFont::fromFont(font));
    QString missing;
    for (const QChar ch : text)
        if (!ch.isSpace() && !ch.isSurrogate() && !face->supportsCharacter(ch) && !missing.contains(ch)) missing += ch;
    return missing;
}

// Pixels of background a line leaves between itself and a text's ink, and two texts between their inks: less
// reads as touching.
constexpr int LineGap = 1;
constexpr int TextGap = 2;
// Two texts written apart on one row stand at least this far apart, or they read as one phrase. Pieces of one
// line of text are exempt: written one after another left to right, or written just before the piece they join
// on its left, at most a blank's width (JoinGap) away.
constexpr int PhraseGap = 8;
constexpr int JoinGap = 3;
// An index: a text of at most this many characters, no taller than its name, written right after it, beginning
// at most IndexReach pixels right of the name's ink and less than a line below it. It shares rows with its name,
// or it reads as a text of its own.
constexpr int IndexLength = 3;
constexpr int IndexReach = 3;

// The lines that are rows of a fill (a gradient drawn line by line): each has a neighbour one pixel beside it over
// the same stretch.
inline QList<bool> FillRows(const QList<PictureLine>& lines) {
    std::set<std::tuple<int, int, int, int>> rows; // (horizontal, across, from, to)
    const auto key = [](const QLine& l, int shift) -> std::optional<std::tuple<int, int, int, int>> {
        if (l.dy() == 0) return std::tuple(1, l.y1() + shift, std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2()));
        if (l.dx() == 0) return std::tuple(0, l.x1() + shift, std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2()));
        return std::nullopt;
    };
    for (const PictureLine& l : lines)
        if (const auto k = key(l.Line, 0)) rows.insert(*k);
    QList<bool> fill;
    for (const PictureLine& l : lines) {
        const auto below = key(l.Line, 1), above = key(l.Line, -1);
        fill << (below && (rows.count(*below) > 0 || rows.count(*above) > 0));
    }
    return fill;
}

inline bool RowsShared(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The pixels of background between two inks (0 when they touch or overlap).
inline int InkGap(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

// The colour a text is written in, read from the picture: of its ink's pixels, the one farthest from the colour
// round the ink (its letters are smoothed into that colour, a stroke covering a whole pixel shows the pure colour).
// None without a picture.
inline std::optional<QColor> ColourRound(const QImage* image, const QRect& ink);
inline std::optional<QColor> InkColour(const QImage* image, const QRect& ink) {
    const std::optional<QColor> round = ColourRound(image, ink);
    if (!round) return std::nullopt;
    const QRgb background = round->rgb() & RGB_MASK;
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    QRgb farthest = background;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (const QRgb p = image->pixel(x, y) & RGB_MASK; distance(p, background) > distance(farthest, background))
                farthest = p;
    return QColor(farthest);
}

// Two texts' colours told apart: more than this apart in some channel (smoothing leaves some of the background).
constexpr int ColourTolerance = 80;
inline bool SameColour(const std::optional<QColor>& a, const std::optional<QColor>& b) {
    if (!a || !b) return true;
    return std::abs(a->red() - b->red()) <= ColourTolerance && std::abs(a->green() - b->green()) <= ColourTolerance &&
           std::abs(a->blue() - b->blue()) <= ColourTolerance;
}

// The commonest colour of the pixels just round the ink, or none without a picture.
inline std::optional<QColor> ColourRound(const QImage* image, const QRect& ink) {
    const QRect ring = ink.adjusted(-1, -1, 1, 1);
    if (!image || !image->rect().contains(ring)) return std::nullopt;
    QHash<QRgb, int> around;
    for (int x = ring.left(); x <= ring.right(); ++x) {
        ++around[image->pixel(x, ring.top()) & RGB_MASK];
        ++around[image->pixel(x, ring.bottom()) & RGB_MASK];
    }
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        ++around[image->pixel(ring.left(), y) & RGB_MASK];
        ++around[image->pixel(ring.right(), y) & RGB_MASK];
    }
    QRgb commonest = 0;
    int most = 0;
    for (auto it = around.begin(); it != around.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    return QColor(commonest);
}

// The pixels a text's letters tint at all, faint edges included (what a user sees beside a line), where the
// picture's record of it can be laid out again: written left to right from its cell, its ink as recorded.
// Otherwise the recorded ink.
constexpr int FaintCoverage = 64; // of 255
inline QRect SeenInk(const PictureText& t) {
    static QHash<QString, std::pair<QRect, QRect>> laidOut; // (ink, faint ink) from the cell's top-left
    const QString key = t.Font.key() + QLatin1Char('|') + t.Text;
    auto found = laidOut.find(key);
    if (found == laidOut.end()) {
        const QFontMetrics fm(t.Font);
        const QRect bounds = fm.boundingRect(t.Text).adjusted(-2, -2, 2, 2).translated(0, fm.ascent());
        QImage mask(bounds.size().expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
        mask.fill(0);
        QPainter p(&mask);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(t.Font);
        p.setPen(Qt::black);
        p.drawText(QPoint(-bounds.left(), fm.ascent() - bounds.top()), t.Text);
        p.end();
        QRect ink, faint;
        for (int y = 0; y < mask.height(); ++y) {
            const uchar* row = mask.constScanLine(y);
            for (int x = 0; x < mask.width(); ++x) {
                if (row[x] >= FaintCoverage) faint |= QRect(x, y, 1, 1);
                if (row[x] >= 128) ink |= QRect(x, y, 1, 1);
            }
        }
        found = laidOut.insert(key, {ink.translated(bounds.topLeft()), faint.translated(bounds.topLeft())});
    }
    const QPoint at = t.Cell.topLeft();
    if (found->first.translated(at) != t.Ink) return t.Ink;
    return found->second.translated(at) | t.Ink;
}

// A vector sign (an arrow written as a text of its own over a letter) stands on its letter, at most this many
// pixels of background between, or it reads as a mark of its own.
constexpr int SignReach = 10;
// How far below a sign its letter is looked for.
constexpr int SignSearch = 30;
inline bool IsVectorSign(const QString& text) {
    return text == QString(QChar(0x2192));
}

// The rules for one picture: every problem once, naming the text, the rule and the other text or line.
inline QStringList PictureTextProblems(const QSize& picture, const PictureMarks& marks, const QImage* image = nullptr) {
    QStringList problems;
    const QRect whole(QPoint(0, 0), picture);
    QList<PictureText> texts;
    for (const PictureText& t : marks.Texts)
        if (!t.Ink.isEmpty()) texts << t;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PictureText& a, const PictureText& b) { return a.Order < b.Order; });
    const QList<bool> fill = FillRows(marks.Lines);
    // Pieces of one line of text that join (no blank between) are written in one colour: two names in two colours
    // are two texts however they were written.
    QList<std::optional<QColor>> colours;
    for (const PictureText& t : texts)
        colours << InkColour(image, t.Ink);
    const auto oneColour = [&colours](qsizetype i, qsizetype j) { return SameColour(colours[i], colours[j]); };
    // Runs of texts written one after another, each beside the one before on its row and right of its start:
    // the pieces of one line of text (a formula, a name with its index).
    QList<int> run(texts.size(), 0);
    for (qsizetype i = 1; i < texts.size(); ++i) {
        const QRect& a = texts[i - 1].Ink;
        const QRect& b = texts[i].Ink;
        run[i] = run[i - 1] + (RowsShared(a, b) && b.left() > a.left() ? 0 : 1);
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const PictureText& t = texts[i];
        if (!whole.contains(t.Ink) || !t.Visible.contains(t.Ink))
            problems << QStringLiteral("%1 %2 not whole inside its picture (seen %3)")
                            .arg(Quoted(t), RectText(t.Ink), RectText(t.Visible & whole));
        const QString missing = MissingGlyphs(t.Text, t.Font);
        if (!missing.isEmpty())
            problems
                << QStringLiteral("%1 has \"%2\" missing from its face %3").arg(Quoted(t), missing, t.Font.family());
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const PictureText& u = texts[j];
            const int gap = InkGap(t.Ink, u.Ink);
            const bool sameRow = RowsShared(t.Ink, u.Ink);
            // Pieces of one line of text (a formula, a name with its index or vector sign) are written one after
            // the other: beside each other left to right, or one over the other.
            const bool pieces = ((j == i + 1 && (!sameRow || gap <= JoinGap)) || run[i] == run[j]) &&
                                (oneColour(i, j) || gap > JoinGap);
            if (j == i + 1 && u.Text.size() <= IndexLength && u.Ink.height() <= t.Ink.height() &&
                u.Ink.top() > t.Ink.bottom() && gap <= t.Ink.height() && u.Ink.left() >= t.Ink.right() - 1 &&
                u.Ink.left() <= t.Ink.right() + IndexReach)
                problems << QStringLiteral("%1 %2 stands apart from %3 %4, whose index it is")
                                .arg(Quoted(u), RectText(u.Ink), Quoted(t), RectText(t.Ink));
            if (gap >= TextGap && (pieces || !sameRow || gap >= PhraseGap)) continue;
            const QPoint shift = u.Ink.topLeft() - t.Ink.topLeft();
            if (t.Text == u.Text && std::abs(shift.x()) <= ShadowOffset && std::abs(shift.y()) <= ShadowOffset)
                continue;
            if (t.Ink.intersects(u.Ink))
                problems << QStringLiteral("%1 %2 overlaps %3 %4")
                                .arg(Quoted(t), RectText(t.Ink), Quoted(u), RectText(u.Ink));
            else if (pieces)
                continue; // pieces may join
            else if (gap < TextGap)
                problems << QStringLiteral("%1 %2 touches %3 %4")
                                .arg(Quoted(t), RectText(t.Ink), Quoted(u), RectText(u.Ink));
            else
                problems << QStringLiteral("%1 %2 runs into %3 %4 as one phrase")
                                .arg(Quoted(t), RectText(t.Ink), Quoted(u), RectText(u.Ink));
        }
        const QRect seen = SeenInk(t);
        if (IsVectorSign(t.Text)) {
            // The letter under the sign (a thin arrow, seen by its faint pixels too): the nearest text below it that
            // shares columns with it.
            const PictureText* letter = nullptr;
            for (const PictureText& u : texts)
                if (&u != &t && u.Ink.top() > seen.bottom() && u.Ink.top() - seen.bottom() <= SignSearch &&
                    u.Ink.left() <= seen.right() && seen.left() <= u.Ink.right() &&
                    (!letter || u.Ink.top() < letter->Ink.top()))
                    letter = &u;
            if (letter && letter->Ink.top() - seen.bottom() - 1 > SignReach)
                problems << QStringLiteral("%1 %2 floats %3 px over %4 %5, whose vector sign it is")
                                .arg(Quoted(t), RectText(seen))
                                .arg(letter->Ink.top() - seen.bottom() - 1)
                                .arg(Quoted(*letter), RectText(letter->Ink));
        }
        for (qsizetype k = 0; k < marks.Lines.size(); ++k) {
            const PictureLine& l = marks.Lines[k];
            if (fill[k]) continue;
            // An opaque text written after the line hides the part under its cell (drawn on a layer of its own and
            // laid over the picture, its cell has not cut the line from the records); the rest keeps off its ink.
            // An opaque text written after the line hides the part under its cell. A text and a line on layers of
            // their own have no order: the picture, when given, tells where the line shows.
            const auto hidden = [&t, &l, image](QPoint p) {
                if (t.Opaque && l.Order < t.Order && t.Cell.contains(p)) return true;
                return image && image->valid(p) && fromQColor(QColor(image->pixel(p))) != l.Color;
            };
            if (!LineCrosses(l, seen, LineGap, hidden)) continue;
            problems << QStringLiteral("%1 %2 crossed by the %3 %4")
                            .arg(Quoted(t), RectText(t.Ink), l.Rule ? QStringLiteral("rule") : QStringLiteral("line"),
                                 LineText(l.Line));
            break;
        }
    }
    return problems;
}

// The simulation's scene drawn afresh into its box with the canvas keeping its records.
inline PictureMarks DrawnMarks(PaintBox* box) {
    PictureRecords::SetEnabled(true);
    ResetPainterCache();
    DrawSimulation(box);
    PictureMarks marks = PictureRecords::Of(box->Picture());
    PictureRecords::SetEnabled(false);
    return marks;
}

inline QList<PaintBox*> ShownBoxes(QWidget* window) {
    QList<PaintBox*> boxes;
    for (PaintBox* box : window->findChildren<PaintBox*>())
        if (box->isVisible() && box->width() > 0 && box->height() > 0) boxes << box;
    return boxes;
}

inline QString BoxName(const PaintBox* box) {
    return box->objectName().isEmpty() ? QStringLiteral("PaintBox") : box->objectName();
}

// Lets queued drawing (a paint handler that draws from the event loop) happen: the loop runs until a timer set
// behind what is queued now has fired, and again for what that queued in turn. Waiting on that instead of a fixed
// time keeps a loaded machine from checking a picture before it is drawn, and the walk from idling.
constexpr int SettleRounds = 3;
inline void Settle() {
    for (int round = 0; round < SettleRounds; ++round) {
        QObject behind; // the timer goes with it if the loop never gets there
        bool reached = false;
        QTimer::singleShot(0, &behind, [&reached] { reached = true; });
        static_cast<void>(QTest::qWaitFor([&reached] { return reached; }, SettleTimeoutMs));
    }
    QCoreApplication::processEvents();
}

// Every paint box of the window drawn again from scratch and checked; problems prefixed with the state.
inline QStringList PicturesNow(QWidget* window, const QString& state) {
    QStringList problems;
    const QList<PaintBox*> boxes = ShownBoxes(window);
    PictureRecords::SetEnabled(true);
    ResetPainterCache();
    for (PaintBox* box : boxes) {
        box->Invalidate();
        box->repaint();
    }
    Settle();
    for (PaintBox* box : boxes) {
        if (!box) continue;
        PictureMarks marks = PictureRecords::Of(box->Picture());
        // A scene box that shows the picture composed last (a window repainting from its frame) has had nothing
        // drawn while the records were kept: it is composed again.
        const auto* simulation = qobject_cast<TSimForm*>(window);
        if (marks.Texts.isEmpty() && marks.Lines.isEmpty() && simulation && OpenSimulationForm() == window &&
            simulation->SceneBox() == box) {
            DrawSimulation(box);
            Settle();
            marks = PictureRecords::Of(box->Picture());
        }
        if (qEnvironmentVariableIsSet("PICTURE_TEXTS_VERBOSE")) {
            int rules = 0;
            for (const PictureLine& l : marks.Lines)
                rules += l.Rule;
            qInfo().noquote() << state << BoxName(box) << marks.Texts.size() << "texts," << marks.Lines.size()
                              << "lines," << rules << "rules";
            for (const PictureText& t : marks.Texts)
                qInfo().noquote() << "   " << Quoted(t) << RectText(t.Ink) << "cell" << RectText(t.Cell)
                                  << (t.Opaque ? "opaque" : "clear") << "order" << t.Order;
            if (qEnvironmentVariableIntValue("PICTURE_TEXTS_VERBOSE") > 1)
                for (const PictureLine& l : marks.Lines)
                    qInfo().noquote() << "    line" << LineText(l.Line) << (l.Rule ? "rule" : "curve") << "width"
                                      << l.Width << "order" << l.Order;
        }
        const QString saveTo = qEnvironmentVariable("PICTURE_TEXTS_SAVE");
        if (!saveTo.isEmpty()) {
            static int saved = 0;
            box->Picture().save(QStringLiteral("%1/%2-%3-%4.png")
                                    .arg(saveTo)
                                    .arg(++saved)
                                    .arg(state, BoxName(box))
                                    .replace(QLatin1Char(' '), QLatin1Char('_')));
        }
        for (const QString& p : PictureTextProblems(box->Picture().size(), marks, &box->Picture()))
            problems << QStringLiteral("%1 %2: %3").arg(state, BoxName(box), p);
    }
    PictureRecords::SetEnabled(false);
    return problems;
}

inline QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The button that starts a run or a calculation with the defaults, if the window has one.
inline QPushButton* RunButton(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        const QString text = Plain(b->text()).trimmed();
        if (text.compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0 ||
            text.startsWith(QLatin1String("Calculat"), Qt::CaseInsensitive))
            return b;
    }
    return nullptr;
}

// True while RunOnce lets a run go on; otherwise a run the window starts by itself is stopped at once, so that
// every picture is checked at rest.
inline bool& RunAllowed() {
    static bool allowed = false;
    return allowed;
}

inline void StopRuns(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && Plain(b->text()).trimmed() == QLatin1String("Stop")) b->click();
}

// Clicks the button; a run it starts is stopped after RunMs (or ends by itself).
inline void RunOnce(QPushButton* button) {
    RunAllowed() = true;
    const QString caption = button->text();
    QPointer<QPushButton> guard(button);
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [guard, caption] {
        // Only a running loop shows a new caption (Stop); an ended run is not started again.
        if (guard && guard->isEnabled() && guard->text() != caption) guard->click();
    });
    stop.start(RunMs);
    button->click();
    // A run that goes on in the event loop (a timer) runs until Stop too.
    if (guard && guard->text() != caption) {
        QTest::qWait(RunMs + SettleMs);
        if (guard && guard->text() != caption && guard->isEnabled()) guard->click();
    }
    RunAllowed() = false;
    Settle();
}

// The scroll bars of lists and text fields are no sliders of the window.
inline bool PartOfScrollArea(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// Where the walk sets each slider, as parts of its range: its ends, and between them near each end (a short arrow
// whose name meets a body) and the middle. Every stop costs a drawing of the window's pictures.
constexpr double SliderStops[] = {0, 1.0 / 12, 0.5, 11.0 / 12, 1};

// The window at its opening, after a run or calculation, and with each slider at its stops (then back).
// also: a further check of the window (its layout) run in each of these states, its problems prefixed with the state.
inline QStringList WindowPictureProblems(QWidget* window, const std::function<QStringList(QWidget*)>& also = {}) {
    const auto checkNow = [window, &also](const QString& state) {
        QStringList found = PicturesNow(window, state);
        if (also)
            for (const QString& p : also(window))
                found << QStringLiteral("%1: %2").arg(state, p);
        return found;
    };
    // A dialog a run or a slider opens (a question, a file dialog) is closed, and a run the window starts by itself
    // is stopped, so that the check never waits.
    QTimer dialogs;
    QPointer<QWidget> checked(window);
    QObject::connect(&dialogs, &QTimer::timeout, [checked] {
        if (!checked) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != checked && !modal->isAncestorOf(checked)) modal->close();
        if (!RunAllowed()) StopRuns(checked);
    });
    dialogs.start(DialogPollMs);
    StopRuns(window);
    Settle();
    QStringList problems = checkNow(QStringLiteral("at the opening"));
    if (QPushButton* run = RunButton(window)) {
        const QString name = Plain(run->text()).trimmed();
        RunOnce(run);
        if (window->isVisible()) problems << checkNow(QStringLiteral("after %1").arg(name));
    }
    int sliders = 0;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        if (!window->isVisible()) break;
        if (!bar->isVisible() || !bar->isEnabled() || PartOfScrollArea(bar, window)) continue;
        ++sliders;
        const QString name = bar->objectName().isEmpty() ? QStringLiteral("slider %1").arg(sliders) : bar->objectName();
        const int value = bar->value();
        int last = value;
        for (const double stop : SliderStops) {
            const int at = bar->minimum() + int(std::lround(stop * (bar->maximum() - bar->minimum())));
            if (at == last) continue;
            last = at;
            bar->setValue(at);
            Settle();
            if (!window->isVisible()) break;
            problems << checkNow(QStringLiteral("%1 at %2").arg(name).arg(at));
        }
        if (window->isVisible()) bar->setValue(value);
    }
    // Each choice of the window's option buttons (a scene, a material, a mode), then the choices it opened with.
    QList<QPointer<QRadioButton>> chosen, choices;
    for (QRadioButton* r : window->findChildren<QRadioButton*>()) {
        if (PartOfScrollArea(r, window)) continue;
        (r->isChecked() ? chosen : choices) << r;
    }
    for (const QPointer<QRadioButton>& r : choices) {
        if (!window->isVisible()) break;
        if (!r || !r->isVisible() || !r->isEnabled() || r->isChecked()) continue;
        r->click();
        Settle();
        if (!window->isVisible()) break;
        problems << checkNow(QStringLiteral("\"%1\" chosen").arg(Plain(r->text()).trimmed()));
        for (const QPointer<QRadioButton>& back : chosen)
            if (back && back->isVisible() && back->isEnabled() && !back->isChecked()) back->click();
        Settle();
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace PictureTextCheck
