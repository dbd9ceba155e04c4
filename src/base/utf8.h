#pragma once

#include <cstddef>
#include <string_view>

namespace velbor {

// One character read from UTF-8. `length` is the bytes it takes; for a malformed sequence
// (a stray continuation byte, a truncated or overlong form, a surrogate, a code point
// beyond U+10FFFF) `valid` is false and `length` is 1, so a reader can go on with the
// next byte.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The character that starts at byte `at` of `text`; `at` must lie inside the text.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Whether all of `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

} // namespace velbor
