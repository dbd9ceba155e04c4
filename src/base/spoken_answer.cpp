#include "base/spoken_answer.h"

namespace velbor {

std::u16string SpokenAnswer(std::string_view digits) {
    std::u16string spoken;
    if (digits.size() <= kSpokenDigitsAtMost) {
        spoken.assign(digits.begin(), digits.end());
        spoken += u", ";
    }
    spoken += u"количество цифр: ";
    for (const char digit : std::to_string(digits.size())) {
        spoken += static_cast<char16_t>(digit);
    }
    return spoken;
}

} // namespace velbor
