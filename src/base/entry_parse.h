#pragma once

#include <cstdint>
#include <string_view>

namespace velbor {

// Lenient text-to-integer conversion used for the entry field, date pieces and
// "$"-prefixed hex pairs. It never fails: it reads a prefix and stops at the first
// character that cannot continue the number, so it only ever looks at what it needs.
std::int32_t EntryParse(std::string_view text);
std::int32_t EntryParse(std::u16string_view text);

} // namespace velbor
