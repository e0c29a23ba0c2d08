// The windows on a real desktop: an X server (Xvfb, 1280 x 1024) with a window manager (openbox), both started
// and stopped by this program. Every window of the opening table is opened from its menu item as a user would
// open it, several times, and checked for what only a window system shows: it comes up active and on top,
// centred on the screen's available area every time, offered neither minimise nor maximise, its editable
// fields take typed keys, no control lies under another widget, the texts of labels and buttons fit their
// controls in the real fonts, and the texts its pictures draw stand free in every state the picture-text check
// walks through; a simulation window opens with the focus off its Close button, and a click into its picture
// followed by Return or Space leaves it open. Message boxes, print dialogs, the print preview and the help window open
// centred over the window that opened them, and the help window stays above that window when it is clicked, also when a
// real click (through the X server, so that the window manager raises the window) lands on the window's title
// bar or inside it. The lattice viewer's control panel opens beside the picture, covering none of it.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include "../MenuWindows.h"
#include "../PictureTextCheck.h"
#include "../RefusedThreads.h"
#include "../RowReport.h"
#include "../analysis/PdfText.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "platform/HelpSystem.h"
#include "platform/PaintBox.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"
#include "platform/Skin.h"
#include "platform/TColor.h"
#include "platform/WindowPlacement.h"
#include "reference/LatticeControls.h"
#include "reference/LatticeEngine.h"
#include "reference/LatticeOptions.h"
#include "reference/LatticeView.h"
#include "reference/PhysicalConstants.h"
#include "reference/SpaceGridStructures.h"
#include "simulations/SimFrame.h"
#include "tools/FormulaLibraryWindow.h"

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;
// Waits for the X server, the window manager and each window; generous for a loaded machine, never reached
// when all is well.
constexpr int StartTimeoutMs = 20000;
constexpr int WindowTimeoutMs = 10000;
constexpr int PollMs = 20;
// What a group box's frame leaves of its width for the title.
constexpr int GroupBoxTitleMargins = 16;
// How often each window is opened: a placement that depends on timing shows up in some openings only.
constexpr int Openings = 3;
// Half a pixel each way from halving an odd size, in both axes.
constexpr int CentreTolerance = 2;
constexpr int CalendarHelpContext = 10000;
// A point this far inside a window's corner is the window's own, not its frame's.
constexpr int ClickInset = 6;
// How long after the window manager has framed a window the placement may still move it.
constexpr int PlacementSettleMs = 1500;
// How long the window manager is held still while a window is shown, as on a busy machine: longer than the
// placement's settling time.
constexpr int StallMs = PlacementSettleMs + 500;

// ---------------------------------------------------------------- the X session

// A child process that ends with this program, however it ends.
pid_t Spawn(const QList<QByteArray>& args, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The X server and the window manager run without tools preloaded into the test (a leak checker).
    unsetenv("LD_PRELOAD");
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    // A stopped process would keep the termination pending.
    kill(pid, SIGCONT);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// The output of a short X client (xprop), empty when it fails.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(WindowTimeoutMs) || p.exitCode() != 0) return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

class XSession {
public:
    ~XSession() {
        Stop(wm_);
        Stop(server_);
    }

    // DISPLAY set to a new server with a window manager running on it; the error otherwise.
    QString Start() {
        int fds[2];
        if (pipe(fds) != 0) return QStringLiteral("no pipe for Xvfb");
        // -displayfd: the server picks a free display and writes its number once it accepts clients.
        server_ = Spawn({"Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0",
                         QByteArray::number(ScreenWidth) + 'x' + QByteArray::number(ScreenHeight) + "x24", "-nolisten",
                         "tcp", "-noreset"},
                        fds[1]);
        close(fds[1]);
        QByteArray number;
        pollfd wait{fds[0], POLLIN, 0};
        while (!number.endsWith('\n') && poll(&wait, 1, StartTimeoutMs) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1) break;
            number += c;
        }
        close(fds[0]);
        if (!number.endsWith('\n'))
            return QStringLiteral("Xvfb could not be started (is the package xvfb installed? scripts/setup.sh "
                                  "installs it)");
        const QByteArray display = ':' + number.trimmed();
        setenv("DISPLAY", display.constData(), 1);
        wm_ = Spawn({"openbox", "--sm-disable"});
        QElapsedTimer since;
        since.start();
        while (!Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"))) {
            if (waitpid(wm_, nullptr, WNOHANG) != 0) wm_ = 0;
            if (since.hasExpired(StartTimeoutMs) || wm_ == 0)
                return QStringLiteral("openbox did not start on %1 (packages openbox and x11-utils)")
                    .arg(QString::fromLatin1(display));
            usleep(PollMs * 1000);
        }
        return QString();
    }

    pid_t WindowManager() const { return wm_; }

private:
    pid_t server_ = 0;
    pid_t wm_ = 0;
};

// ---------------------------------------------------------------- real clicks

// Clicks as the X server gets them from a mouse (its XTEST extension), so that the window manager sees them too:
// QTest's clicks reach the program only.
class XPointer {
public:
    XPointer() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c_, &Extension);
        usable_ = extension && extension->present;
    }
    ~XPointer() { xcb_disconnect(c_); }
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;
    bool Usable() const { return usable_; }

    // Moves the pointer to the point of the screen and clicks the left button there.
    void Click(const QPoint& at) {
        constexpr uint8_t MotionNotify = 6;
        constexpr uint8_t ButtonPress = 4;
        constexpr uint8_t ButtonRelease = 5;
        constexpr uint8_t LeftButton = 1;
        Fake(MotionNotify, 0, at);
        Fake(ButtonPress, LeftButton, at);
        Fake(ButtonRelease, LeftButton, at);
        // A round trip: the server has taken the input when it answers.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

private:
    // The extension's FakeInput request.
    struct FakeInput {
        uint8_t majorOpcode;
        uint8_t minorOpcode;
        uint16_t length;
        uint8_t type;
        uint8_t detail;
        uint8_t pad0[2];
        uint32_t time;
        xcb_window_t root;
        uint8_t pad1[8];
        int16_t rootX;
        int16_t rootY;
        uint8_t pad2[7];
        uint8_t deviceId;
    };
    static_assert(sizeof(FakeInput) == 36);

    void Fake(uint8_t type, uint8_t detail, const QPoint& at) {
        if (!usable_) return;
        constexpr uint8_t FakeInputOpcode = 2;
        static const xcb_protocol_request_t request = {2, &Extension, FakeInputOpcode, 1};
        FakeInput in{};
        in.type = type;
        in.detail = detail;
        in.root = root_;
        in.rootX = int16_t(at.x());
        in.rootY = int16_t(at.y());
        iovec parts[4];
        parts[2].iov_base = &in;
        parts[2].iov_len = sizeof in;
        parts[3].iov_base = nullptr;
        parts[3].iov_len = 0;
        xcb_send_request(c_, 0, parts + 2, &request);
        xcb_flush(c_);
    }

    static inline xcb_extension_t Extension = {"XTEST", 0};
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    bool usable_ = false;
};

// ---------------------------------------------------------------- what the window manager says

// The client windows bottom to top and the active one, as the window manager announces them.
struct Stacking {
    QList<WId> Order;
    WId Active = 0;
};

QList<WId> WindowIds(const QString& line) {
    QList<WId> ids;
    const int hash = line.indexOf(QLatin1Char('#'));
    if (hash < 0) return ids;
    for (const QString& part : line.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << part.trimmed().toULongLong(nullptr, 16);
    return ids;
}

Stacking ReadStacking() {
    Stacking s;
    const QString out = Run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("-notype"), QStringLiteral("_NET_ACTIVE_WINDOW"),
                             QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("_NET_ACTIVE_WINDOW"))) s.Active = WindowIds(line).value(0);
        if (line.startsWith(QLatin1String("_NET_CLIENT_LIST_STACKING"))) s.Order = WindowIds(line);
    }
    return s;
}

QString Named(const QWidget* w) {
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}

// What keeps the window from being up as it should: active (for the application and the window manager), on
// top of the stacking order, framed and wholly on the available area with its frame. Looks without waiting.
QStringList PlacementProblems(QWidget* window) {
    QStringList problems;
    const QString name = window->windowTitle();
    if (QApplication::activeWindow() != window) problems << QStringLiteral("%1: not the active window").arg(name);
    const Stacking s = ReadStacking();
    if (s.Order.isEmpty() || s.Order.last() != window->winId() || s.Active != window->winId())
        problems << QStringLiteral("%1: not on top / not active for the window manager").arg(name);
    // The window system's frame: the widget's copy follows only when the window moves.
    const QRect frame = window->windowHandle()->frameGeometry();
    if (frame == window->geometry()) problems << QStringLiteral("%1: no frame from the window manager").arg(name);
    if (!window->screen()->availableGeometry().contains(frame))
        problems << QStringLiteral("%1: frame (%2, %3, %4 x %5) not wholly on the available area")
                        .arg(name)
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height());
    return problems;
}

// The same once the window has had the time to come up.
QStringList SettledPlacementProblems(QWidget* window) {
    static_cast<void>(QTest::qWaitFor([&] { return PlacementProblems(window).isEmpty(); }, WindowTimeoutMs));
    return PlacementProblems(window);
}

// The frame centred over the rectangle (kept inside the available area), or what is wrong.
QStringList CentringProblems(QWidget* window, const QRect& over, const QString& where) {
    const QRect frame = window->windowHandle()->frameGeometry();
    const QRect expected = CentredFrame(frame.size(), over, window->screen()->availableGeometry());
    if ((frame.topLeft() - expected.topLeft()).manhattanLength() <= CentreTolerance) return {};
    return {QStringLiteral("%1: frame at (%2, %3), centred %4 at (%5, %6)")
                .arg(window->windowTitle())
                .arg(frame.x())
                .arg(frame.y())
                .arg(where)
                .arg(expected.x())
                .arg(expected.y())};
}

QStringList CentredOnScreen(QWidget* window) {
    return CentringProblems(window, window->screen()->availableGeometry(), QStringLiteral("on the screen"));
}

QStringList CentredOver(QWidget* window, QWidget* opener) {
    return CentringProblems(window, opener->windowHandle()->frameGeometry(),
                            QStringLiteral("over \"%1\"").arg(opener->windowTitle()));
}

// What the window manager offers for the window besides moving and closing it.
QStringList TitleButtonProblems(QWidget* window) {
    const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                                      QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    QStringList problems;
    for (const char* action :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        if (out.contains(QLatin1String(action)))
            problems << QStringLiteral("%1: the window manager offers %2").arg(window->windowTitle(), action);
    if (!out.contains(QLatin1String("_NET_WM_ACTION_CLOSE")))
        problems << QStringLiteral("%1: the window manager offers no close").arg(window->windowTitle());
    return problems;
}

// A check's problems once the window has had the time to settle where it goes.
QStringList Settled(QWidget* window, const std::function<QStringList(QWidget*)>& check) {
    static_cast<void>(QTest::qWaitFor([&] { return check(window).isEmpty(); }, WindowTimeoutMs));
    return check(window);
}

// ---------------------------------------------------------------- controls

bool Shown(const QWidget* w) {
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Parts of other controls (the line edit of a spin box, the scroll bars of a list, a combo box's edit).
bool IsPartOfControl(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (IsControl(p)) return true;
    return w->objectName().startsWith(QLatin1String("qt_"));
}

QList<QWidget*> ShownWidgets(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !Shown(w) || IsPartOfControl(w, window)) continue;
        out << w;
    }
    return out;
}

// The part of a label its text takes, in the label's coordinates.
QRect LabelTextRect(const QLabel* label) {
    const QRect text =
        QFontMetrics(label->font()).boundingRect(label->contentsRect(), int(label->alignment()), label->text());
    return text.intersected(label->rect());
}

QString PlainText(QString text) {
    // Built once: the layout check strips every caption of every state, and each build compiles the pattern.
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    text.remove(mnemonic);
    return text;
}

int TextWidth(const QWidget* w, const QString& text) {
    int width = 0;
    for (const QString& line : PlainText(text).split(QLatin1Char('\n')))
        width = std::max(width, QFontMetrics(w->font()).horizontalAdvance(line));
    return width;
}

// The pixels a label's letters cover, in the window's coordinates; empty for a label without plain text.
QRect LabelInk(const QLabel* label, const QWidget* window) {
    if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())) || label->text().contains(u'\n'))
        return {};
    const QFontMetrics fm(label->font());
    const QRect text = QFontMetrics(label->font())
                           .boundingRect(label->contentsRect(), int(label->alignment()), PlainText(label->text()));
    const int baseline = text.top() + fm.ascent();
    const QRect ink = fm.tightBoundingRect(PlainText(label->text())).translated(text.left(), baseline);
    return QRect(label->mapTo(window, ink.topLeft()), ink.size());
}

// Pixels of background between a text's letters and another control or text, or a frame: less reads as touching.
constexpr int TextClearance = 2;
// The smallest font a label's text is read in (a subscript written smaller shows as a dot or a comma).
constexpr int LegiblePixels = 9;

// The pixels of background between two rectangles (0 when they touch or overlap).
int Clearance(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

// Where a label's letters meet another control, another label's letters or the frame of a group box they do not
// belong to (a group drawn over another shows the other's frame through it); the letters a widget stacked above
// hides.
QStringList LabelClearanceProblems(QWidget* window, const QList<QWidget*>& shown) {
    QStringList problems;
    const QString title = window->windowTitle();
    // Each label's letters worked out once: they are compared with every other widget's.
    QHash<const QLabel*, QRect> inks;
    for (QWidget* w : shown)
        if (auto* label = qobject_cast<QLabel*>(w)) inks.insert(label, LabelInk(label, window));
    for (QWidget* w : shown) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label) continue;
        const QRect ink = inks.value(label);
        if (ink.isEmpty()) continue;
        const bool caption = PlainText(label->text()).trimmed().endsWith(u':');
        if (QFontInfo(label->font()).pixelSize() < LegiblePixels)
            problems << QStringLiteral("%1: %2 is written %3 px high, too small to read")
                            .arg(title, Named(label))
                            .arg(QFontInfo(label->font()).pixelSize());
        // The letters a user sees: no control stacked above covers a pixel of them (labels and group boxes are
        // transparent).
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            QWidget* hit = nullptr;
            for (int x = ink.left(); x <= ink.right() && !hit; ++x) {
                QWidget* at = window->childAt(QPoint(x, y));
                if (at && at != label && !label->isAncestorOf(at) && !at->isAncestorOf(label) && IsControl(at))
                    hit = at;
            }
            if (hit) {
                problems << QStringLiteral("%1: the letters of %2 lie under %3").arg(title, Named(label), Named(hit));
                break;
            }
        }
        for (QWidget* other : shown) {
            if (other == w || other->isAncestorOf(w) || w->isAncestorOf(other)) continue;
            const QRect place(other->mapTo(window, QPoint(0, 0)), other->size());
            if (auto* box = qobject_cast<QGroupBox*>(other)) {
                // The frame: the box's edges, its top at the middle of the title's line.
                const int top = place.top() + QFontMetrics(box->font()).height() / 2;
                const QRect edges[] = {QRect(place.left(), top, place.width(), 1),
                                       QRect(place.left(), place.bottom(), place.width(), 1),
                                       QRect(place.left(), top, 1, place.bottom() - top + 1),
                                       QRect(place.right(), top, 1, place.bottom() - top + 1)};
                for (const QRect& edge : edges)
                    if (Clearance(ink, edge) < TextClearance) {
                        problems << QStringLiteral("%1: the frame of %2 runs through or along %3")
                                        .arg(title, Named(other), Named(label));
                        break;
                    }
                continue;
            }
            // A caption keeps clear of its value beside it, and a label of the control beside it on its row (a
            // caption over its slider may stand close).
            QRect near;
            if (auto* otherLabel = qobject_cast<QLabel*>(other)) {
                if (caption) near = inks.value(otherLabel);
            } else if (IsControl(other) && ink.top() <= place.bottom() && place.top() <= ink.bottom()) {
                near = place;
            }
            if (near.isEmpty() || Clearance(ink, near) >= TextClearance) continue;
            problems << QStringLiteral("%1: the letters of %2 touch %3").arg(title, Named(label), Named(other));
        }
    }
    return problems;
}

// The room a button's style leaves for its caption (and icon).
int ButtonTextRoom(const QAbstractButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) element = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(b)) element = QStyle::SE_RadioButtonContents;
    int room = b->style()->subElementRect(element, &option, b).width();
    if (!b->icon().isNull()) room -= b->iconSize().width() + 4;
    return room;
}

// Texts that do not fit their control, and controls or texts lying under another widget or outside their
// parents.
QStringList LayoutProblems(QWidget* window) {
    QStringList problems;
    const QString title = window->windowTitle();
    for (QWidget* w : ShownWidgets(window)) {
        // Text fits.
        int need = 0;
        int room = 0;
        QRect probe;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
                continue;
            need = TextWidth(label, label->text());
            room = label->contentsRect().width() - std::max(0, label->indent()) - 2 * label->margin();
            probe = LabelTextRect(label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty()) {
                need = TextWidth(button, button->text());
                room = ButtonTextRoom(button);
            }
            probe = w->rect();
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            need = QFontMetrics(box->font()).horizontalAdvance(PlainText(box->title()));
            room = box->width() - GroupBoxTitleMargins;
            probe = QRect();
        } else if (IsControl(w)) {
            probe = w->rect();
        }
        if (need > room)
            problems << QStringLiteral("%1: text of %2 needs %3 px, has %4").arg(title, Named(w)).arg(need).arg(room);
        if (probe.isEmpty()) continue;
        // Covered or cut: the points a user would look at or click must belong to the control.
        const QRect inner = probe.adjusted(2, 2, -2, -2).isValid() ? probe.adjusted(2, 2, -2, -2) : probe;
        const QPoint points[] = {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(),
                                 inner.bottomRight()};
        for (const QPoint& p : points) {
            const QPoint inWindow = w->mapTo(window, p);
            QString cut;
            for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
                if (!a->rect().contains(w->mapTo(a, p))) {
                    cut = Named(a);
                    break;
                }
                if (a == window) break;
            }
            if (!cut.isEmpty()) {
                problems << QStringLiteral("%1: %2 runs out of %3").arg(title, Named(w), cut);
                break;
            }
            QWidget* hit = window->childAt(inWindow);
            if (hit && hit != w && !w->isAncestorOf(hit)) {
                problems << QStringLiteral("%1: %2 lies under %3").arg(title, Named(w), Named(hit));
                break;
            }
        }
    }
    problems << LabelClearanceProblems(window, ShownWidgets(window));
    problems.removeDuplicates();
    return problems;
}

// ---------------------------------------------------------------- typed keys

// Keys as the window system delivers them: through the window, its shortcuts and the application's filters,
// to the focused control.
void Type(QWidget* window, const QString& keys) {
    for (const QChar c : keys)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}
void Press(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
}

bool Focus(QWidget* field) {
    field->setFocus(Qt::MouseFocusReason);
    QWidget* focus = QApplication::focusWidget();
    return focus == field || field->isAncestorOf(focus);
}

// Every editable field takes digits (letters where it takes any text), Backspace and Delete; each is left
// with its text as it was.
QStringList TypingProblems(QWidget* window) {
    QStringList problems;
    const QString title = window->windowTitle();
    for (QWidget* w : ShownWidgets(window)) {
        if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
        auto* edit = qobject_cast<QLineEdit*>(w);
        auto* spin = qobject_cast<QAbstractSpinBox*>(w);
        auto* text = qobject_cast<QTextEdit*>(w);
        auto* plain = qobject_cast<QPlainTextEdit*>(w);
        if (edit && edit->isReadOnly()) continue;
        if (spin && spin->isReadOnly()) continue;
        if (text && text->isReadOnly()) continue;
        if (plain && plain->isReadOnly()) continue;
        if (!edit && !spin && !text && !plain) continue;
        if (!Focus(w)) {
            problems << QStringLiteral("%1: %2 does not take the focus").arg(title, Named(w));
            continue;
        }
        const QString what = Named(w);
        if (auto* time = qobject_cast<QDateTimeEdit*>(w)) {
            // A click into the middle of the first section, then its new value.
            const QDateTime before = time->dateTime();
            const auto* text = time->findChild<QLineEdit*>();
            const int middle = QFontMetrics(text->font()).horizontalAdvance(time->sectionText(time->sectionAt(0))) / 2;
            QTest::mouseClick(
                window->windowHandle(), Qt::LeftButton, {},
                text->mapTo(window, QPoint(text->contentsRect().left() + 2 + middle, text->height() / 2)));
            QTest::qWait(0);
            Type(window, QStringLiteral("10"));
            const QString shown = time->sectionText(time->sectionAt(0));
            if (shown != QLatin1String("10"))
                problems << QStringLiteral("%1: %2 shows \"%3\" after typing 10").arg(title, what, shown);
            time->setDateTime(before);
        } else if (spin) {
            const QVariant value = spin->property("value");
            spin->selectAll();
            Type(window, QStringLiteral("1"));
            if (!spin->text().contains(QLatin1Char('1')))
                problems << QStringLiteral("%1: %2 does not take a typed digit").arg(title, what);
            spin->setProperty("value", value);
        } else if (edit) {
            const QString before = edit->text();
            const bool anyText = edit->inputMask().isEmpty() && !edit->validator();
            edit->selectAll();
            Press(window, Qt::Key_Delete);
            const QString cleared = edit->text();
            static const QRegularExpression letterOrDigit(QStringLiteral("[0-9A-Za-z]"));
            if (before.contains(letterOrDigit) && cleared == before)
                problems << QStringLiteral("%1: %2 ignores Delete").arg(title, what);
            Type(window, QStringLiteral("1"));
            const QString typed = edit->text();
            if (!typed.contains(QLatin1Char('1')))
                problems << QStringLiteral("%1: %2 does not take a typed digit").arg(title, what);
            Press(window, Qt::Key_Backspace);
            if (edit->text() == typed) problems << QStringLiteral("%1: %2 ignores Backspace").arg(title, what);
            if (anyText) {
                Type(window, QStringLiteral("a"));
                if (!edit->text().contains(QLatin1Char('a'), Qt::CaseInsensitive))
                    problems << QStringLiteral("%1: %2 does not take a typed letter").arg(title, what);
            }
            edit->setText(before);
        } else {
            const QString before = text ? text->toPlainText() : plain->toPlainText();
            Type(window, QStringLiteral("a1"));
            const QString now = text ? text->toPlainText() : plain->toPlainText();
            if (!now.contains(QLatin1String("a1")))
                problems << QStringLiteral("%1: %2 does not take typed text").arg(title, what);
            Press(window, Qt::Key_Backspace);
            if ((text ? text->toPlainText() : plain->toPlainText()) == now)
                problems << QStringLiteral("%1: %2 ignores Backspace").arg(title, what);
            if (text)
                text->setPlainText(before);
            else
                plain->setPlainText(before);
        }
    }
    return problems;
}

// ---------------------------------------------------------------- no surprise close

// A simulation window opens with the focus on a control of its own, never on Close.
QStringList OpeningFocusProblems(QWidget* window) {
    auto* form = qobject_cast<TSimForm*>(window);
    if (!form) return {};
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        return {QStringLiteral("%1: opens with the focus nowhere in it").arg(window->windowTitle())};
    if (focus == form->bsSkinButton2)
        return {QStringLiteral("%1: opens with the focus on %2").arg(window->windowTitle(), Named(focus))};
    return {};
}

// A click into the picture, then Return; again, then Space: the window stays open.
QStringList SurpriseCloseProblems(QWidget* window) {
    auto* form = qobject_cast<TSimForm*>(window);
    PaintBox* picture = form ? form->SceneBox() : nullptr;
    if (!picture || !picture->isVisible()) return {};
    const QPoint at = picture->mapTo(window, picture->rect().center());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        Press(window, key);
        QTest::qWait(0);
        if (!window->isVisible())
            return {QStringLiteral("%1: a click into the picture and %2 closed it (the focus was on %3)")
                        .arg(window->windowTitle(), QKeySequence(key).toString(),
                             QApplication::focusWidget() ? Named(QApplication::focusWidget()) : QStringLiteral("-"))};
    }
    return {};
}

// ---------------------------------------------------------------- helpers of the runs

// Where the lattice viewer's picture has drawn something other than its background, on the screen.
QRect DrawnRect(const TLatticeViewWindow* drawing) {
    const QImage picture = drawing->PaintBox1->Picture().convertToFormat(QImage::Format_RGB32);
    const QRgb background = toQColor(LatticeView.BackgroundColor).rgb() & RGB_MASK;
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((line[x] & RGB_MASK) == background) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(drawing->PaintBox1->mapToGlobal(QPoint(0, 0)));
}

// Counts the events of a type that reach the widgets of a window (an event passed on to the parents counts again).
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, QWidget* window, int& count) : type_(type), window_(window), count_(count) {
        qApp->installEventFilter(this);
    }
    ~EventCounter() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == type_ && w && w->window() == window_) ++count_;
        return false;
    }

private:
    QEvent::Type type_;
    QWidget* window_;
    int& count_;
};

// Runs check on the modal window that action opens, once it has come up (or the time for it is over), then
// closes it; returns the problems found, or that no window came up. Driven by a timer, never by waiting in a
// loop of its own: a window that starts an animation loop of its own on opening runs the checks from there.
QStringList WhileOpen(const std::function<void()>& action, const std::function<QStringList(QWidget*)>& check,
                      QWidget* opener) {
    QStringList problems;
    bool seen = false;
    QPointer<QWidget> window;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    poll.setInterval(PollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window) {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != opener) window = modal;
            if (!window) return;
            since.restart();
        }
        if (!seen) {
            if (!PlacementProblems(window).isEmpty() && !since.hasExpired(WindowTimeoutMs)) return;
            seen = true;
            poll.stop();
            problems = check(window);
            poll.start();
        }
        // Closed again; a window ending a run of its own first hides a little later.
        if (window && window->isVisible()) window->close();
        if (!window || !window->isVisible()) poll.stop();
    });
    poll.start();
    action();
    poll.stop();
    if (!seen) problems << QStringLiteral("no window came up");
    return problems;
}

// The same with the window manager stopped from just before the action for StallMs: the window is shown long
// before it is framed. Let go from a thread of its own, whatever the program waits for meanwhile.
QStringList WhileOpenFramedLate(pid_t windowManager, const std::function<void()>& action,
                                const std::function<QStringList(QWidget*)>& check, QWidget* opener) {
    if (kill(windowManager, SIGSTOP) != 0) return {QStringLiteral("the window manager could not be stopped")};
    std::thread resume([windowManager] {
        std::this_thread::sleep_for(std::chrono::milliseconds(StallMs));
        kill(windowManager, SIGCONT);
    });
    const QStringList problems = WhileOpen(action, check, opener);
    resume.join();
    return problems;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
public:
    explicit TestDesktop(const XSession& session) : session_(session) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void menuWindow_data();
    void menuWindow();
    void formulaLibraryLayouts();
    void constantsInColumns();
    void dialogsOverWindow();
    void previewOverWindowMovedAside();
    void centredWhenFramedLate();
    void helpStaysAboveItsWindow();
    void enterKeepsCalendarOpen();
    void latticeViewer();
    void graphOpensMaximized();

private:
    const XSession& session_;
    MenuWindows::Program program_;
    QStringList messages_;
};

void TestDesktop::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, ScreenWidth, ScreenHeight));
    // Messages are counted and answered, so that no run waits for a click.
    program_.Start([this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        return nullptr;
    });
    if (QTest::currentTestFailed()) return;
    program_.Main()->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    program_.Main()->showMaximized();
    QVERIFY(QTest::qWaitForWindowActive(program_.Main(), StartTimeoutMs));
}

void TestDesktop::cleanupTestCase() {
    program_.Stop();
}

void TestDesktop::cleanup() {
    // Nothing of one run stays open into the next.
    program_.CloseWindows();
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), WindowTimeoutMs);
}

void TestDesktop::menuWindow_data() {
    QTest::addColumn<QString>("name");
    // The opening table as the menus offer it.
    for (const QString& name : MenuWindows::Names(*program_.Main()))
        QTest::newRow(qPrintable(name)) << name;
}

// Each window of the opening table from its menu item, several times: on top, active, centred on the screen,
// without minimise and maximise, typed keys taken, nothing covered, every text whole; a simulation window opens
// with the focus off its Close button and stays open after a click into its picture and Return or Space.
void TestDesktop::menuWindow() {
    QFETCH(QString, name);
    QAction* item = program_.Main()->MenuItem(name);
    QVERIFY(item && item->isEnabled());
    for (int opening = 1; opening <= Openings; ++opening) {
        QStringList layout;
        const QStringList problems = WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                QStringList found =
                    PlacementProblems(window) + Settled(window, CentredOnScreen) + TitleButtonProblems(window);
                if (opening == 1) {
                    found << OpeningFocusProblems(window);
                    // The layout in every state the picture walk reaches: a mode may show a value the
                    // opening hides.
                    layout = PictureTextCheck::WindowPictureProblems(window, LayoutProblems);
                    found << TypingProblems(window) << SurpriseCloseProblems(window);
                }
                return found;
            },
            nullptr);
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("opening %1: ").arg(opening) + problems.join(QLatin1Char('\n'))));
        QVERIFY2(layout.isEmpty(), qPrintable(layout.join(QLatin1Char('\n'))));
    }
}

// The formula library in each layout its options offer (a setting the walk through the window's controls never
// reaches), with a variable's value and designation shown: every text whole and free.
void TestDesktop::formulaLibraryLayouts() {
    QAction* item = program_.Main()->MenuItem(QStringLiteral("RechnenmitselbstdefiniertenFormeln1"));
    QVERIFY(item);
    QStringList problems;
    const QStringList outer = WhileOpen([&] { item->trigger(); },
                                        [&](QWidget* window) {
                                            auto* library = qobject_cast<TFormulaLibraryWindow*>(window);
                                            if (!library) return QStringList{QStringLiteral("no formula library")};
                                            library->Lbl_Wert->setText(QStringLiteral("a = 30"));
                                            library->Lbl_Text->setText(QStringLiteral("Angle [°]"));
                                            constexpr int OptionsLayouts = 4; // the first four: the options' items
                                            for (int layout = 0; layout < OptionsLayouts; ++layout) {
                                                library->ApplyDisplayLayout(layout, true);
                                                QTest::qWait(0);
                                                for (const QString& p : LayoutProblems(window))
                                                    problems << QStringLiteral("layout %1: %2").arg(layout).arg(p);
                                            }
                                            return QStringList();
                                        },
                                        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The physical constants in the real fonts: in every row what follows each tab stands where the header's column
// begins (a name too long for its column pushes the symbol to the next stop), clear of the text before it.
void TestDesktop::constantsInColumns() {
    // Pixels at least between a column's text and the next column, or the two read as one.
    constexpr int ColumnGap = 8;
    QAction* item = program_.Main()->MenuItem(QStringLiteral("Naturkonstanten1"));
    QVERIFY(item);
    QStringList misplaced;
    QList<int> columns;
    const QStringList outer =
        WhileOpen([&] { item->trigger(); },
                  [&](QWidget*) {
                      if (!PhysicalConstantsWindow) return QStringList{QStringLiteral("no constants window")};
                      QTextEdit* edit = PhysicalConstantsWindow->RichEdit1;
                      for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
                          const QString text = b.text();
                          QList<int> lefts, ends;
                          for (qsizetype at = text.indexOf(u'\t'); at >= 0; at = text.indexOf(u'\t', at + 1)) {
                              QTextCursor c(b);
                              c.setPosition(b.position() + int(at));
                              ends << edit->cursorRect(c).left();
                              c.setPosition(b.position() + int(at) + 1);
                              lefts << edit->cursorRect(c).left();
                          }
                          if (text.startsWith(QLatin1String("Quantity\tSymbol"))) {
                              if (columns.isEmpty()) columns = lefts;
                              continue;
                          }
                          for (qsizetype k = 0; k < std::min(lefts.size(), columns.size()); ++k)
                              if (lefts[k] != columns[k] || columns[k] - ends[k] < ColumnGap)
                                  misplaced
                                      << QStringLiteral("%1: column %2 at %3, not %4, the text before it ending at %5")
                                             .arg(text.section(u'\t', 0, 0))
                                             .arg(k + 2)
                                             .arg(lefts[k])
                                             .arg(columns[k])
                                             .arg(ends[k]);
                      }
                      return QStringList();
                  },
                  nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY(!columns.isEmpty());
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
}

// Message boxes, the print dialog, the print preview and the help window over a window: on top of it, active,
// centred over it; the help window stays above the window when that is clicked.
void TestDesktop::dialogsOverWindow() {
    QAction* item = program_.Main()->MenuItem(QStringLiteral("Kalender1"));
    QVERIFY(item);
    QStringList problems;
    ReportPage report;
    report.Name = QStringLiteral("Placement");
    const QStringList outer = WhileOpen(
        [&] { item->trigger(); },
        [&](QWidget* window) {
            const auto hook = std::exchange(MessageBoxHook, nullptr);
            const auto overWindow = [window](QWidget* dialog) {
                return PlacementProblems(dialog) +
                       Settled(dialog, [window](QWidget* d) { return CentredOver(d, window); });
            };
            for (int opening = 1; opening <= Openings; ++opening) {
                problems << WhileOpen([] { ShowMessage(QStringLiteral("A message over the calendar.")); }, overWindow,
                                      window);
                problems << WhileOpen([window] { PrintForm(window); }, overWindow, window);
                problems << WhileOpen([&report, window] { PreviewReportPage(&report, window); }, overWindow, window);
            }
            MessageBoxHook = hook;
            // The help window: modeless, over the window; a click into the window leaves it above.
            HelpSystem::ShowContext(CalendarHelpContext);
            QWidget* help = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QLatin1String("Quarvelo Help")) help = w;
            if (!help) return QStringList{QStringLiteral("no help window")};
            problems << SettledPlacementProblems(help)
                     << Settled(help, [window](QWidget* d) { return CentredOver(d, window); });
            window->activateWindow();
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, window->height() - 5));
            static_cast<void>(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, WindowTimeoutMs));
            const Stacking s = ReadStacking();
            if (s.Order.indexOf(help->winId()) < s.Order.indexOf(window->winId()))
                problems << QStringLiteral("the help window went below the window it was opened from");
            help->close();
            return QStringList();
        },
        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The print preview over a window moved aside from the middle of the screen opens centred over that window, as a
// standard dialog does; Enter in its page number goes to that page and leaves it open. A print from it where the
// system gives no thread to draw the pages on draws them on the window's thread: the file is printed whole, the
// preview closes and nothing waits.
void TestDesktop::previewOverWindowMovedAside() {
    constexpr int Rows = 150; // four pages
    constexpr QPoint Aside(40, 40);
    // Far longer than the print takes: a print waiting for a thread that never ran ends the test here.
    constexpr int HangMs = 60000;
    messages_.clear();
    QAction* item = program_.Main()->MenuItem(QStringLiteral("Kalender1"));
    QVERIFY(item);
    ReportPage report;
    int row = 0;
    SetUpRowReport(report, row, Rows);
    report.Detail.Fields.front().OnPrint = [&row](QString& value) { value = QStringLiteral("row %1").arg(row); };
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("preview.pdf"));
    QStringList problems;
    const QStringList outer = WhileOpen(
        [&] { item->trigger(); },
        [&](QWidget* window) {
            // Once the placement has settled, the window is moved to the top left of the screen.
            QTest::qWait(PlacementSettleMs);
            const QPoint to = window->screen()->availableGeometry().topLeft() + Aside;
            window->move(to);
            if (!QTest::qWaitFor([&] { return window->windowHandle()->frameGeometry().topLeft() == to; },
                                 WindowTimeoutMs))
                return QStringList{QStringLiteral("the calendar could not be moved aside")};
            const auto hook = std::exchange(PrintDialogHook, [&fileName](QPrintDialog& dialog) {
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog.printer()->setOutputFileName(fileName);
                return int(QDialog::Accepted);
            });
            QTimer hang;
            hang.setSingleShot(true);
            QObject::connect(&hang, &QTimer::timeout, [] { qFatal("the print waits for a thread that never ran"); });
            hang.start(HangMs);
            problems << WhileOpen(
                [&] { PreviewReportPage(&report, window); },
                [&](QWidget* dialog) {
                    QStringList found = PlacementProblems(dialog) +
                                        Settled(dialog, [window](QWidget* d) { return CentredOver(d, window); });
                    auto* preview = qobject_cast<ReportPreviewDialog*>(dialog);
                    auto* pageBox = dialog->findChild<QAbstractSpinBox*>(QStringLiteral("PageNumber"));
                    auto* print = dialog->findChild<QAction*>(QStringLiteral("Print"));
                    if (!preview || !pageBox || !print) return found << QStringLiteral("not the print preview");
                    if (!Focus(pageBox)) return found << QStringLiteral("the page number takes no focus");
                    QTest::keyClick(pageBox, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(pageBox, QStringLiteral("3"));
                    Press(dialog, Qt::Key_Return);
                    QTest::qWait(0);
                    if (!dialog->isVisible()) return found << QStringLiteral("Enter closed the preview");
                    if (preview->currentPage() != 3)
                        found << QStringLiteral("Enter in the page number shows page %1, not 3")
                                     .arg(preview->currentPage());
                    RefuseWorkThreadsForTest = true;
                    print->trigger();
                    RefuseWorkThreadsForTest = false;
                    QTest::qWait(0);
                    if (dialog->isVisible()) found << QStringLiteral("the preview stayed open after its print");
                    return found;
                },
                window);
            hang.stop();
            PrintDialogHook = hook;
            return QStringList();
        },
        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(QLatin1Char('\n'))));
    QStringList printedRows;
    for (const QString& line : PdfText(fileName).split(u'\n'))
        if (line.trimmed().startsWith(QStringLiteral("row "))) printedRows << line.trimmed();
    QStringList rows;
    for (int i = 1; i <= Rows; ++i)
        rows << QStringLiteral("row %1").arg(i);
    QCOMPARE(printedRows, rows);
}

// Windows shown while the window manager is too busy to frame them for a while (held still longer than the
// placement settles after a showing): a simulation window centred on the screen, and the print dialog over it,
// each centred once framed (a dialog places itself anew as it is shown, by a guess of the frame).
void TestDesktop::centredWhenFramedLate() {
    QAction* item = program_.Main()->MenuItem(QStringLiteral("KeplerscheGesetze1"));
    QVERIFY(item);
    const pid_t wm = session_.WindowManager();
    QStringList problems;
    const QStringList outer = WhileOpenFramedLate(
        wm, [&] { item->trigger(); },
        [&](QWidget* window) {
            problems << Settled(window, CentredOnScreen);
            const auto overWindow = [window](QWidget* dialog) {
                return Settled(dialog, [window](QWidget* d) { return CentredOver(d, window); });
            };
            problems << WhileOpenFramedLate(wm, [window] { PrintForm(window); }, overWindow, window);
            return QStringList();
        },
        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The help window opened from a simulation window's menu, on every opening: clicks into the window's title bar
// and into the window itself (as a mouse gives them, so that the window manager raises the window) leave the
// help window above it.
void TestDesktop::helpStaysAboveItsWindow() {
    XPointer pointer;
    QVERIFY2(pointer.Usable(), "the X server offers no XTEST extension for real clicks");
    QAction* item = program_.Main()->MenuItem(QStringLiteral("IsochoreZustandsnderung1"));
    QVERIFY(item);
    QStringList problems;
    const QStringList outer = WhileOpen(
        [&] { item->trigger(); },
        [&](QWidget* window) {
            auto* helpItem = window->findChild<QAction*>(QStringLiteral("Hilfe1"));
            if (!helpItem) return QStringList{QStringLiteral("no Help item")};
            // The presses and releases the window gets from the real clicks.
            int released = 0;
            EventCounter counter(QEvent::MouseButtonRelease, window, released);
            for (int opening = 1; opening <= Openings; ++opening) {
                helpItem->trigger();
                QDialog* help = HelpSystem::Window();
                if (!help || !help->isVisible()) return QStringList{QStringLiteral("no help window")};
                problems << SettledPlacementProblems(help);
                const auto helpAbove = [&](const QString& after) {
                    const auto above = [&] {
                        const Stacking s = ReadStacking();
                        return s.Order.indexOf(help->winId()) > s.Order.indexOf(window->winId());
                    };
                    if (!QTest::qWaitFor(above, WindowTimeoutMs))
                        problems << QStringLiteral("opening %1: after a click %2 the help window is below it")
                                        .arg(opening)
                                        .arg(after);
                };
                const QRect frame = window->windowHandle()->frameGeometry();
                const QRect helpFrame = help->windowHandle()->frameGeometry();
                // The middle of the title bar, and a point of the window the help window leaves free.
                const QPoint title(frame.center().x(), frame.top() + (window->geometry().top() - frame.top()) / 2);
                const QPoint inside = window->mapToGlobal(QPoint(ClickInset, window->height() - ClickInset));
                if (helpFrame.contains(title) || helpFrame.contains(inside))
                    return QStringList{QStringLiteral("the help window covers the points to click")};
                pointer.Click(title);
                if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, WindowTimeoutMs))
                    problems << QStringLiteral("opening %1: the window is not active after a click on its title bar")
                                    .arg(opening);
                helpAbove(QStringLiteral("on the window's title bar"));
                const int before = released;
                pointer.Click(inside);
                if (!QTest::qWaitFor([&] { return released > before; }, WindowTimeoutMs))
                    problems << QStringLiteral("opening %1: the click into the window did not arrive").arg(opening);
                helpAbove(QStringLiteral("into the window"));
                help->close();
            }
            return QStringList();
        },
        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Enter typed through the window system into the calendar's date fields and time pickers: the window stays open
// (no button of it stands ready as its default).
void TestDesktop::enterKeepsCalendarOpen() {
    QAction* item = program_.Main()->MenuItem(QStringLiteral("Kalender1"));
    QVERIFY(item);
    QStringList problems;
    const QStringList outer = WhileOpen(
        [&] { item->trigger(); },
        [&](QWidget* window) {
            QList<QWidget*> fields;
            for (QWidget* w : ShownWidgets(window))
                if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)) fields << w;
            if (fields.size() < 4) return QStringList{QStringLiteral("fewer than four fields in the calendar")};
            for (QWidget* field : std::as_const(fields)) {
                if (!Focus(field)) {
                    problems << QStringLiteral("%1 does not take the focus").arg(Named(field));
                    continue;
                }
                Press(window, Qt::Key_Return);
                QTest::qWait(0);
                if (!window->isVisible()) {
                    problems << QStringLiteral("Enter in %1 closed the calendar").arg(Named(field));
                    break;
                }
            }
            return QStringList();
        },
        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The lattice viewer over its selector: the drawing window and its control panel on top and on screen, the
// options above them and usable, and the cell on the screen turning while a turn button is held.
void TestDesktop::latticeViewer() {
    QAction* item = program_.Main()->MenuItem(QStringLiteral("Raumgittermodelle1"));
    QVERIFY(item);
    QStringList problems;
    QImage still, turned;
    const QStringList outer = WhileOpen(
        [&] { item->trigger(); },
        [&](QWidget* selector) {
            problems = WhileOpen(
                [&] { SpaceGridStructuresWindow->Btn_GraphClick(); },
                [&](QWidget* panel) {
                    QStringList found;
                    if (!LatticeViewWindow || !LatticeViewWindow->isVisible())
                        return QStringList{QStringLiteral("no drawing window")};
                    found << PlacementProblems(panel) << LayoutProblems(panel);
                    const Stacking s = ReadStacking();
                    const qsizetype drawing = s.Order.indexOf(LatticeViewWindow->winId());
                    if (drawing < 0 || drawing < s.Order.indexOf(selector->winId()) ||
                        s.Order.indexOf(panel->winId()) < drawing)
                        found << QStringLiteral("the drawing window is not between the selector and the panel");
                    // Beside the picture: the panel's frame covers none of what the drawing window shows, also
                    // once the placement has had its last word.
                    QRect picture;
                    if (!QTest::qWaitFor([&] { return !(picture = DrawnRect(LatticeViewWindow)).isEmpty(); },
                                         WindowTimeoutMs))
                        found << QStringLiteral("no picture in the drawing window");
                    const auto covered = [&] { return panel->windowHandle()->frameGeometry().intersects(picture); };
                    if (!picture.isEmpty() && QTest::qWaitFor(covered, PlacementSettleMs)) {
                        const QRect frame = panel->windowHandle()->frameGeometry();
                        found << QStringLiteral("the panel (%1, %2, %3 x %4) covers the picture (%5, %6, %7 x %8)")
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .arg(frame.width())
                                     .arg(frame.height())
                                     .arg(picture.x())
                                     .arg(picture.y())
                                     .arg(picture.width())
                                     .arg(picture.height());
                    }
                    // The options, modeless above the modal panel, take clicks.
                    LatticeControlsWindow->Btn_Option->click();
                    if (!LatticeOptionsWindow) return found << QStringLiteral("no options window");
                    found << SettledPlacementProblems(LatticeOptionsWindow);
                    LatticeOptionsWindow->close();
                    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == panel; }, WindowTimeoutMs))
                        found << QStringLiteral("the panel is not active again after the options");
                    // Held down, the turn button turns the cell on the screen.
                    const QRect area = LatticeViewWindow->geometry().intersected(
                        QRect(0, 0, panel->windowHandle()->frameGeometry().left(), ScreenHeight));
                    QScreen* screen = panel->screen();
                    still = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
                    QTest::mousePress(LatticeControlsWindow->BitBtn[ViewTurnZPlus], Qt::LeftButton);
                    QTest::qWait(300);
                    turned = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
                    QTest::mouseRelease(LatticeControlsWindow->BitBtn[ViewTurnZPlus], Qt::LeftButton);
                    LatticeControlsWindow->BitBtn14->click();
                    return found;
                },
                selector);
            return QStringList();
        },
        nullptr);
    QVERIFY2(outer.isEmpty(), qPrintable(outer.join(QLatin1Char('\n'))));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // The picture is there (more than the background) and it moved.
    QVERIFY(!still.isNull());
    const QRgb background = toQColor(LatticeView.BackgroundColor).rgb();
    int drawn = 0;
    for (int y = 0; y < still.height(); y += 4)
        for (int x = 0; x < still.width(); x += 4)
            drawn += still.pixel(x, y) != background;
    QVERIFY2(drawn > 0, "the lattice cell is not on the screen");
    QVERIFY2(still != turned, "the cell on the screen did not turn");
}

// The graph window, opened by a measured-value tool, comes up maximized: the window manager draws it over the whole
// available area, and it keeps an ordinary dialog's window type.
void TestDesktop::graphOpensMaximized() {
    GraphInput& in = BeginGraphInput(GraphOpener::Regression);
    in.RegressionXValues = QStringList{"1", "2", "3", "4"};
    in.RegressionYValues = QStringList{"2.1", "3.9", "6.2", "7.8"};
    in.RegressionM = 1.93;
    in.RegressionN = 0.1;
    in.CurveFromCoefficients = true;
    const auto end = qScopeGuard([] { EndGraphInput(); });
    const auto maximizedProblems = [](QWidget* window) {
        QStringList problems;
        if (!(window->windowState() & Qt::WindowMaximized)) problems << QStringLiteral("not maximized for Qt");
        const QString id = QString::number(window->winId());
        const QString state =
            Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")});
        for (const char* flag : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
            if (!state.contains(QLatin1String(flag)))
                problems << QStringLiteral("no %1: %2").arg(flag, state.trimmed());
        const QString type =
            Run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")});
        const QString first = type.section(QLatin1Char('='), 1).section(QLatin1Char(','), 0, 0).trimmed();
        if (first != QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG"))
            problems << QStringLiteral("window type %1").arg(type.trimmed());
        const QRect frame = window->windowHandle()->frameGeometry();
        const QRect area = window->screen()->availableGeometry();
        if (frame != area)
            problems << QStringLiteral("frame %1 over the area %2")
                            .arg(PictureTextCheck::RectText(frame), PictureTextCheck::RectText(area));
        return problems;
    };
    const QStringList problems = WhileOpen(
        [] {
            EnsureForm(GraphWindow);
            ShowForm(GraphWindow, 1);
        },
        [&](QWidget* window) { return PlacementProblems(window) + Settled(window, maximizedProblems); }, nullptr);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv) {
    XSession session;
    const QString error = session.Start();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));
    TestDesktop test(session);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
