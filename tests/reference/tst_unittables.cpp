/*
 * Checks the unit-conversion tables of each quantity kind against unit sizes computed here from
 * the units' definitions, and checks the texts the converter builds from those tables. UnitNames
 * and UnitFactorTable are read as parallel lists: a unit's index in the names list picks its entry
 * in the factor table. ConvertQuantity, ConversionFactorText and RelationText take the same
 * indices. The data functions compute each expected factor in long double as base-unit size over
 * unit size, then store it as a double with a relative tolerance, and a single checker serves two
 * data tables. The text tests switch the global DecimalComma, and init and cleanup save and
 * restore it around every test function.
 */
#include "frame/ProgramGlobals.h"
#include "frame/func_numbers.h"
#include "reference/UnitTables.h"

#include <QtTest>
#include <cmath>

// Registers TQuantityKind with Qt's metatype system so it can be a QTest data column and be read
// back with QFETCH; without it addColumn<TQuantityKind> does not compile.
Q_DECLARE_METATYPE(TQuantityKind)

namespace {

// Sizes of units in SI, written from the units' definitions.
constexpr long double inch = 0.0254L, ft = 0.3048L, yd = 0.9144L, mile = 1609.344L, lb = 0.45359237L;
// Lengths are in meters, masses in kilograms and times in seconds. A grain is 1/7000 pound, day is
// 86400 s, gn is standard gravity in m/s², c is the speed of light in m/s and e is the elementary
// charge in coulombs. Products such as 365.25L * day * c therefore come out directly in meters.
constexpr long double grain = lb / 7000, day = 86400, gn = 9.80665L, c = 299792458, e = 1.602176634E-19L;
// Pound-force in newtons, lb * gn = 0.45359237 × 9.80665 = 4.4482216152605 N; calIT and BtuIT are
// in joules.
constexpr long double calIT = 4.1868L, BtuIT = 1055.05585262L, lbf = lb * gn;
// Gallons in cubic meters: galUS is 231 cubic inches, 231 × 0.0254³ = 0.003785411784 m³.
constexpr long double galUK = 4.54609E-3L, galUS = 231 * inch * inch * inch;
// The units of the whole table: the US survey foot, grams for the mass table, the thermochemical calorie and
// Btu, the atmospheres, the US bushel (2150.42 in^3), the astronomical unit and the classical electron radius.
constexpr long double ftUS = 1200.0L / 3937, lbG = 453.59237L, grainG = lbG / 7000;
// BtuTh follows the calorie-per-gram-per-degree definition: 4.184 J × 453.59237 g × 5/9
// (Fahrenheit degree to Celsius degree) = 1054.35026... J.
constexpr long double calTh = 4.184L, BtuTh = calTh * lb * 1000 * 5 / 9;
// at is one kilogram-force per square centimeter in pascals, 9.80665 × 10⁴ = 98066.5 Pa; atm is in
// pascals and bushelUS in cubic meters.
constexpr long double atm = 101325, at = gn * 1E4L, bushelUS = 2150.42L * inch * inch * inch;
// au is in meters, and pi is written to long double precision for the parsec, au × 648000 / pi. re
// in meters divided by c gives a time in seconds.
constexpr long double au = 149597870700.0L, pi = 3.141592653589793238462643383279503L, re = 2.8179403262E-15L;

// Index of a unit name in the table of kind, or -1 when the name is absent, as
// QStringList::indexOf returns. The name is decoded as UTF-8 so that names with µ or ² match.
int Position(TQuantityKind kind, const char* name) {
    return UnitNames(kind).indexOf(QString::fromUtf8(name));
}

} // namespace

// Qt Test class: each private slot is a test function, and each *_data slot feeds rows to the slot
// of the same name without the suffix. The slots share no state except savedComma.
class tst_unittables : public QObject {
    Q_OBJECT
    bool savedComma = false;

private slots:
    // QtTest calls init before each test function and before each of its data rows, so savedComma
    // holds DecimalComma as it was before the test changed it.
    void init() { savedComma = DecimalComma; }
    // cleanup runs after each test function, even after a failed check, and puts DecimalComma
    // back. A separator set by conversionTexts or numberFormat therefore never reaches the next
    // test.
    void cleanup() { DecimalComma = savedComma; }

    // One row per quantity kind, giving its unit count and its exact first and last names. The
    // counts sum to the 384 checked in namesAtTheirPlaces, so adding a unit to a table means
    // changing both places.
    void tableSizesAndOrder_data() {
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("mass") << TQuantityKind::Mass << 26 << "Carats"
                              << "Tons (short)";
        QTest::newRow("length") << TQuantityKind::Length << 57 << "Angstrom"
                                << "Yard (UK)";
        QTest::newRow("time") << TQuantityKind::Time << 24 << "Atomic unit of time"
                              << "Years (tropical)";
        QTest::newRow("surface") << TQuantityKind::Surface << 25 << "Acres"
                                 << "Townships";
        QTest::newRow("energy") << TQuantityKind::Energy << 44 << "atomic energy unit"
                                << "Watt seconds";
        QTest::newRow("force") << TQuantityKind::Force << 22 << "Atomic unit of force"
                               << "Ton force (short)";
        QTest::newRow("volume") << TQuantityKind::Volume << 38 << "Acre-feet"
                                << "Teaspoons (US)";
        QTest::newRow("pressure") << TQuantityKind::Pressure << 45 << "Atmosphere, standard (atm)"
                                  << "Torr";
        QTest::newRow("velocity") << TQuantityKind::Velocity << 22 << "Benz"
                                  << "Yards per second";
        QTest::newRow("power") << TQuantityKind::Power << 34 << "Abwatt (emu of power)"
                               << "Watts";
        // Prefixes run from pico to tera: 12 entries below the basic unit, the basic unit at index
        // 12, and 12 above, 25 in all.
        QTest::newRow("prefixes") << TQuantityKind::Prefixes << 25 << "pico p"
                                  << "tera T";
        QTest::newRow("acceleration") << TQuantityKind::Acceleration << 13 << "Celo"
                                      << "Millimeters per square second";
        QTest::newRow("amperage") << TQuantityKind::Amperage << 9 << "Abamper"
                                  << "Stat ampere";
    }
    // Pinning the first and last names fixes the table's order at both ends, which matters because
    // callers address units by index rather than by name.
    void tableSizesAndOrder() {
        QFETCH(TQuantityKind, kind);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList names = UnitNames(kind);
        QCOMPARE(names.size(), count);
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
        // Each factor must be finite and above zero: a factor is a ratio of two positive sizes, so
        // a zero, negative, infinite or NaN entry cannot stand for a unit.
        for (const TUnitEntry& u : UnitFactorTable(kind))
            QVERIFY(std::isfinite(u.Factor) && u.Factor > 0);
    }

    // Sums the factor tables over every kind by casting 0 … QuantityKindCount-1 to TQuantityKind,
    // so the enumerators are taken to run contiguously from 0.
    void namesAtTheirPlaces() {
        int total = 0;
        for (int k = 0; k < QuantityKindCount; ++k)
            total += int(UnitFactorTable(TQuantityKind(k)).size());
        // 384 = 26+57+24+25+44+22+38+45+22+34+25+13+9, the counts of the thirteen rows of
        // tableSizesAndOrder_data.
        QCOMPARE(total, 384);
        // Spot checks of exact positions. Names with µ, ² or ° go through fromUtf8, while ASCII
        // names can use QStringLiteral.
        QCOMPARE(UnitNames(TQuantityKind::Mass).at(12), QString::fromUtf8("Micrograms µg"));
        QCOMPARE(UnitNames(TQuantityKind::Surface).at(17), QString::fromUtf8("Square meters (m²)"));
        // The backtick is part of the stored name and must be matched as it stands.
        QCOMPARE(UnitNames(TQuantityKind::Time).at(6), QStringLiteral("Jordan`s elementary time"));
        // Checking the neighbouring indices 10 and 11 catches any unit inserted or removed between
        // them.
        QCOMPARE(UnitNames(TQuantityKind::Pressure).at(10), QStringLiteral("Hectopascal"));
        QCOMPARE(UnitNames(TQuantityKind::Pressure).at(11), QString::fromUtf8("Inch of mercury Hg (16°C)"));
        QCOMPARE(UnitNames(TQuantityKind::Volume).at(12), QStringLiteral("Cubic spans"));
        QCOMPARE(UnitNames(TQuantityKind::Length).at(26), QStringLiteral("Light-year"));
        // "1 (basic unit)" sits in the middle of the 25 prefixes, with twelve entries on each
        // side.
        QCOMPARE(UnitNames(TQuantityKind::Prefixes).at(12), QStringLiteral("1 (basic unit)"));
    }

    // Factor = size of the base unit / size of the unit, both in SI.
    void factorsFromDefinitions_data() {
        // These column names and types must stay as they are: everyFactorFromItsDefinition_data
        // declares the same four, and factorsFromDefinitions reads both tables with QFETCH.
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        // Relative tolerance: exact definitions to the last digits; rounded table values to the digits they have.
        const auto row = [](TQuantityKind kind, const char* name, long double base, long double size,
                            double tolerance = 1e-12) {
            // The division is done in long double before narrowing to double, so the expected
            // value carries at most one extra rounding; each row is reported under its unit name.
            QTest::newRow(name) << kind << QString::fromUtf8(name) << double(base / size) << tolerance;
        };
        using K = TQuantityKind;
        // Base-unit sizes in the same SI terms as the constants: the mass table's base is the gram
        // (1E-3 kg), pressure's the kilopascal and power's the kilowatt. For example, the pound
        // row expects 1E-3 / 0.45359237 ≈ 0.0022046 pounds per gram.
        const long double g = 1E-3L, m = 1, s = 1, m2 = 1, J = 1, N = 1, m3 = 1, kPa = 1000, ms = 1, kW = 1000;
        row(K::Mass, "Pounds (avdp)", g, lb);
        row(K::Mass, "Grains (apoth, avdp, troy)", g, grain);
        row(K::Mass, "Ounces (troy)", g, 480 * grain);
        row(K::Mass, "Tons (long)", g, 2240 * lb);
        row(K::Length, "Inch", m, inch);
        // Nautical mile as exactly 1852 m, so the row expects 1/1852 ≈ 5.39957E-4 miles per meter.
        row(K::Length, "Mile (Int, US nautical)", m, 1852);
        row(K::Length, "Feet (US, survey)", m, 1200.0L / 3937);
        row(K::Length, "Cubit (UK)", m, 18 * inch);
        row(K::Length, "Pace (geometrical)", m, 5 * ft);
        // Julian light-year: 365.25 × 86400 × 299792458 = 9.4607304725808E15 m, the value that the
        // light-year row of conversionTexts shows to five digits.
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
        // Psi: one lbf per square inch is 4.4482216152605 / 0.00064516 ≈ 6894.757 Pa, so the row
        // expects about 0.1450377 psi per kilopascal.
        row(K::Pressure, "Psi = pounds per square inch", kPa, lbf / (inch * inch), 1e-7);
        row(K::Pressure, "Millimeter of mercury mm Hg (0°C)", kPa, 133.322387415L, 1e-6);
        // Torr as 101325/760 ≈ 133.3224 Pa, giving 1000 / 133.3224 ≈ 7.500617 torr per kilopascal.
        row(K::Pressure, "Torr", kPa, 101325.0L / 760);
        row(K::Pressure, "Hectopascal", kPa, 100);
        row(K::Pressure, "Inch of mercury Hg (16°C)", kPa, 3376.85L); // NIST SP 811: inHg (60 °F)
        row(K::Velocity, "Kilometers per hour km/h", ms, 1000 / 3600.0L);
        row(K::Velocity, "Mils/year", ms, 0.001L * inch / (365.25L * day));
        // Watts expect 1000, the number of watts in the kilowatt base; equalFactors relies on no
        // power unit having factor 1.
        row(K::Power, "Watts", kW, 1);
        row(K::Power, "Horsepower (PS metric)", kW, 75 * gn);
        row(K::Power, "Calorie (IT) per hour", kW, calIT / 3600);
        row(K::Power, "Calorie (IT) per minute", kW, calIT / 60);
        row(K::Power, "Calorie (IT) per second", kW, calIT);
        row(K::Power, "Ton (refrigeration, US)", kW, 12000 * BtuIT / 3600);
        // Prefixes are pure numbers with base 1, so each factor is the reciprocal of the prefix,
        // for example 1E12 for pico.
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
        // Acceleration's base is m/s², so G expects 1 / 9.80665 ≈ 0.101972.
        row(K::Acceleration, "G (earth gravity)", 1, gn);
        row(K::Acceleration, "Miles per square hour", 1, mile / (3600.0L * 3600));
        row(K::Acceleration, "Millimeters per square second", 1, 1E-3L);
        row(K::Amperage, "Abamper", 1, 10);
        // Faraday per second is e times the Avogadro constant, about 96485.33212 C/s, so one
        // ampere is about 1.0364E-5 of it.
        row(K::Amperage, "Faraday per second (F/s)", 1, e * 6.02214076E23L);
        // A stat ampere is 1/(10c) A ≈ 3.33564E-10 A, so one ampere is 2.99792458E9 stat amperes.
        row(K::Amperage, "Stat ampere", 1, 1 / (10 * c));
    }
    // Finds the unit by name instead of by a stored index, so the check follows the unit if the
    // table is reordered. The name must match exactly, including spaces and non-ASCII signs.
    void factorsFromDefinitions() {
        QFETCH(TQuantityKind, kind);
        QFETCH(QString, name);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const int p = UnitNames(kind).indexOf(name);
        // A missing name fails here, with the name as the message, before the index -1 could reach
        // the factor table.
        QVERIFY2(p >= 0, qPrintable(name));
        // Table factors are long double and are compared after narrowing to double, which is
        // precise enough for tolerances of 1e-12 and looser.
        const long double f = UnitFactorTable(kind)[p].Factor;
        // The relative error |f/expected − 1| keeps one tolerance meaningful for factors from
        // 1E-12 up to 1E20. expected is never zero, because every size above is positive and
        // finite. On failure, both values are printed to 15 significant digits.
        QVERIFY2(std::fabs(double(f) / expected - 1) < tolerance,
                 qPrintable(QString::number(double(f), 'g', 15) + " vs " + QString::number(expected, 'g', 15)));
    }

    // Every factor of the table against the size of its unit from the unit's definition. Exact definitions are
    // held to 1e-12; units defined by a measured or conventional value to the digits of that value.
    void everyFactorFromItsDefinition_data() {
        // Same four columns as factorsFromDefinitions_data, because the same checker reads them.
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const auto row = [](TQuantityKind kind, const char* name, long double base, long double size,
                            double tolerance = 1e-12) {
            // A row name is the kind's integer value, a space and the unit name. A name shared by
            // two tables still gives distinct rows, and the output shows which table failed.
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(int(kind)).arg(QString::fromUtf8(name))))
                << kind << QString::fromUtf8(name) << double(base / size) << tolerance;
        };
        using K = TQuantityKind;
        // Mass sizes here are in grams with base 1: a carat is 0.2 g, so the table should hold 5
        // carats per gram.
        row(K::Mass, "Carats", 1, 0.2L);
        row(K::Mass, "Carats (troy)", 1, 19 * grainG / 6);
        row(K::Mass, "Cloves (UK)", 1, 7 * lbG);
        row(K::Mass, "Drams (apoth)", 1, 60 * grainG);
        row(K::Mass, "Drams (avdp)", 1, lbG / 256);
        row(K::Mass, "Drams (troy)", 1, 60 * grainG);
        // A dyne square second per centimeter is 1E-5 N / 1E-2 m = 1E-3 kg, which times 1000 is 1
        // g, so this factor is exactly 1.
        row(K::Mass, "Dynes square second per centimeter", 1, 1E-5L / 1E-2L * 1000);
        row(K::Mass, "Grains (apoth, avdp, troy)", 1, grainG);
        row(K::Mass, "Grams g", 1, 1);
        row(K::Mass, "Hundredweights (long)", 1, 112 * lbG);
        row(K::Mass, "Hundredweights (short)", 1, 100 * lbG);
        row(K::Mass, "Kilograms kg", 1, 1000);
        row(K::Mass, "Micrograms µg", 1, 1E-6L);
        row(K::Mass, "Milligrams mg", 1, 1E-3L);
        row(K::Mass, "Ounces (apoth)", 1, 480 * grainG);
        row(K::Mass, "Ounces (avdp)", 1, lbG / 16);
        row(K::Mass, "Ounces (troy)", 1, 480 * grainG);
        row(K::Mass, "Pennyweights (troy)", 1, 24 * grainG);
        row(K::Mass, "Pounds (apoth)", 1, 5760 * grainG);
        row(K::Mass, "Pounds (avdp)", 1, lbG);
        row(K::Mass, "Pounds (troy)", 1, 5760 * grainG);
        row(K::Mass, "Scruples (UK, apoth)", 1, 20 * grainG);
        row(K::Mass, "Stones", 1, 14 * lbG);
        row(K::Mass, "Tons (long)", 1, 2240 * lbG);
        row(K::Mass, "Tonnes (metric)", 1, 1E6L);
        row(K::Mass, "Tons (short)", 1, 2000 * lbG);
        // Length's base is the meter; the atomic unit of length is a measured value, hence the
        // 1e-10 tolerance.
        row(K::Length, "Atomic unit of length", 1, 5.29177210903E-11L, 1e-10);
        row(K::Length, "Angstrom", 1, 1E-10L);
        row(K::Length, "Astronomical unit", 1, 149597870700.0L);
        row(K::Length, "Bicron", 1, 1E-12L);
        row(K::Length, "Bolt (US cloth)", 1, 40 * yd);
        row(K::Length, "Cable (US,survey)", 1, 720 * ftUS, 1e-9);
        row(K::Length, "Caliber", 1, inch / 100, 1e-8);
        row(K::Length, "Centimeter", 1, 1E-2L);
        row(K::Length, "Chain (engineer)", 1, 100 * ft, 1e-8);
        row(K::Length, "Chain (Gunter)", 1, 66 * ftUS);
        row(K::Length, "Chain (Ramsden)", 1, 100 * ft, 1e-8);
        row(K::Length, "Chain (US,survey)", 1, 66 * ftUS, 1e-8);
        row(K::Length, "Cubit (UK)", 1, 18 * inch);
        row(K::Length, "Decimeter", 1, 0.1L);
        row(K::Length, "Dekameter", 1, 10);
        row(K::Length, "Digit", 1, 0.75L * inch, 1e-8);
        row(K::Length, "Fathom (US, survey)", 1, 6 * ftUS);
        row(K::Length, "Feet (international)", 1, ft);
        row(K::Length, "Feet (US, survey)", 1, ftUS);
        row(K::Length, "Fermi", 1, 1E-15L);
        row(K::Length, "Furlong (US, survey)", 1, 660 * ftUS);
        row(K::Length, "Gigameter", 1, 1E9L);
        row(K::Length, "Hand (horse)", 1, 4 * inch);
        row(K::Length, "Hectometer", 1, 100);
        row(K::Length, "Inch", 1, inch);
        row(K::Length, "Kilometer", 1, 1000);
        row(K::Length, "Light-year", 1, 365.25L * day * c);
        row(K::Length, "Meter", 1, 1);
        row(K::Length, "Micrometer (micron)", 1, 1E-6L);
        row(K::Length, "Mile (Int, US nautical)", 1, 1852);
        row(K::Length, "Mile (international)", 1, mile);
        row(K::Length, "Mile (UK, nautical)", 1, 6080 * ft, 1e-8);
        row(K::Length, "Mile (UK, statute)", 1, mile);
        row(K::Length, "Mile (US, survey)", 1, 5280 * ftUS);
        row(K::Length, "Millimeter", 1, 1E-3L);
        row(K::Length, "Millimicron", 1, 1E-9L);
        row(K::Length, "Myriameter", 1, 1E4L);
        row(K::Length, "Nail (cloth)", 1, 2.25L * inch);
        row(K::Length, "Out", 1, 330 * ftUS);
        row(K::Length, "Pace (geometrical)", 1, 5 * ft);
        row(K::Length, "Pace (US, survey)", 1, 2.5L * ftUS, 1e-7);
        row(K::Length, "Palm", 1, 3 * inch, 1e-7);
        // Parsec from its definition, one astronomical unit subtending one arcsecond: au × 648000
        // / π ≈ 3.08567758149E16 m.
        row(K::Length, "Parsec", 1, au * 648000 / pi);
        row(K::Length, "Perch (US,survey)", 1, 16.5L * ftUS);
        row(K::Length, "Point (US printers)", 1, 0.013837L * inch, 1e-8);
        row(K::Length, "Pole (US, survey)", 1, 16.5L * ftUS);
        row(K::Length, "Range (US, survey)", 1, 6 * 5280 * ftUS, 1e-8);
        row(K::Length, "Rod", 1, 16.5L * ft);
        row(K::Length, "Rope", 1, 20 * ft, 1e-8);
        row(K::Length, "Span", 1, 9 * inch);
        row(K::Length, "Spat", 1, 1E12L);
        row(K::Length, "Stigma", 1, 1E-12L);
        row(K::Length, "Tenthmeters", 1, 1E-10L);
        row(K::Length, "Thou", 1, inch / 1000);
        row(K::Length, "Township", 1, 6 * 5280 * ftUS, 1e-8);
        row(K::Length, "Yard (international)", 1, yd);
        row(K::Length, "Yard (UK)", 1, yd);
        // Time's base is the second; the atomic unit of time is a measured value, held to 1e-11.
        row(K::Time, "Atomic unit of time", 1, 2.4188843265857E-17L, 1e-11);
        row(K::Time, "Blinks", 1, day / 1E5L);
        row(K::Time, "Days", 1, day);
        row(K::Time, "Days (sidereal)", 1, 86164.0905L);
        row(K::Time, "Fortnights", 1, 14 * day);
        row(K::Time, "Hours", 1, 3600);
        // re / c is the time light takes to cross one classical electron radius, about 9.40E-24 s.
        row(K::Time, "Jordan`s elementary time", 1, re / c, 1e-9);
        row(K::Time, "Microseconds", 1, 1E-6L);
        row(K::Time, "Milliseconds", 1, 1E-3L);
        row(K::Time, "Minutes", 1, 60);
        row(K::Time, "Months (30 days)", 1, 30 * day);
        row(K::Time, "Months (sidereal)", 1, 27.321661L * day, 1e-6);
        row(K::Time, "Months (solar mean)", 1, 365.24219L * day / 12);
        row(K::Time, "Months (synodic), lunar month", 1, 29.530589L * day, 1e-6);
        row(K::Time, "Nanoseconds", 1, 1E-9L);
        row(K::Time, "Seconds", 1, 1);
        row(K::Time, "Shakes", 1, 1E-8L);
        row(K::Time, "Weeks", 1, 7 * day);
        row(K::Time, "Winks", 1, 1 / 3E9L);
        row(K::Time, "Years (astronomical), Bessel year", 1, 365.242198781L * day);
        row(K::Time, "Years (calendar)", 1, 365 * day);
        row(K::Time, "Years (sidereal)", 1, 365.256363004L * day);
        row(K::Time, "Years (solar mean)", 1, 365.25L * day);
        row(K::Time, "Years (tropical)", 1, 365.24219L * day);
        // Surface's base is the square meter; an acre is 43560 ft² = 4046.8564224 m².
        row(K::Surface, "Acres", 1, 43560 * ft * ft);
        row(K::Surface, "Ares", 1, 100);
        row(K::Surface, "Centare", 1, 1);
        row(K::Surface, "Hectares", 1, 1E4L);
        // A million square varas of 33 1/3 survey inches (716,846.97 m²).
        row(K::Surface, "Labors (US survey)", 1, 1E6L * (100 * ftUS / 36) * (100 * ftUS / 36));
        row(K::Surface, "Roods", 1, 10890 * ft * ft);
        row(K::Surface, "Sections", 1, mile * mile);
        row(K::Surface, "Squares", 1, 100 * ft * ft, 1e-7);
        row(K::Surface, "Square ångströms", 1, 1E-20L);
        row(K::Surface, "Square calibers", 1, inch * inch / 1E4L, 1e-8);
        row(K::Surface, "Square centimeters (cm²)", 1, 1E-4L);
        row(K::Surface, "Square cubits", 1, 18 * inch * 18 * inch);
        row(K::Surface, "Square digits", 1, 0.75L * inch * 0.75L * inch, 1e-8);
        row(K::Surface, "Square fathoms", 1, 36 * ft * ft);
        row(K::Surface, "Square feet", 1, ft * ft);
        row(K::Surface, "Square furlongs", 1, 660 * ft * 660 * ft);
        row(K::Surface, "Square inches (in²)", 1, inch * inch);
        row(K::Surface, "Square kilometers (km²)", 1, 1E6L);
        row(K::Surface, "Square meters (m²)", 1, 1);
        row(K::Surface, "Square miles (int. nautical)", 1, 1852.0L * 1852);
        row(K::Surface, "Square miles (int.)", 1, mile * mile);
        row(K::Surface, "Square millimeter (mm²)", 1, 1E-6L);
        row(K::Surface, "Square rods", 1, 16.5L * ft * 16.5L * ft);
        row(K::Surface, "Square yards", 1, yd * yd);
        // Thirty-six square survey miles, written as 36 × (5280 ftUS)².
        row(K::Surface, "Townships", 1, 36 * 5280 * ftUS * 5280 * ftUS);
        // Energy's base is the joule; u c² depends on a measured mass, hence 1e-11.
        row(K::Energy, "atomic energy unit", 1, 1.66053906660E-27L * c * c, 1e-11);
        row(K::Energy, "British thermal units (4 ° C)", 1, 1059.67L, 1e-8);
        row(K::Energy, "British thermal units (16 °C)", 1, 1054.804L, 1e-7);
        row(K::Energy, "British thermal units (mean)", 1, 1055.87L, 1e-8);
        row(K::Energy, "BTU (mean)", 1, 1055.87L, 1e-8);
        row(K::Energy, "BTU (thermal)", 1, BtuTh);
        row(K::Energy, "BTU (int)", 1, BtuIT);
        row(K::Energy, "Calories", 1, calIT);
        row(K::Energy, "Calories (int)", 1, calIT);
        row(K::Energy, "Calories (mean)", 1, 4.19002L);
        row(K::Energy, "Calories (therm)", 1, calTh);
        row(K::Energy, "Calories 16°C", 1, 4.1858L, 1e-8);
        row(K::Energy, "Calories 20°C", 1, 4.1819L, 1e-8);
        row(K::Energy, "Cals", 1, calIT);
        // The Celsius heat unit is 1.8 BTU (int), the Btu scaled from a Fahrenheit degree to a
        // Celsius degree.
        row(K::Energy, "Celsius heat unit (int.)", 1, 1.8L * BtuIT, 1e-8);
        row(K::Energy, "Cubic centimeter atmospheres", 1, atm * 1E-6L, 1e-8);
        row(K::Energy, "Cubic foot atmospheres", 1, atm * ft * ft * ft, 1e-8);
        row(K::Energy, "Cubic meter atmospheres", 1, atm, 1e-8);
        row(K::Energy, "Dutys", 1, ft * lbf);
        row(K::Energy, "Dyne centimeters", 1, 1E-7L);
        row(K::Energy, "Electron volts", 1, e);
        row(K::Energy, "Ergs", 1, 1E-7L);
        row(K::Energy, "Foot-grains", 1, ft * grain * gn);
        row(K::Energy, "Foot-poundals", 1, ft * lb * ft, 1e-7);
        row(K::Energy, "Foot-pounds (force)", 1, ft * lbf, 1e-8);
        row(K::Energy, "Gram calories (mean)", 1, 4.19002L);
        row(K::Energy, "Horsepower hours", 1, 550 * ft * lbf * 3600, 1e-8);
        row(K::Energy, "Horsepower hours (metric)", 1, 75 * gn * 3600, 1e-8);
        row(K::Energy, "Inch pounds", 1, inch * lbf);
        row(K::Energy, "Joules = Nm = Ws", 1, 1);
        row(K::Energy, "Joules (international)", 1, 1.000182L, 1e-8);
        row(K::Energy, "Kilocalories", 1, 1000 * calIT);
        row(K::Energy, "Kilogram calories (int.)", 1, 1000 * calIT);
        row(K::Energy, "Kilogram force meters", 1, gn, 1e-8);
        row(K::Energy, "Kilojoules", 1, 1000);
        row(K::Energy, "Kilowatt hours", 1, 3.6E6L);
        row(K::Energy, "Kilowatt minutes", 1, 6E4L);
        row(K::Energy, "Kilowatt seconds", 1, 1000);
        row(K::Energy, "Megawatt hours", 1, 3.6E9L);
        row(K::Energy, "Newton meters", 1, 1);
        row(K::Energy, "Therms (EC)", 1, 105.506E6L);
        row(K::Energy, "Therms (US)", 1, 1.054804E8L);
        row(K::Energy, "Watt hours", 1, 3600);
        row(K::Energy, "Watt seconds", 1, 1);
        // Force's base is the newton.
        row(K::Force, "Atomic unit of force", 1, 8.2387235E-8L, 1e-11);
        row(K::Force, "Crinals", 1, 0.1L);
        row(K::Force, "Dyne", 1, 1E-5L);
        row(K::Force, "Gram force = pond p", 1, gn / 1000);
        row(K::Force, "Joules per centimeter", 1, 100);
        row(K::Force, "Kilogram force = kilopond kp", 1, gn);
        row(K::Force, "Kilogram meter/second2", 1, 1);
        row(K::Force, "Kilonewton kN", 1, 1000);
        row(K::Force, "Kilopounds force (kip force)", 1, 1000 * lbf);
        row(K::Force, "Millinewton mN", 1, 1E-3L);
        row(K::Force, "Newton N", 1, 1);
        row(K::Force, "Ounces force (avdp)", 1, lbf / 16);
        row(K::Force, "Pounds force", 1, lbf);
        row(K::Force, "Pounds force foot per inch", 1, lbf * ft / inch, 1e-6);
        row(K::Force, "Poundal", 1, lb * ft);
        row(K::Force, "Slug foot/second2", 1, lbf, 1e-6);
        row(K::Force, "Slug force", 1, lbf * gn / ft, 1e-6);
        row(K::Force, "Square foot - inch of mercury (0 °C)", 1, ft * ft * 3386.389L, 1e-6);
        row(K::Force, "Square foot - inch of mercury (16 °C)", 1, ft * ft * 3376.85L);
        row(K::Force, "Ton force (long)", 1, 2240 * lbf);
        row(K::Force, "Ton force (short)", 1, 2000 * lbf);
        row(K::Force, "Ton force (metric)", 1, 1000 * gn);
        // Volume's base is the cubic meter; an acre-foot is 43560 ft³ = 1233.48183754752 m³.
        row(K::Volume, "Acre-feet", 1, 43560 * ft * ft * ft);
        row(K::Volume, "Acre-inches", 1, 43560 * ft * ft * inch);
        row(K::Volume, "Barrels (UK oil)", 1, 36 * galUK);
        row(K::Volume, "Barrels (US oil)", 1, 42 * galUS);
        row(K::Volume, "Board feet", 1, 144 * inch * inch * inch);
        row(K::Volume, "Bushels (UK)", 1, 8 * galUK);
        // The US dry measures below derive from this bushel: dry gallon 1/8, peck 1/4, quart 1/32
        // and pint 1/64 of it.
        row(K::Volume, "Bushels (US, dry)", 1, bushelUS);
        row(K::Volume, "Cubic centimeters (cm³)", 1, 1E-6L);
        row(K::Volume, "Cubic feet (ft³)", 1, ft * ft * ft);
        row(K::Volume, "Cubic inches (in³)", 1, inch * inch * inch);
        row(K::Volume, "Cubic meters (m³)", 1, 1);
        row(K::Volume, "Cubic millimeters (mm³)", 1, 1E-9L);
        row(K::Volume, "Cubic yards = ft³/27", 1, yd * yd * yd);
        row(K::Volume, "Cups (US, flu)", 1, galUS / 16);
        row(K::Volume, "Drams (UK, flu)", 1, galUK / 1280);
        row(K::Volume, "Drams (US, flu)", 1, galUS / 1024);
        row(K::Volume, "Firkins (UK, flu)", 1, 9 * galUK);
        row(K::Volume, "Gallons (UK)", 1, galUK);
        row(K::Volume, "Gallons (US, dry)", 1, bushelUS / 8);
        row(K::Volume, "Gallons (US, flu)", 1, galUS);
        row(K::Volume, "Gills (UK)", 1, galUK / 32);
        row(K::Volume, "Gills (US, flu)", 1, galUS / 32);
        row(K::Volume, "Liter (dm3)", 1, 1E-3L);
        row(K::Volume, "Minims (UK)", 1, galUK / 76800);
        row(K::Volume, "Minims (US)", 1, galUS / 61440);
        row(K::Volume, "Ounces (UK, flu)", 1, galUK / 160);
        row(K::Volume, "Ounces (US, flu)", 1, galUS / 128);
        row(K::Volume, "Pecks (UK)", 1, 2 * galUK);
        row(K::Volume, "Pecks (US, dry)", 1, bushelUS / 4);
        row(K::Volume, "Pints (UK)", 1, galUK / 8);
        row(K::Volume, "Pints (US, dry)", 1, bushelUS / 64);
        row(K::Volume, "Pints (US, flu)", 1, galUS / 8);
        row(K::Volume, "Quarts (UK)", 1, galUK / 4);
        row(K::Volume, "Quarts (US, dry)", 1, bushelUS / 32);
        row(K::Volume, "Quarts (US, flu)", 1, galUS / 4);
        row(K::Volume, "Cubic spans", 1, 9 * inch * 9 * inch * 9 * inch);
        row(K::Volume, "Tablespoons (US)", 1, galUS / 256);
        row(K::Volume, "Teaspoons (US)", 1, galUS / 768, 1e-11);
        // Pressure sizes are in pascals against the kilopascal base 1000: a technical atmosphere
        // is 98066.5 Pa, so the row expects 0.0101972 at per kPa.
        row(K::Pressure, "Atmosphere, technical (at)", 1000, at);
        row(K::Pressure, "Atmosphere, standard (atm)", 1000, atm);
        row(K::Pressure, "Bar", 1000, 1E5L);
        row(K::Pressure, "Barad", 1000, 0.1L);
        row(K::Pressure, "Barye", 1000, 0.1L);
        row(K::Pressure, "Centimeter of mercury cm Hg (0°C)", 1000, 1333.22387415L, 1e-11);
        row(K::Pressure, "Centimeter of water cm H2O (4°C)", 1000, gn * 10, 1e-9);
        row(K::Pressure, "Dyne / cm²", 1000, 0.1L);
        row(K::Pressure, "Foot of water H2O (4°C)", 1000, gn * 1000 * ft, 1e-9);
        row(K::Pressure, "Gigapascal", 1000, 1E9L);
        row(K::Pressure, "Hectopascal", 1000, 100);
        row(K::Pressure, "Inch of mercury Hg (16°C)", 1000, 3376.85L);
        row(K::Pressure, "Inch of water H2O (16°C)", 1000, 248.84L, 1e-4);
        row(K::Pressure, "Inch of water H2O (4°C)", 1000, gn * 1000 * inch, 1e-6);
        row(K::Pressure, "Kg force/cm²", 1000, gn * 1E4L);
        row(K::Pressure, "Kg force/dm²", 1000, gn * 100);
        row(K::Pressure, "Kg force/m²", 1000, gn);
        row(K::Pressure, "Kg force/mm2", 1000, gn * 1E6L);
        row(K::Pressure, "Kilopascal", 1000, 1000);
        row(K::Pressure, "Kips per square inch", 1000, 1000 * lbf / (inch * inch));
        row(K::Pressure, "Megapascal", 1000, 1E6L);
        row(K::Pressure, "Meter of water m H2O (16°C)", 1000, 9797.0L, 1e-5);
        row(K::Pressure, "Meter of water m H2O (4°C)", 1000, gn * 1000);
        row(K::Pressure, "Microbar (µbar), barye, barrie", 1000, 0.1L);
        row(K::Pressure, "Micron of mercury (Millitorr)", 1000, 0.133322387415L, 1e-11);
        row(K::Pressure, "Millibar", 1000, 100);
        row(K::Pressure, "Millimeter of mercury mm Hg (0°C)", 1000, 133.322387415L, 1e-11);
        row(K::Pressure, "Millimeter of water mm H2O (16°C)", 1000, 9.797L, 1e-5);
        row(K::Pressure, "Millimeter of water mm H2O (4°C)", 1000, gn);
        row(K::Pressure, "Millitorr", 1000, atm / 760000, 1e-11);
        row(K::Pressure, "Newton/m² = pascal", 1000, 1);
        row(K::Pressure, "Ounce (avdp) / square inch", 1000, lbf / 16 / (inch * inch));
        row(K::Pressure, "Pascal = N/m²", 1000, 1);
        row(K::Pressure, "Pounds per square foot", 1000, lbf / (ft * ft), 1e-5);
        row(K::Pressure, "Psi = pounds per square inch", 1000, lbf / (inch * inch));
        row(K::Pressure, "Poundal per square foot", 1000, lb * ft / (ft * ft));
        row(K::Pressure, "Poundal per square inch", 1000, lb * ft / (inch * inch), 1e-5);
        row(K::Pressure, "Standard atmosphere atm", 1000, atm);
        row(K::Pressure, "Ton (long) per square foot", 1000, 2240 * lbf / (ft * ft));
        row(K::Pressure, "Ton (long) per square inch", 1000, 2240 * lbf / (inch * inch));
        row(K::Pressure, "Tonne (metric) / cm²", 1000, 1000 * gn * 1E4L);
        row(K::Pressure, "Ton (short) per square foot", 1000, 2000 * lbf / (ft * ft));
        row(K::Pressure, "Ton (short) per square inch", 1000, 2000 * lbf / (inch * inch));
        row(K::Pressure, "Ton per square inch", 1000, 2240 * lbf / (inch * inch));
        row(K::Pressure, "Torr", 1000, atm / 760);
        // Velocity's base is m/s, so Benz, at 1 m/s, has factor 1.
        row(K::Velocity, "Benz", 1, 1);
        row(K::Velocity, "Centimeters per minute cm/min", 1, 0.01L / 60);
        row(K::Velocity, "Centimeters per second cm/s", 1, 0.01L);
        row(K::Velocity, "Foot/hour", 1, ft / 3600, 1e-8);
        row(K::Velocity, "Foot/minute", 1, ft / 60, 1e-4);
        row(K::Velocity, "Foot/second", 1, ft, 1e-5);
        row(K::Velocity, "Furlongs/fortnight", 1, 660 * ft / (14 * day), 1e-4);
        row(K::Velocity, "Inches per second", 1, inch, 1e-5);
        row(K::Velocity, "Kilometers per hour km/h", 1, 1000 / 3600.0L);
        row(K::Velocity, "Knots (noeud)", 1, 1852 / 3600.0L, 1e-5);
        row(K::Velocity, "Kynes", 1, 0.01L);
        row(K::Velocity, "Meters per hour m/h", 1, 1 / 3600.0L);
        row(K::Velocity, "Meters per minute m/min", 1, 1 / 60.0L);
        row(K::Velocity, "Meters per second m/s", 1, 1);
        row(K::Velocity, "Mils/year", 1, inch / 1000 / (365.25L * day));
        row(K::Velocity, "Miles (naut.)/hour (knot, noeud)", 1, 1852 / 3600.0L, 1e-5);
        row(K::Velocity, "Miles (stat.)/hour", 1, mile / 3600, 1e-5);
        row(K::Velocity, "Miles (stat.)/minute", 1, mile / 60, 1e-5);
        row(K::Velocity, "Millimeters per minute mm/min", 1, 1E-3L / 60);
        row(K::Velocity, "Millimeters per second mm/s", 1, 1E-3L);
        row(K::Velocity, "Speed of light", 1, c, 1e-5);
        row(K::Velocity, "Yards per second", 1, yd, 1e-7);
        // Power sizes are written in kilowatts against base 1: the abwatt, 1E-7 W, becomes 1E-10
        // kW, and its factor is 1E10.
        row(K::Power, "Abwatt (emu of power)", 1, 1E-10L);
        row(K::Power, "Btu (IT) per hour", 1, BtuIT / 3600 / 1000, 1e-5);
        row(K::Power, "Btu (IT) per minute", 1, BtuIT / 60 / 1000, 1e-5);
        row(K::Power, "Btu (IT) per second", 1, BtuIT / 1000, 1e-5);
        row(K::Power, "Btu (therm.) per hour", 1, BtuTh / 3600 / 1000, 1e-5);
        row(K::Power, "Btu (therm.) per minute", 1, BtuTh / 60 / 1000, 1e-5);
        row(K::Power, "Btu (therm.) per second", 1, BtuTh / 1000, 1e-5);
        row(K::Power, "Calorie (IT) per hour", 1, calIT / 3600 / 1000);
        row(K::Power, "Calorie (IT) per minute", 1, calIT / 60 / 1000);
        row(K::Power, "Calorie (IT) per second", 1, calIT / 1000);
        row(K::Power, "Calorie (therm.) per hour", 1, calTh / 3600 / 1000);
        row(K::Power, "Calorie (therm.) per minute", 1, calTh / 60 / 1000);
        row(K::Power, "Calorie (therm.) per second", 1, calTh / 1000);
        row(K::Power, "Cheval-vapeur (horsepower)", 1, 75 * gn / 1000, 1e-5);
        row(K::Power, "Dynecentimeter per second", 1, 1E-10L);
        row(K::Power, "Erg per second", 1, 1E-10L);
        row(K::Power, "Foot-pound force per hour", 1, ft * lbf / 3600 / 1000, 1e-5);
        row(K::Power, "Foot-pound force per minute", 1, ft * lbf / 60 / 1000, 1e-5);
        row(K::Power, "Foot-pound force per second", 1, ft * lbf / 1000, 1e-5);
        row(K::Power, "Foot-poundal per second", 1, ft * lb * ft / 1000, 1e-5);
        row(K::Power, "Horsepower (550 ft-lbf/s)", 1, 550 * ft * lbf / 1000, 1e-5);
        row(K::Power, "Horsepower (boiler)", 1, 9.80950L, 1e-5);
        row(K::Power, "Horsepower (British)", 1, 550 * ft * lbf / 1000, 1e-5);
        row(K::Power, "Horsepower (cheval-vapeur)", 1, 75 * gn / 1000, 1e-5);
        row(K::Power, "Horsepower (PS metric)", 1, 75 * gn / 1000);
        row(K::Power, "Horsepower (water)", 1, 0.746043L, 1e-5);
        row(K::Power, "Kilogram force-meter/second", 1, gn / 1000, 1e-5);
        row(K::Power, "Prony", 1, 98.0665L / 1000, 1e-5);
        row(K::Power, "Ton (refrigeration, UK)", 1, 3.92269L, 1e-5);
        row(K::Power, "Ton (refrigeration, US)", 1, 12000 * BtuIT / 3600 / 1000);
        row(K::Power, "Voltamperes", 1, 1E-3L);
        row(K::Power, "Watts", 1, 1E-3L);
        row(K::Power, "Watt (int. mean)", 1, 1.00019L / 1000, 1e-9);
        row(K::Power, "Watt (int. US)", 1, 1.000165L / 1000, 1e-9);
        // The full prefix table in order, with factor = 1 / prefix value.
        row(K::Prefixes, "pico p", 1, 1E-12L);
        row(K::Prefixes, "10 pico", 1, 1E-11L);
        row(K::Prefixes, "100 pico", 1, 1E-10L);
        row(K::Prefixes, "1000 pico = nano n", 1, 1E-9L);
        row(K::Prefixes, "10 nano", 1, 1E-8L);
        row(K::Prefixes, "100 nano", 1, 1E-7L);
        row(K::Prefixes, "1000 nano = micro µ", 1, 1E-6L);
        row(K::Prefixes, "10 micro", 1, 1E-5L);
        row(K::Prefixes, "100 micro", 1, 1E-4L);
        row(K::Prefixes, "1000 micro = milli m", 1, 1E-3L);
        row(K::Prefixes, "10 milli", 1, 1E-2L);
        row(K::Prefixes, "10 centi", 1, 0.1L);
        row(K::Prefixes, "1 (basic unit)", 1, 1);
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
        // Acceleration sizes in m/s², base 1.
        row(K::Acceleration, "Celo", 1, ft, 1e-8);
        row(K::Acceleration, "Centimeters per square second", 1, 0.01L);
        row(K::Acceleration, "Feet per square second", 1, ft);
        row(K::Acceleration, "G (earth gravity)", 1, gn);
        row(K::Acceleration, "Galileo", 1, 0.01L);
        row(K::Acceleration, "Inches per square second", 1, inch);
        row(K::Acceleration, "Kilometers per hour per second", 1, 1000 / 3600.0L);
        row(K::Acceleration, "Kilometers per square second", 1, 1000);
        row(K::Acceleration, "Leo", 1, 10);
        row(K::Acceleration, "Meters per square second", 1, 1);
        row(K::Acceleration, "Miles per square hour", 1, mile / (3600.0L * 3600));
        row(K::Acceleration, "Miles per square second", 1, mile);
        row(K::Acceleration, "Millimeters per square second", 1, 1E-3L);
        // Amperage sizes in amperes, base 1; Abamper at 10 A gives factor 0.1.
        row(K::Amperage, "Abamper", 1, 10);
        row(K::Amperage, "Ampere (A)", 1, 1);
        row(K::Amperage, "Coulomb per second (C/s)", 1, 1);
        row(K::Amperage, "Edison", 1, 100);
        row(K::Amperage, "Faraday per second (F/s)", 1, e * 6.02214076E23L);
        row(K::Amperage, "Kilo ampere (kA)", 1, 1000);
        row(K::Amperage, "Micro ampere", 1, 1E-6L);
        row(K::Amperage, "Milli ampere (mA)", 1, 1E-3L);
        row(K::Amperage, "Stat ampere", 1, 1 / (10 * c));
    }
    // Reuses the checker: QFETCH reads the current row by column name and type, and this
    // function's data slot supplies the same four columns.
    void everyFactorFromItsDefinition() { factorsFromDefinitions(); }

    // Chain (engineer) and Chain (Ramsden) are both 100 ft here, and Watts and Voltamperes are
    // both 1E-3 kW, so converting 1 between each pair gives 1. QCOMPARE compares doubles fuzzily,
    // so the factors must agree to about 12 significant digits rather than bit for bit.
    void equalFactors() {
        using K = TQuantityKind;
        QCOMPARE(double(ConvertQuantity(K::Length, Position(K::Length, "Chain (engineer)"),
                                        Position(K::Length, "Chain (Ramsden)"), 1)),
                 1.0);
        QCOMPARE(double(ConvertQuantity(K::Power, Position(K::Power, "Watts"), Position(K::Power, "Voltamperes"), 1)),
                 1.0);
        // Compared exactly against 1.0L: with the kilowatt as base, none of the listed power units
        // is one kilowatt.
        for (const TUnitEntry& u : UnitFactorTable(K::Power))
            QVERIFY(u.Factor != 1.0L);
    }

    // Expected texts are written with a decimal comma, and conversionTexts swaps each comma for
    // the separator under test. Unit names used here must therefore contain no comma.
    void conversionTexts_data() {
        QTest::addColumn<TQuantityKind>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("factorText");
        QTest::addColumn<QString>("relationText");
        using K = TQuantityKind;
        // The factor text always states one left unit, while the relation text multiplies by the
        // typed value: 1 gram is 0.001 kilograms.
        QTest::newRow("g to kg") << K::Mass << "Grams g"
                                 << "Kilograms kg"
                                 << "1"
                                 << "1 Grams g = 0,001 Kilograms kg"
                                 << "1 Grams g = 0,001 Kilograms kg";
        // The typed number counts left-list units, as the arrow between the lists points.
        QTest::newRow("kg to g") << K::Mass << "Kilograms kg"
                                 << "Grams g"
                                 << "2,5"
                                 << "1 Kilograms kg = 1000 Grams g"
                                 << "2,5 Kilograms kg = 2500 Grams g";
        // 1E-6 is below 0.00001, so it is printed in exponent form, with E and no leading zeros in
        // the exponent.
        QTest::newRow("g to tonnes") << K::Mass << "Grams g"
                                     << "Tonnes (metric)"
                                     << "1"
                                     << "1 Grams g = 1E-6 Tonnes (metric)"
                                     << "1 Grams g = 1E-6 Tonnes (metric)";
        // 1E6 g / 1E-6 g = 1E12; a positive exponent carries no plus sign.
        QTest::newRow("tonnes to µg") << K::Mass << "Tonnes (metric)" << QString::fromUtf8("Micrograms µg") << "1"
                                      << QString::fromUtf8("1 Tonnes (metric) = 1E12 Micrograms µg")
                                      << QString::fromUtf8("1 Tonnes (metric) = 1E12 Micrograms µg");
        // 9.4607304725808E15 is shown with five significant digits, 9,4607E15.
        QTest::newRow("light-year") << K::Length << "Light-year"
                                    << "Meter"
                                    << "1"
                                    << "1 Light-year = 9,4607E15 Meter"
                                    << "1 Light-year = 9,4607E15 Meter";
        // The same unit on both sides gives factor 1 and repeats the typed value unchanged.
        QTest::newRow("same unit") << K::Volume << "Liter (dm3)"
                                   << "Liter (dm3)"
                                   << "2,5"
                                   << "1 Liter (dm3) = 1 Liter (dm3)"
                                   << "2,5 Liter (dm3) = 2,5 Liter (dm3)";
        // Zero gives a zero relation, while the factor text stays the same, since it does not
        // depend on the value.
        QTest::newRow("value 0") << K::Mass << "Grams g"
                                 << "Kilograms kg"
                                 << "0"
                                 << "1 Grams g = 0,001 Kilograms kg"
                                 << "0 Grams g = 0 Kilograms kg";
        // The right name "" is not in the table, so R is -1; the expected texts then end in "= 0"
        // with no unit name.
        QTest::newRow("one list unselected") << K::Mass << "Grams g"
                                             << ""
                                             << "3"
                                             << "1 Grams g = 0"
                                             << "3 Grams g = 0";
        // A result below 0.00001 is shown with up to 15 significant digits; trailing zeros are
        // dropped, leaving the ten digits of e.
        QTest::newRow("15 digits below 0.00001") << K::Energy << "Electron volts"
                                                 << "Joules = Nm = Ws"
                                                 << "1"
                                                 << "1 Electron volts = 1,602176634E-19 Joules = Nm = Ws"
                                                 << "1 Electron volts = 1,602176634E-19 Joules = Nm = Ws";
        // Grams per long ton the other way round: 1 / 1016046.9088 = 9.842065276110606...E-7, all 15 digits shown.
        QTest::newRow("15 significant digits") << K::Mass << "Grams g"
                                               << "Tons (long)"
                                               << "1"
                                               << "1 Grams g = 9,84206527611061E-7 Tons (long)"
                                               << "1 Grams g = 9,84206527611061E-7 Tons (long)";
        // 1/(100 × 453.59237) = 2.2046226E-5 is at or above 0.00001, so only five digits remain.
        QTest::newRow("5 digits from 0.00001") << K::Mass << "Grams g"
                                               << "Hundredweights (short)"
                                               << "1"
                                               << "1 Grams g = 2,2046E-5 Hundredweights (short)"
                                               << "1 Grams g = 2,2046E-5 Hundredweights (short)";
        // 5000 × 1E-12 = 5E-9; the value 5000 has no separator, so it parses the same way in both
        // modes.
        QTest::newRow("prefixes") << K::Prefixes << "1 (basic unit)"
                                  << "tera T"
                                  << "5000"
                                  << "1 1 (basic unit) = 1E-12 tera T"
                                  << "5000 1 (basic unit) = 5E-9 tera T";
    }
    void conversionTexts() {
        QFETCH(TQuantityKind, kind);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, value);
        QFETCH(QString, factorText);
        QFETCH(QString, relationText);
        // Indices come from the names as stored in the table; an absent name yields -1, which the
        // unselected row relies on.
        const int L = UnitNames(kind).indexOf(left);
        const int R = UnitNames(kind).indexOf(right);
        // Each row runs twice, once with a comma and once with a point. DecimalComma is set first,
        // and the value and expected texts are given the matching separator. cleanup restores the
        // global afterwards.
        for (const bool comma : {true, false}) {
            DecimalComma = comma;
            const QString sign = comma ? "," : ".";
            long double number = 0;
            // A value that fails to parse stops the row here, before any text is compared.
            QVERIFY(TryStrToFloat(QString(value).replace(",", sign), number));
            const std::optional<long double> v = number;
            // The factor text uses only the two indices; the relation text also takes the parsed
            // number.
            QCOMPARE(ConversionFactorText(kind, L, R), QString(factorText).replace(",", sign));
            QCOMPARE(RelationText(kind, L, R, *v), QString(relationText).replace(",", sign));
        }
    }

    // Precision is the count of significant digits; the texts are in the comma form, and
    // numberFormat derives the point form from them.
    void numberFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("text");
        // 0.001 stays fixed, and so does 0.0001 in a later row, while 0.000001 and 0.00002204623
        // turn to exponent form, so the switch lies below 0.0001.
        QTest::newRow("0.001") << 0.001 << 15 << "0,001";
        QTest::newRow("1000") << 1000.0 << 5 << "1000";
        QTest::newRow("0.000001") << 0.000001 << 15 << "1E-6";
        // 123456 has six integer digits, more than precision 5, so it is rounded to 1.2346 and
        // shown as 1,2346E5; 12345 fits and stays 12345.
        QTest::newRow("123456") << 123456.0 << 5 << "1,2346E5";
        QTest::newRow("0.00002204623") << 0.00002204623 << 5 << "2,2046E-5";
        QTest::newRow("0.0001 still fixed") << 0.0001 << 5 << "0,0001";
        QTest::newRow("precision integer digits") << 12345.0 << 5 << "12345";
        // 99999.5 rounds at five digits to 100000, whose six digits no longer fit, so it is shown
        // as 1E5 with the mantissa's trailing zeros dropped.
        QTest::newRow("rounds past the precision") << 99999.5 << 5 << "1E5";
        QTest::newRow("half up") << 1.00005 << 5 << "1,0001";
        QTest::newRow("zero") << 0.0 << 5 << "0";
        // 1/3 at 15 digits gives fifteen 3s after the leading zero, which is not counted as a
        // significant digit.
        QTest::newRow("15 digits") << 1.0 / 3 << 15 << "0,333333333333333";
    }
    // Each value is formatted under both separators, with ',' swapped for '.' in the expected text
    // for the point run.
    void numberFormat() {
        QFETCH(double, value);
        QFETCH(int, precision);
        QFETCH(QString, text);
        DecimalComma = true;
        QCOMPARE(ConverterGeneralText(value, precision), text);
        DecimalComma = false;
        QCOMPARE(ConverterGeneralText(value, precision), QString(text).replace(',', '.'));
    }
};

// QTEST_APPLESS_MAIN builds main without creating a QApplication, which these tests do without, as
// they use no GUI or event loop. The .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_APPLESS_MAIN(tst_unittables)
#include "tst_unittables.moc"
