#pragma once

#include "pictures/portrait.h"
#include "pictures/swap_picture.h"

namespace velbor {

// The hex rows compiled into the program from resources/.
const PortraitRowSets& BuiltInPortraitRows();
const SwapRowSets& BuiltInSwapRows();

} // namespace velbor
