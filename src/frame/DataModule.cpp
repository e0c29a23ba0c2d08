#include "frame/DataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>

#include "frame/ProgramGlobals.h"
#include "frame/func_tables.h"
#include "reference/NobelPrizes.h"
#include "reference/Physicists.h"

QPointer<TDataModule2> DataModule2;
TTable* PhysikerTable = nullptr;
TTable* NobelTable = nullptr;
TTable* PeriodTable = nullptr;

namespace {

// SQLite's result codes for a database held by another connection, and for an interrupted or aborted statement.
const QString SqliteBusy = QStringLiteral("5");
const QString SqliteLocked = QStringLiteral("6");
const QString SqliteAbort = QStringLiteral("4");
const QString SqliteInterrupt = QStringLiteral("9");

EDatabaseError::Kind KindOf(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (code == SqliteBusy || code == SqliteLocked) return EDatabaseError::Kind::Locked;
    if (code == SqliteAbort || code == SqliteInterrupt) return EDatabaseError::Kind::Aborted;
    return EDatabaseError::Kind::Other;
}

[[noreturn]] void Fail(const QSqlError& error) {
    throw EDatabaseError(error.text(), KindOf(error));
}

bool IsIntegerType(const QMetaType& type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// LoadSettings hands the database folder to the data module through its hook. The hook is set once the
// application object exists, so the order in which the units start does not matter.
void InstallDataTablesHook() {
    AttachDataTables = AttachDataModule;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDataTablesHook)

EDatabaseError::EDatabaseError(const QString& text, Kind kind)
    : std::runtime_error(text.toStdString()), text_(text), kind_(kind) {}

// ---- TTable

TTable::TTable(const QString& name, const QString& tableName, QObject* parent)
    : QObject(parent), tableName_(tableName) {
    setObjectName(name);
}

TTable::~TTable() {
    Close();
}

QString TTable::ConnectionName() const {
    return QStringLiteral("QuarveloTable-%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
}

TDataSetState TTable::State() const {
    if (!Active()) return TDataSetState::dsInactive;
    return editing_ ? TDataSetState::dsEdit : TDataSetState::dsBrowse;
}

void TTable::Open() {
    if (Active()) return;
    const QString file = QDir(databaseName_).filePath(QString::fromLatin1(DataBaseFileName));
    if (databaseName_.isEmpty() || !QFileInfo(file).isFile())
        throw EDatabaseError(QStringLiteral("Database file not found: %1").arg(QDir::toNativeSeparators(file)));

    const QString connection = ConnectionName();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        // No waiting inside the engine: a lock held by another program is reported at once.
        db.setConnectOptions(readOnly_ ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=0")
                                       : QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            auto* model = new QSqlTableModel(this, db);
            model->setEditStrategy(QSqlTableModel::OnManualSubmit);
            model->setTable(tableName_);
            // A keyed table lists its records in key order.
            const QSqlIndex key = model->primaryKey();
            if (key.count() == 1) model->setSort(model->fieldIndex(key.fieldName(0)), Qt::AscendingOrder);
            if (model->select()) {
                model_ = model;
            } else {
                error = model->lastError().text();
                if (error.trimmed().isEmpty()) error = QStringLiteral("Table %1 not found").arg(tableName_);
                delete model;
            }
        } else {
            error = db.lastError().text();
        }
        if (!model_) db.close();
    }
    if (!model_) {
        QSqlDatabase::removeDatabase(connection);
        throw EDatabaseError(error);
    }
    FetchAll();
    editing_ = false;
    row_ = model_->rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = row_ < 0;
    emit DataChange();
}

void TTable::Close() {
    if (!Active()) return;
    Cancel();
    delete model_;
    model_ = nullptr;
    row_ = -1;
    bof_ = eof_ = true;
    const QString connection = ConnectionName();
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

void TTable::FetchAll() {
    while (model_->canFetchMore())
        model_->fetchMore();
}

void TTable::Refresh() {
    if (!Active() || editing_) return;
    if (!model_->select()) Fail(model_->lastError());
    FetchAll();
    const int count = model_->rowCount();
    row_ = count == 0 ? -1 : qBound(0, row_, count - 1);
    eof_ = eof_ || count == 0;
    emit DataChange();
}

int TTable::RecordCount() const {
    return Active() ? model_->rowCount() : 0;
}

int TTable::RecNo() const {
    return Active() ? row_ + 1 : 0;
}

void TTable::SetCurrent(int row) {
    if (row == row_) return;
    row_ = row;
    emit DataChange();
}

void TTable::First() {
    if (!Active()) return;
    CheckBrowseMode();
    row_ = model_->rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = row_ < 0;
    emit DataChange();
}

void TTable::Next() {
    if (!Active()) return;
    CheckBrowseMode();
    if (row_ + 1 >= model_->rowCount()) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    SetCurrent(row_ + 1);
}

int TTable::MoveBy(int distance) {
    if (!Active() || distance == 0) return 0;
    CheckBrowseMode();
    const int count = model_->rowCount();
    if (count == 0) return 0;
    const qint64 wanted = qint64(row_) + distance;
    const int target = int(qBound(qint64(0), wanted, qint64(count) - 1));
    bof_ = wanted < 0;
    eof_ = wanted > count - 1;
    const int moved = target - row_;
    SetCurrent(target);
    return moved;
}

int TTable::FieldIndex(const QString& field) const {
    return Active() ? model_->fieldIndex(field) : -1;
}

bool TTable::HasField(const QString& field) const {
    return FieldIndex(field) >= 0;
}

QVariant TTable::FieldValue(const QString& field) const {
    const int column = FieldIndex(field);
    if (column < 0 || row_ < 0) return {};
    return model_->data(model_->index(row_, column));
}

QVariant TTable::RecordValue(int recNo, const QString& field) const {
    const int column = FieldIndex(field);
    if (column < 0 || recNo < 1 || recNo > model_->rowCount()) return {};
    return model_->data(model_->index(recNo - 1, column));
}

void TTable::Edit() {
    if (!Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed table"));
    if (editing_) return;
    if (row_ < 0) throw EDatabaseError(QStringLiteral("Table %1 has no record to edit").arg(tableName_));
    if (readOnly_) throw EDatabaseError(QStringLiteral("Table %1 is read-only").arg(tableName_));
    // The write lock is taken when editing starts, so another program holding it is noticed here.
    QSqlQuery begin(model_->database());
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) Fail(begin.lastError());
    editing_ = true;
}

void TTable::SetFieldValue(const QString& field, const QVariant& value) {
    if (!editing_) throw EDatabaseError(QStringLiteral("Table %1 is not in edit mode").arg(tableName_));
    const int column = FieldIndex(field);
    if (column < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    if (!model_->setData(model_->index(row_, column), value)) Fail(model_->lastError());
    emit DataChange();
}

void TTable::Post() {
    if (!editing_) return;
    if (!model_->submitAll()) Fail(model_->lastError());
    QSqlQuery commit(model_->database());
    if (!commit.exec(QStringLiteral("COMMIT"))) Fail(commit.lastError());
    editing_ = false;
    FetchAll();
    emit DataChange();
}

void TTable::Cancel() {
    if (!editing_) return;
    model_->revertAll();
    QSqlQuery rollback(model_->database());
    rollback.exec(QStringLiteral("ROLLBACK"));
    editing_ = false;
    emit DataChange();
}

void TTable::CheckBrowseMode() {
    if (editing_) Post();
}

bool TTable::Locate(const QString& field, const QVariant& key) {
    if (!Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed table"));
    const int column = FieldIndex(field);
    if (column < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    CheckBrowseMode();
    const int count = model_->rowCount();
    if (IsIntegerType(model_->record().field(column).metaType())) {
        bool ok = false;
        const qlonglong number = key.toString().trimmed().toLongLong(&ok);
        if (!ok) return false;
        for (int row = 0; row < count; ++row) {
            const QVariant value = model_->data(model_->index(row, column));
            bool valueOk = false;
            if (!value.isNull() && value.toLongLong(&valueOk) == number && valueOk) {
                SetCurrent(row);
                return true;
            }
        }
        return false;
    }
    const QString text = key.toString();
    for (int row = 0; row < count; ++row) {
        if (model_->data(model_->index(row, column)).toString().startsWith(text, Qt::CaseInsensitive)) {
            SetCurrent(row);
            return true;
        }
    }
    return false;
}

// ---- TDataSource

TDataSource::TDataSource(const QString& name, TTable* dataSet, QObject* parent) : QObject(parent), dataSet_(dataSet) {
    setObjectName(name);
    connect(dataSet, &TTable::DataChange, this, &TDataSource::DataChange);
}

// ---- TDataModule2

TDataModule2::TDataModule2(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule2"));
    Tb_Physiker = new TTable(QStringLiteral("Tb_Physiker"), QStringLiteral("Physiker"), this);
    Tb_Nobel = new TTable(QStringLiteral("Tb_Nobel"), QStringLiteral("Nobelpreis"), this);
    Tb_Periode = new TTable(QStringLiteral("Tb_Periode"), QStringLiteral("Period"), this);
    DS_Physiker = new TDataSource(QStringLiteral("DS_Physiker"), Tb_Physiker, this);
    DS_Nobel = new TDataSource(QStringLiteral("DS_Nobel"), Tb_Nobel, this);
    DS_Periode = new TDataSource(QStringLiteral("DS_Periode"), Tb_Periode, this);
    connect(DS_Physiker, &TDataSource::DataChange, this, &TDataModule2::DS_PhysikerDataChange);
    connect(DS_Nobel, &TDataSource::DataChange, this, &TDataModule2::DS_NobelDataChange);
    DataModuleCreate();
}

TDataModule2::~TDataModule2() {
    for (TTable* table : {Tb_Physiker, Tb_Nobel, Tb_Periode}) {
        if (PhysikerTable == table) PhysikerTable = nullptr;
        if (NobelTable == table) NobelTable = nullptr;
        if (PeriodTable == table) PeriodTable = nullptr;
        table->Close();
    }
}

void TDataModule2::DataModuleCreate() {
    for (TTable* table : findChildren<TTable*>())
        table->Close();
}

void TDataModule2::DS_PhysikerDataChange() {
    if (!PhysicistsWindow) return;
    LoadPortrait(PhysicistsWindow->Image1, QString::fromLatin1(PhysicsPortraitFolder),
                 Tb_Physiker->FieldText(QStringLiteral("Bild")));
}

void TDataModule2::DS_NobelDataChange() {
    if (!NobelPrizesWindow) return;
    LoadPortrait(NobelPrizesWindow->Image1, QString::fromLatin1(NobelPortraitFolder),
                 Tb_Nobel->FieldText(QStringLiteral("Bild")));
}

void AttachDataModule(const QString& dataBaseDir) {
    if (!DataModule2) DataModule2 = new TDataModule2(QCoreApplication::instance());
    PhysikerTable = DataModule2->Tb_Physiker;
    NobelTable = DataModule2->Tb_Nobel;
    PeriodTable = DataModule2->Tb_Periode;
    for (TTable* table : {PhysikerTable, NobelTable, PeriodTable})
        table->SetDatabaseName(dataBaseDir);
}
