// The reference database built from data/DB: row counts, order and handbook values the windows show.

#include <QDir>
#include <QImage>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
const char* const kConnection = "refdata";
const char* const kDatabaseFile = QUARVELO_PROGRAM_DIR "/DB/Quarvelo.db";
} // namespace

class TestRefData : public QObject {
    Q_OBJECT

private:
    // Looks the connection up by name on each call, so every query runs on the read-only
    // connection that initTestCase opened; after cleanupTestCase removes it, the handle returned
    // is invalid.
    QSqlDatabase db() const { return QSqlDatabase::database(QLatin1String(kConnection)); }

    // Runs one statement and returns the first column of its first row. If the statement fails or
    // yields no row, it logs the SQL with the driver's error and returns an invalid QVariant,
    // which reads as 0 or an empty string, so the caller's comparison fails instead of crashing.
    QVariant value(const QString& sql) const {
        QSqlQuery query(db());
        if (!query.exec(sql) || !query.next()) {
            qWarning() << sql << query.lastError().text();
            return {};
        }
        return query.value(0);
    }

private slots:
    void initTestCase() {
        // Checks the path first so a missing database fails with the file name, not with a driver
        // error from open.
        QVERIFY2(QFileInfo::exists(QString::fromUtf8(kDatabaseFile)), kDatabaseFile);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        database.setDatabaseName(QString::fromUtf8(kDatabaseFile));
        // Read-only, so no test can alter the database the program ships with.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    }

    void cleanupTestCase() {
        // Closing comes before removeDatabase; every handle from db() is a temporary already
        // destroyed, so the removal finds the connection unused.
        db().close();
        QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    }

    void rowCounts_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::newRow("Period") << "Period" << 109;
        QTest::newRow("Physiker") << "Physiker" << 104;
        QTest::newRow("Nobelpreis") << "Nobelpreis" << 174;
    }
    void rowCounts() {
        QFETCH(QString, table);
        QFETCH(int, rows);
        // The table name is wrapped in double quotes, the SQLite form for quoting an identifier.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt(), rows);
    }

    void elementsOncePerNumber() {
        QSqlQuery query(db());
        // No ORDER BY, so this checks the stored order the windows list, not a sorted one.
        QVERIFY(query.exec(QStringLiteral("SELECT \"Ordnungszahl\", \"Symbol\" FROM \"Period\"")));
        // Each row must carry the next number, starting at 1, so gaps, duplicates and swaps all
        // fail.
        int expected = 1;
        while (query.next()) {
            QCOMPARE(query.value(0).toInt(), expected);
            QVERIFY(!query.value(1).toString().isEmpty());
            ++expected;
        }
        // After the 109 rows 1..109, expected has been raised to 110; a short table stops lower
        // and fails here.
        QCOMPARE(expected, 110);
    }

    void elementValues_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        // Stored values are compared as text, so "55.845" must match its digits exactly, and mass
        // numbers keep their brackets, as in "[98]".
        QTest::newRow("Fe mass") << 26 << "Rel. Atommasse"
                                 << "55.845";
        QTest::newRow("Fe density") << 26 << "Dichte"
                                    << "7.874";
        QTest::newRow("Fe melting point") << 26 << "Schmelzpunkt"
                                          << "1538";
        QTest::newRow("Fe configuration") << 26 << "Elektronenkonfiguration"
                                          << "[Ar] 3d6 4s2";
        QTest::newRow("Fe shells") << 26 << "Schalen"
                                   << "2, 8, 14, 2";
        QTest::newRow("H ionisation") << 1 << "Erste Ionisierungsenergie"
                                      << "13.598";
        QTest::newRow("H symbol") << 1 << "Symbol"
                                  << "H";
        QTest::newRow("Au name") << 79 << "Englisch"
                                 << "Gold";
        QTest::newRow("Hg melting point") << 80 << "Schmelzpunkt"
                                          << "-38.83";
        QTest::newRow("W melting point") << 74 << "Schmelzpunkt"
                                         << "3422";
        QTest::newRow("U mass") << 92 << "Rel. Atommasse"
                                << "238.02891";
        QTest::newRow("Tc mass number") << 43 << "Rel. Atommasse"
                                        << "[98]";
        QTest::newRow("Mt symbol") << 109 << "Symbol"
                                   << "Mt";
        // Current handbook values (CRC Handbook of Chemistry and Physics).
        QTest::newRow("Ga boiling point") << 31 << "Siedepunkt" << "2229";
        QTest::newRow("Tc density") << 43 << "Dichte" << "11.5";
        QTest::newRow("Ra density") << 88 << "Dichte" << "5";
        QTest::newRow("Tb electronegativity") << 65 << QString::fromUtf8("Elektronegativität") << "1.1";
        QTest::newRow("Am electronegativity") << 95 << QString::fromUtf8("Elektronegativität") << "1.3";
    }
    void elementValues() {
        QFETCH(int, number);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        // Column names contain spaces and umlauts, hence the quoted identifier; the element number
        // is inserted as a plain integer.
        const QString sql =
            QStringLiteral("SELECT \"%1\" FROM \"Period\" WHERE \"Ordnungszahl\" = %2").arg(field).arg(number);
        QCOMPARE(value(sql).toString(), stored);
    }

    // The atomic volume is the molar mass over the density.
    void atomicVolumeMatchesDensity() {
        QSqlQuery query(db());
        // Rows whose density casts to at most 0.1, including text that casts to 0, are left out,
        // so the division below never uses a zero or tiny density.
        QVERIFY(query.exec(QStringLiteral("SELECT \"Ordnungszahl\", \"Rel. Atommasse\", \"Dichte\", \"Atomvolumen\" "
                                          "FROM \"Period\" WHERE CAST(\"Dichte\" AS REAL) > 0.1")));
        int checked = 0;
        while (query.next()) {
            QString mass = query.value(1).toString();
            // Without the brackets "[98]" would convert to 0 and give a volume of 0.
            mass.remove(u'[').remove(u']');
            // For Fe: 55.845 / 7.874 is about 7.092, so the stored volume must lie within 1 %,
            // about 0.071, of that.
            const double volume = mass.toDouble() / query.value(2).toString().toDouble();
            QVERIFY2(qAbs(query.value(3).toString().toDouble() - volume) < 0.01 * volume,
                     qPrintable(query.value(0).toString()));
            ++checked;
        }
        // Guards against the filter silently dropping most rows: at least 81 elements must have
        // been checked.
        QVERIFY(checked > 80);
    }

    // The windows' lists stand for the records in stored order; the prize years must not go back.
    void nobelYearsInOrder() {
        QSqlQuery query(db());
        QVERIFY(query.exec(QStringLiteral("SELECT \"Nobeljahr\", \"Jahr\" FROM \"Nobelpreis\"")));
        // Starting at 1901 makes any earlier year fail the first check.
        int last = 1901;
        QString lastKey;
        while (query.next()) {
            const int year = query.value(0).toInt();
            QVERIFY(year >= last && year <= 2004);
            // The Jahr key must begin with the prize year's text and rise strictly as a string, so
            // no two rows share a key; an empty first key would fail.
            QVERIFY(query.value(1).toString().startsWith(query.value(0).toString()));
            QVERIFY(query.value(1).toString() > lastKey);
            last = year;
            lastKey = query.value(1).toString();
        }
        // The last stored row must be a 2004 prize.
        QCOMPARE(last, 2004);
    }

    void nobelValues() {
        QCOMPARE(value(QStringLiteral("SELECT \"Name\" FROM \"Nobelpreis\" WHERE \"Nobeljahr\" = '1921'")).toString(),
                 QStringLiteral("Albert Einstein"));
        // Years are compared with a quoted literal; three rows for 1903 and two for John Bardeen
        // are expected.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM \"Nobelpreis\" WHERE \"Nobeljahr\" = '1903'")).toInt(), 3);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM \"Nobelpreis\" WHERE \"Name\" = 'John Bardeen'")).toInt(),
                 2);
        // LIMIT 1 without ORDER BY returns the first stored row.
        QCOMPARE(value(QStringLiteral("SELECT \"Name\" FROM \"Nobelpreis\" LIMIT 1")).toString(),
                 QStringLiteral("Wilhelm Conrad Röntgen"));
    }

    void physicistValues() {
        QCOMPARE(value(QStringLiteral("SELECT \"Gelebt\" FROM \"Physiker\" WHERE \"Name\" = 'Einstein'")).toString(),
                 QStringLiteral("1879 - 1955"));
        QCOMPARE(value(QStringLiteral("SELECT \"Vorname\" FROM \"Physiker\" WHERE \"Name\" = 'Maxwell'")).toString(),
                 QStringLiteral("James Clerk"));
        // Every physicist needs a non-empty Leben and non-null Bild and Gelebt; any gap counts
        // above 0.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM \"Physiker\" WHERE \"Leben\" IS NULL OR \"Leben\" = '' "
                                      "OR \"Bild\" IS NULL OR \"Gelebt\" IS NULL"))
                     .toInt(),
                 0);
    }

    // Every physicist and laureate has a portrait card of the record windows' square in the program folder,
    // drawn (not blank), and two people never share a card.
    void portraitCards_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("folder");
        QTest::newRow("physicists") << "Physiker" << "Picts_Physics";
        QTest::newRow("Nobel prize winners") << "Nobelpreis" << "Picts_Nobel";
    }
    void portraitCards() {
        QFETCH(QString, table);
        QFETCH(QString, folder);
        const QDir dir(QStringLiteral(QUARVELO_PROGRAM_DIR "/") + folder);
        QSqlQuery query(db());
        // DISTINCT loads each card name once, so rows that share a name are not counted as
        // duplicates below.
        QVERIFY(query.exec(QStringLiteral("SELECT DISTINCT \"Bild\" FROM \"%1\"").arg(table)));
        QSet<QByteArray> seen;
        int cards = 0;
        while (query.next()) {
            const QString name = query.value(0).toString();
            // The card file is the Bild value plus ".bmp"; a missing or unreadable file leaves the
            // image null.
            QImage card(dir.filePath(name + QStringLiteral(".bmp")));
            QVERIFY2(!card.isNull(), qPrintable(name));
            QCOMPARE(card.size(), QSize(105, 105));
            QSet<QRgb> colours;
            // Every third pixel in each direction is sampled, 35 by 35 = 1225 samples on a
            // 105-pixel card.
            for (int y = 0; y < card.height(); y += 3)
                for (int x = 0; x < card.width(); x += 3)
                    colours.insert(card.pixel(x, y));
            QVERIFY2(colours.size() > 20, qPrintable(name)); // text, disc and ground, not an empty frame
            // The image's raw bytes are the key, so only byte-for-byte identical cards count as
            // the same.
            const QByteArray bits(reinterpret_cast<const char*>(card.constBits()), card.sizeInBytes());
            QVERIFY2(!seen.contains(bits), qPrintable(name));
            seen.insert(bits);
            ++cards;
        }
        // More than 100 distinct card names per table must have passed.
        QVERIFY(cards > 100);
    }
};

// Builds a main function without a widget application; these checks open no windows.
QTEST_GUILESS_MAIN(TestRefData)
#include "tst_refdata.moc"
