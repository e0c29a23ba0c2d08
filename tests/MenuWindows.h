#pragma once
// What the tests that walk every window of the menus share: a writable copy of the program folder, and the
// windows of the opening table as the main window's menus offer them.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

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

} // namespace MenuWindows
