#pragma once
// The data module: the three reference tables "Physiker", "Nobelpreis" and "Period" of the program's database
// (DB/Quarvelo.db in the database folder), each with its data source, and the portrait handlers of the
// physicists and Nobel prize windows.
//
// A table is a small data set over a QSqlTableModel: inactive until opened, then a current record that the
// routines of func_tables move, and the browse or edit state. The data module opens its tables read-only.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <stdexcept>

class QSqlTableModel;

// File name of the database inside the database folder.
inline constexpr char DataBaseFileName[] = "Quarvelo.db";

// An error of the database engine. Kind tells the cases the table routines treat apart.
class EDatabaseError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        // The record or the file is locked by another user of the database.
        Locked,
        // The engine aborted the operation.
        Aborted,
    };
    explicit EDatabaseError(const QString& text, Kind kind = Kind::Other);
    QString Text() const { return text_; }
    Kind ErrorKind() const { return kind_; }

private:
    QString text_;
    Kind kind_;
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit };

class TTable : public QObject {
    Q_OBJECT
public:
    // name: the component name (Tb_Physiker), tableName: the table in the database (Physiker).
    TTable(const QString& name, const QString& tableName, QObject* parent = nullptr);
    ~TTable() override;

    QString Name() const { return objectName(); }
    QString TableName() const { return tableName_; }
    // The database folder; the table lies in its DataBaseFileName.
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& folder) { databaseName_ = folder; }
    // A read-only table refuses Edit with an error.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

    bool Active() const { return model_ != nullptr; }
    TDataSetState State() const;
    // Opens the table on its first record; throws EDatabaseError when the database or the table cannot be read.
    void Open();
    // Drops a pending edit and closes the table.
    void Close();
    // Reads the records again from the database; the current record stays by position.
    void Refresh();

    // The model of the records while the table is active (null when inactive); windows map their controls on it.
    QSqlTableModel* Model() const { return model_; }
    int RecordCount() const;
    // The current record, counted from 1; 0 when the table is inactive or empty.
    int RecNo() const;
    // Eof: a move went past the last record (or the table is empty); Bof likewise before the first.
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }

    // Moves; an inactive table does not move. A move never leaves the records: it stops at the first or last.
    void First();
    void Next();
    // Returns the number of records actually moved.
    int MoveBy(int distance);

    bool HasField(const QString& field) const;
    // The value of the current record (invalid when the table is inactive, empty or has no such field).
    QVariant FieldValue(const QString& field) const;
    QString FieldText(const QString& field) const { return FieldValue(field).toString(); }
    // A field of record recNo (from 1) without moving to it; invalid outside the records.
    QVariant RecordValue(int recNo, const QString& field) const;

    // Puts the current record into the edit state; throws EDatabaseError when the engine refuses.
    void Edit();
    // Sets a field of the record being edited; throws EDatabaseError outside the edit state or for an unknown field.
    void SetFieldValue(const QString& field, const QVariant& value);
    // Writes the edited record; throws EDatabaseError when it cannot be written (the edit stays pending).
    void Post();
    // Drops a pending edit.
    void Cancel();
    // Posts a pending edit; nothing in the browse state.
    void CheckBrowseMode();

    // Makes the first record whose field matches the current one. Text fields match case-insensitively on
    // a leading part; an integer field only by the same integer. Throws EDatabaseError for an unknown field.
    bool Locate(const QString& field, const QVariant& key);

signals:
    // The current record changed (a move, opening, a refresh) or one of its fields did.
    void DataChange();

private:
    int FieldIndex(const QString& field) const;
    void SetCurrent(int row);
    void FetchAll();
    QString ConnectionName() const;

    QString tableName_;
    QString databaseName_;
    bool readOnly_ = true;
    QSqlTableModel* model_ = nullptr;
    int row_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool editing_ = false;
};

// A data source: passes the data changes of its table on to the controls and handlers bound to it.
class TDataSource : public QObject {
    Q_OBJECT
public:
    TDataSource(const QString& name, TTable* dataSet, QObject* parent = nullptr);
    TTable* DataSet() const { return dataSet_; }

signals:
    void DataChange();

private:
    TTable* dataSet_;
};

class TDataModule2 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule2(QObject* parent = nullptr);
    ~TDataModule2() override;

    // Makes every table inactive.
    void DataModuleCreate();

    // Portraits of the physicists and the Nobel prize windows, while those windows exist.
    void DS_PhysikerDataChange();
    void DS_NobelDataChange();

    TTable* Tb_Physiker;
    TTable* Tb_Nobel;
    TTable* Tb_Periode;
    TDataSource* DS_Physiker;
    TDataSource* DS_Nobel;
    TDataSource* DS_Periode;
};

// Created on the first AttachDataTables (LoadSettings) and kept for the whole run.
extern QPointer<TDataModule2> DataModule2;
// The data module's tables, set when the database folder is attached.
extern TTable* PhysikerTable;
extern TTable* NobelTable;
extern TTable* PeriodTable;

// Creates the data module when there is none, points the three references at its tables and gives each
// table the database folder. Installed as AttachDataTables, so LoadSettings calls it.
void AttachDataModule(const QString& dataBaseDir);
