/*
 * Reads and writes the value-pair files of the tool windows, opens their file dialogs and asks
 * their questions about unsaved values. ReadSeriesFile checks each line through SeriesValueText
 * and the reader's message helpers and collects the pairs in local lists, which reach the caller
 * only when the whole file has passed. Both writers first build the bytes with seriesFileBytes, so
 * lists of different lengths or a character that cannot be encoded stop the save before the disk
 * is touched. The dialog and question functions serve the windows' open, save and close commands.
 */
#include "analysis/SeriesFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/SafeFile.h"

// Accepts either decimal sign. The sign that is not the system's is turned into the system's
// before parsing, so with ',' as the system sign the field " 1.5 " gives "1,5". The converted text
// is returned, not the parsed number, so the lists keep every digit as written.
QString SeriesValueText(const QString& field) {
    const QChar sign = DecimalSign();
    QString text = field.trimmed();
    text.replace(sign == u',' ? u'.' : u',', sign);
    long double v = 0;
    if (text.isEmpty() || !TryStrToFloat(text, v) || !std::isfinite(double(v))) return QString();
    return text;
}

bool ReadSeriesFile(const QString& name, QStringList& xs, QStringList& ys, int maxPairs) {
    QStringList lines;
    if (!LoadTextFileChecked(name, lines, MaxSeriesFileBytes)) return false;
    // Static, so the pattern is built only once; runs of blanks or tabs separate the two fields.
    static const QRegularExpression separator(QStringLiteral("[ \\t]+"));
    if (const QString reason = ForeignLinesReason(lines, QStringLiteral("file of value pairs")); !reason.isEmpty()) {
        ShowFileMessage(FileDamagedText(name, reason));
        return false;
    }
    QStringList readX, readY;
    // The first failing line ends the read with its message, and nothing is given back. Line
    // numbers in the messages count from 1 and include the skipped empty lines.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].trimmed().split(separator, Qt::SkipEmptyParts);
        if (fields.isEmpty()) continue;
        const int line = int(i) + 1;
        // A line that does not have exactly two fields gets the field-count reason; neither field
        // is then parsed.
        QString reason = fields.size() == 2 ? QString() : FieldCountReason(line, fields.size(), 2);
        const QString x = fields.size() == 2 ? SeriesValueText(fields.at(0)) : QString();
        const QString y = fields.size() == 2 ? SeriesValueText(fields.at(1)) : QString();
        // Only the first bad field is reported, x before y. A value too small to be read apart
        // from zero gets its own message instead of the generic number reason.
        if (reason.isEmpty() && (x.isEmpty() || y.isEmpty())) {
            const QString& field = fields.at(x.isEmpty() ? 0 : 1);
            long double v = 0;
            // Below every number, however far: shown as 0 like any value too small.
            if (ReadValueField(field, v) == NumberTextRead::TooSmall) {
                ShowFileMessage(FileValueShownAsZeroText(name, field.trimmed(), line));
                return false;
            }
            reason = NumberFieldReason(line, field);
        }
        if (!reason.isEmpty() || x.isEmpty() || y.isEmpty()) {
            ShowFileMessage(FileDamagedText(name, reason));
            return false;
        }
        // Both texts were already parsed successfully by SeriesValueText, so the return value of
        // the second parse is not needed here.
        for (const QString& value : {x, y}) {
            long double v = 0;
            TryStrToFloat(value, v);
            if (std::fabs(double(v)) >= MeasuredValueLimit) {
                ShowFileMessage(FileValueOutsideText(name, value, MeasuredValueLimit));
                return false;
            }
            if (ShownAsZero(v, MeasuredValueDecimals)) {
                ShowFileMessage(FileValueShownAsZeroText(name, value, line));
                return false;
            }
        }
        readX << x;
        readY << y;
    }
    // The windows write an empty file for empty lists: it opens as empty lists. Lines none of which holds a pair are
    // no file they wrote.
    if (readX.isEmpty() && !lines.isEmpty()) {
        ShowFileMessage(FileEmptyText(name));
        return false;
    }
    // The pair count is checked only after every line has been read, so a file with too many pairs
    // is refused as a whole and never truncated.
    if (readX.size() > maxPairs) {
        ShowFileMessage(TooManyPairsText(name, maxPairs));
        return false;
    }
    // The caller's lists are assigned only here, after every check has passed.
    xs = readX;
    ys = readY;
    return true;
}

QString TooManyPairsText(const QString& name, int maxPairs) {
    // Both %2 markers take maxPairs from the single second arg call.
    return QStringLiteral("The file %1 holds more than %2 pairs; the window takes at most %2 values.")
        .arg(QDir::toNativeSeparators(name))
        .arg(maxPairs);
}

namespace {

// The bytes of a pair file, one " x y " line a pair. False when the lists differ in length or a text holds a
// character the code page cannot hold (refusal then names it).
bool seriesFileBytes(const QStringList& xs, const QStringList& ys, QByteArray& bytes, QString& refusal) {
    // Each pair becomes one line with a blank before, between and after the two texts, as in " 1,5
    // 2 ".
    if (xs.size() != ys.size()) return false;
    QStringList lines;
    lines.reserve(xs.size());
    for (qsizetype i = 0; i < xs.size(); ++i)
        lines.append(u' ' + xs.at(i) + u' ' + ys.at(i) + u' ');
    return LinesFileBytes(lines, bytes, &refusal);
}

} // namespace

bool WriteSeriesFile(const QString& name, const QStringList& xs, const QStringList& ys) {
    QByteArray bytes;
    QString refusal;
    // Short-circuit: when the bytes cannot be built, SafeWriteFile is never called and the refusal
    // text is discarded.
    return seriesFileBytes(xs, ys, bytes, refusal) && SafeWriteFile(name, bytes);
}

bool SaveSeriesWithProgress(QWidget* window, int delayMs, const QString& name, const QStringList& xs,
                            const QStringList& ys) {
    QByteArray bytes;
    QString refusal;
    // Refused before any progress is shown: the message names the character the encoding could not
    // hold.
    if (!seriesFileBytes(xs, ys, bytes, refusal)) {
        ShowMessage(FileWriteFailedText(name, refusal));
        return false;
    }
    WorkProgress progress(window, delayMs);
    // The progress total is the byte count, so the done values passed by the write callback
    // measure the same unit.
    progress.Step(QStringLiteral("Writing %1 ...").arg(QFileInfo(name).fileName()), bytes.size());
    const bool saved = SafeWriteFile(name, bytes, [&progress](qint64 done, qint64) { return progress.Show(done); });
    // Closed before any message, so the message does not appear under the progress.
    progress.Close();
    if (!saved)
        ShowMessage(LastFileError() == ECANCELED ? WorkProgress::SaveCancelledText(name) : FileWriteFailedText(name));
    return saved;
}

QString SeriesFilesFolder() {
    return QDir(ProgramDir).filePath(QStringLiteral("Files"));
}

// A set hook takes precedence over both dialogs. The save dialog does not confirm an overwrite, so
// a caller that must protect an existing file asks first.
QString ChooseSeriesFile(QWidget* parent, const SeriesDialogHook& hook, const QString& title, bool save,
                         const QString& start, const QString& filter) {
    QString name;
    if (hook)
        name = hook(title, save);
    else if (save)
        name = QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
    else
        name = QFileDialog::getOpenFileName(parent, title, start, filter);
    // Only a name without any suffix is changed: "data" becomes "data.mwd", while "data.txt" stays
    // as it is.
    if (save && !name.isEmpty() && QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".mwd");
    return name;
}

bool WantsSaveBeforeClosing(const QString& fileName, bool hasInputs) {
    // With a file name the file's question is asked whatever hasInputs says. Without one, no
    // inputs means no question and false.
    if (!fileName.isEmpty()) return AskMsg(MsgFileChanged, {fileName}, mtConfirmation, mbYes | mbNo, 0) == mrYes;
    return hasInputs && AskMsg(MsgSaveInputs, {}, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

bool EnteredValuesMayGo(const std::function<bool()>& save, const QString& about) {
    const QStringList lines = about.isEmpty() ? QStringList() : QStringList{about};
    // Any answer other than Yes lets the command go on without a save. Yes makes the result that
    // of save(), so a failed or cancelled save keeps the values.
    return AskMsgWith(MsgSaveInputs, {}, lines, mtConfirmation, mbYes | mbNo) != mrYes || save();
}
