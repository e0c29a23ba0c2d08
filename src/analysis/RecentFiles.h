#pragma once
// The four recent files of a measured-value tool: kept in a Global.ini section under the keys "Datei 1" to
// "Datei 4" (an empty value marks a free place; a name the plain line cannot hold in the form of IniWriteFileName)
// and shown in the tool's File menu after its fixed items, each
// as "&<number> <path>", then a separator and an item that closes the window.
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenu;

using RecentFileArray = std::array<QString, 4>;

void ReadRecentFiles(const QString& section, RecentFileArray& files);
void WriteRecentFiles(const QString& section, const RecentFileArray& files);

// Replaces the items of the list (items) at the end of the menu by one item per recent file, whose click
// opens that path (kept apart from the caption, so an "&" in a path opens as well), a separator (when there
// is an entry, or always) and the closing item.
void RebuildRecentFileItems(QMenu* menu, QList<QAction*>& items, const RecentFileArray& files,
                            const std::function<void(const QString&)>& open, const QString& closeCaption,
                            const std::function<void()>& close, bool alwaysSeparator);
