#pragma once

#include <string>
#include <string_view>

// Text crosses the control layer as UTF-16; the engines speak UTF-8 or ASCII.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
// Digits and other ASCII text, widened character by character.
std::u16string Utf16FromAscii(std::string_view text);
std::u16string DecimalText(long long value);
