#pragma once
// The texts a window draws into its pictures, held to four rules: each stands whole inside its picture, none
// overlaps another, no rule (grid line or axis) crosses one (a curve may), and its face has every character. The
// pictures are drawn again with the canvas keeping its records (PictureRecords), so the check sees what the canvas
// wrote, in the fonts of the platform the test runs on.
//
//   PictureTextProblems(picture, marks)   the rules applied to one picture's records
//   PicturesNow(window, state)            every paint box of an open window drawn again and checked
//   WindowPictureProblems(window)         the window at its opening, after a short run (Start) or a Calculate
//                                         with its defaults, and with each slider at its two ends
//
// A problem reads "<state> <box>: "<text>" <rule> <what>", e.g.
//   after the run PaintBox2: "t[s]" crossed by the rule (120,14)-(120,300)
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "painter/darstellen.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

namespace PictureTextCheck {

// How long a run goes before Stop is clicked, and how long a window may take to draw after a change.
constexpr int RunMs = 400;
constexpr int SettleMs = 30;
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

// True when the line, as wide as its pen, passes through one of the rectangle's pixels.
inline bool LineCrosses(const PictureLine& line, const QRect& r) {
    const int grow = line.Width / 2;
    const QRect box = r.adjusted(-grow, -grow, grow, grow);
    // Walk the segment in pixel steps (the segments are short enough for that in a test).
    const QPoint a = line.Line.p1();
    const QPoint b = line.Line.p2();
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : double(i) / steps;
        const QPoint p(int(std::lround(a.x() + t * (b.x() - a.x()))), int(std::lround(a.y() + t * (b.y() - a.y()))));
        if (box.contains(p)) return true;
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

// The rules for one picture: every problem once, naming the text, the rule and the other text or line.
inline QStringList PictureTextProblems(const QSize& picture, const PictureMarks& marks) {
    QStringList problems;
    const QRect whole(QPoint(0, 0), picture);
    QList<PictureText> texts;
    for (const PictureText& t : marks.Texts)
        if (!t.Ink.isEmpty()) texts << t;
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
            if (!t.Ink.intersects(u.Ink)) continue;
            const QPoint shift = u.Ink.topLeft() - t.Ink.topLeft();
            if (t.Text == u.Text && std::abs(shift.x()) <= ShadowOffset && std::abs(shift.y()) <= ShadowOffset)
                continue;
            problems
                << QStringLiteral("%1 %2 overlaps %3 %4").arg(Quoted(t), RectText(t.Ink), Quoted(u), RectText(u.Ink));
        }
        for (const PictureLine& l : marks.Lines) {
            if (!l.Rule || !LineCrosses(l, t.Ink)) continue;
            // An opaque text written after the line hides it.
            if (t.Opaque && l.Order < t.Order) continue;
            problems
                << QStringLiteral("%1 %2 crossed by the rule %3").arg(Quoted(t), RectText(t.Ink), LineText(l.Line));
            break;
        }
    }
    return problems;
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

// Lets queued drawing (a paint handler that draws from the event loop) happen.
inline void Settle() {
    QCoreApplication::processEvents();
    QTest::qWait(SettleMs);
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
        const PictureMarks marks = PictureRecords::Of(box->Picture());
        if (qEnvironmentVariableIsSet("PICTURE_TEXTS_VERBOSE")) {
            int rules = 0;
            for (const PictureLine& l : marks.Lines)
                rules += l.Rule;
            qInfo().noquote() << state << BoxName(box) << marks.Texts.size() << "texts," << marks.Lines.size()
                              << "lines," << rules << "rules";
            for (const PictureText& t : marks.Texts)
                qInfo().noquote() << "   " << Quoted(t) << RectText(t.Ink);
        }
        for (const QString& p : PictureTextProblems(box->Picture().size(), marks))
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

// The window at its opening, after a run or calculation, and with each slider at its ends (then back).
inline QStringList WindowPictureProblems(QWidget* window) {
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
    QStringList problems = PicturesNow(window, QStringLiteral("at the opening"));
    if (QPushButton* run = RunButton(window)) {
        const QString name = Plain(run->text()).trimmed();
        RunOnce(run);
        if (window->isVisible()) problems << PicturesNow(window, QStringLiteral("after %1").arg(name));
    }
    int sliders = 0;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        if (!window->isVisible()) break;
        if (!bar->isVisible() || !bar->isEnabled() || PartOfScrollArea(bar, window)) continue;
        ++sliders;
        const QString name = bar->objectName().isEmpty() ? QStringLiteral("slider %1").arg(sliders) : bar->objectName();
        const int value = bar->value();
        const int ends[] = {bar->minimum(), bar->maximum()};
        for (const int end : ends) {
            bar->setValue(end);
            Settle();
            if (!window->isVisible()) break;
            problems << PicturesNow(window, QStringLiteral("%1 at %2").arg(name).arg(end));
        }
        if (window->isVisible()) bar->setValue(value);
    }
    problems.removeDuplicates();
    return problems;
}

} // namespace PictureTextCheck
