// The reference tables through the data module and the table routines: counts and values the windows show,
// walking and searching, refused writes, and the portrait file names.

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "frame/DataModule.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_messages.h"
#include "frame/func_tables.h"

namespace {
const QString SourceDatabase = QStringLiteral(QUARVELO_PROGRAM_DIR "/DB/Quarvelo.db");

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestRefTables : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString dbFile_;
    QByteArray original_;
    QStringList messages_;

    QList<TTable*> allTables() const { return {PhysikerTable, NobelTable, PeriodTable}; }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("DB")));
        dbFile_ = dir_.filePath(QStringLiteral("DB/Quarvelo.db"));
        QVERIFY(QFile::copy(SourceDatabase, dbFile_));
        original_ = FileBytes(dbFile_);
        ProgramDir = dir_.path();
        BuildMessageTable();
        // LoadSettings reaches the data module through its hook.
        QVERIFY(AttachDataTables);
        AttachDataTables(dir_.filePath(QStringLiteral("DB")));
        QVERIFY(DataModule2);
        QCOMPARE(PeriodTable, DataModule2->Tb_Periode);
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages_ << box.text();
            return nullptr;
        };
    }

    void init() { messages_.clear(); }

    void cleanup() { CloseTables(allTables()); }

    void cleanupTestCase() {
        MessageBoxHook = nullptr;
        delete DataModule2.data();
        // Browsing, searching and refused writes leave the database file as it was.
        QCOMPARE(FileBytes(dbFile_), original_);
    }

    void rowCounts() {
        QVERIFY(OpenTables(allTables()));
        QCOMPARE(PhysikerTable->RecordCount(), 104);
        QCOMPARE(NobelTable->RecordCount(), 174);
        QCOMPARE(PeriodTable->RecordCount(), 109);
        QCOMPARE(NobelTable->FieldText(QStringLiteral("Jahr")), QStringLiteral("1901 Röntgen, Wilhelm Conrad"));
        QVERIFY(CloseTables(allTables()));
        for (TTable* table : allTables())
            QVERIFY(!table->Active());
    }

    void elementValues_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("Fe mass") << 26 << "Rel. Atommasse"
                                 << "55.845";
        QTest::newRow("Fe density") << 26 << "Dichte"
                                    << "7.874";
        QTest::newRow("Fe melting point") << 26 << "Schmelzpunkt"
                                          << "1538";
        QTest::newRow("H ionisation") << 1 << "Erste Ionisierungsenergie"
                                      << "13.598";
        QTest::newRow("Mt symbol") << 109 << "Symbol"
                                   << "Mt";
    }
    void elementValues() {
        QFETCH(int, number);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QVERIFY(TableLocate(PeriodTable, QStringLiteral("Ordnungszahl"), QString::number(number)));
        QCOMPARE(PeriodTable->FieldValue(QStringLiteral("Ordnungszahl")).toInt(), number);
        QCOMPARE(PeriodTable->FieldText(field), value);
    }

    void personRecords() {
        QVERIFY(TableLocate(NobelTable, QStringLiteral("Jahr"), QStringLiteral("1921")));
        QCOMPARE(NobelTable->FieldText(QStringLiteral("Name")), QStringLiteral("Albert Einstein"));
        QCOMPARE(NobelTable->FieldText(QStringLiteral("Nobeljahr")), QStringLiteral("1921"));
        QVERIFY(TableLocate(PhysikerTable, QStringLiteral("Name"), QStringLiteral("einstein")));
        QCOMPARE(PhysikerTable->FieldText(QStringLiteral("Gelebt")), QStringLiteral("1879 - 1955"));
        QCOMPARE(PhysikerTable->FieldText(QStringLiteral("Vorname")), QStringLiteral("Albert"));
    }

    // Text keys match a leading part in any case; numbers only exactly; a miss keeps the current record.
    void locate_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("number");
        QTest::newRow("hyd") << "Englisch"
                             << "hyd" << true << 1;
        QTest::newRow("HELI") << "Englisch"
                              << "HELI" << true << 2;
        QTest::newRow("number 1") << "Ordnungszahl"
                                  << "1" << true << 1;
        QTest::newRow("number 10 not 100") << "Ordnungszahl"
                                           << "10" << true << 10;
        QTest::newRow("number 110 missing") << "Ordnungszahl"
                                            << "110" << false << 26;
        QTest::newRow("not a number") << "Ordnungszahl"
                                      << "2x" << false << 26;
        QTest::newRow("no such name") << "Englisch"
                                      << "xyz" << false << 26;
    }
    void locate() {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(int, number);
        QVERIFY(TableLocate(PeriodTable, QStringLiteral("Ordnungszahl"), 26));
        QCOMPARE(TableLocate(PeriodTable, field, key), found);
        QCOMPARE(PeriodTable->FieldValue(QStringLiteral("Ordnungszahl")).toInt(), number);
        QVERIFY(messages_.isEmpty());
    }

    void locateUnknownField() {
        QVERIFY(!TableLocate(PeriodTable, QStringLiteral("Farbe"), QStringLiteral("rot")));
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].startsWith(QStringLiteral("Error while searching in Period")));
    }

    void walking() {
        QVERIFY(OpenTables({NobelTable}));
        QVERIFY(TableFirst(NobelTable));
        QVERIFY(TableMoveBy(NobelTable, 172));
        QCOMPARE(NobelTable->RecNo(), 173);
        QVERIFY(TableNext(NobelTable));
        QCOMPARE(NobelTable->RecNo(), 174);
        // At the last record the move reaches the end; the next call stays there and says so.
        QVERIFY(TableNext(NobelTable));
        QVERIFY(NobelTable->Eof());
        QVERIFY(!TableNext(NobelTable));
        QCOMPARE(NobelTable->RecNo(), 174);
        // A move beyond either end stops at the last or first record.
        QVERIFY(TableFirst(NobelTable));
        QVERIFY(TableMoveBy(NobelTable, 500));
        QCOMPARE(NobelTable->RecNo(), 174);
        QVERIFY(TableMoveBy(NobelTable, -500));
        QCOMPARE(NobelTable->RecNo(), 1);
    }

    void displayName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("path") << "c:\\data\\physiker.db"
                              << "c:\\data\\PHYSIKER.DB";
        QTest::newRow("mixed case") << "C:\\Data\\Physiker.DB"
                                    << "c:\\data\\PHYSIKER.DB";
        QTest::newRow("name") << "Physiker"
                              << "PHYSIKER";
    }
    void displayName() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(TableFileDisplayName(path), shown);
    }

    // A table that cannot be opened: message 30 with its name, the others of the call closed, nothing breaks.
    void openFailure() {
        TTable missing(QStringLiteral("Tb_Physiker"), QStringLiteral("Physiker"));
        missing.SetDatabaseName(dir_.filePath(QStringLiteral("NoSuchFolder")));
        TTable wrongName(QStringLiteral("Tb_Test"), QStringLiteral("NoSuchTable"));
        wrongName.SetDatabaseName(dir_.filePath(QStringLiteral("DB")));
        QVERIFY(!OpenTables({PeriodTable, &missing}));
        QCOMPARE(messages_, QStringList{QStringLiteral("The table PHYSIKER cannot be opened.")});
        QVERIFY(!PeriodTable->Active());
        QVERIFY(!OpenTables({&wrongName}));
        QCOMPARE(messages_.size(), 2);
        QVERIFY(!wrongName.Active());
        QVERIFY(TableFirst(&missing));
        QVERIFY(TableMoveBy(&missing, 3));
        QVERIFY(!TableNext(&missing));
        QCOMPARE(missing.RecNo(), 0);
        QVERIFY(missing.FieldText(QStringLiteral("Bild")).isEmpty());
        QVERIFY(!TableLocate(&missing, QStringLiteral("Name"), QStringLiteral("a")));
    }

    // The data module's tables are read-only: a write is refused with message 31 and nothing is written.
    void writeRefused() {
        QVERIFY(TableLocate(NobelTable, QStringLiteral("Jahr"), QStringLiteral("1921")));
        QVERIFY(!EditFields(NobelTable, {QStringLiteral("Text")}, {QStringLiteral("changed")}));
        QCOMPARE(messages_, QStringList{QStringLiteral("The record could not be added to the table.")});
        QVERIFY(!WriteFields(NobelTable, {QStringLiteral("Text")}, {QStringLiteral("changed")}));
        QCOMPARE(NobelTable->State(), TDataSetState::dsBrowse);
        QVERIFY(NobelTable->FieldText(QStringLiteral("Text")).startsWith(QStringLiteral("For his services")));
    }

    // On a writable copy: a record held by another program is asked for a bounded number of times; once it
    // is free the record is written.
    void writableCopy() {
        QTemporaryDir copyDir;
        QVERIFY(QFile::copy(SourceDatabase, copyDir.filePath(QStringLiteral("Quarvelo.db"))));
        TTable table(QStringLiteral("Tb_Nobel"), QStringLiteral("Nobelpreis"));
        table.SetDatabaseName(copyDir.path());
        table.SetReadOnly(false);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(copyDir.filePath(QStringLiteral("Quarvelo.db")));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(TableLocate(&table, QStringLiteral("Jahr"), QStringLiteral("1921")));
            QVERIFY(!EditFields(&table, {QStringLiteral("Gelebt")}, {QStringLiteral("x")}));
            QCOMPARE(messages_.size(), 1);
            QCOMPARE(table.State(), TDataSetState::dsBrowse);
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QVERIFY(WriteFields(&table, {QStringLiteral("Gelebt")}, {QStringLiteral("1879 - 1955 (changed)")}));
        QCOMPARE(table.State(), TDataSetState::dsBrowse);
        QVERIFY(CloseTables({&table}));
        QVERIFY(TableLocate(&table, QStringLiteral("Jahr"), QStringLiteral("1921 Einstein")));
        QCOMPARE(table.FieldText(QStringLiteral("Gelebt")), QStringLiteral("1879 - 1955 (changed)"));
        QVERIFY(!WriteFields(&table, {QStringLiteral("NoSuchField")}, {1}));
        QCOMPARE(table.State(), TDataSetState::dsBrowse);
        CloseTables({&table});
    }

    void portraitNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "Portrait12"
                               << "Picts_Physics/Portrait12.bmp";
        QTest::newRow("empty") << ""
                               << "Picts_Physics/.bmp";
        QTest::newRow("up") << "../x" << QString();
        QTest::newRow("absolute") << "/tmp/x" << QString();
        QTest::newRow("backslash") << "..\\x" << QString();
    }
    void portraitNames() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QString expected = file.isEmpty() ? QString() : dir_.filePath(file);
        QCOMPARE(PortraitFileName(QString::fromLatin1(PhysicsPortraitFolder), name), expected);
    }

    void portraitLoading() {
        QVERIFY(QDir(dir_.path()).mkpath(QString::fromLatin1(PhysicsPortraitFolder)));
        QImage picture(120, 130, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir_.filePath(QStringLiteral("Picts_Physics/Einstein.bmp")), "BMP"));
        QLabel image;
        QVERIFY(LoadPortrait(&image, QString::fromLatin1(PhysicsPortraitFolder), QStringLiteral("Einstein")));
        QCOMPARE(image.pixmap().size(), QSize(120, 130));
        QVERIFY(!LoadPortrait(&image, QString::fromLatin1(PhysicsPortraitFolder), QStringLiteral("Bohr")));
        QVERIFY(image.pixmap().isNull());
    }
};

QTEST_MAIN(TestRefTables)
#include "tst_reftables.moc"
