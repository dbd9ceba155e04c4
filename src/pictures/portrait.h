#pragma once

#include "pictures/hex_rows.h"

#include <array>
#include <string>
#include <string_view>

namespace velbor {

inline constexpr int kPortraitWidth = 105;
inline constexpr int kPortraitHeight = 89;

// Set 1 holds blue on every row; set 2 red on odd rows and green on even rows; set 3
// green on odd rows and red on even rows. Row r of a set is at index r - 1.
using PortraitRowSet = std::array<std::string_view, kPortraitHeight>;
using PortraitRowSets = std::array<PortraitRowSet, 3>;

// What the start-up painter keeps for the whole run: the slot table that holds one row
// set at a time (set 3 once painting is done) and the parse text of the current pixel.
struct StartupPortraitStorage {
    RowTable<kPortraitHeight> PortraitRows;
    std::string PixelText;
};

// Paints the portrait at canvas points (c, r), c = 1..105, r = 1..89, loading the sets one
// after another into storage.PortraitRows. Rows r and 90 - r are painted together, column
// by column, and row 45 on its own so it gets each plane once.
void PaintPortrait(Canvas& canvas, const PortraitRowSets& sets, StartupPortraitStorage& storage);

} // namespace velbor
