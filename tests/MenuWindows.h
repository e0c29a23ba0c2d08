#pragma once
// What the tests that walk every window of the menus share: a writable copy of the program folder, and the
// windows of the opening table as the main window's menus offer them.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "frame/WindowTable.h"
#include "frame/start.h"

namespace MenuWindows {

// Copies the program folder, so that the windows may write their ini files.
inline bool CopyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) return false;
    }
    return true;
}

// The names of the enabled menu items that open a window of the opening table, each once; with visibleOnly,
// only those the menus show.
inline QStringList Names(const TForm1& main, bool visibleOnly = false) {
    QStringList names;
    for (const QAction* action : main.findChildren<QAction*>())
        if (WindowRegistered(action->objectName()) && main.MenuItem(action->objectName()) == action &&
            action->isEnabled() && (!visibleOnly || action->isVisible()))
            names << action->objectName();
    names.removeDuplicates();
    return names;
}

// Runs check on the modal window the action opens, then closes it; true when a window came up. Driven by a
// timer: the action returns only when the window has been closed. A loop the window starts from the event loop
// on opening is given openingMs to start, so that the check runs from within it instead of holding it up.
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
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window) {
            window = QApplication::activeModalWidget();
            if (!window) {
                if (since.hasExpired(WindowTimeoutMs)) poll.stop();
                return;
            }
            since.restart();
        }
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

} // namespace MenuWindows
