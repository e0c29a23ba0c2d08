#pragma once
// Colours as the program stores them: $00BBGGRR, red in the low byte, blue in the high byte.
#include <QColor>
#include <cstdint>

using TColor = uint32_t;

constexpr TColor RGB(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) {
    return int(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c) {
    return int((c >> 16) & 0xFF);
}

// The basic sixteen.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;

// The four extra named colours.
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours, fixed here to the values of a plain light desktop so that pictures look the same
// everywhere. They are ordinary RGB values, so ColorToRGB leaves them as they are.
constexpr TColor clBtnFace = RGB(240, 240, 240);
constexpr TColor clBtnShadow = RGB(160, 160, 160);
constexpr TColor clBtnHighlight = clWhite;
constexpr TColor clBtnText = clBlack;
constexpr TColor clWindow = clWhite;
constexpr TColor clWindowText = clBlack;
constexpr TColor clGrayText = RGB(109, 109, 109);
constexpr TColor clHighlight = RGB(0, 120, 215);
constexpr TColor clHighlightText = clWhite;
constexpr TColor clInfoBk = RGB(255, 255, 225);

// No colour at all, and what Canvas::Pixel returns outside the picture.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clInvalid = 0xFFFFFFFF;

// The plain RGB value of a colour (drops the high byte).
constexpr TColor ColorToRGB(TColor c) {
    return c & 0xFFFFFF;
}

// clNone and clInvalid become a transparent QColor.
QColor toQColor(TColor c);
// The alpha channel is ignored.
TColor fromQColor(const QColor& c);
// From and to a 32-bit pixel value 0xAARRGGBB of a QImage.
constexpr TColor fromRgb32(uint32_t argb) {
    return RGB(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF));
}
constexpr uint32_t toRgb32(TColor c) {
    return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
}
