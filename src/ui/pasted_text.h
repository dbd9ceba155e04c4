#pragma once

#include <string_view>

// What a single-line field takes of a text pasted or dropped into it: the text before its
// first line break, as the classic single-line edit takes it. The field would otherwise
// hold a break that it shows as a blank, or not at all, while whoever reads the field
// stops at it. A line break is any of Unicode's mandatory ones (LF, VT, FF, CR, NEL, LS,
// PS); a NUL ends the text too, as it ends the text of the clipboard on Windows. What comes
// before is kept as it came, a leading U+FEFF included.
std::u16string_view PastedLine(std::u16string_view pasted);
