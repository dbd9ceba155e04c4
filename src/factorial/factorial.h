#pragma once

#include "base/color.h"

#include <array>
#include <string>

namespace velbor {

constexpr int kMaxFactorialArgument = 2000;

// The hidden pictures that hold the digits of n! for n from 250 to 2000.
struct FactorialTables {
    // Image4, Image6, Image7, Image8, Image9, Image10, in lookup order.
    std::array<const PixelSource*, 6> digitTables{};
    // Image5: the count of trailing zeros for n = 250 + row.
    const PixelSource* zeroCounts = nullptr;
};

// Each regime returns the decimal digits of n! for n in its range; a call outside it stops
// where preconditions are checked (factorial/precondition.h).
std::string DirectFactorial(int n);                               // 1..20
std::string SixDigitChunkFactorial(int n);                        // 21..164
std::string SevenDigitChunkFactorial(int n);                      // 165..249
std::string TableFactorial(int n, const FactorialTables& tables); // 250..2000

// Chooses the regime for n in 1..2000.
std::string FactorialDigits(int n, const FactorialTables& tables);

} // namespace velbor
