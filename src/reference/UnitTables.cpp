#include "reference/UnitTables.h"

#include "frame/func_numbers.h"

#include <array>

namespace {

// Sizes of the defining units in SI; a factor is the size of the table's base unit over the size of the unit.
constexpr long double Inch = 0.0254L, Foot = 0.3048L, SurveyFoot = 1200.0L / 3937, Yard = 0.9144L, Mile = 1609.344L;
constexpr long double SurveyMile = 5280 * SurveyFoot;
// The vara of the Spanish land grants in the US: 33 1/3 survey inches; a labor is a million square varas.
constexpr long double SurveyVara = 100.0L / 3 * SurveyFoot / 12, Labor = 1000000 * SurveyVara * SurveyVara;
constexpr long double Pound = 0.45359237L, Grain = Pound / 7000, Gn = 9.80665L, PoundForce = Pound * Gn;
constexpr long double PoundG = 453.59237L, GrainG = PoundG / 7000;
constexpr long double GallonUK = 4.54609E-3L, GallonUS = 231 * Inch * Inch * Inch;
constexpr long double BushelUS = 2150.42L * Inch * Inch * Inch;
constexpr long double CalorieTh = 4.184L, BtuIT = 1055.05585262L, BtuTh = CalorieTh * PoundG * 5 / 9;
constexpr long double MillimeterHg = 133.322387415L;                                   // conventional, Pa
constexpr long double SpeedOfLight = 299792458.0L, ElectronRadius = 2.8179403262E-15L; // CODATA 2018
constexpr long double AstronomicalUnit = 149597870700.0L;                              // IAU 2012
constexpr long double Pi = 3.141592653589793238462643383279503L;

// Factors: units per base unit, from the units' definitions (SI, NIST SP 811, IAU, CODATA).
// Mass
const TUnitEntry MassUnits[] = {
    {"Carats", 5.0L},
    {"Carats (troy)", 1.0L / (19 * GrainG / 6)}, // 3 1/6 grains
    {"Cloves (UK)", 0.000314946088835539L},
    {"Drams (apoth)", 0.257205972549024L},
    {"Drams (avdp)", 256 / PoundG},
    {"Drams (troy)", 0.257205972549024L},
    {"Dynes square second per centimeter", 1.0L},
    {"Grains (apoth, avdp, troy)", 15.4323583529414L},
    {"Grams g", 1.0L},
    {"Hundredweights (long)", 1.9684130552221e-5L},
    {"Hundredweights (short)", 2.20462262184878e-5L},
    {"Kilograms kg", 0.001L},
    {"Micrograms µg", 1000000.0L},
    {"Milligrams mg", 1000.0L},
    {"Ounces (apoth)", 0.032150746568628L},
    {"Ounces (avdp)", 16 / PoundG},
    {"Ounces (troy)", 0.032150746568628L},
    {"Pennyweights (troy)", 0.64301493137256L},
    {"Pounds (apoth)", 0.002679228880719L},
    {"Pounds (avdp)", 0.00220462262184878L},
    {"Pounds (troy)", 0.002679228880719L},
    {"Scruples (UK, apoth)", 0.771617917647072L},
    {"Stones", 0.00015747304441777L},
    {"Tonnes (metric)", 1e-6L},
    {"Tons (long)", 9.84206527611061e-7L},
    {"Tons (short)", 1.10231131092438e-6L},
};
// Length
const TUnitEntry LengthUnits[] = {
    {"Angstrom", 10000000000.0L},
    {"Astronomical unit", 1.0L / AstronomicalUnit},
    {"Atomic unit of length", 1.0L / 5.29177210903E-11L}, // Bohr radius, CODATA 2018
    {"Bicron", 1000000000000.0L},
    {"Bolt (US cloth)", 1.0L / (40 * Yard)},
    {"Cable (US,survey)", 1.0L / (720 * SurveyFoot)},
    {"Caliber", 100 / Inch},
    {"Centimeter", 100.0L},
    {"Chain (engineer)", 1.0L / (100 * Foot)},
    {"Chain (Gunter)", 1.0L / (66 * SurveyFoot)},
    {"Chain (Ramsden)", 1.0L / (100 * Foot)},
    {"Chain (US,survey)", 1.0L / (66 * SurveyFoot)},
    {"Cubit (UK)", 1.0L / (18 * 0.0254L)}, // 18 in
    {"Decimeter", 10.0L},
    {"Dekameter", 0.1L},
    {"Digit", 1.0L / (0.75L * Inch)},
    {"Fathom (US, survey)", 1.0L / (6 * SurveyFoot)},
    {"Feet (international)", 3.28083989501312L},
    {"Feet (US, survey)", 3.28083333333333L},
    {"Fermi", 1e15L},
    {"Furlong (US, survey)", 1.0L / (660 * SurveyFoot)},
    {"Gigameter", 1e-9L},
    {"Hand (horse)", 9.84251968503937L},
    {"Hectometer", 0.01L},
    {"Inch", 39.3700787401575L},
    {"Kilometer", 0.001L},
    {"Light-year", 1.0L / 9.4607304725808E15L}, // IAU light-year (Julian year)
    {"Meter", 1.0L},
    {"Micrometer (micron)", 1000000.0L},
    {"Mile (Int, US nautical)", 0.000539956803455724L},
    {"Mile (international)", 0.000621371192237334L},
    {"Mile (UK, nautical)", 1.0L / (6080 * Foot)},
    {"Mile (UK, statute)", 1.0L / Mile}, // the statute mile is the international mile
    {"Mile (US, survey)", 1.0L / SurveyMile},
    {"Millimeter", 1000.0L},
    {"Millimicron", 1000000000.0L},
    {"Myriameter", 0.0001L},
    {"Nail (cloth)", 17.4978127734033L},
    {"Out", 1.0L / (330 * SurveyFoot)},
    {"Pace (geometrical)", 1.0L / (5 * 0.3048L)}, // 5 ft
    {"Pace (US, survey)", 1.0L / (2.5L * SurveyFoot)},
    {"Palm", 1.0L / (3 * Inch)},
    {"Parsec", Pi / (648000 * AstronomicalUnit)},
    {"Perch (US,survey)", 1.0L / (16.5L * SurveyFoot)},
    {"Point (US printers)", 1.0L / (0.013837L * Inch)},
    {"Pole (US, survey)", 1.0L / (16.5L * SurveyFoot)},
    {"Range (US, survey)", 1.0L / (6 * SurveyMile)},
    {"Rod", 0.198838781515947L},
    {"Rope", 1.0L / (20 * Foot)},
    {"Span", 4.37445319335083L},
    {"Spat", 1e-12L},
    {"Stigma", 1000000000000.0L},
    {"Tenthmeters", 10000000000.0L},
    {"Thou", 39370.0787401575L},
    {"Township", 1.0L / (6 * SurveyMile)},
    {"Yard (international)", 1.09361329833771L},
    {"Yard (UK)", 1.09361329833771L},
};
// Time
const TUnitEntry TimeUnits[] = {
    {"Atomic unit of time", 1.0L / 2.4188843265857E-17L}, // CODATA 2018
    {"Blinks", 1.15740740740741L},
    {"Days", 1.15740740740741e-5L},
    {"Days (sidereal)", 1.0L / 86164.0905L},
    {"Fortnights", 8.26719576719577e-7L},
    {"Hours", 0.000277777777777778L},
    {"Jordan`s elementary time", SpeedOfLight / ElectronRadius}, // r_e / c
    {"Microseconds", 1000000.0L},
    {"Milliseconds", 1000.0L},
    {"Minutes", 0.0166666666666667L},
    {"Months (30 days)", 1.0L / (30 * 86400.0L)},
    {"Months (sidereal)", 4.23623e-7L},
    {"Months (solar mean)", 12.0L / (365.24219L * 86400)}, // tropical year / 12
    {"Months (synodic), lunar month", 3.91935e-7L},
    {"Nanoseconds", 1000000000.0L},
    {"Seconds", 1.0L},
    {"Shakes", 100000000.0L},
    {"Weeks", 1.65343915343915e-6L},
    {"Winks", 3000000000.0L},
    {"Years (astronomical), Bessel year", 1.0L / (365.242198781L * 86400)}, // Besselian year
    {"Years (calendar)", 1.0L / (365.0L * 86400)},                          // 365 d
    {"Years (sidereal)", 1.0L / (365.256363004L * 86400)},                  // sidereal year
    {"Years (solar mean)", 1.0L / (365.25L * 86400)},                       // Julian year
    {"Years (tropical)", 1.0L / (365.24219L * 86400)},                      // tropical year

};
// Surface
const TUnitEntry SurfaceUnits[] = {
    {"Acres", 0.000247105381467165L},
    {"Ares", 0.01L},
    {"Centare", 1.0L},
    {"Hectares", 0.0001L},
    {"Labors (US survey)", 1.0L / Labor},
    {"Roods", 1.0L / (10890 * Foot * Foot)}, // a quarter of the international acre
    {"Sections", 1.0L / (Mile * Mile)},
    {"Square ångströms", 1e20L},
    {"Square calibers", 15500031.0L},
    {"Square centimeters (cm²)", 10000.0L},
    {"Square cubits", 4.78396018520432L},
    {"Square digits", 1.0L / (0.75L * Inch * 0.75L * Inch)},
    {"Square fathoms", 0.29899751157527L},
    {"Square feet", 10.7639104167097L},
    {"Square furlongs", 1.0L / (660 * Foot * 660 * Foot)},
    {"Square inches (in²)", 1550.0031000062L},
    {"Square kilometers (km²)", 1e-6L},
    {"Square meters (m²)", 1.0L},
    {"Square miles (int. nautical)", 1.0L / (1852.0L * 1852.0L)}, // (1852 m)^2
    {"Square miles (int.)", 3.86102158542446e-7L},
    {"Square millimeter (mm²)", 1000000.0L},
    {"Square rods", 0.0395368610347465L},
    {"Square yards", 1.19599004630108L},
    {"Squares", 0.1076391L},
    {"Townships", 1.0L / (36 * SurveyMile * SurveyMile)},
};
// Energy
const TUnitEntry EnergyUnits[] = {
    {"atomic energy unit", 1.0L / 1.49241808560E-10L}, // u c^2
    {"British thermal units (4 ° C)", 0.00094369002L},
    {"British thermal units (16 °C)", 0.00094804343L},
    {"British thermal units (mean)", 0.00094708629L},
    {"BTU (int)", 1.0L / BtuIT},
    {"BTU (mean)", 0.000947086289031794L},
    {"BTU (thermal)", 1.0L / BtuTh},
    {"Calories", 0.238845896627496L},
    {"Calories (int)", 0.238845896627496L},
    {"Calories (mean)", 1.0L / 4.19002L}, // mean calorie
    {"Calories (therm)", 0.239005736137667L},
    {"Calories 16°C", 0.238902957618615L},
    {"Calories 20°C", 0.239125756235204L},
    {"Cals", 0.238845896627496L},
    {"Celsius heat unit (int.)", 0.00052656507L},
    {"Cubic centimeter atmospheres", 9.8692327L},
    {"Cubic foot atmospheres", 0.00034852866L},
    {"Cubic meter atmospheres", 9.8692327e-6L},
    {"Dutys", 1.0L / (Foot * PoundForce)},
    {"Dyne centimeters", 10000000.0L},
    {"Electron volts", 1.0L / 1.602176634E-19L}, // exact since 2019
    {"Ergs", 10000000.0L},
    {"Foot-grains", 1.0L / (Foot * Grain * Gn)},
    {"Foot-poundals", 23.73036L},
    {"Foot-pounds (force)", 0.73756215L},
    {"Gram calories (mean)", 1.0L / 4.19002L}, // mean calorie
    {"Horsepower hours", 1.0L / (550 * Foot * PoundForce * 3600)},
    {"Horsepower hours (metric)", 3.7767267e-7L},
    {"Inch pounds", 1.0L / (Inch * PoundForce)},
    {"Joules (international)", 0.99981803L},
    {"Joules = Nm = Ws", 1.0L},
    {"Kilocalories", 0.0002388458966275L},
    {"Kilogram calories (int.)", 0.0002388458966275L},
    {"Kilogram force meters", 1.0L / Gn},
    {"Kilojoules", 0.001L},
    {"Kilowatt hours", 2.77777777777778e-7L},
    {"Kilowatt minutes", 1.0L / 60000}, // 60 kJ
    {"Kilowatt seconds", 0.001L},
    {"Megawatt hours", 2.77777777777778e-10L},
    {"Newton meters", 1.0L},
    {"Therms (EC)", 1.0L / 1.05506E8L},
    {"Therms (US)", 1.0L / 1.054804E8L},
    {"Watt hours", 0.000277777777777778L},
    {"Watt seconds", 1.0L},
};
// Force
const TUnitEntry ForceUnits[] = {
    {"Atomic unit of force", 1.0L / 8.2387235E-8L}, // Eh / a0
    {"Crinals", 10.0L},
    {"Dyne", 100000.0L},
    {"Gram force = pond p", 101.971621297793L},
    {"Joules per centimeter", 0.01L},
    {"Kilogram force = kilopond kp", 0.101971621297793L},
    {"Kilogram meter/second2", 1.0L},
    {"Kilonewton kN", 0.001L},
    {"Kilopounds force (kip force)", 0.00022480894309971L},
    {"Millinewton mN", 1000.0L},
    {"Newton N", 1.0L},
    {"Ounces force (avdp)", 3.59694308959537L},
    {"Poundal", 7.23301385120989L},
    {"Pounds force", 0.22480894309971L},
    {"Pounds force foot per inch", Inch / (PoundForce * Foot)},
    {"Slug foot/second2", 0.224809L},
    {"Slug force", 0.00698728L},
    {"Square foot - inch of mercury (0 °C)", 1.0L / (Foot * Foot * 3386.389L)},
    {"Square foot - inch of mercury (16 °C)", 1.0L / (0.09290304L * 3376.85L)}, // ft^2 x inHg (60 F)
    {"Ton force (long)", 0.000100361135312371L},
    {"Ton force (metric)", 0.000101971621297793L},
    {"Ton force (short)", 0.000112404471549855L},
};
// Volume
const TUnitEntry VolumeUnits[] = {
    {"Acre-feet", 1.0L / (43560 * Foot * Foot * Foot)},
    {"Acre-inches", 1.0L / (43560 * Foot * Foot * Inch)},
    {"Barrels (UK oil)", 1.0L / (36 * GallonUK)},
    {"Barrels (US oil)", 1.0L / (42 * GallonUS)},
    {"Board feet", 423.776000657863L},
    {"Bushels (UK)", 27.496156037386L},
    {"Bushels (US, dry)", 1.0L / BushelUS},
    {"Cubic centimeters (cm³)", 1000000.0L},
    {"Cubic feet (ft³)", 35.3146667214886L},
    {"Cubic inches (in³)", 61023.7440947323L},
    {"Cubic meters (m³)", 1.0L},
    {"Cubic millimeters (mm³)", 1000000000.0L},
    {"Cubic spans", 1.0L / (0.2286L * 0.2286L * 0.2286L)}, // (9 in)^3
    {"Cubic yards = ft³/27", 1.30795061931439L},
    {"Cups (US, flu)", 4226.75283773037L},
    {"Drams (UK, flu)", 281560.637822832L},
    {"Drams (US, flu)", 1024 / GallonUS},
    {"Firkins (UK, flu)", 24.4410275887875L},
    {"Gallons (UK)", 1.0L / GallonUK},
    {"Gallons (US, dry)", 8 / BushelUS},
    {"Gallons (US, flu)", 264.172052358148L},
    {"Gills (UK)", 32 / GallonUK},
    {"Gills (US, flu)", 8453.50567546075L},
    {"Liter (dm3)", 1000.0L},
    {"Minims (UK)", 76800 / GallonUK},
    {"Minims (US)", 61440 / GallonUS},
    {"Ounces (UK, flu)", 35195.079727854L},
    {"Ounces (US, flu)", 128 / GallonUS},
    {"Pecks (UK)", 109.984624149544L},
    {"Pecks (US, dry)", 4 / BushelUS},
    {"Pints (UK)", 8 / GallonUK},
    {"Pints (US, dry)", 64 / BushelUS},
    {"Pints (US, flu)", 2113.37641886519L},
    {"Quarts (UK)", 4 / GallonUK},
    {"Quarts (US, dry)", 32 / BushelUS},
    {"Quarts (US, flu)", 1056.68820943259L},
    {"Tablespoons (US)", 256 / GallonUS},
    {"Teaspoons (US)", 768 / GallonUS},
};
// Pressure
const TUnitEntry PressureUnits[] = {
    {"Atmosphere, standard (atm)", 0.00986923266716013L},
    {"Atmosphere, technical (at)", 0.0101971621297793L},
    {"Bar", 0.01L},
    {"Barad", 10000.0L},
    {"Barye", 10000.0L},
    {"Centimeter of mercury cm Hg (0°C)", 100 / MillimeterHg},
    {"Centimeter of water cm H2O (4°C)", 10.1971621297793L},
    {"Dyne / cm²", 10000.0L},
    {"Foot of water H2O (4°C)", 0.334552563312969L},
    {"Gigapascal", 1e-6L},
    {"Hectopascal", 10.0L},
    {"Inch of mercury Hg (16°C)", 1.0L / 3.37685L}, // inHg (60 F) = 3.37685 kPa
    {"Inch of water H2O (4°C)", 4.01463075975562L},
    {"Inch of water H2O (16°C)", 4.0185657738753L},
    {"Kg force/cm²", 0.0101971621297793L},
    {"Kg force/dm²", 1.01971621297793L},
    {"Kg force/m²", 101.971621297793L},
    {"Kg force/mm2", 0.000101971621297793L},
    {"Kilopascal", 1.0L},
    {"Kips per square inch", Inch* Inch / PoundForce},
    {"Megapascal", 0.001L},
    {"Meter of water m H2O (4°C)", 0.101971621297793L},
    {"Meter of water m H2O (16°C)", 0.102071570657417L},
    {"Microbar (µbar), barye, barrie", 10000.0L},
    {"Micron of mercury (Millitorr)", 1E6L / MillimeterHg},
    {"Millibar", 10.0L},
    {"Millimeter of mercury mm Hg (0°C)", 1000 / MillimeterHg},
    {"Millimeter of water mm H2O (4°C)", 101.971621297793L},
    {"Millimeter of water mm H2O (16°C)", 102.071570657417L},
    {"Millitorr", 7500.6168270417L},
    {"Newton/m² = pascal", 1000.0L},
    {"Ounce (avdp) / square inch", 16000 * Inch* Inch / PoundForce},
    {"Pascal = N/m²", 1000.0L},
    {"Poundal per square foot", 1000 * Foot / Pound},
    {"Poundal per square inch", 4.66645L},
    {"Pounds per square foot", 20.8854L},
    {"Psi = pounds per square inch", 1000 * Inch* Inch / PoundForce},
    {"Standard atmosphere atm", 0.00986923266716013L},
    {"Ton (long) per square foot", 1000 * Foot* Foot / (2240 * PoundForce)},
    {"Ton (long) per square inch", 1000 * Inch* Inch / (2240 * PoundForce)},
    {"Ton (short) per square foot", 1000 * Foot* Foot / (2000 * PoundForce)},
    {"Ton (short) per square inch", 1000 * Inch* Inch / (2000 * PoundForce)},
    {"Ton per square inch", 1000 * Inch* Inch / (2240 * PoundForce)},
    {"Tonne (metric) / cm²", 1.0197162129779e-5L},
    {"Torr", 7.5006168270417L},
};
// Velocity
const TUnitEntry VelocityUnits[] = {
    {"Benz", 1.0L},
    {"Centimeters per minute cm/min", 6000.0L},
    {"Centimeters per second cm/s", 100.0L},
    {"Foot/hour", 11811.0236L},
    {"Foot/minute", 196.85L},
    {"Foot/second", 3.28084L},
    {"Furlongs/fortnight", 6012.9L},
    {"Inches per second", 39.3701L},
    {"Kilometers per hour km/h", 3.6L},
    {"Knots (noeud)", 1.94384L},
    {"Kynes", 100.0L},
    {"Meters per hour m/h", 3600.0L},
    {"Meters per minute m/min", 60.0L},
    {"Meters per second m/s", 1.0L},
    {"Miles (naut.)/hour (knot, noeud)", 1.94384L},
    {"Miles (stat.)/hour", 2.23694L},
    {"Miles (stat.)/minute", 0.0372823L},
    {"Millimeters per minute mm/min", 60000.0L},
    {"Millimeters per second mm/s", 1000.0L},
    {"Mils/year", 365.25L * 86400 / 0.0000254L}, // mil per Julian year
    {"Speed of light", 3.33564e-9L},
    {"Yards per second", 1.0936133L},
};
// Power
const TUnitEntry PowerUnits[] = {
    {"Abwatt (emu of power)", 10000000000.0L},
    {"Btu (IT) per hour", 3412.14L},
    {"Btu (IT) per minute", 56.869L},
    {"Btu (IT) per second", 0.947817L},
    {"Btu (therm.) per hour", 3414.43L},
    {"Btu (therm.) per minute", 56.9071L},
    {"Btu (therm.) per second", 0.948452L},
    {"Calorie (IT) per hour", 3600000.0L / 4.1868L}, // cal (IT) = 4.1868 J
    {"Calorie (IT) per minute", 60000.0L / 4.1868L},
    {"Calorie (IT) per second", 1000.0L / 4.1868L},
    {"Calorie (therm.) per hour", 3600000.0L / CalorieTh},
    {"Calorie (therm.) per minute", 60000.0L / CalorieTh},
    {"Calorie (therm.) per second", 1000.0L / CalorieTh},
    {"Cheval-vapeur (horsepower)", 1.35962L},
    {"Dynecentimeter per second", 10000000000.0L},
    {"Erg per second", 10000000000.0L},
    {"Foot-pound force per hour", 2655220.0L},
    {"Foot-pound force per minute", 44253.7L},
    {"Foot-pound force per second", 737.562L},
    {"Foot-poundal per second", 23730.4L},
    {"Horsepower (550 ft-lbf/s)", 1.34102L},
    {"Horsepower (boiler)", 0.101942L},
    {"Horsepower (British)", 1.34102L},
    {"Horsepower (cheval-vapeur)", 1.35962L},
    {"Horsepower (PS metric)", 1.3596216173039L},
    {"Horsepower (water)", 1.34041L},
    {"Kilogram force-meter/second", 101.972L},
    {"Prony", 10.1972L},
    {"Ton (refrigeration, UK)", 0.254927L},
    {"Ton (refrigeration, US)", 3600000.0L / (12000 * 1055.05585262L)}, // 12000 Btu (IT) / h
    {"Voltamperes", 1000.0L},
    {"Watt (int. mean)", 1000 / 1.00019L},
    {"Watt (int. US)", 1000 / 1.000165L},
    {"Watts", 1000.0L},
};
// Prefixes
const TUnitEntry PrefixesUnits[] = {
    {"pico p", 1000000000000.0L},
    {"10 pico", 100000000000.0L},
    {"100 pico", 10000000000.0L},
    {"1000 pico = nano n", 1000000000.0L},
    {"10 nano", 100000000.0L},
    {"100 nano", 10000000.0L},
    {"1000 nano = micro µ", 1000000.0L},
    {"10 micro", 100000.0L},
    {"100 micro", 10000.0L},
    {"1000 micro = milli m", 1000.0L},
    {"10 milli", 100.0L},
    {"10 centi", 10.0L},
    {"1 (basic unit)", 1.0L},
    {"1 deka (deca) da", 0.1L},
    {"10 deka = 1 hecto h", 1E-2L},
    {"10 hecto = 1 kilo k", 1E-3L},
    {"10 kilo", 1E-4L},
    {"100 kilo", 1E-5L},
    {"1000 kilo = mega M", 1E-6L},
    {"10 mega", 1E-7L},
    {"100 mega", 1E-8L},
    {"1000 Mega = giga G", 1E-9L},
    {"10 giga", 1E-10L},
    {"100 giga", 1E-11L},
    {"tera T", 1E-12L},
};
// Acceleration
const TUnitEntry AccelerationUnits[] = {
    {"Celo", 3.2808399L},
    {"Centimeters per square second", 100.0L},
    {"Feet per square second", 3.28083989501312L},
    {"G (earth gravity)", 0.10197162129779L},
    {"Galileo", 100.0L},
    {"Inches per square second", 39.3700787401575L},
    {"Kilometers per hour per second", 3.6L},
    {"Kilometers per square second", 0.001L},
    {"Leo", 0.1L},
    {"Meters per square second", 1.0L},
    {"Miles per square hour", 3600.0L * 3600 / 1609.344L}, // mi / h^2
    {"Miles per square second", 0.000621371192237334L},
    {"Millimeters per square second", 1000.0L}, // mm / s^2

};
// Amperage
const TUnitEntry AmperageUnits[] = {
    {"Abamper", 0.1L},
    {"Ampere (A)", 1.0L},
    {"Coulomb per second (C/s)", 1.0L},
    {"Edison", 0.01L},
    {"Faraday per second (F/s)", 1.0L / (1.602176634E-19L * 6.02214076E23L)}, // F = e N_A
    {"Kilo ampere (kA)", 0.001L},
    {"Micro ampere", 1000000.0L},
    {"Milli ampere (mA)", 1000.0L},
    {"Stat ampere", 2997924580.0L}, // statA = 1 / (10 c) A

};

const std::array<std::span<const TUnitEntry>, QuantityKindCount> Tables = {
    MassUnits,     LengthUnits,   TimeUnits,  SurfaceUnits,  EnergyUnits,       ForceUnits,   VolumeUnits,
    PressureUnits, VelocityUnits, PowerUnits, PrefixesUnits, AccelerationUnits, AmperageUnits};

// Below this a conversion result is written with all 15 digits.
constexpr long double SmallResult = 0.00001L;
constexpr int SmallResultPrecision = 15;
constexpr int ConversionPrecision = 5;
// Fixed notation down to 0.0001 (decimal exponent -3).
constexpr int MinFixedExponent = -3;

} // namespace

std::span<const TUnitEntry> UnitFactorTable(TQuantityKind kind) {
    return Tables.at(static_cast<size_t>(kind));
}

QStringList UnitNames(TQuantityKind kind) {
    QStringList names;
    for (const TUnitEntry& u : UnitFactorTable(kind))
        names << QString::fromUtf8(u.Name);
    return names;
}

long double ConvertQuantity(TQuantityKind kind, int L, int R, long double ConversionValue) {
    const std::span<const TUnitEntry> f = UnitFactorTable(kind);
    const int n = static_cast<int>(f.size());
    if (L < 0 || R < 0 || L >= n || R >= n) return 0.0L;
    return f[L].Factor * ConversionValue / f[R].Factor;
}

QString ConverterGeneralText(long double value, int precision) {
    return GeneralText(value, precision, DecimalSign(), MinFixedExponent);
}

QString ConverterNumberText(long double r) {
    return ConverterGeneralText(r, r < SmallResult ? SmallResultPrecision : ConversionPrecision);
}

namespace {
QString UnitName(TQuantityKind kind, int position) {
    const std::span<const TUnitEntry> f = UnitFactorTable(kind);
    return position >= 0 && position < static_cast<int>(f.size()) ? QString::fromUtf8(f[position].Name) : QString();
}
} // namespace

QString ConversionText(TQuantityKind kind, int L, int R, long double value) {
    // The typed number stands in left-list units, as the arrow between the lists points.
    const QString text = ConverterGeneralText(value, SmallResultPrecision) + u' ' + UnitName(kind, L) +
                         QStringLiteral(" = ") + ConverterNumberText(ConvertQuantity(kind, R, L, value)) + u' ' +
                         UnitName(kind, R);
    return text.trimmed();
}

QString ConversionFactorText(TQuantityKind kind, int L, int R) {
    return ConversionText(kind, L, R, 1.0L);
}

QString RelationText(TQuantityKind kind, int L, int R, long double ConversionValue) {
    return ConversionText(kind, L, R, ConversionValue);
}
