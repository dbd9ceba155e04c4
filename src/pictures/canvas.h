#pragma once

#include "factorial/tcolor.h"

namespace velbor {

// A picture that can be painted pixel by pixel. Reads and writes outside it change
// nothing; a read there gives all bits set.
class Canvas : public PixelSource {
  public:
    virtual void SetPixel(int x, int y, TColor color) = 0;
};

} // namespace velbor
