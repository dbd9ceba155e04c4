/*
 * Converts between UTF-8 and UTF-16, putting U+FFFD wherever something cannot be converted. UTF-8
 * is decoded by velbor::DecodeUtf8, while UTF-16 is encoded to UTF-8 by hand.
 */
#include "ui/text.h"

#include "base/utf8.h"

#include <cstddef>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t code) {
    // Above the basic plane a code becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
    // giving 0xD83D and 0xDE00.
    if (code >= 0x10000) {
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        out += static_cast<char16_t>(code);
    }
}

} // namespace

// Malformed sequences become U+FFFD, one per byte that cannot start a character.
std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const velbor::Utf8Char c = velbor::DecodeUtf8(text, i);
        AppendUtf16(out, c.valid ? c.code : kReplacement);
        i += c.length;
    }
    return out;
}

// Lone surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // Only a high surrogate followed by a low one makes a code above 0xFFFF, and both units
        // are consumed; a surrogate anywhere else stands alone.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = kReplacement;
        }
        // Codes below 0x80 take one byte, below 0x800 two, below 0x10000 three, the rest four;
        // U+00E9 gives 0xC3 0xA9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::u16string Utf16FromAscii(std::string_view text) {
    // Each char becomes one UTF-16 unit of the same value.
    return {text.begin(), text.end()};
}

std::u16string DecimalText(long long value) {
    return Utf16FromAscii(std::to_string(value));
}
