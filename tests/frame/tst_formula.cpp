/*
 * Tests the formula engine's behaviour through its global state. EvaluateFormula returns a value
 * and sets FormulaError to 1 on any fault, returning 0 with it, and most checks run a text twice
 * so that the second call takes the path that reuses the text evaluated last. CheckFormula must
 * accept exactly what the evaluator takes, and SubstituteVariable and VariableUsed must agree on
 * where X stands. RadianMode, DecimalComma, PlotPointCount and FormulaPassCount are shared
 * globals: init resets the first three before each function, and cacheFollowsText and
 * repeatedCallsMatchFirst show PlotPointCount deciding whether the pass count is updated.
 */
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "frame/ProgramGlobals.h"
#include "frame/func_formula.h"

namespace {

// Pi as a long double literal, so that angle conversions in Extended keep more digits than a
// double.
constexpr Extended Pi = 3.14159265358979323846264338327950288L;
constexpr double Tolerance = 1e-13;

// Relative comparison with a floor of 1, so below magnitude 1 the tolerance is absolute. For
// expected 0, |got| must be at most 1e-13; for expected 1e6, within 1e-7.
bool Near(Extended got, Extended expected, double tolerance = Tolerance) {
    return std::fabs(double(got - expected)) <= tolerance * std::max(1.0, std::fabs(double(expected)));
}

// Builds the failure message with 17 significant digits, enough to tell two doubles apart, plus
// the error flag.
QByteArray Describe(const QString& formula, Extended got, Extended expected) {
    return QStringLiteral("%1: got %2, expected %3, FormulaError %4")
        .arg(formula)
        .arg(double(got), 0, 'g', 17)
        .arg(double(expected), 0, 'g', 17)
        .arg(FormulaError)
        .toUtf8();
}

} // namespace

class TestFormula : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and data row, so each starts in degree mode, with
    // PlotPointCount 0 and with the point as decimal sign.
    void init() {
        RadianMode = false;
        PlotPointCount = 0;
        DecimalComma = false;
    }

    void evaluate_data();
    void evaluate();
    void angles_data();
    void angles();
    void domainEdges_data();
    void domainEdges();
    void constantFormulaKeepsExtendedPrecision_data();
    void constantFormulaKeepsExtendedPrecision();
    void roots();
    void nestingLimit();
    void functions_data();
    void functions();
    void check_data();
    void check();
    void powerOf();
    void factorial();
    void substituteVariable();
    void variableUsed();
    void endsWithOperatorZero();
    void cacheFollowsText();
    void repeatedCallsMatchFirst();
    void largeFormulas();
    void randomInput();
};

void TestFormula::evaluate_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("radian");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("error");

    // row adds a case expected to succeed; fails adds one expected to set FormulaError and return
    // 0. x and k become X and the parameter K.
    auto row = [](const char* f, double expected, bool radian = false, double x = 0, double k = 0) {
        QTest::newRow(f) << QString::fromLatin1(f) << radian << x << k << expected << false;
    };
    auto fails = [](const char* f, bool radian = false, double x = 0) {
        QTest::newRow(f) << QString::fromLatin1(f) << radian << x << 0.0 << 0.0 << true;
    };

    // Precedence: "^" over "*" and "/" over "+" and "-", left to right within each level.
    row("2+3*4", 14);
    // "^" groups from the left: (2^3)^2 = 64, not 2^9 = 512. Likewise 6/2^2*2 = (6/4)*2 = 3.
    row("2^3^2", 64);
    row("8/2/2", 2);
    row("6/2^2*2", 3);
    // A leading minus applies after the power: −(3^2) = −9.
    row("-3^2", -9);
    row("-(3)", -3);
    row("2*(-3)", -6);
    row("X", 7.25, false, 7.25);
    row("", 0);
    row("2^-1", 0.5);
    row("2*-3", -6);
    row("2--3", 5);
    row("2*-3^2", 18); // the sign joined to a number belongs to it
    // With X = 2: 1.5·4 − 4 − 1 = 1.
    row("1.5*X^2+-2*X+-1", 1, false, 2);
    row("(1+2)*(3+4)/7", 3);
    row("((2))", 2);
    // Constants, the parameter, factorial and names standing for X.
    row("PI", double(Pi));
    row("E", std::exp(1.0));
    row("2^E", std::pow(2.0, std::exp(1.0)));
    row("K*2", 3, false, 0, 1.5);
    // A name not otherwise known stands for X: with X = 2, AB + Y = 2 + 2 = 4.
    row("AB+Y", 4, false, 2);
    row("5!", 120);
    // A non-integer factorial steps down by one: 3.5·2.5·1.5 = 13.125.
    row("3.5!", 13.125);
    row("(2+1)!", 6);
    row("-3!", -6);
    // Factorial binds tighter than "^": 2^(3!) = 2^6 = 64.
    row("2^3!", 64);
    // Functions, degree and radian mode.
    row("SIN(30)", 0.5);
    row("ARCSIN(1)", 90);
    row("TAN(0)", 0);
    row("SIN(PI/2)", 1, true);
    row("SQRT(SQR(3)+SQR(4))", 5);
    row("SGN(-2)", -1);
    row("COS(90)", 0);
    row("SIN(180)", 0);
    row("TAN(45)", 1);
    row("COT(90)", 0);
    // With X = 45 in degrees: 2·sin²45° = 2·0.5 = 1.
    row("2*SIN(X)^2", 1, false, 45);
    fails("SQRT(-1)");
    fails("LN(0)");
    fails("ARCSIN(2)");
    fails("ARCOSH(0.5)");
    fails("1/0");
    fails("1/(X-X)");
    fails("TAN(90)");
    fails("COT(0)", true);
    // Powers of a negative base: only odd roots have a value.
    row("(-8)^(1/3)", -2);
    row("(-8)^(-1/3)", -0.5);
    row("(-2)^3", -8);
    fails("(-8)^0.5");
    fails("1+(-8)^0.5");
    fails("(-8)^1.5");
    row("0^0", 1);
    row("0^2", 0);
    fails("0^(0-1)");
    fails("10^5000");
    // 10^400 alone fails further down, but as an intermediate it is accepted: 10^400/10^399 = 10.
    row("10^400/10^399", 10);
    // Values inside parentheses keep their full precision.
    row("(0.00000000001)*100000000000", 1);
    row("(6.626E-34)*1E34", 6.626);
    // 1000000000000001 needs all 16 digits a double holds.
    row("(1000000000000000)+1", 1000000000000001.0);
    row("(1E15)/1E14", 10);
    row("SQRT((1/3))*SQRT(3)", 1);
    // Decimal comma: formulas may carry "," as decimal sign.
    row("2,5*2", 5);
    row("(0,5+X)*2", 3, false, 1);
    // Domain faults of COTH, CSC and SEC.
    fails("COTH(0)");
    fails("CSC(0)", true);
    fails("CSC(180)");
    fails("SEC(90)");
    row("CSC(90)", 1);
    row("SEC(60)", 2);
    row("CSC(30)", 2);
    // Texts the checker refuses are refused here too, never misread.
    fails("2.5.3");
    fails("2X");
    fails("ARCCOT(X)");
    fails("sin(30)");
    fails("(2");
    fails("1)+(2");
    fails("2*");
    fails("2(3)");
    fails("(2)(3)");
    fails("1755!");
    // Every caller stores a double: a result beyond its range is a failure, wherever it arises.
    fails("10^400");
    fails("171!");
    fails("1E400");
    fails("-1E400");
    fails("X*1E300*1E300", false, 1);
    // 170!, about 7.26e306, still fits a double; 171! does not.
    row("170!", 7.257415615307998967e306);
    row("1E300*1E8", 1e308);
    // Empty parentheses stand for no value.
    fails("()");
    fails("SIN()");
    fails("2*()");
    // A constant on the left of an expression, and the other operand orders of the compiled steps
    // (values worked out by hand).
    row("10-X*2", 4, false, 3);
    row("1-SQR(X)", -8, false, 3);
    row("X-X*3", -4, false, 2);
    row("X*3-X", 4, false, 2);
    row("2+X", 5, false, 3);
    row("X+2", 5, false, 3);
    row("2*X", 6, false, 3);
    row("(X+1)*X", 6, false, 2);
    row("X+X*X", 12, false, 3);
    row("12/(X+1)", 3, false, 3);
    row("X/(X+1)", 0.75, false, 3);
    row("(X+1)/X", 1.25, false, 4);
    row("X/4", 0.75, false, 3);
    row("2^(X+1)", 16, false, 3);
    row("X^(X-1)", 9, false, 3);
    row("(X+1)^X", 64, false, 3);
    row("X^X", 27, false, 3);
    row("X^-2", 0.25, false, 2);
    row("(X-1)^3", 8, false, 3);
    row("-X-3", -5, false, 2);
    row("5-(X-1)/(X+1)", 4.5, false, 3);
    row("(10-X)*(X-10)", -49, false, 3);
    row("K-X", -1.5, false, 3, 1.5);
    row("3*X+1", 10, false, 3);
    row("(X+1)*2+5", 13, false, 3);
    row("X^2.5", 32, false, 4);
    // At X = −4, the power 2.5 of a negative base has no value.
    fails("(X)^2.5", false, -4);
    row("ABS(X)*2", 6, false, -3);
    fails("12/(X-3)", false, 3);
    fails("X/(X-X)");
    fails("(X-3)^-1", false, 3);
    // Multiples of X gathered into one factor: the value of the whole sum, also where a term alone would overflow.
    row("X+2*X+3*X-X/4*8", 6, false, 1.5);
    row("-X-X+0.5*X", -3, false, 2);
    // Alone, each 1E300*X term is 1e310, beyond a double; gathered as (1 − 1 + 1)·X, the sum is X
    // = 1e10.
    row("1E300*X-1E300*X+X", 1e10, false, 1e10);
}

void TestFormula::evaluate() {
    QFETCH(QString, formula);
    QFETCH(bool, radian);
    QFETCH(double, x);
    QFETCH(double, k);
    QFETCH(double, expected);
    QFETCH(bool, error);

    RadianMode = radian;
    // Preset to 1 so that a success must clear it. For rows meant to succeed, evaluating 1/0 also
    // makes another text the last one evaluated, so the first pass below works the row's formula
    // out afresh.
    FormulaError = 1; // cleared by a successful call
    if (!error) EvaluateFormula(QStringLiteral("1/0"), 0, 0);
    // The first call compiles the text, the second takes the path of a text evaluated last.
    for (int call = 0; call < 2; ++call) {
        const Extended got = EvaluateFormula(formula, x, k);
        if (error) {
            QCOMPARE(FormulaError, std::uint8_t(1));
            QCOMPARE(double(got), 0.0);
        } else {
            QCOMPARE(FormulaError, std::uint8_t(0));
            QVERIFY2(Near(got, expected), Describe(formula, got, expected).constData());
        }
    }
}

void TestFormula::angles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("expected");

    const double root3 = 1.7320508075688772; // sqrt(3)
    const double halfRoot2 = 0.70710678118654752;
    struct Case {
        const char* name;
        double degrees;
        double expected;
    };
    const Case cases[] = {
        // One angle in each quadrant, negative angles and angles beyond a full turn.
        {"SIN", 30, 0.5},     {"SIN", 150, 0.5},   {"SIN", 210, -0.5},   {"SIN", 330, -0.5},
        {"SIN", -30, -0.5},   {"SIN", -150, -0.5}, {"SIN", -210, 0.5},   {"SIN", 390, 0.5},
        {"SIN", 90, 1},       {"SIN", -90, -1},    {"SIN", 270, -1},     {"SIN", -270, 1},
        {"SIN", 180, 0},      {"SIN", -180, 0},    {"SIN", 135, halfRoot2}, {"SIN", 720, 0},
        {"COS", 60, 0.5},     {"COS", 120, -0.5},  {"COS", 240, -0.5},   {"COS", 300, 0.5},
        {"COS", -60, 0.5},    {"COS", -120, -0.5}, {"COS", -240, -0.5},  {"COS", 420, 0.5},
        {"COS", 0, 1},        {"COS", 180, -1},    {"COS", -180, -1},    {"COS", 90, 0},
        {"COS", -90, 0},      {"COS", 270, 0},     {"COS", 135, -halfRoot2},
        {"TAN", 45, 1},       {"TAN", 135, -1},    {"TAN", 225, 1},      {"TAN", 315, -1},
        {"TAN", -45, -1},     {"TAN", -135, 1},    {"TAN", 120, -root3}, {"TAN", 60, root3},
        {"TAN", -60, -root3}, {"TAN", 180, 0},     {"TAN", -180, 0},     {"TAN", 150, -1 / root3},
    };
    for (const Case& c : cases)
        QTest::addRow("%s(%g)", c.name, c.degrees) << QString::fromLatin1(c.name) << c.degrees << c.expected;
}

void TestFormula::angles() {
    QFETCH(QString, name);
    QFETCH(double, degrees);
    QFETCH(double, expected);

    RadianMode = false;
    // The angle written with 17 significant digits reads back as the same double, so the constant
    // text and the X path get the same argument.
    const QString constant = name + u'(' + QString::number(degrees, 'g', 17) + u')';
    const QString variable = name + QStringLiteral("(X)");
    // The variable text runs twice so that its second call takes the path that reuses the text
    // evaluated last.
    for (const QString& formula : {constant, variable, variable}) {
        const Extended got = EvaluateFormula(formula, degrees, 0);
        QCOMPARE(FormulaError, std::uint8_t(0));
        QVERIFY2(Near(got, expected, 1e-14), Describe(formula, got, expected).constData());
    }
    // The same angle in radians.
    RadianMode = true;
    // The radian argument is worked out in Extended from the degrees; the looser 1e-12 allows for
    // that conversion.
    const Extended radians = Extended(degrees) * Pi / 180;
    const Extended got = EvaluateFormula(variable, radians, 0);
    QCOMPARE(FormulaError, std::uint8_t(0));
    QVERIFY2(Near(got, expected, 1e-12), Describe(variable, got, expected).constData());
}

void TestFormula::domainEdges_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("radian");
    QTest::addColumn<double>("argument");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<double>("expected");

    // value adds a defined case. none adds an undefined one, always in degree mode, expected to
    // set the flag and return 0.
    auto value = [](const char* name, double argument, double expected, bool radian = false) {
        QTest::addRow("%s(%g)%s", name, argument, radian ? " rad" : "")
            << QString::fromLatin1(name) << radian << argument << true << expected;
    };
    auto none = [](const char* name, double argument) {
        QTest::addRow("%s(%g) undefined", name, argument) << QString::fromLatin1(name) << false << argument << false
                                                          << 0.0;
    };
    value("ARCCOS", 1, 0);
    value("ARCCOS", -1, 180);
    value("ARCCOS", -1, double(Pi), true);
    value("ARCSIN", -1, -90);
    value("ARCSIN", 1, 90);
    value("ARCSIN", -1, -double(Pi) / 2, true);
    // Just past ±1 the inverse sine and cosine have no value, while ±1 itself is defined.
    none("ARCSIN", 1.0000001);
    none("ARCCOS", -1.0000001);
    value("ARCTAN", 1, 45);
    value("SGN", 0, 0);
    // Even a tiny negative number has sign −1, while SQRT of one is undefined.
    value("SGN", -1e-300, -1);
    value("ABS", 0, 0);
    none("LN", 0);
    none("LOG", 0);
    none("LG", 0);
    none("LD", 0);
    none("LN", -1);
    value("LN", 1, 0);
    value("LOG", 1, 0);
    value("LD", 1, 0);
    value("SQRT", 0, 0);
    none("SQRT", -1e-300);
    value("ARCOSH", 1, 0);
    none("ARCOSH", 0.9999999);
    none("ARTANH", 1);
    none("ARTANH", -1);
    value("ARTANH", 0, 0);
    none("ARCOTH", 1);
    none("ARCOTH", -1);
    none("ARCOTH", 0);
    none("COTH", 0);
    value("TANH", 0, 0);
    // Poles in degree mode: cot 180°, csc −180°, sec 270° and tan −90° have no value.
    none("COT", 180);
    none("CSC", -180);
    none("SEC", 270);
    none("TAN", -90);
}

void TestFormula::domainEdges() {
    QFETCH(QString, name);
    QFETCH(bool, radian);
    QFETCH(double, argument);
    QFETCH(bool, defined);
    QFETCH(double, expected);

    RadianMode = radian;
    const QString constant = name + u'(' + QString::number(argument, 'g', 17) + u')';
    const QString variable = name + QStringLiteral("(X)");
    for (const QString& formula : {constant, variable, variable}) {
        const Extended got = EvaluateFormula(formula, argument, 0);
        // Undefined rows expect FormulaError 1 and, through Near with expected 0, a returned 0.
        QCOMPARE(FormulaError, std::uint8_t(defined ? 0 : 1));
        QVERIFY2(Near(got, expected, 1e-14), Describe(formula, got, expected).constData());
    }
}

// A formula whose variables are replaced by numbers (as the correlation window does it) is worked out in extended
// precision, the functions too: differences of values near a million keep digits that a double loses. Exact values
// from 60-digit arithmetic. Failures are those of EvaluateFormula.
void TestFormula::constantFormulaKeepsExtendedPrecision_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("radian");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<double>("relative");
    QTest::newRow("difference") << "(1000000.15)-(1000000.1)" << false << true << "0.05" << 1e-12;
    // A relative 1e-18 is below a double's rounding step of about 1.1e-16, so this row can pass
    // only with the wider precision.
    QTest::newRow("product") << "(1000000.15)*(1000000.1)" << false << true << "1000000250000.015" << 1e-18;
    QTest::newRow("logarithms") << "LN(1000000.15)-LN(1000000.1)" << false << true << "4.999999375000079166657e-8"
                                << 1e-10;
    QTest::newRow("sines") << "SIN(1000000.15)-SIN(1000000.1)" << true << true << "0.04864886315456521175643" << 1e-11;
    QTest::newRow("root") << "(1000000.15)^0.5-(1000000.1)^0.5" << false << true << "0.00002499999843750014843748"
                          << 1e-10;
    QTest::newRow("degrees") << "SIN(30)+COS(60)" << false << true << "1" << 1e-18;
    // A name other than X stands for X, which is 0 here, so the sum is 1.5.
    QTest::newRow("another name is X, 0") << "A+(1.5)" << false << true << "1.5" << 0.0;
    QTest::newRow("division by zero") << "(1)/((2)-(2))" << false << false << "0" << 0.0;
    QTest::newRow("logarithm of a negative") << "LN((-1))" << false << false << "0" << 0.0;
    QTest::newRow("beyond a double") << "10^400" << false << false << "0" << 0.0;
}

void TestFormula::constantFormulaKeepsExtendedPrecision() {
    QFETCH(QString, formula);
    QFETCH(bool, radian);
    QFETCH(bool, defined);
    QFETCH(QString, exact);
    QFETCH(double, relative);
    RadianMode = radian;
    // The exact value is parsed with strtold so that the reference keeps long double precision
    // rather than a double's.
    const Extended expected = std::strtold(exact.toLatin1().constData(), nullptr);
    const Extended got = EvaluateConstantFormula(formula);
    QCOMPARE(FormulaError, std::uint8_t(defined ? 0 : 1));
    // A relative tolerance of 0 demands equality, as in the rows whose exact value is 0 or 1.5.
    QVERIFY2(std::fabs(got - expected) <= relative * std::fabs(expected), Describe(formula, got, expected).constData());
    // The same failures and, to a double's rounding, the same value as the evaluator of every other window.
    const double plain = EvaluateFormula(formula, 0, 0);
    QCOMPARE(FormulaError, std::uint8_t(defined ? 0 : 1));
    // The result is stored in a double here, so agreement to a relative 1e-9 is all that is
    // required.
    QVERIFY2(Near(plain, got, 1e-9), Describe(formula, plain, got).constData());
}

void TestFormula::roots() {
    // Roots of 0 are 0; 0 to a negative power has no value.
    for (const char* f : {"0^0.5", "0^(1/3)", "X^0.5", "X^(1/3)", "SQRT(X)", "X^2.5"}) {
        const Extended got = EvaluateFormula(QString::fromLatin1(f), 0, 0);
        QVERIFY2(FormulaError == 0 && got == 0, f);
    }
    for (const char* f : {"0^(-0.5)", "X^(-0.5)", "X^-1"}) {
        EvaluateFormula(QString::fromLatin1(f), 0, 0);
        QVERIFY2(FormulaError == 1, f);
    }
}

void TestFormula::nestingLimit() {
    // The check accepts what the evaluator takes, and refuses what it refuses.
    for (const int depth : {1, 50, 100, 101, 150}) {
        // depth parentheses on each side of X, as in "((X))" for depth 2.
        const QString text = QString(depth, u'(') + u'X' + QString(depth, u')');
        const Extended got = EvaluateFormula(text, 2, 0);
        const bool evaluated = FormulaError == 0;
        QCOMPARE(CheckFormula({"X"}, text), evaluated);
        // 100 levels is the accepted maximum; 101 and 150 are refused with FormulaError 1.
        QCOMPARE(evaluated, depth <= 100);
        if (evaluated) QCOMPARE(double(got), 2.0);
    }
    // The operands waiting at each level count too.
    QString pending = QStringLiteral("X");
    // Each round wraps the text in "X*X+X*X*(" and ")", giving 99 levels, each with operands that
    // wait on the inner result. Only agreement of the check with the evaluator is required, not a
    // fixed verdict.
    for (int i = 0; i < 99; ++i)
        pending = QStringLiteral("X*X+X*X*(") + pending + u')';
    const bool evaluated = (EvaluateFormula(pending, 1, 0), FormulaError == 0);
    QCOMPARE(CheckFormula({"X"}, pending), evaluated);
}

void TestFormula::functions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("radian");
    QTest::addColumn<double>("argument");
    QTest::addColumn<double>("expected");

    const double d = Pi / 180; // degrees to radians
    struct Case {
        const char* name;
        double argument;
        std::function<double(double)> radian;
        std::function<double(double)> degree;
    };
    // Each case gives a function name, its radian-mode argument, and references for radian and
    // degree mode. The inverse angle functions answer in degrees, hence the division by d;
    // functions that take no angle are the same in both modes.
    const Case cases[] = {
        {"ABS", -2.5, [](double v) { return std::fabs(v); }, [](double v) { return std::fabs(v); }},
        {"SQR", 1.5, [](double v) { return v * v; }, [](double v) { return v * v; }},
        {"SQRT", 2, [](double v) { return std::sqrt(v); }, [](double v) { return std::sqrt(v); }},
        {"SGN", 0.3, [](double) { return 1.0; }, [](double) { return 1.0; }},
        {"COT", 0.7, [](double v) { return 1 / std::tan(v); }, [d](double v) { return 1 / std::tan(v * d); }},
        {"SIN", 0.7, [](double v) { return std::sin(v); }, [d](double v) { return std::sin(v * d); }},
        {"COS", 0.7, [](double v) { return std::cos(v); }, [d](double v) { return std::cos(v * d); }},
        {"CSC", 0.7, [](double v) { return 1 / std::sin(v); }, [d](double v) { return 1 / std::sin(v * d); }},
        {"SEC", 0.7, [](double v) { return 1 / std::cos(v); }, [d](double v) { return 1 / std::cos(v * d); }},
        {"TAN", 0.7, [](double v) { return std::tan(v); }, [d](double v) { return std::tan(v * d); }},
        {"ARCTAN", 0.7, [](double v) { return std::atan(v); }, [d](double v) { return std::atan(v) / d; }},
        {"ARCSIN", 0.7, [](double v) { return std::asin(v); }, [d](double v) { return std::asin(v) / d; }},
        {"ARCCOS", 0.7, [](double v) { return std::acos(v); }, [d](double v) { return std::acos(v) / d; }},
        {"LN", 0.7, [](double v) { return std::log(v); }, [](double v) { return std::log(v); }},
        {"LD", 0.7, [](double v) { return std::log2(v); }, [](double v) { return std::log2(v); }},
        {"LOG", 0.7, [](double v) { return std::log10(v); }, [](double v) { return std::log10(v); }},
        {"LG", 0.7, [](double v) { return std::log10(v); }, [](double v) { return std::log10(v); }},
        {"SINH", 0.7, [](double v) { return std::sinh(v); }, [](double v) { return std::sinh(v); }},
        {"COSH", 0.7, [](double v) { return std::cosh(v); }, [](double v) { return std::cosh(v); }},
        {"TANH", 0.7, [](double v) { return std::tanh(v); }, [](double v) { return std::tanh(v); }},
        {"COTH", 0.7, [](double v) { return 1 / std::tanh(v); }, [](double v) { return 1 / std::tanh(v); }},
        {"ARSINH", -0.7, [](double v) { return std::asinh(v); }, [](double v) { return std::asinh(v); }},
        {"ARCOSH", 1.7, [](double v) { return std::acosh(v); }, [](double v) { return std::acosh(v); }},
        {"ARTANH", 0.7, [](double v) { return std::atanh(v); }, [](double v) { return std::atanh(v); }},
        {"ARCOTH", -1.7, [](double v) { return std::atanh(1 / v); }, [](double v) { return std::atanh(1 / v); }},
    };
    // Functions that take an angle get 35 in degree mode; the rest keep their argument.
    const QStringList trig = {"COT", "SIN", "COS", "CSC", "SEC", "TAN"};
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const double inDegrees = trig.contains(name) ? 35 : c.argument;
        // Every case yields one radian row and one degree row.
        QTest::addRow("%s rad", c.name) << name << true << c.argument << c.radian(c.argument);
        QTest::addRow("%s deg", c.name) << name << false << inDegrees << c.degree(inDegrees);
    }
}

void TestFormula::functions() {
    QFETCH(QString, name);
    QFETCH(bool, radian);
    QFETCH(double, argument);
    QFETCH(double, expected);

    RadianMode = radian;
    // Once with the argument known in advance, once through X.
    const QString constant = name + u'(' + QString::number(argument, 'g', 17) + u')';
    const QString variable = name + QStringLiteral("(X)");
    for (const QString& formula : {constant, variable}) {
        const Extended got = EvaluateFormula(formula, argument, 0);
        QCOMPARE(FormulaError, std::uint8_t(0));
        QVERIFY2(Near(got, expected), Describe(formula, got, expected).constData());
    }
}

void TestFormula::check_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("decimalComma");
    QTest::addColumn<bool>("expected");

    const QStringList none;
    const QStringList x = {"x"}; // compared in upper case
    const QStringList xy = {"X", "Y"};
    // "?" used as a variable name.
    const QStringList place = {"?"};
    auto row = [](const char* f, const QStringList& vars, bool expected, bool comma = false) {
        QTest::addRow("%s %s%s", f, qPrintable(vars.join(u',')), comma ? " comma" : "")
            << QString::fromLatin1(f) << vars << comma << expected;
    };
    row("", none, true);
    row("2*X", x, true);
    row("2*X", none, false);
    row("2X", x, false);
    row("2*-3", none, false);
    row("()", none, false);
    row("ARCCOT(X)", x, false);
    row("SIN X", x, false);
    row("sin(X)", x, false);
    row("PI", none, true);
    row("E", none, true);
    row("2^E", none, true);
    // Under DecimalComma only "," is a decimal sign, otherwise only ".", so "2,5" and "2.5" each
    // pass in one mode only.
    row("2,5", none, true, true);
    row("2,5", none, false);
    row("2.5", none, true);
    row("2.5", none, false, true);
    row("1)+(2", none, false);
    row("(2+3", none, false);
    row("*2", none, false);
    row("2+", none, false);
    row("-(3)", none, true);
    row("(-3)*2", none, true);
    row("SQRT(SQR(3)+SQR(4))", none, true);
    row("ARCSIN(X)+ARSINH(Y)", xy, true);
    // K is not in the variable list here, so the text is refused.
    row("X*Y-K", xy, false);
    row("SIN(X)2", x, false);
    // Names are matched whole: PIE, SINCOS and SQRT2 are unknown.
    row("PIE", none, false);
    row("SINCOS(1)", none, false);
    row("SQRT2", none, false);
    row("(?+?)/?", place, true);
    row("?X", {"?", "X"}, false);
    // A number ending in its decimal sign is refused.
    row("2.", none, false);
    row("SEC(1)", none, true);
    // Mended: two decimal signs in one number, and the factorial n!.
    row("2.5.3", none, false);
    row("2,5,3", none, false, true);
    row("2.5+3.5", none, true);
    row("5!", none, true);
    row("(2+3)!*2", none, true);
    row("3.5!", none, true);
    // "!" must follow a number or a closing parenthesis and stand once: "!5", "X!", "5!!" and
    // "5!3" are refused.
    row("!5", none, false);
    row("X!", x, false);
    row("5!!", none, false);
    row("5!3", none, false);
}

void TestFormula::check() {
    QFETCH(QString, formula);
    QFETCH(QStringList, variables);
    QFETCH(bool, decimalComma);
    QFETCH(bool, expected);

    DecimalComma = decimalComma;
    QCOMPARE(CheckFormula(variables, formula), expected);
}

void TestFormula::powerOf() {
    // Cleared first, since the defined powers below must leave it at 0.
    FormulaError = 0;
    QCOMPARE(double(PowerOf(2, 10)), 1024.0);
    QCOMPARE(double(PowerOf(2, -2)), 0.25);
    QCOMPARE(double(PowerOf(0, 0)), 1.0);
    // Odd root of a negative base: (−8)^(1/3) = −2.
    QVERIFY(Near(PowerOf(-8, 1.0L / 3), -2));
    QCOMPARE(FormulaError, std::uint8_t(0));
    // Large integer exponents are multiplied out by squaring, not step by step.
    const Extended big = PowerOf(1.0000000001L, 2147483647);
    QVERIFY(Near(big, std::pow(1.0000000001L, 2147483647.0L), 1e-9));
    QCOMPARE(FormulaError, std::uint8_t(0));

    // A power without a value sets the flag instead of passing a stand-in number on.
    for (const auto& [base, exponent] : {std::pair<Extended, Extended>{0, -1}, {10, 5000}, {-8, 1.5}, {-8, 0.5}}) {
        FormulaError = 0;
        QCOMPARE(double(PowerOf(base, exponent)), 0.0);
        QCOMPARE(FormulaError, std::uint8_t(1));
    }
}

void TestFormula::factorial() {
    // With the first argument true, 3.5 gives 3.5·2.5·1.5; 1 and −4 give 1.
    QCOMPARE(double(Factorial(false, 5)), 120.0);
    QCOMPARE(double(Factorial(true, 3.5)), 13.125);
    QCOMPARE(double(Factorial(false, 1)), 1.0);
    QCOMPARE(double(Factorial(false, -4)), 1.0);
    // Factorial works in Extended: 1754! exceeds 1e4930 and is still returned, while 1755! gives
    // 0, as does 1e30 with the first argument true.
    QVERIFY(Factorial(false, 1754) > 1e4930L);
    QCOMPARE(double(Factorial(false, 1755)), 0.0); // overflow
    QCOMPARE(double(Factorial(true, 1e30)), 0.0);
}

void TestFormula::substituteVariable() {
    const QString x = QStringLiteral("X");
    // Only the first free-standing X is replaced, wrapped in parentheses; the X inside the longer
    // name AX is left alone.
    QCOMPARE(SubstituteVariable(x, "2*X+X", "-1.5"), QStringLiteral("2*(-1.5)+X"));
    QCOMPARE(SubstituteVariable(x, "SIN(X)", "30"), QStringLiteral("SIN((30))"));
    QCOMPARE(SubstituteVariable(x, "AX+1", "2"), QStringLiteral("AX+1"));
    QCOMPARE(SubstituteVariable(x, "X", "2"), QStringLiteral("(2)"));
    // A value in exponent notation keeps its value.
    QCOMPARE(SubstituteVariable(x, "X*2", "6.626E-34"), QStringLiteral("(6.626E-34)*2"));

    // The callers' loop: repeat until no free-standing X is left, then evaluate.
    QString f = QStringLiteral("X*Y+X");
    // Each pass replaces one X, so looping until nothing changes replaces both.
    for (QString next; (next = SubstituteVariable(x, f, "1E-12")) != f;)
        f = next;
    // Y gets a comma-decimal value, which the evaluator accepts though DecimalComma is false:
    // 1e-12·2.5e12 + 1e-12 = 2.5 + 1e-12.
    f = SubstituteVariable(QStringLiteral("Y"), f, "2,5E+12");
    QCOMPARE(f, QStringLiteral("(1E-12)*(2,5E+12)+(1E-12)"));
    const Extended v = EvaluateFormula(f, 0, 0);
    QCOMPARE(FormulaError, std::uint8_t(0));
    QVERIFY(Near(v, 2.5 + 1e-12));
}

void TestFormula::variableUsed() {
    // A name counts only where it stands whole. "AB" and "MASSE" do not use A or MASS, parentheses
    // around a name still count, and an empty name is never used.
    QVERIFY(!VariableUsed("A", "B+AB"));
    QVERIFY(VariableUsed("A", "B+A"));
    QVERIFY(VariableUsed("A", "A"));
    QVERIFY(VariableUsed("MASS", "2*(MASS)"));
    QVERIFY(!VariableUsed("MASS", "2*MASSE"));
    QVERIFY(!VariableUsed("", "A+B"));
}

void TestFormula::endsWithOperatorZero() {
    // True when the text ends in a lone 0 after the start, an operator or "("; in "2+00", "2.0"
    // and "20" the 0 is part of a longer number.
    for (const char* s : {"0", "2+0", "2*0", "2/0", "2^0", "2-0", "(0"})
        QVERIFY2(EndsWithOperatorZero(s), s);
    for (const char* s : {"", "10", "2+00", "2.0", "20"})
        QVERIFY2(!EndsWithOperatorZero(s), s);
    // An empty text counts as balanced.
    QVERIFY(ParenthesesBalanced(""));
    QVERIFY(ParenthesesBalanced("(1+(2))"));
    QVERIFY(!ParenthesesBalanced("(1+(2)"));
}

void TestFormula::cacheFollowsText() {
    // A caller alternating two curves gets each formula's own value, whatever their parenthesis counts.
    const QString a = QStringLiteral("SQRT(SQR(X)+SQR(4))");
    const QString b = QStringLiteral("X+1");
    PlotPointCount = 0;
    // With PlotPointCount 0, the full evaluation of a, which holds three pairs of parentheses,
    // sets FormulaPassCount to 4.
    EvaluateFormula(a, 3, 0);
    QCOMPARE(FormulaPassCount, 4);
    // The loop alternates three texts, so each call must give its own formula's value, never the
    // last text's. PlotPointCount doubles as the point index.
    for (PlotPointCount = 1; PlotPointCount < 20; ++PlotPointCount) {
        const Extended x = PlotPointCount;
        QVERIFY(Near(EvaluateFormula(a, x, 0), std::sqrt(x * x + 16)));
        QVERIFY(Near(EvaluateFormula(b, x, 0), x + 1));
        // Replacing '1' by '2' gives "X+2", a third text built anew on each pass.
        QVERIFY(Near(EvaluateFormula(QString(b).replace(u'1', u'2'), x, 0), x + 2));
    }
    QCOMPARE(FormulaPassCount, 4); // kept while PlotPointCount is not 0
    PlotPointCount = 0;
    // Back at PlotPointCount 0, the count follows b, which gives 1.
    EvaluateFormula(b, 1, 0);
    QCOMPARE(FormulaPassCount, 1);

    // The angle mode is part of what is reused.
    const QString s = QStringLiteral("SIN(90)");
    RadianMode = false;
    QVERIFY(Near(EvaluateFormula(s, 0, 0), 1));
    RadianMode = true;
    // sin(90) in radians is about 0.894, so reusing the degree result would fail here.
    QVERIFY(Near(EvaluateFormula(s, 0, 0), std::sin(90.0)));
    // An angle function folded into a constant of an arithmetic chain: the same text in the other mode is another
    // value.
    const QString t = QStringLiteral("X+SIN(30)");
    RadianMode = false;
    for (int call = 0; call < 2; ++call)
        QVERIFY(Near(EvaluateFormula(t, 1, 0), 1.5));
    RadianMode = true;
    for (int call = 0; call < 2; ++call)
        QVERIFY(Near(EvaluateFormula(t, 1, 0), 1 + std::sin(30.0)));
}

void TestFormula::repeatedCallsMatchFirst() {
    // Calls on the text evaluated last take the inline fast path: the same value, error and pass count as the
    // first call, at zero divisors, overflow and values of X that are not finite too.
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // X values include signed zero, the largest Extended, the infinities and a NaN. A NaN never
    // compares equal, so the checks below also require these texts never to return one.
    const Extended xs[] = {0,       -0.0L,    1,
                           -1,      0.5L,     3,
                           1e300L,
                           1e4000L, -1e4000L, std::numeric_limits<Extended>::max(),
                           inf,     -inf,     std::numeric_limits<Extended>::quiet_NaN()};
    for (const char* f : {"X+1", "2*(X+1)", "-X-3", "3-X*X", "(1.23*X^2)/3-123.123", "1/X", "1/(X-1)", "(X+1)/X",
                          "X/(X-1)", "X^3*1E4000", "X-X", "1/(X-X)", "X*0", "-(2*X)^2/X", "3*X+1",
                          "(X+1)*2+5", "X*1E300+1", "-X", "X-0", "X+2-3", "(X-1)*-2+3", "1-X"}) {
        for (const Extended x : xs) {
            const QString text = QString::fromLatin1(f); // a new buffer: the first call is a full evaluation
            // PlotPointCount 0 so that the first call sets the pass count recorded below.
            PlotPointCount = 0;
            FormulaPassCount = 0;
            const Extended first = EvaluateFormula(text, x, 0);
            const std::uint8_t firstError = FormulaError;
            int passes = FormulaPassCount;
            const QByteArray where = QStringLiteral("%1 at X = %2").arg(text).arg(double(x)).toUtf8();
            for (int call = 0; call < 2; ++call) {
                // The flag is set to the opposite of the first result, so a repeat that leaves it
                // untouched is caught.
                FormulaError = 1 - firstError;
                FormulaPassCount = 0;
                const Extended again = EvaluateFormula(text, x, 0);
                QVERIFY2(FormulaError == firstError, where.constData());
                // Sign bits are compared too, so +0 and −0 count as different results.
                QVERIFY2(again == first && std::signbit(again) == std::signbit(first), where.constData());
                QVERIFY2(FormulaPassCount == passes, where.constData());
                // From the second repeat on, PlotPointCount is 1, so FormulaPassCount must stay at
                // the 0 just written.
                PlotPointCount = 1; // the pass count is left alone
                passes = 0;
            }
        }
    }
}

void TestFormula::largeFormulas() {
    // Longer than any fixed token list: evaluated in full.
    QString sum = QStringLiteral("1");
    // 1 + 2000·0.5 = 1001.
    for (int i = 0; i < 2000; ++i)
        sum += QStringLiteral("+X");
    QVERIFY(Near(EvaluateFormula(sum, 0.5, 0), 1001));
    QCOMPARE(FormulaError, std::uint8_t(0));

    QString nested = QStringLiteral("X");
    // 50 layers of "(1+" around X = 1 give 51.
    for (int i = 0; i < 50; ++i)
        nested = QStringLiteral("(1+") + nested + u')';
    QVERIFY(Near(EvaluateFormula(nested, 1, 0), 51));
    QCOMPARE(FormulaError, std::uint8_t(0));

    // Absurd nesting is refused, not recursed into without bound.
    const QString deep = QString(100000, u'(') + u'1' + QString(100000, u')');
    // 100000 levels is far beyond the limit of 100: the call returns 0 with the flag set, and the
    // check refuses the bare run of opening parentheses.
    QCOMPARE(double(EvaluateFormula(deep, 0, 0)), 0.0);
    QCOMPARE(FormulaError, std::uint8_t(1));
    QVERIFY(!CheckFormula({}, QString(100000, u'(')));
}

void TestFormula::randomInput() {
    // Fixed seed, so every run draws the same 3000 texts.
    QRandomGenerator random(20240521);
    // Digits, both decimal signs, operators, letters from function and constant names, "$", "?", a
    // space and a lower-case "e".
    const QString alphabet = QStringLiteral("0123456789.,+-*/^()!XKEPISNCOTAQRLGHD$? e");
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int length = random.bounded(1, 40);
        for (int j = 0; j < length; ++j) {
            // One character in eight is any UTF-16 code unit from 1 up to below 0xD7FF, which
            // keeps surrogates out.
            if (random.bounded(8) == 0)
                text += QChar(char16_t(random.bounded(1, 0xD7FF)));
            else
                text += alphabet[random.bounded(alphabet.size())];
        }
        RadianMode = random.bounded(2) == 1;
        DecimalComma = random.bounded(2) == 1;
        // PlotPointCount 0 or 1 covers both pass-count modes.
        PlotPointCount = random.bounded(2);
        const bool wellFormed = CheckFormula({"X", "K", "?"}, text);
        const Extended v = EvaluateFormula(text, random.generateDouble() * 10 - 5, 1);
        // For any text, well formed or not, the flag is 0 or 1, a failure returns 0, and a success
        // returns a finite number.
        QVERIFY2(FormulaError <= 1, qPrintable(text));
        if (FormulaError)
            QVERIFY2(v == 0, qPrintable(text));
        else
            QVERIFY2(std::isfinite(double(v)), qPrintable(text));

        // Substituting changes nothing unless a free-standing X is there.
        const QString once = SubstituteVariable("X", text, "1");
        const bool used = VariableUsed("X", text);
        // With no 'X' character nothing can change. Where a change happens, exactly one X has
        // become "(1)".
        if (!text.contains(u'X')) {
            QVERIFY2(once == text && !used, qPrintable(text));
        } else if (once != text) {
            QVERIFY2(once.count(u'X') == text.count(u'X') - 1 && once.contains(QStringLiteral("(1)")),
                     qPrintable(text));
        }
        // The checks below hold only for text the checker accepts.
        if (!wellFormed) continue;
        // In a well-formed text both helpers agree on where X stands, and what they make is well formed too.
        QVERIFY2(used == (once != text), qPrintable(text));
        QVERIFY2(CheckFormula({"X", "K", "?"}, once), qPrintable(text));
        // X put into the text gives what X passed to the evaluator gives.
        QString all = text;
        for (const QString& name : {QStringLiteral("X"), QStringLiteral("?")}) // "?" stands for X as well
            for (QString next; (next = SubstituteVariable(name, all, "1")) != all;)
                all = next;
        QVERIFY2(!VariableUsed("X", all), qPrintable(text));
        // X = 1 is passed here, while the fully substituted text is evaluated with X = 7, so any X
        // left behind would change the value.
        const Extended passed = EvaluateFormula(text, 1, 1);
        const std::uint8_t passedError = FormulaError;
        const Extended put = EvaluateFormula(all, 7, 1);
        QVERIFY2(FormulaError == passedError, qPrintable(text));
        QVERIFY2(Near(put, passed, 1e-12), Describe(text, put, passed).constData());
    }
}

QTEST_APPLESS_MAIN(TestFormula)
#include "tst_formula.moc"
