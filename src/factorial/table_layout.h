#pragma once

#include <array>

namespace velbor {

// The first n read from the tables; Image5 row y holds the zero count of n = y + this.
constexpr int kFirstTableArgument = 250;

// One digit-table picture: rows first..last, one per n.
struct DigitTableRange {
    int first;
    int last;
};

// Image4, Image6, Image7, Image8, Image9, Image10.
constexpr std::array<DigitTableRange, 6> kDigitTableRanges{{
    {250, 495},
    {496, 883},
    {884, 1243},
    {1244, 1588},
    {1589, 1921},
    {1922, 2000},
}};

// Digits per pixel of a digit table.
constexpr int kTableGroupWidth = 7;

} // namespace velbor
