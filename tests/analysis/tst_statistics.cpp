/*
 * Exercises the statistics module through Qt Test slots, most of them data-driven: each *_data
 * slot fills a table of rows, and the matching slot fetches one row at a time and checks it.
 * Values go into ComputeStatistics either as doubles or as decimal texts. Expected results come
 * from hand-worked definitions or from exact GMP rationals, and shown digits are compared as
 * texts. The formatting checks depend on the global DecimalComma, which init saves and cleanup
 * restores around each test function. Other slots check exact and square-root rounding, progress
 * reporting and stopping, a narrowed MPFR exponent range, histogram classes and the normal curve
 * helpers.
 */
#include "analysis/ExactText.h"
#include "analysis/Statistics.h"
#include "frame/ProgramGlobals.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

// QTest::addColumn and QFETCH accept only types known to the meta-type system, so both vector
// types are declared here; without this the data tables would not compile.
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Ten values with minimum 0.4 and maximum 3.03. Their sum is 14.57, so the mean is 1.457, and the
// sorted middle pair 1.244 and 1.318 gives the median 1.281.
const std::vector<double> Example1 = {1.234, 1.756, 1.141, 1.244, 3.03, 1.822, 1.514, 1.318, 1.111, 0.4};
// Sorted, these are 1.0, 1.1, 1.2, 1.3, 1.5, so the median is 1.2 and the mean is 6.1 / 5 = 1.22.
// The squared deviations sum to 0.148, and 0.148 / 4 gives the sample variance 0.037.
const std::vector<double> Example2 = {1.0, 1.2, 1.1, 1.3, 1.5};

// NIST StRD univariate sets: a centre value, then 500 pairs centre - 0.1, centre + 0.1.
std::vector<double> NumAccPairs(double centre, double low, double high) {
    // The centre comes first, so the set holds 1001 values and the mean is exactly the centre. The
    // deviations square to 1000 times 0.01 = 10, and 10 / (1001 - 1) = 0.01 gives a standard
    // deviation of 0.1.
    std::vector<double> x{centre};
    for (int i = 0; i < 500; ++i) {
        x.push_back(low);
        x.push_back(high);
    }
    return x;
}

// Relative to the expected value, so the expected value must be nonzero. A zero would divide by
// zero and make every comparison against the tolerance fail.
double RelativeError(double value, double expected) {
    return std::fabs(value - expected) / std::fabs(expected);
}

} // namespace

// Qt Test calls each private slot in turn. For a slot with a matching *_data slot, it runs the
// slot once per row of that table.
class tst_statistics : public QObject {
    Q_OBJECT
    bool savedComma = false;

private slots:
    // resultLines, numberFormats and histogram all set the global DecimalComma. Saving it here and
    // restoring it in cleanup keeps one test's setting from leaking into the next.
    void init() { savedComma = DecimalComma; }
    void cleanup() { DecimalComma = savedComma; }

    void examples_data() {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("median");
        // This column holds the sample variance, with divisor n - 1. For example 1 that is the
        // summed squared deviations 4.151444 over 9.
        QTest::addColumn<double>("variance");
        QTest::addColumn<double>("geometric");
        QTest::addColumn<double>("harmonic");
        QTest::addColumn<double>("quadratic");
        // Expected values from the definitions, worked out independently.
        QTest::newRow("example 1") << Example1 << 0.4 << 3.03 << 1.457 << 1.281 << 4.151444 / 9 << 1.311520862312246
                                   << 1.1417702663817804 << 1.5931080942610267;
        QTest::newRow("example 2") << Example2 << 1.0 << 1.5 << 1.22 << 1.2 << 0.037 << 1.2081523653733093
                                   << 1.196652719665272 << 1.2320714265009152;
        // Sorted, these are 1, 4, 5, so the median is 4. The deviations from 10/3 are 5/3, -7/3
        // and 2/3, whose squares sum to 78/9, and 78/9 / 2 = 13/3. The geometric mean is
        // cbrt(5·1·4), the harmonic mean is 3 / (0.2 + 1 + 0.25), and the quadratic mean is
        // sqrt((25 + 1 + 16) / 3).
        QTest::newRow("odd count, unsorted") << std::vector<double>{5, 1, 4} << 1.0 << 5.0 << 10.0 / 3 << 4.0
                                             << 13.0 / 3 << std::cbrt(20.0) << 3 / 1.45 << std::sqrt(14.0);
    }
    // Minimum and maximum must match exactly, since they are input values. Mean and median are
    // checked within 1e-14 relative, and the derived measures within 1e-12. Standard deviation,
    // mean error and coefficient of variation are checked against sqrt(v), sqrt(v / n) and sqrt(v)
    // / mean of the variance column.
    void examples() {
        QFETCH(std::vector<double>, x);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, mean);
        QFETCH(double, median);
        QFETCH(double, variance);
        QFETCH(double, geometric);
        QFETCH(double, harmonic);
        QFETCH(double, quadratic);
        std::vector<double> sorted;
        // Passing a vector asks ComputeStatistics to also hand back the values in ascending order.
        // The checks below require that copy to be sorted and of the input's size.
        const TStatisticsResult r = ComputeStatistics(x, &sorted);
        const int n = static_cast<int>(x.size());
        QCOMPARE(r.Count, n);
        QCOMPARE(r.Minimum.Value, minimum);
        QCOMPARE(r.Maximum.Value, maximum);
        QVERIFY(RelativeError(r.Mean.Value, mean) < 1e-14);
        QVERIFY(RelativeError(r.Median.Value, median) < 1e-14);
        QVERIFY(RelativeError(r.Variance.Value, variance) < 1e-12);
        QVERIFY(RelativeError(r.StdDeviation.Value, std::sqrt(variance)) < 1e-12);
        QVERIFY(RelativeError(r.MeanError.Value, std::sqrt(variance / n)) < 1e-12);
        QVERIFY(RelativeError(r.CoefficientOfVariation.Value, std::sqrt(variance) / mean) < 1e-12);
        QVERIFY(RelativeError(r.GeometricMean.Value, geometric) < 1e-12);
        QVERIFY(RelativeError(r.HarmonicMean.Value, harmonic) < 1e-12);
        QVERIFY(RelativeError(r.QuadraticMean.Value, quadratic) < 1e-12);
        // Every row here has positive values, more than one of them and a nonzero mean, so all
        // four measures must be marked valid.
        QVERIFY(r.SpreadValid && r.GeometricValid && r.HarmonicValid && r.CoefficientValid);
        QVERIFY(std::is_sorted(sorted.begin(), sorted.end()));
        QCOMPARE(sorted.size(), x.size());
        // Without a sorted copy, as the statistics window takes it.
        QVERIFY(RelativeError(ComputeStatistics(x).Median.Value, median) < 1e-14);
    }

    // The statistics window takes the median without a sorted copy; counts well above ten, unsorted.
    void medianOnTheWindowsPath_data() {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<double>("median");
        // The 15 values are 1 to 15, so the eighth in order, 8, is the median.
        QTest::newRow("15 values") << std::vector<double>{9, 2, 14, 7, 1, 12, 5, 15, 3, 11, 8, 6, 13, 4, 10} << 8.0;
        // Sorted: 1 ... 8, 9.5, 10 ... 16; the middle two are 8 and 9.5.
        QTest::newRow("16 values") << std::vector<double>{16, 3, 9.5, 1, 14, 6, 11, 2, 15, 8, 4, 13, 5, 12, 7, 10}
                                   << 8.75;
        // With an even count the median is the mean of the sixth and seventh values in order, (6 +
        // 7) / 2.
        QTest::newRow("12 values, descending") << std::vector<double>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << 6.5;
        // Sorted: -3, -1, -1, 0, 0.5, then four times 2.5. The seventh of 13 values therefore
        // falls among the repeats.
        QTest::newRow("13 values with repeats")
            << std::vector<double>{2.5, -1, 2.5, 7, -3, 2.5, 0.5, 9, -1, 4, 2.5, 8, 0} << 2.5;
        // The lower middle value stands last in the input.
        QTest::newRow("14 values, lower middle last")
            << std::vector<double>{100, -5, 90, -4, 80, -3, 70, -2, 60, -1, 50, 40, 0, 30} << 35.0;
        // The values are 0.01 to 0.21 in steps of 0.01. The eleventh in order is 0.11, an input
        // value itself, so the exact comparison below holds even though 0.11 has no exact double.
        QTest::newRow("21 values, odd count")
            << std::vector<double>{0.21, 0.05, 0.17, 0.11, 0.03, 0.19, 0.07, 0.15, 0.01, 0.13, 0.09,
                                   0.2,  0.04, 0.16, 0.1,  0.02, 0.18, 0.06, 0.14, 0.08, 0.12}
            << 0.11;
    }
    // Every expected median here is either one of the inputs or the mean of two inputs that is
    // exactly representable. That is why QCOMPARE can use exact equality.
    void medianOnTheWindowsPath() {
        QFETCH(std::vector<double>, x);
        QFETCH(double, median);
        const std::vector<double> given = x;
        QCOMPARE(ComputeStatistics(x).Median.Value, median);
        // The path without a sorted copy may select the middle values, but it must leave the
        // caller's vector in its given order.
        QCOMPARE(x, given); // the caller's values keep their order
        std::vector<double> sorted;
        // The same values with a sorted copy requested must give the same median, so both paths
        // agree.
        QCOMPARE(ComputeStatistics(x, &sorted).Median.Value, median);
    }

    void nistAccuracy_data() {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("sd");
        // Three values with a large common offset. The deviations are -1, 1 and 0, giving (1 + 1)
        // / 2 = 1 as the variance and 1 as the standard deviation.
        QTest::newRow("NumAcc1") << std::vector<double>{10000001, 10000003, 10000002} << 10000002.0 << 1.0;
        QTest::newRow("NumAcc2") << NumAccPairs(1.2, 1.1, 1.3) << 1.2 << 0.1;
        // An offset of a million, or ten million in the next row, against a spread of 0.1 leaves
        // few significant bits for the deviations. These rows stress how the spread is
        // accumulated.
        QTest::newRow("NumAcc3") << NumAccPairs(1000000.2, 1000000.1, 1000000.3) << 1000000.2 << 0.1;
        QTest::newRow("NumAcc4") << NumAccPairs(10000000.2, 10000000.1, 10000000.3) << 10000000.2 << 0.1;
    }
    // The mean must hold to 1e-9 and the standard deviation to 1e-7 relative. On failure, QVERIFY2
    // prints the computed value to 17 significant digits.
    void nistAccuracy() {
        QFETCH(std::vector<double>, x);
        QFETCH(double, mean);
        QFETCH(double, sd);
        const TStatisticsResult r = ComputeStatistics(x);
        QVERIFY2(RelativeError(r.Mean.Value, mean) <= 1e-9, qPrintable(QString::number(r.Mean.Value, 'g', 17)));
        QVERIFY2(RelativeError(r.StdDeviation.Value, sd) <= 1e-7,
                 qPrintable(QString::number(r.StdDeviation.Value, 'g', 17)));
    }

    void validity_data() {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<bool>("spread");
        QTest::addColumn<bool>("geometric");
        QTest::addColumn<bool>("harmonic");
        QTest::addColumn<bool>("coefficient");
        // A zero value rules out the geometric mean and, through its reciprocal, the harmonic
        // mean. The mean 5/3 is nonzero, so the coefficient of variation stays valid.
        QTest::newRow("a zero value") << std::vector<double>{0, 2, 3} << true << false << false << true;
        // The geometric mean of values that are not all positive is not defined, whatever their product.
        QTest::newRow("two negatives") << std::vector<double>{-2, -8} << true << false << true << true;
        // The reciprocals -1 and 1 sum to zero, so the harmonic mean is refused. The mean is zero
        // as well, which refuses the coefficient of variation.
        QTest::newRow("mean zero") << std::vector<double>{-1, 1} << true << false << false << false;
        // With a single value the divisor n - 1 is zero. The spread is refused, and the
        // coefficient of variation with it, while the means are still given.
        QTest::newRow("one value") << std::vector<double>{2.5} << false << true << true << false;
    }
    void validity() {
        QFETCH(std::vector<double>, x);
        QFETCH(bool, spread);
        QFETCH(bool, geometric);
        QFETCH(bool, harmonic);
        QFETCH(bool, coefficient);
        const TStatisticsResult r = ComputeStatistics(x);
        QCOMPARE(r.SpreadValid, spread);
        QCOMPARE(r.GeometricValid, geometric);
        QCOMPARE(r.HarmonicValid, harmonic);
        QCOMPARE(r.CoefficientValid, coefficient);
        // The other results are still there.
        const QStringList lines = StatisticsResultLines(r, TStatNumberFormat::General);
        // The thirteen lines are: count, a blank line, minimum, maximum, mean, median, variance,
        // standard deviation, mean error, geometric, harmonic, quadratic and coefficient. Hence
        // the indexes 7, 9, 10, 11 and 12 checked below.
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[7].endsWith(InvalidResultText), !spread);
        QCOMPARE(lines[9].endsWith(InvalidResultText), !geometric);
        QCOMPARE(lines[10].endsWith(InvalidResultText), !harmonic);
        // The quadratic mean is marked valid in every row here, including the one with negatives
        // and the one with a zero.
        QVERIFY(!lines[11].endsWith(InvalidResultText));
        QCOMPARE(lines[12].endsWith(InvalidResultText), !coefficient);
    }

    void oneValueAndEmpty() {
        const TStatisticsResult one = ComputeStatistics(std::vector<double>{2.5});
        QCOMPARE(one.Median.Value, 2.5);
        QCOMPARE(one.Mean.Value, 2.5);
        QCOMPARE(one.GeometricMean.Value, 2.5);
        QCOMPARE(one.HarmonicMean.Value, 2.5);
        QCOMPARE(one.QuadraticMean.Value, 2.5);
        // A geometric mean of many large values does not overflow.
        const TStatisticsResult large = ComputeStatistics(std::vector<double>(200, 1000.0));
        // The plain product 1000^200 = 10^600 exceeds the largest double, about 1.8e308. The mean
        // still has to come out valid and equal to 1000.
        QVERIFY(large.GeometricValid);
        QVERIFY(RelativeError(large.GeometricMean.Value, 1000.0) < 1e-14);

        // An empty list counts as all zero.
        QVERIFY(AllValuesZero({}));
        QVERIFY(AllValuesZero({0.0, 0.0}));
        // No tolerance is applied: even 1e-300 counts as nonzero.
        QVERIFY(!AllValuesZero({0.0, 1e-300}));
        // Without values the count line is still written, with 0.
        const TStatisticsResult empty = ComputeStatistics(std::vector<double>{});
        QCOMPARE(empty.Count, 0);
        const QStringList lines = StatisticsResultLines(empty, TStatNumberFormat::General);
        QCOMPARE(lines[0], QStringLiteral("Count of values :      0"));
        // The loop starts at 2 to skip the count and the blank line. Every result line of an empty
        // set must end in the invalid text.
        for (int i = 2; i < lines.size(); ++i)
            QVERIFY(lines[i].endsWith(InvalidResultText));
    }

    void resultLines_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("expected");
        // General format gives up to ten significant digits with trailing zeros dropped. For
        // example, the variance 4.151444 / 9 shows as 0.4612715556.
        const QStringList general = {"Count of values :      10",
                                     "",
                                     "Minimum :      0.4",
                                     "Maximum :      3.03",
                                     "Mean :         1.457",
                                     "Median :       1.281",
                                     "Variance :     0.4612715556",
                                     "Standard deviation : 0.6791697546",
                                     "Mean error of the mean :   0.2147723342",
                                     "Geometric mean :   1.311520862",
                                     "Harmonic mean :   1.141770266",
                                     "Quadratic mean :   1.593108094",
                                     "Coefficient of variation :   0.4661425907"};
        // Fixed format gives six decimals. The coefficient of variation stays in general form here
        // as well, so its line matches the general list.
        const QStringList fixed = {"Count of values :      10",
                                   "",
                                   "Minimum :      0.400000",
                                   "Maximum :      3.030000",
                                   "Mean :         1.457000",
                                   "Median :       1.281000",
                                   "Variance :     0.461272",
                                   "Standard deviation : 0.679170",
                                   "Mean error of the mean :   0.214772",
                                   "Geometric mean :   1.311521",
                                   "Harmonic mean :   1.141770",
                                   "Quadratic mean :   1.593108",
                                   "Coefficient of variation :   0.4661425907"};
        // Only a point between two digits becomes a comma, so the label texts stay untouched. For
        // example, "1.457" turns into "1,457".
        auto withComma = [](QStringList l) {
            for (QString& s : l)
                s.replace(QRegularExpression(R"((\d)\.(\d))"), R"(\1,\2)");
            return l;
        };
        QTest::newRow("general, point") << false << int(TStatNumberFormat::General) << general;
        QTest::newRow("general, comma") << true << int(TStatNumberFormat::General) << withComma(general);
        QTest::newRow("fixed, point") << false << int(TStatNumberFormat::Fixed) << fixed;
        QTest::newRow("fixed, comma") << true << int(TStatNumberFormat::Fixed) << withComma(fixed);
    }
    // The format travels through the table as an int and is cast back to the enum here.
    void resultLines() {
        QFETCH(bool, comma);
        QFETCH(int, format);
        QFETCH(QStringList, expected);
        DecimalComma = comma;
        const TStatisticsResult r = ComputeStatistics(Example1);
        QCOMPARE(StatisticsResultLines(r, TStatNumberFormat(format)), expected);
        // With the third argument false, the count and blank lines are left out, which is the
        // expected list without its first two entries.
        QCOMPARE(StatisticsResultLines(r, TStatNumberFormat(format), false), expected.mid(2));
    }

    void numberFormats_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("fixed");
        // General text drops all decimals of zero, while fixed still shows six.
        QTest::newRow("zero") << "0.0"
                              << "0"
                              << "0.000000";
        // In general form 1.5e-7 is written with an upper-case E. In fixed form it rounds to zero
        // at six decimals.
        QTest::newRow("small") << "1.5e-7"
                               << "1.5E-7"
                               << "0.000000";
        // 6e-7 is above half a millionth, so fixed rounds it up to the last decimal.
        QTest::newRow("rounds up to a decimal") << "6e-7"
                                                << "6E-7"
                                                << "0.000001";
        // This row and the next mark where general form switches to an exponent: 0.00001 stays
        // plain, while 0.0000099 becomes 9.9E-6. Both show 0.000010 in fixed form.
        QTest::newRow("fixed down to 0.00001") << "0.00001"
                                               << "0.00001"
                                               << "0.000010";
        QTest::newRow("below 0.00001") << "0.0000099"
                                       << "9.9E-6"
                                       << "0.000010";
        QTest::newRow("negative") << "-2.5"
                                  << "-2.5"
                                  << "-2.500000";
        // Ten significant digits cut 12345.123456789 after 12345.12345 and round up on the
        // following 6. Six decimals round the 6 after 0.123456 up to 0.123457.
        QTest::newRow("ten significant digits") << "12345.123456789"
                                                << "12345.12346"
                                                << "12345.123457";
        // The mean of values near a million: six right decimals, not ten digits and zeros.
        QTest::newRow("a million and six decimals") << "1000000.4537126"
                                                    << "1000000.454"
                                                    << "1000000.453713";
        QTest::newRow("ten integer digits") << "1234567890.0"
                                            << "1234567890"
                                            << "1234567890.000000";
        // Eleven integer digits switch both formats to an exponent. 12345678901 to ten digits is
        // 1.234567890E10, shown without its trailing zero.
        QTest::newRow("eleven integer digits") << "12345678901.0"
                                               << "1.23456789E10"
                                               << "1.23456789E10";
        // Rounding to ten digits carries through every 9 to 10.00000000, which general form writes
        // as 10.
        QTest::newRow("carry") << "9.99999999999"
                               << "10"
                               << "10.000000";
    }
    // The value is read both exactly, into a TStatNumber, and as a double. The two general-text
    // paths must then give the same text.
    void numberFormats() {
        QFETCH(QString, value);
        QFETCH(QString, general);
        QFETCH(QString, fixed);
        mpq_class exact;
        QVERIFY(ReadExactDecimal(value, exact));
        const TStatNumber number = StatNumberOf(exact);
        DecimalComma = false;
        QCOMPARE(StatGeneralText(value.toDouble()), general);
        QCOMPARE(StatResultText(number, true, TStatNumberFormat::General), general);
        QCOMPARE(StatFixedText(number), fixed);
        DecimalComma = true;
        // Switching to the comma changes only the decimal sign; the exponent letter and the digits
        // are unaffected.
        QCOMPARE(StatGeneralText(value.toDouble()), QString(general).replace('.', ','));
        QCOMPARE(StatResultText(number, true, TStatNumberFormat::General), QString(general).replace('.', ','));
        // When the validity flag is false, the invalid text is shown whatever number is passed.
        QCOMPARE(StatResultText(number, false, TStatNumberFormat::Fixed), InvalidResultText);
    }

    // Value texts read as the exact decimals they write; anything else refused.
    void exactDecimals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // the fraction, empty where refused
        // Trailing zeros vanish in the reduced fraction: 12.50 = 1250/100 = 25/2.
        QTest::newRow("decimals") << "12.50"
                                  << "25/2";
        // Surrounding blanks are ignored and a comma serves as the decimal sign. -0.0012E3 is
        // -1.2, which is -6/5.
        QTest::newRow("comma and exponent") << " -0,0012E3 "
                                            << "-6/5";
        // The exponent is applied exactly: 15 / 10^8 reduces to 3/20000000.
        QTest::newRow("small exponent") << "1.5E-7"
                                        << "3/20000000";
        QTest::newRow("sign and blanks") << " +7 "
                                         << "7";
        QTest::newRow("more than 18 digits") << "544529763028279.666"
                                             << "272264881514139833/500";
        // This row and those after it must be refused.
        QTest::newRow("decimal sign alone") << "."
                                            << "";
        QTest::newRow("sign alone") << "-"
                                    << "";
        QTest::newRow("exponent without digits") << "1e"
                                                 << "";
        QTest::newRow("two decimal signs") << "1.2.3"
                                           << "";
        // Exponents have a limit, and 5001 lies beyond it.
        QTest::newRow("exponent out of range") << "1E5001"
                                               << "";
    }
    // q starts at 7, so a refused text must leave q unchanged. get_str writes a reduced fraction
    // as num/den, or as the integer alone when the denominator is 1.
    void exactDecimals() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        mpq_class q(7);
        const bool read = ReadExactDecimal(text, q);
        QCOMPARE(read, !value.isEmpty());
        QCOMPARE(QString::fromStdString(q.get_str()), read ? value : QStringLiteral("7"));
    }

    // Exact roundings, ties half away from zero, and square roots whose tie is decided by squaring.
    void exactRoundings_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QString>("general"); // ten significant digits
        QTest::addColumn<QString>("fixed");   // six decimals
        // 478368.4034375 sits exactly on a half at the sixth decimal, so ties away from zero give
        // .403438. Ten significant digits stop at 478368.4034, with 375 below the half.
        QTest::newRow("tie at the sixth decimal") << "4783684034375/10000000" << false << "478368.4034"
                                                  << "478368.403438";
        // -0.0003125 ties at the sixth decimal and rounds away from zero to -0.000313.
        QTest::newRow("negative tie") << "-3125/10000000" << false << "-0.0003125"
                                      << "-0.000313";
        // 4345678901.5 ties at the tenth digit and rounds up to 4345678902.
        QTest::newRow("tie at the tenth digit") << "43456789015/10" << false << "4345678902"
                                                << "4345678901.500000";
        // A value just below that tie rounds down in general form. At six decimals its long tail
        // of 9s carries up to .500000.
        QTest::newRow("just below a tie") << "434567890149999999999/100000000000" << false << "4345678901"
                                          << "4345678901.500000";
        // 9999999999.5 rounds to 10^10. That needs eleven integer digits, so general form switches
        // to 1E10.
        QTest::newRow("carry to a new digit") << "99999999995/10" << false << "1E10"
                                              << "9999999999.500000";
        // At six decimals this negative value rounds to zero, and the result is written without a
        // minus sign.
        QTest::newRow("below a millionth") << "-1/3000000" << false << "-3.333333333E-7"
                                           << "0.000000";
        // 1.0000000005 squared.
        QTest::newRow("root, tie at the tenth digit")
            << "100000000100000000025/100000000000000000000" << true << "1.000000001"
            << "1.000000";
        // 100.0000005 squared.
        QTest::newRow("root, tie at the sixth decimal")
            << "1000000010000000025/100000000000000" << true << "100.0000005"
            << "100.000001";
        // The irrational root of 2 never lands on a tie, so plain nearest rounding applies.
        QTest::newRow("root of 2") << "2" << true << "1.414213562"
                                   << "1.414214";
    }
    // Each value is a num/den string, and GMP requires canonicalize before a fraction built from a
    // string is used. rounded applies RoundSquareRoot to root rows and RoundExact to all others.
    void exactRoundings() {
        QFETCH(QString, value);
        QFETCH(bool, root);
        QFETCH(QString, general);
        QFETCH(QString, fixed);
        mpq_class q(value.toStdString());
        q.canonicalize();
        const auto rounded = [&](TDecimalRounding how) { return root ? RoundSquareRoot(q, how) : RoundExact(q, how); };
        QCOMPARE(GeneralDecimalText(rounded(ToSignificant(10)), 10, u'.'), general);
        QCOMPARE(FixedDecimalText(rounded(ToDecimals(6)), u'.'), fixed);
        // Only root rows have a comparison with the square to check by enclosure.
        if (!root) return;
        // The same from enclosures of the root: the tie is left to the comparison with the square.
        for (const TDecimalRounding how : {ToSignificant(10), ToDecimals(6)}) {
            // RoundEnclosed receives bounds on the root at a requested MPFR precision, taken from
            // a TInterval square root. It also receives a comparison of q with each boundary
            // squared. For a nonnegative boundary b, sqrt(q) and b compare as q and b² do, so a
            // tie can be settled without the root.
            const std::optional<TRoundedDecimal> enclosed =
                RoundEnclosed([&](mpfr_prec_t precision, mpq_class& low,
                                  mpq_class& high) { return TInterval(q, precision).Sqrt().Ends(low, high); },
                              how, [&](const mpq_class& boundary) { return cmp(q, boundary * boundary); });
            // The enclosure path must yield a result, and it must equal the direct rounding.
            QVERIFY(enclosed && *enclosed == rounded(how));
        }
    }

    // Means that are a tie at the tenth digit round away from zero, decided exactly.
    void meansOnAHalf_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("general");
        QTest::addColumn<bool>("geometric");
        // A thousand equal values give the value itself as harmonic and geometric mean.
        // 1.0000000005 lies on the half of its tenth digit and rounds away from zero.
        QTest::newRow("positive") << "1.0000000005"
                                  << "1.000000001" << true;
        // Negative values leave the geometric mean undefined. The harmonic mean is still shown,
        // rounded away from zero to -2.000000001.
        QTest::newRow("negative") << "-2.0000000005"
                                  << "-2.000000001" << false;
        QTest::newRow("millions") << "1234567.8905"
                                  << "1234567.891" << true;
    }
    void meansOnAHalf() {
        QFETCH(QString, value);
        QFETCH(QString, general);
        QFETCH(bool, geometric);
        constexpr int Count = 1000;
        // QStringList(Count, value) repeats one text a thousand times.
        const TStatisticsResult r = ComputeStatistics(QStringList(Count, value));
        QVERIFY(r.HarmonicValid);
        QCOMPARE(StatResultText(r.HarmonicMean, true, TStatNumberFormat::General), general);
        QCOMPARE(r.GeometricValid, geometric);
        if (geometric) QCOMPARE(StatResultText(r.GeometricMean, true, TStatNumberFormat::General), general);
    }

    // Few different values, each many times over: 1234567890.5 times and divided by each k = 2^a 5^b that leaves both
    // in millionths, whose geometric mean is 1234567890.5 exactly, and the same with one value a millionth off; as
    // one unit and with each pair times 10^250 and 10^-250. Both means as the exact product and the exact sum of the
    // values decide them.
    void fewValuesManyTimes_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("wide");
        // Three offsets times two kinds give six rows.
        for (const bool wide : {false, true}) {
            const char* kind = wide ? "wide" : "one unit";
            QTest::addRow("%s, tie", kind) << 0 << wide;
            QTest::addRow("%s, a millionth above", kind) << 1 << wide;
            QTest::addRow("%s, a millionth below", kind) << -1 << wide;
        }
    }
    void fewValuesManyTimes() {
        QFETCH(int, offset);
        QFETCH(bool, wide);
        constexpr int FarExponent = 250;
        constexpr int Repeats = 20;
        constexpr long PerUnit = 1'000'000;
        // 1234567890.5 written in millionths.
        const mpz_class middle = 1'234'567'890'500'000; // in millionths
        // Each pair k0/k1 is a ratio of powers of 2 and 5. Pushing middle·k and middle/k makes
        // each pair's product middle², so the geometric mean of the set is middle exactly,
        // provided the divisions come out exact.
        const int ks[][2] = {{1, 1},  {5, 4},    {32, 25}, {25, 16}, {8, 5},  {2, 1},  {5, 2},    {25, 8},
                             {16, 5}, {125, 32}, {4, 1},   {5, 1},   {25, 4}, {32, 5}, {125, 16}, {8, 1}};
        std::vector<mpz_class> units;
        // 20 repeats of 16 pairs give 640 values.
        for (int r = 0; r < Repeats; ++r) {
            for (const auto& k : ks) {
                units.push_back(middle * k[0] / k[1]);
                units.push_back(middle * k[1] / k[0]);
            }
        }
        units.front() += offset;
        QStringList texts;
        mpz_class product = 1;
        mpq_class reciprocals = 0;
        mpz_class far;
        mpz_ui_pow_ui(far.get_mpz_t(), 10, FarExponent);
        for (size_t i = 0; i < units.size(); ++i) {
            const mpz_class& u = units[i];
            // Within each pair, the value at the even index is scaled by 10^250 and the one at the
            // odd index by 10^-250. The scalings cancel in the product and leave the geometric
            // mean unchanged.
            const int exponent = !wide ? 0 : i % 2 ? -FarExponent : FarExponent;
            // Each unit is written as its integer part and six zero-padded decimals, e.g.
            // 1234567890500000 becomes 1234567890.500000.
            texts << QStringLiteral("%1.%2")
                         .arg(QString::fromStdString(mpz_class(u / PerUnit).get_str()))
                         .arg(QString::fromStdString(mpz_class(u % PerUnit).get_str()).rightJustified(6, u'0'));
            if (exponent != 0) texts.last() += QStringLiteral("E%1").arg(exponent);
            product *= u;
            // This sums 1/(u·10^e) in per-millionth terms. n / reciprocals then gives the harmonic
            // mean in millionths, and dividing by PerUnit turns it back into the value.
            reciprocals += exponent == 0 ? mpq_class(1, u) : exponent > 0 ? mpq_class(1, u * far) : mpq_class(far, u);
        }
        const auto n = static_cast<unsigned long>(units.size());
        mpz_class power;
        mpz_pow_ui(power.get_mpz_t(), middle.get_mpz_t(), n);
        const int side = cmp(product, power);
        QCOMPARE(side, offset);
        const TStatisticsResult r = ComputeStatistics(texts);
        QVERIFY(r.GeometricValid && r.HarmonicValid);
        // At ten digits the tie and anything above it show 1234567891; a product below middle^n
        // shows 1234567890.
        QCOMPARE(StatResultText(r.GeometricMean, true, TStatNumberFormat::General),
                 QString(side >= 0 ? "1234567891" : "1234567890"));
        // A one-millionth change in one of 640 values moves the geometric mean by far less than
        // half a millionth, so six decimals read .500000 in every row.
        QCOMPARE(StatResultText(r.GeometricMean, true, TStatNumberFormat::Fixed), QStringLiteral("1234567890.500000"));
        QCOMPARE(StatResultText(r.HarmonicMean, true, TStatNumberFormat::General),
                 ExactGeneralText(mpq_class(n / reciprocals / PerUnit), 10, u'.'));
    }

    // Ten thousand values of one to two hundred thousand million in millionths, and one more chosen so that the
    // harmonic or the geometric mean lies within about 1e-21 of its size of the half at its tenth digit, closer than a
    // long double tells: each digit as the exact value decides it.
    void meansNextToAHalf_data() {
        QTest::addColumn<bool>("harmonic");
        QTest::addColumn<quint64>("seed");
        // Three seeds for each mean give six rows.
        for (const quint64 seed : {1, 2, 3}) {
            QTest::addRow("harmonic, seed %llu", static_cast<unsigned long long>(seed)) << true << seed;
            QTest::addRow("geometric, seed %llu", static_cast<unsigned long long>(seed)) << false << seed;
        }
    }
    void meansNextToAHalf() {
        QFETCH(bool, harmonic);
        QFETCH(quint64, seed);
        constexpr long Count = 10'000;
        constexpr long PerUnit = 1'000'000;
        // The tenth digit of a value of a hundred thousand million millionths: hundreds.
        const mpz_class digitPlace = 100'000'000;
        std::mt19937_64 rng(seed);
        // Draws are made in millionths, so the values lie between 1e11 and just under 2e11.
        std::uniform_int_distribution<long> draw(100'000'000'000'000'000, 199'999'999'999'999'999);
        // Count - 1 values are drawn; the last one is solved for below.
        std::vector<long> units(Count - 1);
        for (long& u : units)
            u = draw(rng);
        // For the positive fractions here, integer division truncates downward. Adding one half
        // beforehand makes near round to the nearest integer.
        const auto near = [](const mpq_class& q) { return mpz_class(q.get_num() / q.get_den()); };
        mpz_class last;
        mpq_class mean; // in millionths, exactly, for the harmonic mean
        int side = 0;   // the sign of the geometric mean - the half
        if (harmonic) {
            mpq_class reciprocals = 0;
            for (const long u : units)
                reciprocals += mpq_class(1, u);
            // Rounding the mean of the drawn values down to a multiple of digitPlace and adding
            // half of it gives a point that ends in 50 at the hundreds place, a tie at the tenth
            // digit.
            const mpz_class half = near(mpq_class(Count - 1) / reciprocals / digitPlace) * digitPlace + digitPlace / 2;
            // Solving Count / (reciprocals + 1/last) = half gives 1/last = Count/half -
            // reciprocals. Rounding last to a whole millionth leaves the mean close to the half
            // but, in general, off it.
            last = near(1 / (mpq_class(Count) / half - reciprocals) + mpq_class(1, 2));
            // This is the exact harmonic mean for the rounded last value, which the shown text
            // must follow.
            mean = Count / (reciprocals + mpq_class(1, last));
        } else {
            mpz_class product = 1;
            // The long double log sum only serves to estimate the geometric mean for choosing the
            // half; the exact product decides which side it falls on.
            long double logs = 0;
            for (const long u : units) {
                product *= u;
                logs += std::log(static_cast<long double>(u));
            }
            const mpz_class half =
                mpz_class(static_cast<unsigned long>(std::exp(logs / (Count - 1)))) / digitPlace * digitPlace +
                digitPlace / 2;
            mpz_class power;
            mpz_pow_ui(power.get_mpz_t(), half.get_mpz_t(), Count);
            // last is the nearest millionth to half^Count / product, so product·last comes as
            // close as it can to half^Count.
            last = near(mpq_class(power, product) + mpq_class(1, 2));
            side = cmp(product * last, power);
            // An exact tie would leave no side to check, so the row requires one.
            QVERIFY(side != 0);
            // This is not the geometric mean itself. It is a point on the same side of the half,
            // one thousandth of a millionth away, so exact rounding of it gives the same ten
            // digits as the true mean.
            mean = mpq_class(half) + mpq_class(side, 1000);
        }
        QStringList texts;
        for (const long u : units)
            texts << QStringLiteral("%1.%2").arg(u / PerUnit).arg(u % PerUnit, 6, 10, QLatin1Char('0'));
        texts << QStringLiteral("%1.%2")
                     .arg(QString::fromStdString(mpz_class(last / PerUnit).get_str()))
                     .arg(QString::fromStdString(mpz_class(last % PerUnit).get_str()).rightJustified(6, u'0'));
        const TStatisticsResult r = ComputeStatistics(texts);
        const TStatNumber& shown = harmonic ? r.HarmonicMean : r.GeometricMean;
        QVERIFY(harmonic ? r.HarmonicValid : r.GeometricValid);
        QCOMPARE(StatResultText(shown, true, TStatNumberFormat::General),
                 ExactGeneralText(mpq_class(mean / PerUnit), 10, u'.'));
    }

    // Values too wide for one 64-bit unit (more than 18 digits, exponents hundreds of decades apart, doubles far
    // apart): every shown digit as the exact value has it, the geometric mean from its closed form.
    void wideValues_data() {
        QTest::addColumn<QStringList>("texts");     // empty: the doubles
        QTest::addColumn<std::vector<double>>("x"); // the doubles, where there are no texts
        QTest::addColumn<QString>("geometric");     // the exact geometric mean, as a fraction
        // a * (10^60)^k, k = -5 .. 5: the geometric mean is a, on the half of its tenth digit.
        QStringList series;
        // Exponents -300 to 300 in steps of 60 sum to zero, so the geometric mean is 1.0000000005
        // itself, which is 2000000001/2000000000.
        for (int k = -5; k <= 5; ++k)
            series << QStringLiteral("1.0000000005E%1").arg(60 * k);
        QTest::newRow("geometric series over 600 decades")
            << series << std::vector<double>{} << "2000000001/2000000000";
        // 10^k, k = -300, -200, .. 300.
        QStringList decades;
        // The exponents -300 to 300 in steps of 100 sum to zero, which gives the geometric mean 1
        // in the next row.
        for (int k = -300; k <= 300; k += 100)
            decades << QStringLiteral("1E%1").arg(k);
        QTest::newRow("decades") << decades << std::vector<double>{} << "1";
        // A tie plus 10^-19: ten digits must round up, even though no double can hold the
        // difference.
        QTest::newRow("equal values of 29 digits, just above a half")
            << QStringList(1000, QStringLiteral("1234567890.5000000000000000001")) << std::vector<double>{}
            << "12345678905000000000000000001/10000000000000000000";
        // Negative values, so the geometric mean is refused and the column is left empty. The
        // value lies just below the half in magnitude.
        QTest::newRow("equal values of 29 digits, just below a half")
            << QStringList(1000, QStringLiteral("-1234567890.4999999999999999999")) << std::vector<double>{} << "";
        // A harmonic mean closer to a half than its enclosures are wide, where each end must hold: the reciprocals of
        // a + d, a - d and -a/2 (a shade more) cancel to their 12th digit, so that each end of their sum, taken in
        // one group of a hundred decimals, rests on the rounding of each reciprocal, the negative one too. The mean
        // lies 3.4e-98 of its size above the half 1851851834500000.
        QTest::newRow("harmonic mean of cancelling reciprocals just above a half")
            << QStringList{"1234.569124691347140246911903160838554457006255546278"
                           "3306407441248484187761832956021101641777883550346332",
                           "1234.566655555566437777779296839161445542993744453721"
                           "6693592558751515812238167043978898358222116449653668",
                           "-617.283945061728394506172800000000000000000000000000"
                           "0000000000000000000000000000000000000000000000000001"}
            << std::vector<double>{} << "";
        // 3 * 2^(600 k), k = -1, 0, 1: doubles spanning 1200 bits.
        QTest::newRow("doubles far apart")
            << QStringList() << std::vector<double>{std::ldexp(3.0, -600), 3.0, std::ldexp(3.0, 600)} << "3";
    }
    // Reference results come straight from the definitions in exact rationals. The median is the
    // middle value, or the mean of the middle two. The variance divides by n - 1, and the harmonic
    // mean is n over the sum of reciprocals.
    void wideValues() {
        QFETCH(QStringList, texts);
        QFETCH(std::vector<double>, x);
        QFETCH(QString, geometric);
        // The exact values, and the results straight from their definitions.
        std::vector<mpq_class> v;
        for (const QString& t : texts) {
            mpq_class q;
            QVERIFY(ReadExactDecimal(t, q));
            v.push_back(q);
        }
        // Building an mpq from a double is exact, so the doubles row is checked against its true
        // binary values.
        for (const double d : x)
            v.emplace_back(d);
        const auto n = static_cast<long>(v.size());
        mpq_class sum = 0, reciprocals = 0;
        for (const mpq_class& q : v) {
            sum += q;
            reciprocals += 1 / q;
        }
        const mpq_class mean = sum / n;
        mpq_class deviations = 0;
        for (const mpq_class& q : v)
            deviations += (q - mean) * (q - mean);
        std::vector<mpq_class> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        const mpq_class median = n % 2 ? sorted[n / 2] : mpq_class((sorted[n / 2 - 1] + sorted[n / 2]) / 2);

        std::vector<double> sortedDoubles;
        // Texts and doubles take separate overloads. Both must hand back the sorted copy.
        const TStatisticsResult r =
            texts.isEmpty() ? ComputeStatistics(x, &sortedDoubles) : ComputeStatistics(texts, &sortedDoubles);
        const auto shown = [](const TStatNumber& value) {
            return StatResultText(value, true, TStatNumberFormat::General);
        };
        const auto expected = [](const mpq_class& q) { return ExactGeneralText(q, 10, u'.'); };
        QCOMPARE(r.Count, n);
        QCOMPARE(shown(r.Minimum), expected(sorted.front()));
        QCOMPARE(shown(r.Maximum), expected(sorted.back()));
        QCOMPARE(shown(r.Mean), expected(mean));
        QCOMPARE(shown(r.Median), expected(median));
        // Sample variance, with the same n - 1 divisor as in examples.
        QCOMPARE(shown(r.Variance), expected(deviations / (n - 1)));
        QVERIFY(r.HarmonicValid);
        QCOMPARE(shown(r.HarmonicMean), expected(n / reciprocals));
        QCOMPARE(r.GeometricValid, !geometric.isEmpty());
        if (!geometric.isEmpty()) {
            // The fraction string must be canonicalized before its digits are compared.
            mpq_class g(geometric.toStdString());
            g.canonicalize();
            QCOMPARE(shown(r.GeometricMean), expected(g));
        }
        // The sorted copy: each value's nearest double, in order.
        QCOMPARE(sortedDoubles.size(), sorted.size());
        // A 53-bit MPFR number rounded to nearest gives each exact value's nearest double. The
        // sorted copy must hold exactly those doubles, in order.
        mpfr_t nearest;
        mpfr_init2(nearest, std::numeric_limits<double>::digits);
        for (size_t i = 0; i < sorted.size(); ++i) {
            mpfr_set_q(nearest, sorted[i].get_mpq_t(), MPFR_RNDN);
            QCOMPARE(sortedDoubles[i], mpfr_get_d(nearest, MPFR_RNDN));
        }
        mpfr_clear(nearest);
    }

    // A product of the values beyond MPFR's range of exponents (as a million values of a thousand bits each reach):
    // its exponent is carried apart. The range is narrowed here so that a few hundred values reach it.
    void productBeyondMpfrRange_data() {
        QTest::addColumn<QStringList>("texts");
        // 400 values of 34 bits each; the geometric mean 1.0000000005 lies on the half of its tenth digit.
        QTest::newRow("units") << QStringList(400, QStringLiteral("1.0000000005"));
        QStringList wide;
        // Exponents +300 and -300 alternate over 200 pairs and cancel in the product.
        for (int i = 0; i < 200; ++i)
            wide << QStringLiteral("1.0000000005E300") << QStringLiteral("1.0000000005E-300");
        QTest::newRow("exponents far apart") << wide;
    }
    void productBeyondMpfrRange() {
        QFETCH(QStringList, texts);
        // An exponent limit of 2^12 bits. 400 values of about 34 bits multiply to roughly 13600
        // bits, well past it.
        constexpr mpfr_exp_t NarrowRange = 1 << 12;
        const mpfr_exp_t saved = mpfr_get_emax();
        mpfr_set_emax(NarrowRange);
        const TStatisticsResult r = ComputeStatistics(texts);
        // The limit is restored before the comparison, since a failing QCOMPARE returns from the
        // slot.
        mpfr_set_emax(saved);
        QCOMPARE(StatResultText(r.GeometricMean, r.GeometricValid, TStatNumberFormat::General),
                 QStringLiteral("1.000000001"));
    }

    // The progress hears every step in its order, and never more done than there is.
    void progressHearsEachStep() {
        // The geometric mean 1.0000000005 lies on the half of its tenth digit: its exact product decides it.
        const QStringList texts{"1.0000000005E300", "1.0000000005E-300", "1.0000000005"};
        QList<TStatisticsStep> steps;
        bool withinTotal = true;
        const TStatisticsResult r =
            ComputeStatistics(texts, nullptr, [&](TStatisticsStep step, qsizetype done, qsizetype total) {
                // Only changes of step are recorded, so the many reports within one step count
                // once.
                if (steps.isEmpty() || steps.last() != step) steps << step;
                // done must stay within 0 to total on every report.
                withinTotal = withinTotal && done >= 0 && done <= total;
                // Returning true lets the calculation go on.
                return true;
            });
        QCOMPARE(StatResultText(r.GeometricMean, r.GeometricValid, TStatNumberFormat::General),
                 QStringLiteral("1.000000001"));
        QVERIFY(withinTotal);
        // The first five steps must appear in this order. Any steps after ExactMeans are not
        // checked.
        QCOMPARE(steps.mid(0, 5),
                 (QList<TStatisticsStep>{TStatisticsStep::Reading, TStatisticsStep::Sorting, TStatisticsStep::Summing,
                                         TStatisticsStep::Means, TStatisticsStep::ExactMeans}));
    }

    // A progress that says stop ends the calculation there: it hears nothing more, and the result is empty. Stopped
    // at each of its reports in turn, over every step, for values of one unit and wide ones.
    void progressStopEndsTheWork_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one unit, exact mean") << QStringList{"1.0000000005", "1.0000000005", "2.5", "0.4"};
        QTest::newRow("wide, exact mean") << QStringList{"1.0000000005E300", "1.0000000005E-300", "1.0000000005"};
    }

    // A first run that never stops counts the reports. Each following run then stops at one of
    // them in turn, from the first to the last.
    void progressStopEndsTheWork() {
        QFETCH(QStringList, texts);
        int reports = 0;
        ComputeStatistics(texts, nullptr, [&](TStatisticsStep, qsizetype, qsizetype) {
            ++reports;
            return true;
        });
        QVERIFY(reports > 5);
        for (int stopAt = 1; stopAt <= reports; ++stopAt) {
            int heard = 0;
            // Filled beforehand so that clearing on a stop is visible.
            std::vector<double> sorted{1.0};
            const TStatisticsResult r = ComputeStatistics(
                texts, &sorted, [&](TStatisticsStep, qsizetype, qsizetype) { return ++heard < stopAt; });
            // Exactly stopAt reports were heard: none arrived after the stop.
            QCOMPARE(heard, stopAt);
            // A stopped calculation returns an empty result with count zero.
            QCOMPARE(r.Count, 0);
            QVERIFY(sorted.empty());
        }
    }

    // Texts with an exponent take the same fast path as plain ones, with the same results.
    void exponentTexts() {
        const QStringList plain{"150", "0.0025", "-12.5", "1000000.000001"};
        // These equal the plain texts term by term: 150, 0.0025, -12.5 and 1000000.000001. The
        // lower-case e is accepted too.
        const QStringList exponents{"1.5E2", "2.5e-3", "-0.125E2", "1.000000000001E6"};
        for (const TStatNumberFormat format : {TStatNumberFormat::General, TStatNumberFormat::Fixed})
            QCOMPARE(StatisticsResultLines(ComputeStatistics(exponents), format),
                     StatisticsResultLines(ComputeStatistics(plain), format));
    }

    void histogram_data() {
        QTest::addColumn<std::vector<double>>("x");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("start");
        QTest::addColumn<QStringList>("bounds");
        QTest::addColumn<std::vector<int>>("counts");
        // A value on a bound falls into the next class.
        QTest::newRow("0.5 1.5 1.5 3") << std::vector<double>{0.5, 1.5, 1.5, 3} << 1.0 << 0.0
                                       << QStringList{"1", "2", "3", "4"} << std::vector<int>{1, 2, 0, 1};
        // In each row here the start is the minimum minus half the width (0.4 - 0.25 = 0.15), and
        // each bound text is the upper end of a class. For example 1, the class from 1.15 to 1.65
        // holds 1.234, 1.244, 1.514 and 1.318.
        QTest::newRow("example 1") << Example1 << 0.5 << 0.15
                                   << QStringList{"0.65", "1.15", "1.65", "2.15", "2.65", "3.15"}
                                   << std::vector<int>{1, 2, 4, 2, 0, 1};
        // 1.0, 1.1, 1.2 and 1.3 fall in the class from 0.5 to 1.5. The value 1.5, on the bound,
        // falls in the next class.
        QTest::newRow("example 2") << Example2 << 1.0 << 0.5 << QStringList{"1.5", "2.5"} << std::vector<int>{4, 1};
        QTest::newRow("one value") << std::vector<double>{2.0} << 1.0 << 1.5 << QStringList{"2.5"}
                                   << std::vector<int>{1};
    }
    void histogram() {
        QFETCH(std::vector<double>, x);
        QFETCH(double, width);
        QFETCH(double, start);
        QFETCH(QStringList, bounds);
        QFETCH(std::vector<int>, counts);
        // The bound texts follow DecimalComma, so it is set before they are compared.
        DecimalComma = false;
        const TStatisticsResult r = ComputeStatistics(x);
        THistogramClasses c;
        // The classes are laid out from the minimum and maximum that ComputeStatistics found.
        QCOMPARE(BuildHistogramClasses(x, r.Minimum.Value, r.Maximum.Value, width, c), THistogramStatus::Ok);
        QVERIFY(std::fabs(c.HistogramStart - start) < 1e-12);
        QCOMPARE(ClassBoundTexts(c), bounds);
        QCOMPARE(c.ClassCounts, counts);
        QStringList countTexts;
        for (int n : counts)
            countTexts << QString::number(n);
        QCOMPARE(ClassCountTexts(c), countTexts);
        DecimalComma = true;
        QCOMPARE(ClassBoundTexts(c), QStringList(bounds).replaceInStrings(".", ","));
    }

    void histogramRefused() {
        THistogramClasses c;
        // A count filled beforehand shows that a refusal clears the classes.
        c.ClassCounts = {1};
        QCOMPARE(BuildHistogramClasses({1, 2}, 1, 2, 0.0, c), THistogramStatus::ClassWidthNotPositive);
        QVERIFY(c.ClassCounts.empty());
        QCOMPARE(BuildHistogramClasses({1, 2}, 1, 2, -1.0, c), THistogramStatus::ClassWidthNotPositive);
        // A NaN width is refused like a zero or negative one.
        QCOMPARE(BuildHistogramClasses({1, 2}, 1, 2, std::nan(""), c), THistogramStatus::ClassWidthNotPositive);
        QCOMPARE(BuildHistogramClasses({}, 0, 0, 1.0, c), THistogramStatus::NoValues);
        // A range of 1e6 at a width of 0.001 would need about 10^9 classes.
        QCOMPARE(BuildHistogramClasses({0, 1e6}, 0, 1e6, 0.001, c), THistogramStatus::TooManyClasses);
        QVERIFY(c.ClassBounds.empty());
        // Exactly the largest number of classes is still built.
        QCOMPARE(BuildHistogramClasses({0, 999}, 0, 999, 1.0, c), THistogramStatus::Ok);
        QCOMPARE(int(c.ClassCounts.size()), MaxHistogramClasses);
    }

    void normalCurve() {
        const TStatisticsResult r = ComputeStatistics(Example1);
        THistogramClasses c;
        const double w = 0.5;
        QCOMPARE(BuildHistogramClasses(Example1, r.Minimum.Value, r.Maximum.Value, w, c), THistogramStatus::Ok);
        double total = 0;
        for (int n : c.ClassCounts)
            total += RelativeFrequency(n, r.Count);
        QVERIFY(std::fabs(total - 1.0) < 1e-12);
        QCOMPARE(RelativeFrequency(4, 10), 0.4);
        // A total of zero gives 0 rather than dividing by zero.
        QCOMPARE(RelativeFrequency(1, 0), 0.0);
        // Peak of the curve over bars of counts: n w / sqrt(2 pi v).
        const double v = r.Variance.Value;
        // At the mean, the height is n·w over sqrt(2πv). For ten values and width 0.5 that is 5 /
        // sqrt(2πv).
        QVERIFY(RelativeError(NormalCurveHeight(r.Mean.Value, r.Mean.Value, v, 10, w),
                              10 * w / std::sqrt(2 * M_PI * v)) < 1e-14);
        // The curve encloses the same area as the bars (n w).
        double area = 0;
        const double step = 0.001;
        // Twelve on either side of the mean is about 17 standard deviations here, so the tails add
        // nothing measurable. The steps of 0.001 form a Riemann sum.
        for (double x = r.Mean.Value - 12; x < r.Mean.Value + 12; x += step)
            area += NormalCurveHeight(x, r.Mean.Value, v, 10, w) * step;
        QVERIFY(std::fabs(area - 10 * w) < 1e-6);
        // A zero third argument gives 0 instead of dividing by zero.
        QCOMPARE(NormalDensity(1.0, 1.0, 0.0), 0.0);
    }
};

// APPLESS runs the tests without creating an application object. The moc include supplies the
// meta-object code that Q_OBJECT requires for a class declared in a .cpp file.
QTEST_APPLESS_MAIN(tst_statistics)
#include "tst_statistics.moc"
