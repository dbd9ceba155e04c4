/*
 * Builds and decodes the hex rows that picture tests feed a painter: each pixel is a pair of hex
 * digits, so a row of n pixels is 2n characters. OwnedRowSets holds the strings and hands out
 * arrays of string_view pointing into them, so the object must stay alive and unchanged while any
 * view from Views is in use.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Test helpers for hex rows, decoded without the painter's parse path.
inline int PairAt(const std::string& row, int c) {
    // Pixel c counts from 1: c = 1 reads characters 0 and 1, c = 105 reads 208 and 209; a pair
    // that is not hex makes std::stoi throw.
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

// Row sets a test owns, handed to a painter as the views it takes.
template <std::size_t SetCount, std::size_t Height> struct OwnedRowSets {
    using ViewSets = std::array<std::array<std::string_view, Height>, SetCount>;

    std::array<std::vector<std::string>, SetCount> sets;

    ViewSets Views() const {
        ViewSets views{};
        for (std::size_t s = 0; s < SetCount; ++s) {
            for (std::size_t r = 0; r < Height; ++r) {
                views[s][r] = sets[s][r];
            }
        }
        return views;
    }

    // All sets draw from one engine in order, set 0's rows first, so the same seed and width
    // always give the same rows.
    static OwnedRowSets Random(unsigned seed, int pixels) {
        std::mt19937 random(seed);
        OwnedRowSets rows;
        for (auto& set : rows.sets) {
            for (std::size_t r = 0; r < Height; ++r) {
                set.push_back(RandomRow(random, pixels));
            }
        }
        return rows;
    }

    static OwnedRowSets CopyOf(const ViewSets& views) {
        OwnedRowSets rows;
        for (std::size_t s = 0; s < SetCount; ++s) {
            for (const std::string_view row : views[s]) {
                rows.sets[s].emplace_back(row);
            }
        }
        return rows;
    }
};
