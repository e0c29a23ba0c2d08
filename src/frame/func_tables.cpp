#include "frame/func_tables.h"

#include <QCoreApplication>
#include <QDataWidgetMapper>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRect>
#include <QSignalBlocker>
#include <QSqlTableModel>
#include <QThread>

#include "frame/DataModule.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_messages.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/PictureFiles.h"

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
    const QImage picture = file.isEmpty() ? QImage() : ReadImageFile(file);
    if (!picture.isNull()) {
        image->setPixmap(QPixmap::fromImage(picture));
        return true;
    }
    image->clear();
    return false;
}

// ---------------------------------------------------------------- the record view

namespace {
// Surface of the heading panel: a light vertical gradient behind the headings and the portrait.
const QColor HeadingGradientFrom(255, 255, 255);
const QColor HeadingGradientTo(190, 210, 235);
constexpr int ListItemHeight = 13;
constexpr int PortraitSize = 105;
} // namespace

std::tuple<QListWidget*, QLabel*, QPlainTextEdit*, QDataWidgetMapper*>
BuildPortraitRecordView(QObject* owner, QWidget* listPanel, int listHeight, AbPanel* headingPanel, QWidget* memoPanel) {
    const QFont listFont = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);

    auto* list = new QListWidget(listPanel);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setGeometry(16, 16, 257, listHeight);
    list->setFont(listFont);
    // Every row measured (not only the first, as with uniform sizes): the widest sets how far the list scrolls.
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(ListItemHeight));
    // Rows wider than the list are scrolled sideways, not cut short.
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    headingPanel->setSurfaceGradient(true, HeadingGradientFrom, HeadingGradientTo);
    auto* image = new QLabel(headingPanel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(248, 20, PortraitSize, PortraitSize);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* memo = new QPlainTextEdit(memoPanel);
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->setGeometry(16, 16, 345, 177);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(listFont);

    auto* mapper = new QDataWidgetMapper(owner);
    mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    return {list, image, memo, mapper};
}

QLabel* AddHeadingLabel(QWidget* headingPanel, const QString& name, const QRect& bounds, const QString& fontName,
                        int pixelSize) {
    auto* label = new QLabel(headingPanel);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setFont(MakeFont(fontName, FontPointsForPixels(pixelSize), fsBold));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    return label;
}

void FillRecordView(QListWidget* list, QDataWidgetMapper* mapper, TTable* table,
                    const std::function<QString(int recNo)>& rowText, const QList<TFieldMapping>& fields) {
    // The list is made from the table, so its rows and the records always agree.
    QStringList rows;
    for (int recNo = 1; recNo <= table->RecordCount(); ++recNo)
        rows << rowText(recNo);
    const QSignalBlocker blocker(list);
    list->addItems(rows);
    list->setCurrentRow(0);
    QSqlTableModel* model = table->Model();
    mapper->setModel(model);
    for (const TFieldMapping& f : fields)
        mapper->addMapping(f.Control, model->fieldIndex(f.Field), f.Property);
}
