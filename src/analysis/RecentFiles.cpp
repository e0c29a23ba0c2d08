/*
 * Stores the four recent-file names in the global INI section given by the caller, one key per
 * slot. It also rebuilds a menu's trailing items from them: one item per non-empty slot, an
 * optional separator and a close item. The rebuild first removes the items it added last time, so
 * it can run again whenever the array changes.
 */
#include "analysis/RecentFiles.h"

#include <QAction>
#include <QMenu>

#include "frame/ProgramGlobals.h"
#include "frame/func_ini.h"
#include "platform/IniFile.h"

namespace {

// Index 0 gives "Datei 1" and index 3 gives "Datei 4", so the keys count from one.
QString Key(size_t i) {
    return QStringLiteral("Datei ") + QString::number(i + 1);
}

} // namespace

void ReadRecentFiles(const QString& section, RecentFileArray& files) {
    for (size_t i = 0; i < files.size(); ++i)
        files[i] = IniReadFileName(GlobalIni, section, Key(i));
}

void WriteRecentFiles(const QString& section, const RecentFileArray& files) {
    // The IniUpdate on GlobalIni is held for the whole loop, so all four writes happen inside it.
    IniUpdate update(GlobalIni);
    for (size_t i = 0; i < files.size(); ++i)
        IniWriteFileName(GlobalIni, section, Key(i), files[i]);
}

void RebuildRecentFileItems(QMenu* menu, QList<QAction*>& items, const RecentFileArray& files,
                            const std::function<void(const QString&)>& open, const QString& closeCaption,
                            const std::function<void()>& close, bool alwaysSeparator) {
    // The items may be the one being clicked: removed now, deleted later.
    for (QAction* a : items) {
        menu->removeAction(a);
        a->deleteLater();
    }
    items.clear();
    // Counts only non-empty slots; the separator depends on this count.
    int added = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].isEmpty()) continue;
        // An "&" in the path is doubled so that it shows as typed instead of marking a key.
        const QString name = files[i];
        // The number comes from the slot and not from the count. If slot 2 is empty, slot 3 still
        // shows "&3". A path "a&b" shows as "a&&b" in the caption, which displays as "a&b".
        auto* a = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QString(name).replace(u'&', QStringLiteral("&&"))), menu);
        menu->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [open, name] { open(name); });
        items << a;
        ++added;
    }
    // With no files and alwaysSeparator false, the close item follows the fixed items directly.
    if (alwaysSeparator || added > 0) items << menu->addSeparator();
    QAction* closeItem = menu->addAction(closeCaption);
    QObject::connect(closeItem, &QAction::triggered, menu, [close] { close(); });
    items << closeItem;
}
