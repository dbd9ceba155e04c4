#pragma once

#include "base/color.h"

#include <cstddef>

// The values the control layer and its peers pass around: colours, fonts, places and
// sizes, dates, and bitmaps read in place.

using velbor::TColor;

// Colours of the desktop's theme, looked up by the toolkit when drawn; the others are
// fixed, laid out as 0x00BBGGRR.
constexpr TColor kSystemColor = 0x80000000u;
constexpr TColor clActiveCaption = kSystemColor | 2;
constexpr TColor clWindow = kSystemColor | 5;
constexpr TColor clWindowText = kSystemColor | 8;
constexpr TColor clBtnFace = kSystemColor | 15;
constexpr TColor clBlack = 0x00000000u;
constexpr TColor clWhite = 0x00FFFFFFu;
constexpr TColor clAqua = 0x00FFFF00u;
constexpr TColor clYellow = 0x0000FFFFu;
constexpr TColor clSkyBlue = 0x00F0CAA6u;
constexpr TColor clLime = 0x0000FF00u;

constexpr bool IsSystemColor(TColor color) {
    return (color & kSystemColor) != 0;
}

// The window text colour of the desktop the window was designed on, which every fixed
// background was chosen to carry.
constexpr TColor kDesignedWindowText = clBlack;

// Pixel height of the characters; the family is the toolkit's stand-in for the designed
// small sans serif.
struct TFont {
    int height = 11;
    TColor color = clWindowText;

    bool operator==(const TFont&) const = default;
};

struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int width = 0;
    int height = 0;

    bool operator==(const TSize&) const = default;
};

enum class TCursor { Default, HandPoint };
enum class TScrollStyle { None, Vertical };

// A date and time as the date picker holds it.
struct TDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const TDateTime&) const = default;
};

// A bitmap of 32-bit pixels that the image control shows or reads in place. A pixel is
// four bytes, blue, green, red and one unused, wherever in memory its row starts.
struct PixelRows {
    const std::byte* top = nullptr; // the first pixel of the top row
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next; negative when bottom-up
};
