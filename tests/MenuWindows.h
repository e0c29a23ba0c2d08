#pragma once
// What the tests that walk every window of the menus share: a writable copy of the program folder, and the
// windows of the opening table as the main window's menus offer them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "platform/Skin.h"

#include "FolderCopy.h"

namespace MenuWindows {

using ::CopyFolder;

// The names of the enabled menu items that open a window of the opening table, each once; with visibleOnly,
// only those the menus show.
inline QStringList Names(const TMainWindow& main, bool visibleOnly = false) {
    QStringList names;
    for (const QAction* action : main.findChildren<QAction*>())
        if (WindowRegistered(action->objectName()) && main.MenuItem(action->objectName()) == action &&
            action->isEnabled() && (!visibleOnly || action->isVisible()))
            names << action->objectName();
    names.removeDuplicates();
    return names;
}

// The items that open a window of the opening table but that the menus keep hidden (and so disabled): the windows
// behind them are complete and held to the same as the others.
inline QStringList HiddenNames(const TMainWindow& main) {
    QStringList names;
    for (const QAction* action : main.findChildren<QAction*>())
        if (!action->isVisible() && WindowRegistered(action->objectName()) &&
            main.MenuItem(action->objectName()) == action)
            names << action->objectName();
    names.removeDuplicates();
    return names;
}

// Triggers a menu item; a hidden one is shown (and so enabled) for the time of it.
inline void TriggerShown(QAction* item) {
    const bool hidden = !item->isVisible();
    item->setVisible(true);
    item->trigger();
    item->setVisible(!hidden);
}

// For WhileOpen: the check waits until what the window queued on opening has begun (a loop the window starts from
// the event loop runs), instead of a fixed time.
inline constexpr int AfterOpeningQueue = -1;

// Runs check on the modal window the action opens, then closes it; true when a window came up. Driven by a
// timer: the action returns only when the window has been closed. A loop the window starts from the event loop
// on opening is given openingMs to start (or AfterOpeningQueue), so that the check runs from within it instead of
// holding it up.
inline bool WhileOpen(const std::function<void()>& action, const std::function<void(QWidget*)>& check,
                      int openingMs = 0) {
    constexpr int WindowTimeoutMs = 10000;
    constexpr int PollMs = 20;
    bool seen = false;
    QPointer<QWidget> window;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    poll.setInterval(PollMs);
    // Set behind what the window queued on opening: once reached, that has begun (from within a loop it started).
    bool queueReached = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window) {
            window = QApplication::activeModalWidget();
            if (!window) {
                if (since.hasExpired(WindowTimeoutMs)) poll.stop();
                return;
            }
            since.restart();
            if (openingMs == AfterOpeningQueue) QTimer::singleShot(0, &poll, [&queueReached] { queueReached = true; });
        }
        if (openingMs == AfterOpeningQueue && !queueReached) return;
        if (openingMs > 0 && !since.hasExpired(openingMs)) return;
        if (!seen) {
            seen = true;
            poll.stop();
            check(window);
            poll.start();
        }
        if (window && window->isVisible()) window->close();
        if (!window || !window->isVisible()) poll.stop();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// A writable copy of the program folder made the current one, with the main window and the message form started
// in it, as the program starts them; the messages go to the hook. Start and Stop are called from a test's
// initTestCase and cleanupTestCase; showing the main window is the test's own.
class Program {
public:
    void Start(std::function<QAbstractButton*(QMessageBox&)> messages) {
        QVERIFY(dir_.isValid());
        QVERIFY2(CopyFolder(QStringLiteral(QUARVELO_PROGRAM_DIR), dir_.path()), "program folder not copied");
        oldCurrent_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        SetVersionKeyFile(dir_.filePath(QStringLiteral("version.ini")));
        SetAliasFile(dir_.filePath(QStringLiteral("alias.cfg")));
        Skin::apply(*qApp, dir_.path());
        ProgramDir = dir_.path();
        MessageBoxHook = std::move(messages);
        main_ = std::make_unique<TMainWindow>();
        QVERIFY(main_->Started());
        meldung_ = std::make_unique<TMessageWindow>();
        MessageWindow = meldung_.get();
    }

    void Stop() {
        MessageBoxHook = nullptr;
        main_.reset();
        MessageWindow = nullptr;
        meldung_.reset();
        if (!oldCurrent_.isEmpty()) QDir::setCurrent(oldCurrent_);
        SetVersionKeyFile(QString());
        SetAliasFile(QString());
    }

    // Every window but the main window closed, so that nothing of one check stays open into the next.
    void CloseWindows() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main_.get() && w->isWindow() && w->windowType() != Qt::Popup) w->close();
    }

    TMainWindow* Main() const { return main_.get(); }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString oldCurrent_;
    std::unique_ptr<TMainWindow> main_;
    std::unique_ptr<TMessageWindow> meldung_;
};

// The offscreen platform's notes on what it does not support (raising a window, size hints) say nothing a test
// looks for: they are kept out of its output.
inline void QuietPlatformNotes() {
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QStringLiteral("This plugin does not support"))) previous(type, context, message);
    });
}

} // namespace MenuWindows
