#include <QtTest>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "tools/CalcEngine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

namespace {

// Keys as one character each: digits, "," (the separator key in either mode), + - * / ^ = ( ),
// C clear, ~ "+/-", p pi, e the constant e, ! factorial, m "M in", a "M+", r "MR", c "MC",
// R ticks the RAD box, E the keyboard's exponent of a typed number (a sign after it is the exponent's),
// [NAME] a function key by its caption. Blanks are ignored.
void Press(CalcEngine& calc, const QString& keys) {
    static const QHash<QString, CalcEngine::Func> functions = {
        {"x2", CalcEngine::Func::Square},     {"SQRT", CalcEngine::Func::SquareRoot},
        {"1/X", CalcEngine::Func::Invert},    {"10^x", CalcEngine::Func::TenPower},
        {"E^x", CalcEngine::Func::EPower},    {"SIN", CalcEngine::Func::Sin},
        {"COS", CalcEngine::Func::Cos},       {"TAN", CalcEngine::Func::Tan},
        {"COT", CalcEngine::Func::Cot},       {"LN", CalcEngine::Func::Ln},
        {"LOG", CalcEngine::Func::Log},       {"SINH", CalcEngine::Func::Sinh},
        {"COSH", CalcEngine::Func::Cosh},     {"TANH", CalcEngine::Func::Tanh},
        {"ARCSIN", CalcEngine::Func::ArcSin}, {"ARCCOS", CalcEngine::Func::ArcCos},
        {"ARCTAN", CalcEngine::Func::ArcTan}, {"ARSINH", CalcEngine::Func::ArSinh},
        {"ARCOSH", CalcEngine::Func::ArCosh}, {"ARTANH", CalcEngine::Func::ArTanh},
    };
    for (int i = 0; i < keys.size(); ++i) {
        const QChar k = keys[i];
        if (k.isDigit()) {
            calc.Digit(k.digitValue());
            continue;
        }
        switch (k.unicode()) {
        case ' ':
            break;
        case ',':
            calc.Separator();
            break;
        case '+':
            if (!calc.ExponentSign(false)) calc.Operator(CalcEngine::OpAdd);
            break;
        case '-':
            if (!calc.ExponentSign(true)) calc.Operator(CalcEngine::OpSub);
            break;
        case 'E':
            calc.Exponent();
            break;
        case '*':
            calc.Operator(CalcEngine::OpMul);
            break;
        case '/':
            calc.Operator(CalcEngine::OpDiv);
            break;
        case '^':
            calc.Operator(CalcEngine::OpPow);
            break;
        case '=':
            calc.Equals();
            break;
        case '(':
            calc.OpenParen();
            break;
        case ')':
            calc.CloseParen();
            break;
        case 'C':
            calc.Clear();
            break;
        case '~':
            calc.PosNeg();
            break;
        case 'p':
            calc.Pi();
            break;
        case 'e':
            calc.E();
            break;
        case '!':
            calc.Function(CalcEngine::Func::Factorial);
            break;
        case 'm':
            calc.MemIn();
            break;
        case 'a':
            calc.MemAdd();
            break;
        case 'r':
            calc.MemRecall();
            break;
        case 'c':
            calc.MemClear();
            break;
        case 'R':
            calc.SetRadMode(true);
            break;
        case '[': {
            const int end = keys.indexOf(']', i);
            const QString name = keys.mid(i + 1, end - i - 1);
            QVERIFY2(functions.contains(name), qPrintable(name));
            calc.Function(functions.value(name));
            i = end;
            break;
        }
        default:
            QFAIL(qPrintable(QStringLiteral("unknown key ") + k));
        }
    }
}

// Expected texts are written with ","; in point mode every "," becomes ".".
QString InMode(QString text, bool comma) {
    return comma ? text : text.replace(',', '.');
}

// ---- random chains against a reference worked out at 100 digits from the typed decimals

using Real = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<100>>;

constexpr int ShownPrecision = 12;
constexpr int ShownDecimals = 10;
// The reference's digits are not the display's: one this close to a rounding boundary of the display does not decide
// the shown digits there.
const Real Held("1e-17");
// The calculator's range, with room for the steps' own rounding.
const Real Largest("1e4900");
const Real Smallest("1e-4900");
// A sum this much smaller than its terms has lost the digits of the reference's irrational terms.
const Real Cancelled("1e-40");

// The display's text of a value: twelve digits, ten decimals, exponent form where the fixed one has no room. The
// reference is written out at 40 digits and read back exactly, so that nothing narrower lies between it and the text
// across the whole range; beyond the largest value it is ERROR, below the smallest 0.
QString Shown(const CalcEngine& calc, const Real& r) {
    const auto v = CalcValue::FromText(QString::fromStdString(r.str(40, std::ios_base::scientific)), u'.');
    if (!v) return QStringLiteral("ERROR");
    return calc.TrimDisplayNumber(CalcValue::TextOf(v->Exact(), ShownPrecision, ShownDecimals, calc.SeparatorChar()));
}

// The shown text of r, unless r lies so close to a rounding boundary that the engine's digits cannot decide it.
std::optional<QString> DecidedText(const CalcEngine& calc, const Real& r) {
    const QString low = Shown(calc, r * (1 - Held));
    if (low != Shown(calc, r * (1 + Held))) return std::nullopt;
    return low;
}

bool InRange(const Real& r) {
    return r == 0 || (abs(r) < Largest && abs(r) > Smallest);
}

// Keys that enter one operand, and the value they stand for.
struct Operand {
    QString Keys;
    Real Value;
};

// Function keys with the reference of each, in degree mode.
struct FunctionKey {
    const char* Caption;
    std::function<Real(const Real&)> Of;
    // Where the key is used here: inside the range, and away from a zero of the result (there the engine's rule
    // that a result below the operand's last shown digit is 0 takes over).
    std::function<bool(const Real&)> Takes;
    // Typed arguments of size 10^-ArgumentDecades to 10^ArgumentDecades.
    int ArgumentDecades = 300;
};

const Real RealPi = 4 * atan(Real(1));

const std::vector<FunctionKey>& FunctionKeys() {
    static const std::vector<FunctionKey> keys = {
        {"x2", [](const Real& x) { return x * x; }, [](const Real& x) { return abs(x) < Real("1e2400"); }},
        {"SQRT", [](const Real& x) { return sqrt(x); }, [](const Real& x) { return x > 0; }},
        {"1/X", [](const Real& x) { return 1 / x; }, [](const Real& x) { return x != 0; }},
        {"LN", [](const Real& x) { return log(x); }, [](const Real& x) { return x > 0 && abs(log(x)) > Real("1e-3"); }},
        {"LOG", [](const Real& x) { return log10(x); },
         [](const Real& x) { return x > 0 && abs(log10(x)) > Real("1e-3"); }},
        {"E^x", [](const Real& x) { return exp(x); }, [](const Real& x) { return abs(x) < 5000; }, 2},
        {"10^x", [](const Real& x) { return pow(Real(10), x); }, [](const Real& x) { return abs(x) < 2000; }, 2},
        {"SIN", [](const Real& x) { return sin(x * RealPi / 180); },
         [](const Real& x) { return abs(x) < 10000 && abs(sin(x * RealPi / 180)) > Real("1e-3"); }, 2},
        {"ARCTAN", [](const Real& x) { return atan(x) * 180 / RealPi; }, [](const Real& x) { return x != 0; }},
        {"COSH", [](const Real& x) { return cosh(x); }, [](const Real& x) { return abs(x) < 5000; }, 2},
    };
    return keys;
}

class ChainMaker {
public:
    explicit ChainMaker(std::uint64_t seed) : rng_(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // A number as typed: up to four integer digits, decimals to the twelve characters a number takes, the keyboard's
    // exponent, the sign key; of size 10^lowExp to 10^highExp.
    Operand Typed(int lowExp, int highExp, bool mayBeNegative) {
        const int intDigits = Between(1, 4);
        const int decimals = Between(0, 11 - intDigits);
        QString mantissa = QString::number(Between(1, 9));
        for (int i = 1; i < intDigits; ++i)
            mantissa += QString::number(Between(0, 9));
        QString fraction;
        for (int i = 0; i < decimals; ++i)
            fraction += QString::number(Between(0, 9));
        const int exponent = Between(lowExp, highExp) - (intDigits - 1);
        QString keys = mantissa + (decimals > 0 ? QStringLiteral(",") + fraction : QString());
        QString ascii = mantissa + (decimals > 0 ? QStringLiteral(".") + fraction : QString());
        if (exponent != 0) {
            keys += QStringLiteral("E") + QString::number(exponent);
            ascii += QStringLiteral("e") + QString::number(exponent);
        }
        Real value(ascii.toStdString());
        if (mayBeNegative && Chance(0.5)) {
            keys += u'~';
            value = -value;
        }
        return {keys, value};
    }

    // Any operand: typed, a function of a typed number, a constant, the memory.
    Operand Any(const std::optional<Real>& memory) {
        const int kind = Between(0, 9);
        if (kind == 0) return {QStringLiteral("p"), RealPi};
        if (kind == 1) return {QStringLiteral("e"), exp(Real(1))};
        if (kind == 2 && memory) return {QStringLiteral("r"), *memory};
        if (kind <= 4) {
            const auto& keys = FunctionKeys();
            const FunctionKey& f = keys[std::size_t(Between(0, int(keys.size()) - 1))];
            for (;;) {
                const Operand x = Typed(-f.ArgumentDecades, f.ArgumentDecades, true);
                if (!f.Takes(x.Value)) continue;
                return {x.Keys + QStringLiteral("[") + QLatin1String(f.Caption) + QStringLiteral("]"), f.Of(x.Value)};
            }
        }
        return Typed(-Decades, Decades, true);
    }

    // Typed operands of Any are of size 10^-Decades to 10^Decades.
    int Decades = 300;

private:
    std::mt19937_64 rng_;
};

// ---- typed operands as the calculator holds them

// A number typed as its digits and an exponent (a string of digits "N" and the exponent e stand for N*10^e), and
// the long double it is held as.
struct HeldOperand {
    QString Keys;
    long double Value;
};

HeldOperand TypedHeld(const QString& digits, int exponent, const QString& exponentText = QString()) {
    const QString expKeys = exponentText.isEmpty() ? QString::number(exponent) : exponentText;
    const std::string ascii = (digits + QStringLiteral("e") + QString::number(exponent)).toStdString();
    long double v = 0;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    return {digits + QStringLiteral("E") + expKeys, v};
}

// The value of digits * 10^exponent, exactly as typed.
Real TypedValue(const QString& digits, int exponent) {
    return Real((digits + QStringLiteral("e") + QString::number(exponent)).toStdString());
}

QString RandomDigits(ChainMaker& make, int count) {
    QString digits = QString::number(make.Between(1, 9));
    for (int i = 1; i < count; ++i)
        digits += QString::number(make.Between(0, 9));
    return digits;
}

// Presses the keys and reads the display.
QString DisplayAfter(CalcEngine& calc, const QString& keys) {
    Press(calc, keys);
    return calc.DisplayText();
}

} // namespace

class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void exactText_data();
    void exactText();
    void fixedText_data();
    void fixedText();
    void indicators();
    void clearKeepsMemoryAndRadMode();
    void decimalSignFollowsDecimalComma();
    void chainsWithAndWithoutEquals();
    void keysOnResults();
    void typedDifferences();
    void sumsMinusTheirTotal();
    void exactAngles();
    void typedExponents();
    void powersToTheEnds();
    void cancelledEnclosures();
    void separatorWithoutDecimals();
};

void TestCalculator::keys_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    const QList<QPair<QString, QString>> table = {
        // precedence, chains and dangling operators
        {"2+3*4=", "14"},
        {"2^3^2=", "64"},
        {"2*3+4=", "10"},
        {"2-3*4=", "-10"},
        {"10/4^2=", "0,625"},
        {"2+6/=", "8"},
        {"2+6*=", "8"},
        {"2+3^=", "5"},
        {"2-3^+", "-1"},
        {"2**3=", "6"},
        {"2+*3=", "6"},
        {"2+3=+1=", "6"},
        {"999999999999+1=", "1E12"},
        {"1/3=*3=", "1"},
        // a later operator replaces the earlier one, whichever they are
        {"2+3*^2=", "11"},
        {"2+3^*2=", "8"},
        {"2*3*^2=", "18"},
        {"2-3*^2=", "-7"},
        // power rule
        {"2~^3=", "-8"},
        {"2^0,5=", "1,4142135624"},
        {"4^0,5~=", "0,5"},
        {"0^0=", "1"},
        {"10^4000=", "1E4000"},
        {"10^4000~*10^1000~=", "0"},
        // faults
        {"5/0=", "ERROR"},
        {"5/0*", "ERROR"},
        {"5/0^", "ERROR"},
        {"8~^0,5=", "ERROR"},
        {"0^2~=", "ERROR"},
        {"10^4000*10^1000=", "ERROR"},
        {"5/0=3", "ERROR"},
        {"5/0=+", "ERROR"},
        {"5/0=C3", "3"},
        {"5/0=p", "3,1415926536"},
        // parentheses
        {"7-2*(1+1)=", "3"},
        {"(2+3)", "5"},
        {"2*(3+4)+1=", "15"},
        {"2+3*(1+3)=", "14"},
        {"2+(3)*4=", "14"},
        {"2+(3)", "3"},
        {"2^(1+2)^2=", "64"},
        {"2*(3+(4)", "7"},
        {"2*(3+(4)=", "14"},
        {"2(3", "23"},
        {"2+(3(4)=", "36"},
        {"7+(2+3=", "12"},
        {"7+(2+3=)", "12"},
        {"2C(3+4)*2=", "14"},
        {"5/(0)=", "ERROR"},
        // "(" after a result starts the next calculation
        {"2*3=(2+3)*4=", "20"},
        {"2*3=C(2+3)*4=", "20"},
        {"2*3=5(", "5"},
        // entry
        {"1234567890123", "123456789012"},
        {"1,234567890123", "1,2345678901"},
        {"2+07", "0"},
        {"07", "7"},
        {"1,,5", "1,5"},
        {"2+,5", "0,5"},
        {"0~", "0"},
        {"5~", "-5"},
        {"5~~", "5"},
        {"2+3=4", "4"},
        {"2+3=4+1=", "5"},
        {"2+3=,5", "0,5"},
        // values that were not typed are operands like typed ones
        {"2+p*2=", "8,2831853072"},
        {"2+e*2=", "7,4365636569"},
        {"3m C 2+r*2=", "8"},
        {"2+9[SQRT]*2=", "8"},
        // tiny values keep their digits
        {"20~[10^x]", "1E-20"},
        {"20~[10^x]*3=", "3E-20"},
        // constants and memory
        {"p", "3,1415926536"},
        {"e", "2,7182818285"},
        {"5m C r", "5"},
        {"5m C 2a r", "7"},
        {"5m C 2a c r", "0"},
        // after a memory key the next digit or separator begins a new number
        {"2a3ar", "5"},
        {"2a3", "3"},
        {"2m3", "3"},
        {"4m,5", "0,5"},
        {"2+3a4=", "6"},
        {"2m+3=", "5"},
        // function keys, degree mode
        {"30[SIN]", "0,5"},
        {"60[COS]", "0,5"},
        {"45[TAN]", "1"},
        {"180[SIN]", "0"},
        {"180[TAN]", "0"},
        {"90[COT]", "0"},
        {"90[TAN]", "ERROR"},
        {"270~[TAN]", "ERROR"},
        {"0[COT]", "ERROR"},
        {"180[COT]", "ERROR"},
        {"0,5[ARCSIN]", "30"},
        // negative multiples of 90 degrees and the ends of the arc functions
        {"90~[SIN]", "-1"},
        {"180~[COS]", "-1"},
        {"90~[COS]", "0"},
        {"270~[SIN]", "1"},
        {"450~[SIN]", "-1"},
        {"360~[COS]", "1"},
        {"45~[TAN]", "-1"},
        {"135[TAN]", "-1"},
        {"90~[COT]", "0"},
        {"1[ARCSIN]", "90"},
        {"1~[ARCSIN]", "-90"},
        {"1~[ARCCOS]", "180"},
        {"1[ARCCOS]", "0"},
        {"1~[ARCTAN]", "-45"},
        {"0[LOG]", "ERROR"},
        {"0,5[ARCCOS]", "60"},
        {"1[ARCTAN]", "45"},
        // radian mode
        {"R 2[SIN]", "0,9092974268"},
        {"R 1[ARCTAN]", "0,7853981634"},
        {"R 0[COT]", "ERROR"},
        {"R 90~[SIN]", "-0,8939966636"},
        {"R p~[COS]", "-1"},
        {"R p/2=~[SIN]", "-1"},
        {"R 1[ARCSIN]", "1,5707963268"},
        {"R 1~[ARCCOS]", "3,1415926536"},
        // a value whose enclosure holds 0 is 0
        {"R p[SIN]", "0"},
        {"R p[TAN]", "0"},
        {"R p/2=[COT]", "0"},
        {"R p/2=[COS]", "0"},
        {"R p/2=[TAN]", "ERROR"},
        {"R p*3=[SIN]", "0"},
        {"R p*3*[SIN]", "0"},
        {"R p*1E60=[SIN]", "0"},
        {"R p*1E4900=[SIN]", "0"},
        {"p-p=", "0"},
        {"0,1+0,2-0,3=", "0"},
        {"2/3*3-2=", "0"},
        {"1,1*1,1-1,21=", "0"},
        {"2[SQRT][x2]-2=", "0"},
        {"0,1m 0,2a 0,3~a r", "0"},
        // but a true small difference keeps its digits, and so does the function of a typed angle
        {"R 3,1415926536[SIN]", "-1,02067615374E-11"},
        {"p-3,1415926536=", "-1,02067615374E-11"},
        {"pm 3,1415926536~a r", "-1,02067615374E-11"},
        {"1E-10-9E-11=", "1E-11"},
        {"2,5E-6-2,49999E-6=", "1E-11"},
        {"1/3=-0,3333333333=*1E11=", "3,3333333333"},
        {"10^15-10=m 10^15-r=", "10"},
        {"10^15-10=m 10^15=~a r", "-10"},
        {"1E19+1-1E19=", "1"},
        {"10^18+1-10^18=", "1"},
        // pi is taken up again with every digit it holds
        {"p-3,141592653=*1000000000=", "0,5897932385"},
        // an angle held exactly gives its own function, however large
        {"10^14=[SIN]", "-0,984807753"},
        {"10^14=[COS]", "0,1736481777"},
        {"8*10^14=[COT]", "0,1763269807"},
        {"R 10^14=[SIN]", "-0,2094083075"},
        {"1E18[TAN]", "-5,6712818196"},
        {"R 1E18[COS]", "0,1183719902"},
        // a typed exponent's digits are its own, and a zero may lead them
        {"6,022140760E23*1=", "6,02214076E23"},
        {"8,9875517923E9*1=", "8987551792,3"},
        {"1,5E-05*2=", "0,00003"},
        {"123456789012E-0012", "123456789012E-0012"},
        {"1E00012*1=", "1E12"},
        {"1E000012*1=", "10"},
        {"1E4933*1=", "ERROR"},
        {"R 0[LOG]", "ERROR"},
        {"R 0[LN]", "ERROR"},
        // the others
        {"3[x2]", "9"},
        {"2[SQRT]", "1,4142135624"},
        {"4~[SQRT]", "ERROR"},
        {"4[1/X]", "0,25"},
        {"0[1/X]", "ERROR"},
        {"2[10^x]", "100"},
        {"1[E^x]", "2,7182818285"},
        {"10[LN]", "2,302585093"},
        {"0[LN]", "ERROR"},
        {"100[LOG]", "2"},
        {"1[SINH]", "1,1752011936"},
        {"12000[SINH]", "ERROR"},
        {"1[COSH]", "1,5430806348"},
        {"1[TANH]", "0,761594156"},
        {"20000[TANH]", "1"},
        {"2[ARCSIN]", "ERROR"},
        {"1[ARSINH]", "0,881373587"},
        {"5000000000~[ARSINH]", "-23,0258509299"},
        {"2[ARCOSH]", "1,3169578969"},
        {"0,5[ARCOSH]", "ERROR"},
        {"0,5[ARTANH]", "0,5493061443"},
        {"1[ARTANH]", "ERROR"},
        // factorial
        {"5!", "120"},
        {"0!", "1"},
        {"2+3=!", "120"},
        {"3~!", "ERROR"},
        {"2,5!", "ERROR"},
        {"170!", "7,25741561531E306"},
        {"171!", "1,24101807022E309"}, // beyond a double: the factorial runs in extended precision
        {"1755!", "ERROR"},
        // a result taken up again, after "=", by a function key or from the memory, keeps its digits at any size
        {"6,626E-34*8E14=/1,602E-19=", "3,3088639201"},
        {"2/3=/100000000000=/10000000=*100000000000=*10000000=", "0,6666666667"},
        {"6,626E-34*8E14=[x2]", "2,809848064E-37"},
        {"6,626E-34*8E14=m C r", "5,3008E-19"},
        {"17,5~[10^x]", "3,16227766017E-18"},
        {"17,5~[10^x]*1E18=", "3,1622776602"},
        {"6,626/100000000000*8/100000000000*100000=/1,602=", "3,3088639201E-16"},
        // sums of many decimals minus their total are 0, in a chain and through the memory
        {QStringLiteral("0,1+").repeated(33) + "0,1-3,4=", "0"},
        {QStringLiteral("0,07+").repeated(26) + "0,07-1,89=", "0"},
        {QStringLiteral("3,3+").repeated(36) + "3,3-122,1=", "0"},
        {"0,1m" + QStringLiteral("0,1a").repeated(33) + "3,4~a r", "0"},
        // exact results show their own digits, however small beside the terms
        {"6,02214076E23+65536-6,02214076E23=", "65536"},
        {"2^70+512-2^70=", "512"},
        {"0,5^62+1-1=", "2,16840434497E-19"},
        {"1/3-0,3333333333=", "3,33333333333E-11"},
        {"1E21+1-1E21=", "1"},
        // an exact computed angle is that angle, however large
        {"2^70=[COS]", "0,5591929035"},
        {"2^70=[SIN]", "-0,8290375726"},
        {"2^70=[TAN]", "-1,4825609685"},
        {"2^70=[COT]", "-0,6745085168"},
        {"R 2^70=[COS]", "0,0603148492"},
        {"329158375328*34359738368=[SIN]", "0,8987940463"},
        {"1E28m C r[SIN]", "-0,984807753"},
        {"1E28m C r[COS]", "0,1736481777"},
        {"1E300[SIN]", "-0,984807753"},
        {"1E4000[SIN]", "-0,984807753"},
        {"R 1E4000[SIN]", "0,4869280999"},
        {"10^4000=[SIN]", "-0,984807753"},
        // an enclosure is held to its last turn across the range
        {"p*1E300=[SIN]", "-0,8061822552"},
        {"p*1E90=[SIN]", "-0,8157125972"},
        // exact roots and the rational angles are exact
        {"2^(1/3)^3=", "2"},
        {"8^(1/3)=-2=", "0"},
        {"2,25[SQRT]-1,5=", "0"},
        {"30[SIN]-0,5=", "0"},
        {"0,5[ARCCOS]-60=", "0"},
        {"1000[LOG]-3=", "0"},
        // a function of an exact value is worked out with as many bits as its digits need
        {"1E-100+1=[LN]", "1E-100"},
        {"1E-50+1=[LOG]", "4,34294481903E-51"},
        {"R 1E-30[SIN]", "1E-30"},
        {"R 1E-30[ARCTAN]", "1E-30"},
        {"1E-4900+1=[LN]", "1E-4900"},
        {"1-1E-4900=[ARTANH]", "5641,68005143"},
        // an enclosure that holds a tie of the shown digits is that tie: 2 * 7,5E-11 is 1,5E-10
        {"2[SQRT][x2]*7,5E-11=", "0,0000000002"},
        // a number typed with a separator and no decimals is that number, and the next keeps its digits
        {"3,*4=", "12"},
        {"2+14,-1=", "15"},
        {"14,=5+1=", "6"},
        {"14,m5+1=", "6"},
        {"14,a5+1=", "6"},
        {"9,[SQRT]5+1=", "6"},
        {"(2*3,)5+1=", "6"},
        {"2*,5=", "1"},
        // powers anywhere inside the range, of exact values and of enclosures
        {"e^10000=", "8,80681822566E4342"},
        {"e^8200=", "1,63965171143E3561"},
        {"p^9000=", "2,23282274342E4474"},
        {"2[SQRT]^20000=", "1,99506311688E3010"},
        {"5[SQRT]^11816=", "3,27179148048E4129"},
        {"e^8300~=", "2,2688208417E-3605"},
        {"5[SQRT]^12675~=", "1,89494897587E-4430"},
        // and beyond it, at once
        {"1E20~[10^x]", "0"},
        {"0,5^3000000000=", "0"},
        {"0,5~^3000000001=", "0"},
        {"1E411~[E^x]", "0"},
        {"1E411[E^x]", "ERROR"},
        {"2^3000000000=", "ERROR"},
        {"1,0000000001^3000000000=", "1,3498588076"},
        // an enclosure cancelled by a term held to as many bits keeps the small term's digits
        {"p*10^100=m+1-r=", "1"},
        {"250[E^x]+1-250[E^x]=", "1"},
        {"2[SQRT]^700+1-2^350=", "1"},
        {"1,2345678901^3860=m+1-r=", "1"},
        {"e^200+1-e^200=", "1"},
        {"R p*1E60+1E-27=[TAN]", "1E-27"},
        {"p+1E100-1E100=", "3,1415926536"},
        {"p*1E4900=m+1E-4900-r=", "1E-4900"},
        // a value just off a tie of the display is no tie
        {"1E-100m 1+5E-11=[x2]-r=[SQRT]", "1"},
        {"0,01[LOG]", "-2"},
        {"0,5~[ARCCOS]", "120"},
        // whole exponents beyond the repeated products
        {"4^(99999999999/2)=", "ERROR"},
        {"1^(99999999999/2)=", "1"},
        // the smallest values the extended type holds, below its normal range
        {"1E-4940*1E2470=*1E2470=", "1"},
        {"1E-4940m C r*1E2470=*1E2470=", "1"},
        // and the largest
        {"1,1E4932[1/X]*1,1E4932=", "1"},
    };
    for (const bool comma : {true, false}) {
        for (const auto& [keys, display] : table)
            QTest::addRow("%s %s", comma ? "comma" : "point", qPrintable(keys)) << comma << keys << display;
    }
}

void TestCalculator::keys() {
    QFETCH(bool, comma);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    CalcEngine calc(comma);
    calc.Activate();
    Press(calc, keys);
    QCOMPARE(calc.DisplayText(), InMode(display, comma));
}

void TestCalculator::exactText_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("exact");
    QTest::newRow("typed") << "12,5"
                           << "12,5";
    QTest::newRow("a whole result") << "1/4=*8="
                                    << "2,000000000000000000";
    QTest::newRow("tiny value kept") << "20~[10^x]*3="
                                     << "3E-20";
    QTest::newRow("LN to its eighteenth digit") << "10[LN]"
                                                << "2,302585092994045680";
    QTest::newRow("an exact third") << "1/3="
                                    << "0,333333333333333333";
    QTest::newRow("sign change of a result") << "2+3=~"
                                             << "-5,000000000000000000";
    QTest::newRow("large") << "10^20="
                           << "1E20";
}

void TestCalculator::exactText() {
    QFETCH(QString, keys);
    QFETCH(QString, exact);
    CalcEngine calc(true);
    calc.Activate();
    Press(calc, keys);
    QCOMPARE(calc.ExactText(), exact);
}

void TestCalculator::fixedText_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("value");
    QTest::newRow("ten decimals") << 12.34 << 12 << 10 << "12,3400000000"
                                  << "12,3400000000";
    QTest::newRow("1E12") << 1e12 << 12 << 10 << "1E12"
                          << "1E12";
    QTest::newRow("12 digits") << 1.23456789012345e14 << 12 << 10 << "1,23456789012E14"
                               << "1,23456789012E14";
    QTest::newRow("carry into 13 digits") << 999999999999.5 << 12 << 10 << "1E12"
                                          << "1E12";
    QTest::newRow("half away from zero") << 0.125 << 12 << 2 << "0,13"
                                         << "0,13";
    QTest::newRow("negative half") << -2.5 << 12 << 0 << "-3"
                                   << "-3";
    QTest::newRow("negative rounding to zero") << -1e-11 << 12 << 10 << "0,0000000000"
                                               << "-1E-11";
    QTest::newRow("tiny") << 1.02e-11 << 12 << 10 << "0,0000000000"
                          << "1,02E-11";
    QTest::newRow("zero") << 0.0 << 18 << 18 << "0,000000000000000000"
                          << "0,000000000000000000";
    QTest::newRow("small but shown") << 1.5e-8 << 12 << 10 << "0,0000000150"
                                     << "0,0000000150";
}

void TestCalculator::fixedText() {
    QFETCH(double, x);
    QFETCH(int, precision);
    QFETCH(int, decimals);
    QFETCH(QString, fixed);
    QFETCH(QString, value);
    QCOMPARE(CalcEngine::FixedText(x, precision, decimals, ','), fixed);
    QCOMPARE(CalcEngine::ValueText(x, precision, decimals, ','), value);
    QCOMPARE(CalcEngine::FixedText(x, precision, decimals, '.'), InMode(fixed, false));
}

void TestCalculator::indicators() {
    CalcEngine calc(true);
    calc.Activate();
    Press(calc, "2*(3");
    QVERIFY(calc.ParenIndicator());
    Press(calc, ")");
    QVERIFY(!calc.ParenIndicator());

    // An error inside a parenthesis leaves the indicator up until "=" or clear.
    Press(calc, "C(5/0*");
    QCOMPARE(calc.DisplayText(), QString("ERROR"));
    QVERIFY(calc.ParenIndicator());
    Press(calc, ")");
    QVERIFY(calc.ParenIndicator());
    QCOMPARE(calc.DisplayText(), QString("ERROR"));
    Press(calc, "=");
    QVERIFY(!calc.ParenIndicator());

    QVERIFY(!calc.MemoryIndicator());
    Press(calc, "C4m");
    QVERIFY(calc.MemoryIndicator());
    Press(calc, "5/0=m");
    QCOMPARE(calc.Memory(), 4.0L); // ignored on ERROR
    Press(calc, "c");
    QVERIFY(!calc.MemoryIndicator());
    QCOMPARE(calc.Memory(), 0.0L);
}

void TestCalculator::clearKeepsMemoryAndRadMode() {
    CalcEngine calc(true);
    calc.Activate();
    Press(calc, "R 7m 2+3C");
    QCOMPARE(calc.DisplayText(), QString("0"));
    QVERIFY(calc.RadMode());
    QCOMPARE(calc.Memory(), 7.0L);
    QVERIFY(calc.MemoryIndicator());
    calc.Activate(); // a new opening starts in degree mode
    QVERIFY(!calc.RadMode());
}

void TestCalculator::decimalSignFollowsDecimalComma() {
    CalcEngine point(false);
    QCOMPARE(point.SeparatorChar(), QChar('.'));
    Press(point, "1,5*2=");
    QCOMPARE(point.DisplayText(), QString("3"));
    Press(point, "C10/4=");
    QCOMPARE(point.DisplayText(), QString("2.5"));
    point.SetCommaMode(true);
    Press(point, "C10/4=");
    QCOMPARE(point.DisplayText(), QString("2,5"));
}

// Random chains over 1E-300 to 1E300 and 1E-30 to 1E30 with M in, M+ and MR, whose operators never bind tighter than
// the one before (powers, then products, then sums), so that "=" after every step means the same as "=" at the end:
// both give the same display, and that is the reference's wherever its digits are decided.
void TestCalculator::chainsWithAndWithoutEquals() {
    constexpr int Chains = 3000;
    ChainMaker make(20261216);
    CalcEngine withEquals(true), without(true);
    int decided = 0;
    for (int chain = 0; chain < Chains; ++chain) {
        // Every other chain over 1E-30 to 1E30, where sums keep more of their terms.
        make.Decades = chain % 2 ? 30 : 300;
        const int powers = make.Between(0, 2), products = make.Between(0, 4), sums = make.Between(1, 3);
        std::optional<Real> memory;
        bool usable = true;
        // The base of a power is positive, and its exponent small.
        Operand first = powers > 0 ? make.Typed(-100, 100, false) : make.Any(memory);
        QString keysWith = first.Keys, keysWithout = first.Keys;
        Real value = first.Value;
        for (int step = 0; step < powers + products + sums; ++step) {
            QChar op;
            Operand x;
            if (step < powers) {
                op = u'^';
                x = make.Typed(-2, 0, true);
                value = pow(value, x.Value);
            } else if (step < powers + products) {
                op = make.Chance(0.5) ? u'*' : u'/';
                x = make.Any(memory);
                value = op == u'*' ? value * x.Value : value / x.Value;
            } else {
                op = make.Chance(0.5) ? u'+' : u'-';
                x = make.Any(memory);
                const Real sum = op == u'+' ? value + x.Value : value - x.Value;
                usable = usable && abs(sum) > Cancelled * std::max(abs(value), abs(x.Value));
                value = sum;
            }
            QString memoryKey;
            if (make.Chance(0.2)) {
                const bool add = memory && make.Chance(0.5);
                memoryKey = add ? QStringLiteral("a") : QStringLiteral("m");
                memory = add ? *memory + x.Value : x.Value;
                usable = usable && abs(*memory) > Cancelled * abs(x.Value);
            }
            usable = usable && InRange(value) && (!memory || InRange(*memory));
            keysWith += op + x.Keys + memoryKey + u'=';
            keysWithout += op + x.Keys + memoryKey;
        }
        keysWithout += u'=';
        if (!usable) continue;
        withEquals.Activate();
        without.Activate();
        withEquals.MemClear();
        without.MemClear();
        const QString shownWith = DisplayAfter(withEquals, keysWith);
        QCOMPARE(shownWith, DisplayAfter(without, keysWithout));
        if (const auto expected = DecidedText(withEquals, value)) {
            ++decided;
            QVERIFY2(shownWith == *expected, qPrintable(keysWith + QStringLiteral(": ") + shownWith +
                                                        QStringLiteral(" instead of ") + *expected));
        }
    }
    QVERIFY(decided > Chains / 2);
}

// Random sequences of operator steps closed by "=", function keys and memory keys on the results, over 1E-300 to
// 1E300: every display is the reference's wherever its digits are decided.
void TestCalculator::keysOnResults() {
    constexpr int Sequences = 2000;
    constexpr int Steps = 8;
    ChainMaker make(115);
    CalcEngine calc(false);
    int decided = 0;
    for (int sequence = 0; sequence < Sequences; ++sequence) {
        calc.Activate();
        calc.MemClear();
        std::optional<Real> memory;
        Operand first = make.Typed(-300, 300, true);
        QString keys = first.Keys + u'=';
        Real value = first.Value;
        Press(calc, first.Keys + u'=');
        for (int step = 0; step < Steps; ++step) {
            const int kind = make.Between(0, 5);
            QString stepKeys;
            bool shows = true; // the memory keys leave the display as it is
            if (kind <= 1) {
                const auto& keysOf = FunctionKeys();
                const FunctionKey& f = keysOf[std::size_t(make.Between(0, int(keysOf.size()) - 1))];
                if (!f.Takes(value)) continue;
                stepKeys = QStringLiteral("[") + QLatin1String(f.Caption) + u']';
                value = f.Of(value);
            } else if (kind == 2) {
                // "M in" or "M+" of the result; later "C" and "MR" bring it back.
                const bool add = memory && make.Chance(0.5);
                const Real stored = add ? *memory + value : value;
                if (add && !(abs(stored) > Cancelled * abs(value))) continue;
                memory = stored;
                stepKeys = add ? QStringLiteral("a") : QStringLiteral("m");
                shows = false;
            } else if (kind == 3 && memory) {
                stepKeys = QStringLiteral("C r");
                value = *memory;
            } else {
                const QChar op = QStringLiteral("+-*/^")[make.Between(0, 4)];
                Operand x = op == u'^' ? make.Typed(-2, 0, true) : make.Any(memory);
                Real next;
                if (op == u'^') {
                    if (value <= 0) continue;
                    next = pow(value, x.Value);
                } else if (op == u'*' || op == u'/') {
                    next = op == u'*' ? value * x.Value : value / x.Value;
                } else {
                    next = op == u'+' ? value + x.Value : value - x.Value;
                    if (!(abs(next) > Cancelled * std::max(abs(value), abs(x.Value)))) continue;
                }
                stepKeys = op + x.Keys + u'=';
                value = next;
            }
            if (!InRange(value)) break;
            keys += u' ' + stepKeys;
            const QString shown = DisplayAfter(calc, stepKeys);
            if (!shows) continue;
            if (const auto expected = DecidedText(calc, value)) {
                ++decided;
                QVERIFY2(shown == *expected,
                         qPrintable(keys + QStringLiteral(": ") + shown + QStringLiteral(" instead of ") + *expected));
            }
        }
    }
    QVERIFY(decided > Sequences * Steps / 2);
}

// Random typed differences a - b over 1E-30 to 1E30, b often a few units of a's last digit away, and sums a + b - a:
// the display is the exact result at the shown digits, and 0 only where it is 0.
void TestCalculator::typedDifferences() {
    constexpr int Differences = 3000;
    ChainMaker make(121);
    CalcEngine calc(true);
    int small = 0;
    for (int i = 0; i < Differences; ++i) {
        const QString aDigits = RandomDigits(make, make.Between(1, 12));
        const int aExp = make.Between(-30, 30) - int(aDigits.size() - 1);
        QString bDigits;
        int bExp = aExp;
        if (make.Chance(0.7)) {
            // Near a: a few units of its last digit off, written with as many digits or one more.
            const long long near = aDigits.toLongLong() + make.Between(-999, 999);
            if (near <= 0) continue;
            bDigits = QString::number(near);
            if (bDigits.size() < 12 && make.Chance(0.5)) {
                bDigits += QString::number(make.Between(0, 9));
                --bExp;
            }
            if (bDigits.size() > 12) continue;
        } else {
            bDigits = RandomDigits(make, make.Between(1, 12));
            bExp = make.Between(-30, 30) - int(bDigits.size() - 1);
        }
        const Real a = TypedValue(aDigits, aExp), b = TypedValue(bDigits, bExp);
        const QString aKeys = aDigits + u'E' + QString::number(aExp), bKeys = bDigits + u'E' + QString::number(bExp);
        // a - b, or a + (units of a's last digit) - a.
        const bool sum = make.Chance(0.3);
        const QString units = QString::number(make.Between(1, 4));
        const Real expected = sum ? TypedValue(units, aExp) : a - b;
        const QString keys = sum ? aKeys + u'+' + units + u'E' + QString::number(aExp) + u'-' + aKeys + u'='
                                 : aKeys + u'-' + bKeys + u'=';
        calc.Activate();
        const QString shown = DisplayAfter(calc, keys);
        if (expected == 0) {
            QVERIFY2(shown == QLatin1String("0"), qPrintable(keys + QStringLiteral(": ") + shown));
            continue;
        }
        if (abs(expected) < Real("1e-6") * abs(a)) ++small;
        if (const auto text = DecidedText(calc, expected))
            QVERIFY2(shown == *text,
                     qPrintable(keys + QStringLiteral(": ") + shown + QStringLiteral(" instead of ") + *text));
    }
    QVERIFY(small > Differences / 10);
}

// Sums of 2 to 100 typed decimals, then their total taken off, by "-" and through "M+": 0 every time; and the sum
// shown before it is the exact one.
void TestCalculator::sumsMinusTheirTotal() {
    constexpr int Sums = 300;
    ChainMaker make(34);
    CalcEngine calc(false);
    for (int i = 0; i < Sums; ++i) {
        const int terms = make.Between(2, 100);
        const int exponent = make.Between(-30, 30);
        QString chain, memory;
        // Terms of up to nine digits in one place, so that the total can be typed too (twelve digits at most); in half
        // the sums one term again and again, whose roundings add up instead of cancelling.
        long long totalUnits = 0;
        const bool repeated = make.Chance(0.5);
        const QString repeatedDigits = RandomDigits(make, make.Between(1, 9));
        for (int t = 0; t < terms; ++t) {
            const QString digits = repeated ? repeatedDigits : RandomDigits(make, make.Between(1, 9));
            const QString typed = digits + u'E' + QString::number(exponent);
            totalUnits += digits.toLongLong();
            chain += typed + (t + 1 < terms ? QStringLiteral("+") : QString());
            memory += typed + (t == 0 ? QStringLiteral("m") : QStringLiteral("a"));
        }
        const QString totalDigits = QString::number(totalUnits);
        const Real total = TypedValue(totalDigits, exponent);
        const QString totalKeys = totalDigits + u'E' + QString::number(exponent);
        calc.Activate();
        calc.MemClear();
        const QString sumShown = DisplayAfter(calc, chain + u'=');
        if (const auto text = DecidedText(calc, total)) QCOMPARE(sumShown, *text);
        QCOMPARE(DisplayAfter(calc, u'-' + totalKeys + u'='), QStringLiteral("0"));
        calc.Activate();
        QCOMPARE(DisplayAfter(calc, memory + totalKeys + QStringLiteral("~a C r")), QStringLiteral("0"));
    }
}

// Random angles held exactly, whole and with a binary fraction: in degrees up to 1E4000 (whole turns taken off in
// whole numbers), in radians up to 1E30; typed, or made by a product: SIN, COS, TAN and COT are the functions of
// the exact angle at the shown digits.
void TestCalculator::exactAngles() {
    using boost::multiprecision::cpp_int;
    constexpr int Angles = 400;
    ChainMaker make(1214);
    static const char* const Captions[] = {"SIN", "COS", "TAN", "COT"};
    for (const bool radians : {false, true}) {
        CalcEngine calc(false);
        for (int i = 0; i < Angles; ++i) {
            const QString digits = RandomDigits(make, make.Between(1, 12));
            const int exponent = radians ? make.Between(0, 30 - int(digits.size() - 1)) : make.Between(0, 4000);
            // A whole number typed with its exponent, or a few digits with a quarter, a half or three quarters.
            const bool fraction = exponent == 0 && digits.size() <= 9 && make.Chance(0.5);
            const QString quarters = QStringList{"25", "5", "75"}[make.Between(0, 2)];
            QString keys = fraction ? digits + u',' + quarters : digits + u'E' + QString::number(exponent);
            // Some whole angles are made as a product, so that they are computed, not typed.
            if (!fraction && make.Chance(0.3)) keys = digits + QStringLiteral("*1E") + QString::number(exponent) + u'=';
            Real reduced;
            if (radians) {
                const Real x = fraction ? Real((digits + u'.' + quarters).toStdString()) : TypedValue(digits, exponent);
                const Real turn = 2 * RealPi;
                reduced = x - floor(x / turn) * turn;
            } else if (fraction) {
                const Real x((digits + u'.' + quarters).toStdString());
                reduced = x - floor(x / 360) * 360;
            } else {
                const cpp_int whole = cpp_int(digits.toStdString()) * boost::multiprecision::pow(cpp_int(10), exponent);
                reduced = Real(whole % 360);
            }
            const Real angle = radians ? reduced : reduced * RealPi / 180;
            const char* caption = Captions[make.Between(0, 3)];
            const std::string name(caption);
            const Real s = sin(angle), c = cos(angle);
            std::optional<QString> expected;
            const bool quarter = !radians && reduced == 90 * floor(reduced / 90);
            if (quarter && ((name == "TAN" && abs(c) < Real("0.5")) || (name == "COT" && abs(s) < Real("0.5"))))
                expected = QStringLiteral("ERROR");
            else {
                const Real r = name == "SIN" ? s : name == "COS" ? c : name == "TAN" ? s / c : c / s;
                expected = DecidedText(calc, abs(r) < Real("1e-60") ? Real(0) : r);
            }
            calc.Activate();
            calc.SetRadMode(radians);
            const QString all = keys + QStringLiteral("[") + QLatin1String(caption) + u']';
            const QString shown = DisplayAfter(calc, all);
            if (expected)
                QVERIFY2(shown == *expected,
                         qPrintable(all + (radians ? QStringLiteral(" rad: ") : QStringLiteral(": ")) + shown +
                                    QStringLiteral(" instead of ") + *expected));
        }
    }
}

// Numbers typed with every length of exponent, some with a leading zero: the display after "* 1 =" is the held
// number at the shown digits, and ERROR beyond the calculator's range.
void TestCalculator::typedExponents() {
    constexpr int Numbers = 1500;
    ChainMaker make(2026);
    CalcEngine calc(true);
    for (int i = 0; i < Numbers; ++i) {
        const int length = make.Between(1, 4);
        const int magnitude =
            make.Between(length == 1 ? 0 : int(std::pow(10, length - 1)), int(std::pow(10, length)) - 1);
        const int exponent = make.Chance(0.5) ? -magnitude : magnitude;
        QString exponentText = QString::number(magnitude);
        if (length < 4 && make.Chance(0.3)) exponentText.prepend(u'0');
        if (exponent < 0) exponentText.prepend(u'-');
        const QString digits = RandomDigits(make, make.Between(1, 12));
        const HeldOperand n = TypedHeld(digits, exponent, exponentText);
        const QString keys = n.Keys + QStringLiteral("*1=");
        calc.Activate();
        const QString shown = DisplayAfter(calc, keys);
        const int size = exponent + int(digits.size()) - 1;
        if (size > 4931 || n.Value == 0 || !std::isfinite(n.Value)) {
            if (size > 4932) QVERIFY2(shown == QLatin1String("ERROR"), qPrintable(keys + QStringLiteral(": ") + shown));
            continue;
        }
        if (const auto expected = DecidedText(calc, TypedValue(digits, exponent)))
            QVERIFY2(shown == *expected,
                     qPrintable(keys + QStringLiteral(": ") + shown + QStringLiteral(" instead of ") + *expected));
    }
}

// Enclosed bases (pi, e, square roots of typed numbers) to whole and fractional powers that reach anywhere in the
// range and beyond either end: the display is the reference's at its decided digits, ERROR beyond the largest value
// and 0 below the smallest.
void TestCalculator::powersToTheEnds() {
    constexpr int Powers = 400;
    ChainMaker make(4932);
    CalcEngine calc(true);
    for (int i = 0; i < Powers; ++i) {
        Operand base;
        switch (make.Between(0, 2)) {
        case 0:
            base = {QStringLiteral("p"), RealPi};
            break;
        case 1:
            base = {QStringLiteral("e"), exp(Real(1))};
            break;
        default: {
            const Operand n = make.Typed(-3, 3, false);
            base = {n.Keys + QStringLiteral("[SQRT]"), sqrt(n.Value)};
        }
        }
        // A size from well below the smallest value to well beyond the largest, mostly inside.
        const int decades = make.Chance(0.2) ? make.Between(-5100, 5100) : make.Between(-4945, 4925);
        const Real log10Base = log10(base.Value);
        if (abs(log10Base) < Real("1e-3")) continue;
        long long whole = (Real(decades) / log10Base).convert_to<long long>();
        if (whole == 0) continue;
        const bool half = make.Chance(0.3);
        const Real exponent = Real(whole) + (half ? Real("0.5") * (whole < 0 ? -1 : 1) : Real(0));
        const Real value = pow(base.Value, exponent);
        const QString exponentKeys = QString::number(std::llabs(whole)) + (half ? QStringLiteral(",5") : QString()) +
                                     (whole < 0 ? QStringLiteral("~") : QString());
        const QString keys = base.Keys + u'^' + exponentKeys + u'=';
        calc.Activate();
        const QString shown = DisplayAfter(calc, keys);
        const Real size = log10(value);
        if (size > 4932.5) {
            QVERIFY2(shown == QLatin1String("ERROR"), qPrintable(keys + QStringLiteral(": ") + shown));
        } else if (size < -4951) {
            QVERIFY2(shown == QLatin1String("0"), qPrintable(keys + QStringLiteral(": ") + shown));
        } else if (size < 4932 && size > -4950) {
            if (const auto expected = DecidedText(calc, value))
                QVERIFY2(shown == *expected,
                         qPrintable(keys + QStringLiteral(": ") + shown + QStringLiteral(" instead of ") + *expected));
        }
    }
}

// a + b - a with a an enclosure up to 1E4900 (pi * 10^k, e^k, the root of a typed number times 10^k) and b typed from
// 1E-4900 up: the display is b, through the keys and through the memory; and a taken off itself is 0.
void TestCalculator::cancelledEnclosures() {
    constexpr int Sums = 300;
    ChainMaker make(11356);
    CalcEngine calc(false);
    for (int i = 0; i < Sums; ++i) {
        const int decades = make.Between(0, 4900);
        // a as a term of a chain; "=" closes it where it stands alone.
        QString aKeys;
        switch (make.Between(0, 2)) {
        case 0:
            aKeys = QStringLiteral("p*1E") + QString::number(decades);
            break;
        case 1:
            // e^k of about 10^decades.
            aKeys = QString::number(std::max(1, int(decades * 2.302585))) + QStringLiteral("[E^x]");
            break;
        default:
            aKeys = make.Typed(0, 2, false).Keys + QStringLiteral("[SQRT]*1E") + QString::number(decades);
        }
        const Operand b = make.Typed(-4900, make.Between(-4900, decades), true);
        const QString shownB = Shown(calc, b.Value);
        const QString throughKeys = aKeys + u'+' + b.Keys + u'-' + aKeys + u'=';
        calc.Activate();
        QString shown = DisplayAfter(calc, throughKeys);
        QVERIFY2(shown == shownB, qPrintable(throughKeys + QStringLiteral(": ") + shown + QStringLiteral(" instead of ") +
                                             shownB));
        const QString throughMemory = aKeys + QStringLiteral("=m+") + b.Keys + QStringLiteral("-r=");
        calc.Activate();
        shown = DisplayAfter(calc, throughMemory);
        QVERIFY2(shown == shownB, qPrintable(throughMemory + QStringLiteral(": ") + shown +
                                             QStringLiteral(" instead of ") + shownB));
        const QString toZero = aKeys + QStringLiteral("=m-r=");
        calc.Activate();
        QCOMPARE(DisplayAfter(calc, toZero), QStringLiteral("0"));
    }
}

// A number typed with a separator and no decimals is that number before every kind of key: the keys give what they
// give without the separator, and the next number keeps its digits.
void TestCalculator::separatorWithoutDecimals() {
    static const QStringList KeysAfter = {"+", "-", "*", "/", "^", "=", "m", "a", "[SQRT]", "[x2]", "[LN]", "[SIN]"};
    constexpr int Numbers = 200;
    ChainMaker make(14);
    for (const bool comma : {true, false}) {
        CalcEngine calc(comma);
        for (int i = 0; i < Numbers; ++i) {
            const QString number = RandomDigits(make, make.Between(1, 4));
            const QString key = KeysAfter[make.Between(0, int(KeysAfter.size()) - 1)];
            const QString next = RandomDigits(make, make.Between(1, 3));
            // In parentheses, so that ")" is among the keys too.
            const bool paren = make.Chance(0.2);
            const QString open = paren ? QStringLiteral("(") : QString(), close = paren ? QStringLiteral(")") : QString();
            const QString tail = key + next + QStringLiteral("+1=");
            const QString withSeparator = open + number + u',' + close + tail;
            const QString without = open + number + close + tail;
            calc.Activate();
            calc.MemClear();
            const QString expected = DisplayAfter(calc, without);
            calc.Activate();
            calc.MemClear();
            const QString shown = DisplayAfter(calc, withSeparator);
            QVERIFY2(shown == expected, qPrintable(withSeparator + QStringLiteral(": ") + shown +
                                                   QStringLiteral(" instead of ") + expected));
        }
    }
}

QTEST_APPLESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
