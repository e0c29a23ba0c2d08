#include "frame/global.h"
#include "reference/UnitTables.h"

#include <QtTest>
#include <cmath>

Q_DECLARE_METATYPE(TQuantityKind)

namespace {

// Sizes of units in SI, written from the units' definitions.
constexpr long double inch = 0.0254L, ft = 0.3048L, yd = 0.9144L, mile = 1609.344L, lb = 0.45359237L;
constexpr long double grain = lb / 7000, day = 86400, gn = 9.80665L, c = 299792458, e = 1.602176634E-19L;
constexpr long double calIT = 4.1868L, BtuIT = 1055.05585262L, lbf = lb * gn;
constexpr long double galUK = 4.54609E-3L, galUS = 231 * inch * inch * inch;

int Position(TQuantityKind kind, const char* name) {
    return UnitNames(kind).indexOf(QString::fromUtf8(name));
}

} // namespace

class tst_unittables : public QObject {
    Q_OBJECT
    bool savedComma = false;

private slots:
    void init() { savedComma = DecimalComma; }
    void cleanup() { DecimalComma = savedComma; }

    void tableSizesAndOrder_data() {
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("mass") << TQuantityKind::Mass << 26 << "Carats"
                              << "Tons (short)";
        QTest::newRow("length") << TQuantityKind::Length << 57 << "Atomic unit of length"
                                << "Yard (UK)";
        QTest::newRow("time") << TQuantityKind::Time << 24 << "Atomic unit of time"
                              << "Years (tropical)";
        QTest::newRow("surface") << TQuantityKind::Surface << 25 << "Acres"
                                 << "Townships";
        QTest::newRow("energy") << TQuantityKind::Energy << 44 << "atomic energy unit"
                                << "Watt seconds";
        QTest::newRow("force") << TQuantityKind::Force << 22 << "Atomic unit of force"
                               << "Ton force (metric)";
        QTest::newRow("volume") << TQuantityKind::Volume << 38 << "Acre-feet"
                                << "Teaspoons (US)";
        QTest::newRow("pressure") << TQuantityKind::Pressure << 45 << "Atmosphere (at) techn."
                                  << "Torr";
        QTest::newRow("velocity") << TQuantityKind::Velocity << 22 << "Benz"
                                  << "Yards per second";
        QTest::newRow("power") << TQuantityKind::Power << 34 << "Abwatt (emu of power)"
                               << "Watt (int. US)";
        QTest::newRow("prefixes") << TQuantityKind::Prefixes << 25 << "pico p"
                                  << "tera T";
        QTest::newRow("acceleration") << TQuantityKind::Acceleration << 13 << "Celo"
                                      << "Millimeters per square second";
        QTest::newRow("amperage") << TQuantityKind::Amperage << 9 << "Abamper"
                                  << "Stat ampere";
    }
    void tableSizesAndOrder() {
        QFETCH(TQuantityKind, kind);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList names = UnitNames(kind);
        QCOMPARE(names.size(), count);
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
        for (const TUnitEntry& u : UnitFactorTable(kind))
            QVERIFY(std::isfinite(u.Factor) && u.Factor > 0);
    }

    void namesAtTheirPlaces() {
        int total = 0;
        for (int k = 0; k < QuantityKindCount; ++k)
            total += int(UnitFactorTable(TQuantityKind(k)).size());
        QCOMPARE(total, 384);
        QCOMPARE(UnitNames(TQuantityKind::Mass).at(12), QString::fromUtf8("Micrograms µg"));
        QCOMPARE(UnitNames(TQuantityKind::Surface).at(18), QString::fromUtf8("Square meters (m²)"));
        QCOMPARE(UnitNames(TQuantityKind::Time).at(6), QStringLiteral("Jordan`s elementary time"));
        QCOMPARE(UnitNames(TQuantityKind::Pressure).at(10), QStringLiteral("Hectopascal"));
        QCOMPARE(UnitNames(TQuantityKind::Pressure).at(11), QString::fromUtf8("Inch of mercury Hg (16°C)"));
        QCOMPARE(UnitNames(TQuantityKind::Volume).at(35), QStringLiteral("Cubic spans"));
        QCOMPARE(UnitNames(TQuantityKind::Length).at(26), QStringLiteral("Light-year"));
        QCOMPARE(UnitNames(TQuantityKind::Prefixes).at(12), QStringLiteral("1 (basic unit)"));
    }

    // Factor = size of the base unit / size of the unit, both in SI.
    void factorsFromDefinitions_data() {
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        // Relative tolerance: exact definitions to the last digits; rounded table values to the digits they have.
        const auto row = [](TQuantityKind kind, const char* name, long double base, long double size,
                            double tolerance = 1e-12) {
            QTest::newRow(name) << kind << QString::fromUtf8(name) << double(base / size) << tolerance;
        };
        using K = TQuantityKind;
        const long double g = 1E-3L, m = 1, s = 1, m2 = 1, J = 1, N = 1, m3 = 1, kPa = 1000, ms = 1, kW = 1000;
        row(K::Mass, "Pounds (avdp)", g, lb);
        row(K::Mass, "Grains (apoth, avdp, troy)", g, grain);
        row(K::Mass, "Ounces (troy)", g, 480 * grain);
        row(K::Mass, "Tons (long)", g, 2240 * lb);
        row(K::Length, "Inch", m, inch);
        row(K::Length, "Mile (Int, US nautical)", m, 1852);
        row(K::Length, "Feet (US, survey)", m, 1200.0L / 3937);
        row(K::Length, "Cubit (UK)", m, 18 * inch);
        row(K::Length, "Pace (geometrical)", m, 5 * ft);
        row(K::Length, "Light-year", m, 365.25L * day * c);
        row(K::Time, "Weeks", s, 7 * day);
        row(K::Time, "Shakes", s, 1E-8L);
        row(K::Time, "Months (solar mean)", s, 365.24219L * day / 12);
        row(K::Time, "Years (astronomical), Bessel year", s, 365.242198781L * day);
        row(K::Time, "Years (calendar)", s, 365 * day);
        row(K::Time, "Years (sidereal)", s, 365.256363004L * day);
        row(K::Time, "Years (solar mean)", s, 365.25L * day);
        row(K::Time, "Years (tropical)", s, 365.24219L * day);
        row(K::Surface, "Acres", m2, 43560 * ft * ft);
        row(K::Surface, "Square inches (in²)", m2, inch * inch);
        row(K::Surface, "Square miles (int. nautical)", m2, 1852.0L * 1852);
        row(K::Energy, "BTU (int)", J, BtuIT, 1e-6);
        row(K::Energy, "Kilocalories", J, 1000 * calIT);
        row(K::Energy, "Electron volts", J, e);
        row(K::Energy, "Foot-pounds (force)", J, ft * lbf, 1e-8);
        row(K::Energy, "Kilowatt hours", J, 3.6E6L);
        row(K::Energy, "Kilowatt minutes", J, 6E4L);
        row(K::Energy, "Calories (mean)", J, 4.19002L);
        row(K::Energy, "Gram calories (mean)", J, 4.19002L);
        // u c^2 with u = 1.66053906660E-27 kg (CODATA 2018).
        row(K::Energy, "atomic energy unit", J, 1.66053906660E-27L * c * c, 1e-11);
        row(K::Force, "Pounds force", N, lbf);
        row(K::Force, "Poundal", N, lb * ft);
        row(K::Force, "Atomic unit of force", N, 8.2387235E-8L);
        row(K::Force, "Square foot - inch of mercury (16 °C)", N, ft * ft * 3376.85L);
        row(K::Volume, "Gallons (US, flu)", m3, galUS);
        row(K::Volume, "Ounces (UK, flu)", m3, galUK / 160);
        row(K::Volume, "Cubic spans", m3, (9 * inch) * (9 * inch) * (9 * inch));
        row(K::Pressure, "Psi = pounds per square inch", kPa, lbf / (inch * inch), 1e-7);
        row(K::Pressure, "Millimeter of mercury mm Hg (0°C)", kPa, 133.322387415L, 1e-6);
        row(K::Pressure, "Torr", kPa, 101325.0L / 760);
        row(K::Pressure, "Hectopascal", kPa, 100);
        row(K::Pressure, "Inch of mercury Hg (16°C)", kPa, 3376.85L); // NIST SP 811: inHg (60 °F)
        row(K::Velocity, "Kilometers per hour km/h", ms, 1000 / 3600.0L);
        row(K::Velocity, "Mils/year", ms, 0.001L * inch / (365.25L * day));
        row(K::Power, "Watts", kW, 1);
        row(K::Power, "Horsepower (PS metric)", kW, 75 * gn);
        row(K::Power, "Calorie (IT) per hour", kW, calIT / 3600);
        row(K::Power, "Calorie (IT) per minute", kW, calIT / 60);
        row(K::Power, "Calorie (IT) per second", kW, calIT);
        row(K::Power, "Ton (refrigeration, US)", kW, 12000 * BtuIT / 3600);
        row(K::Prefixes, "pico p", 1, 1E-12L);
        row(K::Prefixes, "1 deka (deca) da", 1, 10);
        row(K::Prefixes, "10 deka = 1 hecto h", 1, 100);
        row(K::Prefixes, "10 hecto = 1 kilo k", 1, 1E3L);
        row(K::Prefixes, "10 kilo", 1, 1E4L);
        row(K::Prefixes, "100 kilo", 1, 1E5L);
        row(K::Prefixes, "1000 kilo = mega M", 1, 1E6L);
        row(K::Prefixes, "10 mega", 1, 1E7L);
        row(K::Prefixes, "100 mega", 1, 1E8L);
        row(K::Prefixes, "1000 Mega = giga G", 1, 1E9L);
        row(K::Prefixes, "10 giga", 1, 1E10L);
        row(K::Prefixes, "100 giga", 1, 1E11L);
        row(K::Prefixes, "tera T", 1, 1E12L);
        row(K::Acceleration, "G (earth gravity)", 1, gn);
        row(K::Acceleration, "Miles per square hour", 1, mile / (3600.0L * 3600));
        row(K::Acceleration, "Millimeters per square second", 1, 1E-3L);
        row(K::Amperage, "Abamper", 1, 10);
        row(K::Amperage, "Faraday per second (F/s)", 1, e * 6.02214076E23L);
        row(K::Amperage, "Stat ampere", 1, 1 / (10 * c));
    }
    void factorsFromDefinitions() {
        QFETCH(TQuantityKind, kind);
        QFETCH(QString, name);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const int p = UnitNames(kind).indexOf(name);
        QVERIFY2(p >= 0, qPrintable(name));
        const long double f = UnitFactorTable(kind)[p].Factor;
        QVERIFY2(std::fabs(double(f) / expected - 1) < tolerance,
                 qPrintable(QString::number(double(f), 'g', 15) + " vs " + QString::number(expected, 'g', 15)));
    }

    void equalFactors() {
        using K = TQuantityKind;
        QCOMPARE(double(ConvertQuantity(K::Length, Position(K::Length, "Chain (engineer)"),
                                        Position(K::Length, "Chain (Ramsden)"), 1)),
                 1.0);
        QCOMPARE(double(ConvertQuantity(K::Power, Position(K::Power, "Watts"), Position(K::Power, "Voltamperes"), 1)),
                 1.0);
        for (const TUnitEntry& u : UnitFactorTable(K::Power))
            QVERIFY(u.Factor != 1.0L);
    }

    void conversionTexts_data() {
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("factorText");
        QTest::addColumn<QString>("relationText");
        using K = TQuantityKind;
        QTest::newRow("kg to g") << K::Mass << "Kilograms kg"
                                 << "Grams g"
                                 << "1"
                                 << "1 : 0,001"
                                 << "0,001 : 1";
        QTest::newRow("g to kg") << K::Mass << "Grams g"
                                 << "Kilograms kg"
                                 << "2,5"
                                 << "1 : 1000"
                                 << "2500 : 1";
        QTest::newRow("tonnes to g") << K::Mass << "Tonnes (metric)"
                                     << "Grams g"
                                     << "1"
                                     << "1 : 1E-6"
                                     << "1E-6 : 1";
        QTest::newRow("µg to tonnes") << K::Mass << QString::fromUtf8("Micrograms µg") << "Tonnes (metric)"
                                      << "1"
                                      << "1 : 1E12"
                                      << "1E12 : 1";
        QTest::newRow("light-year") << K::Length << "Meter"
                                    << "Light-year"
                                    << "1"
                                    << "1 : 9,4607E15"
                                    << "9,4607E15 : 1";
        QTest::newRow("same unit") << K::Volume << "Liter (dm3)"
                                   << "Liter (dm3)"
                                   << "2,5"
                                   << "1 : 1"
                                   << "2,5 : 1";
        QTest::newRow("value 0") << K::Mass << "Kilograms kg"
                                 << "Grams g"
                                 << "0"
                                 << "1 : 0,001"
                                 << "0 : 1";
        QTest::newRow("one list unselected") << K::Mass << ""
                                             << "Grams g"
                                             << "3"
                                             << "1 : 0"
                                             << "0 : 1";
        QTest::newRow("15 digits below 0.00001") << K::Energy << "Joules = Nm = Ws"
                                                 << "Electron volts"
                                                 << "1"
                                                 << "1 : 1,602176634E-19"
                                                 << "1,602176634E-19 : 1";
        QTest::newRow("5 digits from 0.00001") << K::Mass << "Hundredweights (short)"
                                               << "Grams g"
                                               << "1"
                                               << "1 : 2,2046E-5"
                                               << "2,2046E-5 : 1";
        QTest::newRow("prefixes") << K::Prefixes << "tera T"
                                  << "1 (basic unit)"
                                  << "5000"
                                  << "1 : 1E-12"
                                  << "5E-9 : 1";
    }
    void conversionTexts() {
        QFETCH(TQuantityKind, kind);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, value);
        QFETCH(QString, factorText);
        QFETCH(QString, relationText);
        const int L = UnitNames(kind).indexOf(left);
        const int R = UnitNames(kind).indexOf(right);
        for (const bool comma : {true, false}) {
            DecimalComma = comma;
            const QString sign = comma ? "," : ".";
            const auto v = ParseConversionValue(QString(value).replace(",", sign));
            QVERIFY(v.has_value());
            QCOMPARE(ConversionFactorText(kind, L, R), QString(factorText).replace(",", sign));
            QCOMPARE(RelationText(kind, L, R, *v), QString(relationText).replace(",", sign));
        }
    }

    void numberFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.001") << 0.001 << 15 << "0,001";
        QTest::newRow("1000") << 1000.0 << 5 << "1000";
        QTest::newRow("0.000001") << 0.000001 << 15 << "1E-6";
        QTest::newRow("123456") << 123456.0 << 5 << "1,2346E5";
        QTest::newRow("0.00002204623") << 0.00002204623 << 5 << "2,2046E-5";
        QTest::newRow("0.0001 still fixed") << 0.0001 << 5 << "0,0001";
        QTest::newRow("precision integer digits") << 12345.0 << 5 << "12345";
        QTest::newRow("rounds past the precision") << 99999.5 << 5 << "1E5";
        QTest::newRow("half up") << 1.00005 << 5 << "1,0001";
        QTest::newRow("zero") << 0.0 << 5 << "0";
        QTest::newRow("15 digits") << 1.0 / 3 << 15 << "0,333333333333333";
    }
    void numberFormat() {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(QString, text);
        DecimalComma = true;
        QCOMPARE(ConverterGeneralText(value, precision), text);
        DecimalComma = false;
        QCOMPARE(ConverterGeneralText(value, precision), QString(text).replace(',', '.'));
    }

    void parseValue() {
        DecimalComma = true;
        QCOMPARE(double(*ParseConversionValue(" 2,5  ")), 2.5);
        QCOMPARE(double(*ParseConversionValue("12345678,125")), 12345678.125);
        QCOMPARE(double(*ParseConversionValue("1,")), 1.0);
        QCOMPARE(*ParseConversionValue("0,001"), 1.0L / 1000);
        QVERIFY(!ParseConversionValue(","));
        QVERIFY(!ParseConversionValue("   ,   "));
        QVERIFY(!ParseConversionValue(""));
        QVERIFY(!ParseConversionValue("1.5"));
        QVERIFY(!ParseConversionValue("1,2,3"));
        DecimalComma = false;
        QCOMPARE(double(*ParseConversionValue("1.5")), 1.5);
        QVERIFY(!ParseConversionValue("1,5"));
        QVERIFY(!ParseConversionValue("."));
    }
};

QTEST_APPLESS_MAIN(tst_unittables)
#include "tst_unittables.moc"
