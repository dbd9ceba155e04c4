#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Eight decimal characters handled as one 64-bit word, the first character in the low byte.
namespace velbor::digit_packing {

static_assert(std::endian::native == std::endian::little,
              "the packing reads the first character from the low byte");

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030u;

inline std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store8(char* p, std::uint64_t v) {
    std::memcpy(p, &v, sizeof v);
}

// Four ASCII digits of every value below 10000, first digit in the low byte.
inline constexpr std::array<std::uint32_t, 10000> kFourDigitChars = [] {
    std::array<std::uint32_t, 10000> chars{};
    for (std::uint32_t v = 0; v < 10000; ++v) {
        chars[v] = (v / 1000 + '0') | (v / 100 % 10 + '0') << 8 | (v / 10 % 10 + '0') << 16 |
                   (v % 10 + '0') << 24;
    }
    return chars;
}();

// The eight decimal characters of value (below 10^8), leading zeros included.
inline std::uint64_t EightDigitChars(std::uint32_t value) {
    return kFourDigitChars[value / 10000] | std::uint64_t{kFourDigitChars[value % 10000]} << 32;
}

// Digits of a non-zero value given as EightDigitChars gives it, leading zeros not counted.
inline int SignificantDigits(std::uint64_t chars) {
    return 8 - std::countr_zero(chars - kAsciiZeros) / 8;
}

// Value of the `Width` (at most 8) digit characters that end at `end`.
template <int Width> std::uint32_t ReadDigits(const char* end) {
    std::uint64_t v = Load8(end - 8) - kAsciiZeros;
    if constexpr (Width < 8) {
        v &= ~std::uint64_t{0} << (8 * (8 - Width));
    }
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    return static_cast<std::uint32_t>(v);
}

} // namespace velbor::digit_packing
