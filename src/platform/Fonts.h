#pragma once
// Font names of the program mapped to the fonts we ship, and point sizes fixed at 96 dpi so that
// the pixel layouts hold on every screen.
#include <QFont>
#include <QString>

// Font style set: combine with |, remove with & ~ (Delphi's Style + [fsBold], Style - [fsBold]).
using TFontStyles = unsigned;
enum : TFontStyles { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };

// "MS Sans Serif", "Arial", "Symbol" -> Liberation Sans (for "Symbol", DejaVu Sans draws the signs it lacks);
// "Verdana" -> DejaVu Sans; "Courier New" -> Liberation Mono;
// "Times New Roman" -> Liberation Serif (case-insensitive). Other names pass through unchanged.
QString MapFontFamily(const QString& name);

// Pixel size of a point size at 96 dpi: pt * 96 / 72, rounded (8 pt -> 11 px, 10 pt -> 13 px).
int FontPixelSize(double points);
// Point size of a character height in pixels (the inverse, exact: 32 px -> 24 pt).
double FontPointsForPixels(int pixels);

// The font for a name, a size in points and a style set, sized in pixels. Smoothing is the widget default;
// Canvas fixes it to grey smoothing for its own text.
QFont MakeFont(const QString& name, double sizePt, TFontStyles style = 0);

// True for the "Symbol" font (case-insensitive).
bool IsSymbolFont(const QString& name);
// Text written for the Symbol font turned into the Unicode letters and signs it shows:
// a α, b β, g γ, d δ, w ω, W Ω, D Δ, p π, ... and 0xAE →, 0xB0 °, 0xB1 ±, 0xB4 ×, 0xA3 ≤, 0xB3 ≥, ...
// Digits, brackets and punctuation pass through.
QString SymbolToUnicode(const QString& text);
