#pragma once
// The value-pair files of the series-of-measurements and correlation windows (.mwd): plain text, no header,
// one pair a line written as " x y " and ended by CR LF, the number texts as the lists keep them.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The tools keep at most this many pairs; a pair line takes at most MaxPairLineBytes (two number texts with
// their blanks), so a larger file is no pair file and is refused before it is read.
constexpr int MaxSeriesPairs = 1000;
constexpr qint64 MaxPairLineBytes = 128;
constexpr qint64 MaxSeriesFileBytes = MaxSeriesPairs * MaxPairLineBytes;

// Reads the pairs of a file (CR LF or LF; empty lines skipped; blanks or tabs between the two values; either
// decimal sign, the texts given back in the system's). A file that cannot be read, is larger than
// MaxSeriesFileBytes, holds a line that does not hold exactly two fields, a field that is not a finite
// number, or a character no text file holds gets the reader's message ("The file ... is damaged or missing !")
// with the line and what is wrong with it, and false; a value not below MeasuredValueLimit in size, or one the
// lists would show as 0 (ShownAsZero with MeasuredValueDecimals), gets the message of a value the window does not take,
// and false; more than maxPairs pairs get the message of TooManyPairsText, and false; a file of lines without pairs
// gets "... contains no values !" and false, while an empty file (as the writer makes one of empty lists) gives empty
// lists and true. xs and ys are changed only when the whole file was read.
bool ReadSeriesFile(const QString& name, QStringList& xs, QStringList& ys, int maxPairs = MaxSeriesPairs);
// The message of a file that holds more pairs than the window takes.
QString TooManyPairsText(const QString& name, int maxPairs);

// Writes the pairs through the safe write (the old file stays on failure). False, nothing written, when the
// lists differ in length.
bool WriteSeriesFile(const QString& name, const QStringList& xs, const QStringList& ys);
// The save of a tool window: writes the pairs as WriteSeriesFile does under one progress of the window (shown after
// delayMs), with every wait for the disk on a worker thread, so that the window keeps painting. Cancel before the
// new file is in place leaves the old file as it was; a Cancel after that lets the save end. A save that failed or
// was cancelled is said once, and false is returned: the window keeps its values marked as unsaved.
bool SaveSeriesWithProgress(QWidget* window, int delayMs, const QString& name, const QStringList& xs,
                            const QStringList& ys);

// One value text of a pair file in the system's decimal sign, or an empty text when it is no finite number.
QString SeriesValueText(const QString& field);

// The file dialogs of the windows that keep .mwd files. The hook, when set (tests), answers instead of the dialog:
// it gets the title and whether it saves. start is the folder (or name) the dialog opens at; a name chosen for
// saving without a suffix gets ".mwd". Empty when cancelled.
using SeriesDialogHook = std::function<QString(const QString& title, bool save)>;
QString ChooseSeriesFile(QWidget* parent, const SeriesDialogHook& hook, const QString& title, bool save,
                         const QString& start, const QString& filter);
// The folder the dialogs start in: ProgramDir + "/Files".
QString SeriesFilesFolder();

// The questions of the tool windows that keep value files: the file has changed, or new inputs are not saved.
constexpr int MsgFileChanged = 26;
constexpr int MsgSaveInputs = 27;
// Asked when a window with unsaved changes closes: the file's question when it has a file, otherwise the inputs'
// question when there are inputs. True when the user wants them saved.
bool WantsSaveBeforeClosing(const QString& fileName, bool hasInputs);
// Before values entered by hand that are not on disk go (replaced or closed): the inputs' question, with `about`
// on a line of its own when the window keeps more than one set; Yes runs save. True when the command may go on;
// false when the values are to stay (the save given up or failed). The answer is kept with the command: a No
// marks nothing as saved, so the values count as unsaved until the command really replaces them.
bool EnteredValuesMayGo(const std::function<bool()>& save, const QString& about = QString());
