#pragma once

#include <string>
#include <string_view>

namespace velbor {

// Results of at most this many digits are spoken whole. 20 digits take a screen reader
// about five seconds, the time a user waits for an answer, and cover 20!, the largest
// factorial that fits 64 bits (the one most often checked); 2000!'s 5736 digits would
// take over half an hour.
inline constexpr std::size_t kSpokenDigitsAtMost = 20;

// What a screen reader user hears of a factorial's `digits` as they type: the digits
// themselves when they are short, then their count, in the window's language.
std::u16string SpokenAnswer(std::string_view digits);

// The entry's own description: the numbers it answers.
inline constexpr std::u16string_view kEntryRange = u"число n от 1 до 2000";

// What the user hears when the entry refuses a number and shows `entry` instead, while the
// result of the last number answered, `answeredN`, stays on screen as `answeredDigits`:
// the entry's text and range, then that result as SpokenAnswer gives it, marked as the
// earlier one, so that it is not taken for the answer to what was typed.
std::u16string SpokenRefusal(std::u16string_view entry, int answeredN,
                             std::string_view answeredDigits);

} // namespace velbor
