#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Test helpers for hex rows, decoded without the painter's parse path.
inline int PairAt(const std::string& row, int c) {
    return std::stoi(row.substr(static_cast<std::size_t>(2 * c - 2), 2), nullptr, 16);
}

inline std::string RandomRow(std::mt19937& random, int pixels) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::uniform_int_distribution<int> digit(0, 15);
    std::string row;
    for (int i = 0; i < 2 * pixels; ++i) {
        row += kDigits[digit(random)];
    }
    return row;
}

inline std::string RepeatedRow(const char* pair, int pixels) {
    std::string row;
    for (int i = 0; i < pixels; ++i) {
        row += pair;
    }
    return row;
}

// The parse text a painter forms for a digit pair.
inline std::string DollarText(const std::string& pair) {
    std::string text(1, '$');
    text.append(pair);
    return text;
}
