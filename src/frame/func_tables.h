#pragma once
// The table routines with which the reference windows open, walk, search, write and close the tables of the
// data module, and the portrait loading and record view of the physicists and Nobel prize windows.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <tuple>

class AbPanel;
class QDataWidgetMapper;
class QLabel;
class QListWidget;
class QObject;
class QPlainTextEdit;
class QRect;
class QWidget;
class TTable;

// Numbers of the messages these routines show.
constexpr int MsgTableNotOpened = 30;
constexpr int MsgRecordNotAdded = 31;

// How often EditFields asks for a locked record before it gives up, and the pause between two tries.
constexpr int EditRetryLimit = 25;
constexpr int EditRetryPauseMs = 20;
// How often WriteFields tries to write the record.
constexpr int PostRetryLimit = 11;

inline constexpr char WriteFailedText[] = "The value could not be written to the database table ";
inline constexpr char SearchFailedText[] = "Error while searching in ";

// Opens every inactive table. A table that cannot be opened: message 30 with its name, then every active
// table of the list is closed; the loop goes on. True when no table failed.
bool OpenTables(const QList<TTable*>& tables);
// Posts pending edits when any table of the list is editing (else drops them), then closes every table. True.
bool CloseTables(const QList<TTable*>& tables);

// Moves to the first record. True.
bool TableFirst(TTable* table);
// Moves by distance records (negative: back). True.
bool TableMoveBy(TTable* table, int distance);
// False when the table is at its end (or closed), else moves to the next record and gives true.
bool TableNext(TTable* table);

// The path in lower case with its last part (from the last backslash on) in upper case; without a backslash
// all of it in upper case: "c:\data\physiker.db" gives "c:\data\PHYSIKER.DB".
QString TableFileDisplayName(const QString& path);

// Puts the current record into the edit state and sets fieldNames[k] to values[k]. A record locked by another
// program is asked for again, at most EditRetryLimit times. Refusals show message 31. False when the table
// could not be opened or edited or a field could not be set.
bool EditFields(TTable* table, const QStringList& fieldNames, const QVariantList& values);
// EditFields, then writes the record (at most PostRetryLimit tries, each failure in a message box).
// True when the record was written; otherwise the edit is dropped and the result is false.
bool WriteFields(TTable* table, const QStringList& fieldNames, const QVariantList& values);

// Opens and refreshes the table and makes the first record whose keyField matches keyValue current: a text
// field on a leading part in any letter case, an integer field by the same integer. An engine error shows
// "Error by searching in " with the table name and gives false.
bool TableLocate(TTable* table, const QString& keyField, const QVariant& keyValue);

// Portrait folders of the program folder.
inline constexpr char PhysicsPortraitFolder[] = "Picts_Physics";
inline constexpr char NobelPortraitFolder[] = "Picts_Nobel";

// ProgramDir/folder/baseName.bmp, or empty when baseName is not a plain file name (it holds a path separator).
QString PortraitFileName(const QString& folder, const QString& baseName);
// Loads the portrait into the image when the file exists and can be read, else clears the image.
// True when a picture was loaded.
bool LoadPortrait(QLabel* image, const QString& folder, const QString& baseName);

// ---- the record view of the physicists and Nobel prize windows

// The controls both windows build alike, in this order: ListBox1 (a list of listHeight pixels) on listPanel;
// Image1, the portrait at the right of headingPanel, which gets the light heading gradient; DBMemo1, the
// read-only text on memoPanel; and a mapper owned by owner that only shows the record (nothing is ever
// written back). The heading labels come first (AddHeadingLabel), the window's own.
std::tuple<QListWidget*, QLabel*, QPlainTextEdit*, QDataWidgetMapper*>
BuildPortraitRecordView(QObject* owner, QWidget* listPanel, int listHeight, AbPanel* headingPanel, QWidget* memoPanel);
// A heading label named name: bold text of pixelSize in fontName, black on the heading gradient.
QLabel* AddHeadingLabel(QWidget* headingPanel, const QString& name, const QRect& bounds, const QString& fontName,
                        int pixelSize);

// A control of the record view and the field it shows in the given property.
struct TFieldMapping {
    QWidget* Control;
    QString Field;
    QByteArray Property;
};
// Fills the list with one row per record of the open table (rowText of the record number), selects the first
// row without a click, and sets the mapper on the table's model with the fields' controls.
void FillRecordView(QListWidget* list, QDataWidgetMapper* mapper, TTable* table,
                    const std::function<QString(int recNo)>& rowText, const QList<TFieldMapping>& fields);
