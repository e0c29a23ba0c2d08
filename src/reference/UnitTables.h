#pragma once
// The unit tables of the quantity converter and its conversion and number texts. Pure data and
// computation; the converter window only fills its lists and labels from here.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>

// One unit: its name as the lists show it (UTF-8) and its factor, the number of such units in one base unit.
struct TUnitEntry {
    const char* Name;
    long double Factor;
};

// The kinds of quantity in the order of the converter's buttons table.
enum class TQuantityKind : std::uint8_t {
    Mass,
    Length,
    Time,
    Surface,
    Energy,
    Force,
    Volume,
    Pressure,
    Velocity,
    Power,
    Prefixes,
    Acceleration,
    Amperage
};
constexpr int QuantityKindCount = 13;

// The units of one kind in list order.
std::span<const TUnitEntry> UnitFactorTable(TQuantityKind kind);
QStringList UnitNames(TQuantityKind kind);

// The number of left-list units (position L) that equal ConversionValue right-list units (position R):
// f[L] * ConversionValue / f[R]. 0 when a position is negative or outside the table.
long double ConvertQuantity(TQuantityKind kind, int L, int R, long double ConversionValue);

// General number format with `precision` significant digits: fixed notation for decimal exponents
// -3 .. precision (value = 0.d1d2... x 10^E), else "d.dddE-n"; no trailing zeros; decimal sign by DecimalComma.
QString ConverterGeneralText(long double value, int precision);
// A conversion result: 15 significant digits below 0.00001, otherwise 5.
QString ConverterNumberText(long double r);
// A conversion from the left-list unit (position L) into the right-list unit (position R), both named:
// "2.5 Kilograms kg = 2500 Grams g".
QString ConversionText(TQuantityKind kind, int L, int R, long double value);
// "Conversion factor": one left-list unit in right-list units ("1 Kilograms kg = 1000 Grams g").
QString ConversionFactorText(TQuantityKind kind, int L, int R);
// "Relation": ConversionValue left-list units in right-list units.
QString RelationText(TQuantityKind kind, int L, int R, long double ConversionValue);
