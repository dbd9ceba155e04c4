/*
 * Builds the screen-reader text for a factorial result and for a refused entry. SpokenRefusal ends
 * with SpokenAnswer's text, so both give the digit count the same way.
 */
#include "base/spoken_answer.h"

#include <cassert>

namespace velbor {
namespace {

// The digits of std::to_string are ASCII, so widening each byte gives its UTF-16 character.
std::u16string Decimal(std::size_t value) {
    std::u16string text;
    for (const char digit : std::to_string(value)) {
        text += static_cast<char16_t>(digit);
    }
    return text;
}

} // namespace

std::u16string SpokenAnswer(std::string_view digits) {
    std::u16string spoken;
    // "120" gives its digits, a comma and then a count of 3. Results longer than 20 digits give
    // only the count.
    if (digits.size() <= kSpokenDigitsAtMost) {
        spoken.assign(digits.begin(), digits.end());
        spoken += u", ";
    }
    return spoken + u"количество цифр: " + Decimal(digits.size());
}

std::u16string SpokenRefusal(std::u16string_view entry, int answeredN,
                             std::string_view answeredDigits) {
    assert(answeredN >= 1 && !answeredDigits.empty());
    std::u16string spoken(entry);
    spoken += u": ";
    spoken += kEntryRange;
    spoken += u"; прежний ответ ";
    spoken += Decimal(static_cast<std::size_t>(answeredN));
    spoken += u"!, ";
    return spoken + SpokenAnswer(answeredDigits);
}

} // namespace velbor
