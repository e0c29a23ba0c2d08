#include "frame/func_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QThread>

#include "frame/dm.h"
#include "frame/func_messages.h"
#include "frame/global.h"

namespace {

void ShowTableMessage(int index, const QStringList& args) {
    ShowMsg(index, args, mtError, 0);
}

// Closes the table, posting a pending edit first; a post that fails is reported and the edit dropped.
void PostAndClose(TTable* table, bool post) {
    try {
        if (post)
            table->CheckBrowseMode();
        else
            table->Cancel();
    } catch (const EDatabaseError& e) {
        ShowMessage(QString::fromLatin1(WriteFailedText) + table->Name() + e.Text());
        table->Cancel();
    }
    table->Close();
}

} // namespace

bool OpenTables(const QList<TTable*>& tables) {
    bool result = true;
    for (TTable* table : tables) {
        if (!table || table->Active()) continue;
        try {
            table->Open();
        } catch (const EDatabaseError& e) {
            result = false;
            ShowTableMessage(MsgTableNotOpened, {TableFileDisplayName(table->TableName()), e.Text()});
            for (TTable* other : tables)
                if (other && other->Active()) PostAndClose(other, true);
        }
    }
    return result;
}

bool CloseTables(const QList<TTable*>& tables) {
    bool pending = false;
    for (TTable* table : tables)
        if (table && table->State() == TDataSetState::dsEdit) pending = true;
    for (TTable* table : tables)
        if (table) PostAndClose(table, pending);
    return true;
}

bool TableFirst(TTable* table) {
    if (table) table->First();
    return true;
}

bool TableMoveBy(TTable* table, int distance) {
    if (table) table->MoveBy(distance);
    return true;
}

bool TableNext(TTable* table) {
    if (!table || !table->Active() || table->Eof()) return false;
    table->Next();
    return true;
}

QString TableFileDisplayName(const QString& path) {
    const QString lower = path.toLower();
    const qsizetype slash = lower.lastIndexOf(u'\\');
    if (slash < 0) return lower.toUpper();
    return lower.left(slash) + lower.mid(slash).toUpper();
}

bool EditFields(TTable* table, const QStringList& fieldNames, const QVariantList& values) {
    if (!table || !OpenTables({table})) return false;
    if (table->State() == TDataSetState::dsBrowse) {
        for (int attempt = 1;; ++attempt) {
            try {
                table->Edit();
                break;
            } catch (const EDatabaseError& e) {
                // Another program holding the record gets a little time to let it go, but not for ever.
                if (e.ErrorKind() == EDatabaseError::Kind::Other || attempt >= EditRetryLimit) {
                    ShowTableMessage(MsgRecordNotAdded, {e.Text()});
                    return false;
                }
            }
            QCoreApplication::processEvents();
            QThread::msleep(EditRetryPauseMs);
        }
    }
    bool result = true;
    const qsizetype count = qMin(fieldNames.size(), values.size());
    for (qsizetype k = 0; k < count; ++k) {
        try {
            table->Edit();
            table->SetFieldValue(fieldNames[k], values[k]);
        } catch (const EDatabaseError& e) {
            ShowTableMessage(MsgRecordNotAdded, {e.Text()});
            result = false;
        }
    }
    return result;
}

bool WriteFields(TTable* table, const QStringList& fieldNames, const QVariantList& values) {
    if (!EditFields(table, fieldNames, values)) {
        // Nothing half-set is written.
        if (table) table->Cancel();
        return false;
    }
    for (int failures = 0; failures < PostRetryLimit;) {
        try {
            table->Post();
            return true;
        } catch (const EDatabaseError& e) {
            ShowMessage(QString::fromLatin1(WriteFailedText) + table->Name() + e.Text());
            ++failures;
        }
    }
    table->Cancel();
    return false;
}

bool TableLocate(TTable* table, const QString& keyField, const QVariant& keyValue) {
    if (!table || !OpenTables({table})) return false;
    try {
        table->Refresh();
        return table->Locate(keyField, keyValue);
    } catch (const EDatabaseError& e) {
        ShowMessage(QString::fromLatin1(SearchFailedText) + table->TableName() + e.Text());
        return false;
    }
}

QString PortraitFileName(const QString& folder, const QString& baseName) {
    // The name comes from a data file: it may only name a file inside the portrait folder.
    if (baseName.contains(u'/') || baseName.contains(u'\\') || QFileInfo(baseName).fileName() != baseName) return {};
    return QDir(ProgramDir).filePath(folder + u'/' + baseName + QStringLiteral(".bmp"));
}

bool LoadPortrait(QLabel* image, const QString& folder, const QString& baseName) {
    if (!image) return false;
    const QString file = PortraitFileName(folder, baseName);
    QImage picture;
    if (!file.isEmpty() && QFileInfo(file).isFile() && picture.load(file)) {
        image->setPixmap(QPixmap::fromImage(picture));
        return true;
    }
    image->clear();
    return false;
}
