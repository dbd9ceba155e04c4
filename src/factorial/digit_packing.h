#pragma once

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

// The eight decimal digits of value (below 10^8) as numbers 0..9, most significant first.
inline std::uint64_t SplitEightDigits(std::uint32_t value) {
    std::uint64_t x = (value / 10000) | (std::uint64_t{value % 10000} << 32);
    const std::uint64_t hundreds = ((x * 5243) >> 19) & 0x0000007F0000007Fu;
    x = hundreds | ((x - 100 * hundreds) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Fu;
    return tens | ((x - 10 * tens) << 8);
}

// Digits of a non-zero value given as SplitEightDigits gives it, leading zeros not counted.
inline int SignificantDigits(std::uint64_t split) {
    return 8 - std::countr_zero(split) / 8;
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
