#pragma once

#include "pictures/hex_rows.h"

#include <array>
#include <string_view>

namespace velbor {

inline constexpr int kSwapPictureWidth = 51;
inline constexpr int kSwapPictureHeight = 75;

// Set 1 is the blue plane, set 2 the green plane; the picture has no red.
using SwapRowSet = std::array<std::string_view, kSwapPictureHeight>;
using SwapRowSets = std::array<SwapRowSet, 2>;

// Paints the picture at canvas points (c, r), c = 1..51, r = 1..75. Its slot table and
// parse text live only for the call.
void PaintSwapPicture(Canvas& canvas, const SwapRowSets& sets);

} // namespace velbor
