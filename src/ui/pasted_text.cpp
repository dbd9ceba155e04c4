#include "ui/pasted_text.h"

using namespace std::string_view_literals;

std::u16string_view PastedLine(std::u16string_view pasted) {
    // As a string_view literal, since a plain one would end at the NUL.
    constexpr std::u16string_view kLineEnds = u"\0\n\v\f\r\u0085\u2028\u2029"sv;
    return pasted.substr(0, pasted.find_first_of(kLineEnds));
}
