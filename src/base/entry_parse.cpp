/*
 * Reads a 32-bit integer from the start of a byte or UTF-16 string: optional spaces, a sign, a hex
 * prefix, then digits until one does not fit. Both overloads share one template and differ only in
 * the character type.
 */
#include "base/entry_parse.h"

namespace velbor {
namespace {

// Gives -1 for anything that is not a digit in the chosen base; both cases of A to F count in hex.
int DigitValue(char32_t c, bool hex) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (hex && c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    if (hex && c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    return -1;
}

template <typename Char> std::int32_t Parse(std::basic_string_view<Char> text) {
    std::size_t pos = 0;
    const std::size_t end = text.size();
    auto at = [&](std::size_t i) -> char32_t { return i < end ? text[i] : char32_t{0}; };

    while (pos < end && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (at(pos) == '-' || at(pos) == '+') {
        negative = at(pos) == '-';
        ++pos;
    }
    bool hex = false;
    // A lone "$", "x" or "X" marks hex as well as "0x", so "$1F" and "x1F" both give 31; "$" alone
    // gives 0.
    if (at(pos) == '$' || at(pos) == 'x' || at(pos) == 'X') {
        hex = true;
        pos += 1;
    } else if (at(pos) == '0' && (at(pos + 1) == 'x' || at(pos + 1) == 'X')) {
        hex = true;
        pos += 2;
    }

    // Past these the next digit would overflow 32 unsigned bits.
    const std::uint32_t limit = hex ? 0x0FFFFFFFu : 214748364u;
    const std::uint32_t base = hex ? 16u : 10u;
    std::uint32_t value = 0;
    bool anyDigit = false;
    while (pos < end) {
        const int digit = DigitValue(text[pos], hex);
        // Checked before each multiply. 214748364 × 10 + 9 still fits, so "4294967295" stops at
        // 429496729 with its last digit unread.
        if (digit < 0 || value > limit) {
            break;
        }
        value = value * base + static_cast<std::uint32_t>(digit);
        anyDigit = true;
        ++pos;
    }

    const auto asSigned = static_cast<std::int32_t>(value);
    // For example, "-2147483648" gathers 2147483648 unsigned, and 0u minus that is 0x80000000, the
    // smallest int32.
    if (anyDigit && pos == end) {
        // Negation wraps like the 32-bit machine arithmetic it stands for.
        return negative ? static_cast<std::int32_t>(0u - value) : asSigned;
    }
    return asSigned;
}

} // namespace

std::int32_t EntryParse(std::string_view text) {
    return Parse(text);
}
std::int32_t EntryParse(std::u16string_view text) {
    return Parse(text);
}

} // namespace velbor
