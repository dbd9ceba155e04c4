#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velbor {

// The site sections, in the order their buttons stand on screen.
enum class Section { MainPage, Dissertations, Articles, Programs, Photographs, Forum };

// The section's description, one UTF-8 text per memo line, blanks and empty lines kept.
// The dissertations section quotes `priceFigure` in its third line.
std::vector<std::string> SectionLines(Section section, std::string_view priceFigure);

// Only the longest section needs a scroll bar to be read.
bool SectionNeedsScrollBar(Section section);

} // namespace velbor
