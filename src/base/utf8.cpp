/*
 * Decodes one UTF-8 character at a byte offset and checks whole strings by stepping from one
 * character to the next. Any malformed form comes back as the default Utf8Char: invalid, one byte
 * long.
 */
#include "base/utf8.h"

#include <cassert>

namespace velbor {

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
    assert(at < text.size());
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t code = 0;
    // C0, C1 and F5 to FF start no well-formed sequence.
    if (lead >= 0xC2 && lead < 0xE0) {
        // C2 to DF lead two bytes, E0 to EF three and F0 to F4 four. Each keeps its low payload
        // bits.
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    // at < size holds, so the subtraction cannot wrap; a sequence cut off by the end is refused.
    if (text.size() - at < length) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code = code << 6 | (next & 0x3F);
    }
    // Indexed by length, this gives the smallest code point each length may hold. E0 80 80 decodes
    // to 0, below 0x800, so it is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, length, true};
}

// Empty text holds no malformed sequence and gives true.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = DecodeUtf8(text, i);
        if (!c.valid) {
            return false;
        }
        i += c.length;
    }
    return true;
}

} // namespace velbor
