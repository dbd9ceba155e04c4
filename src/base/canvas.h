#pragma once

#include "base/color.h"

namespace velbor {

// A picture that can be painted pixel by pixel. Reads and writes outside it change
// nothing; a read there gives all bits set.
class Canvas : public PixelSource {
  public:
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    virtual void SetPixel(int x, int y, TColor color) = 0;

  protected:
    Canvas() = default;
};

} // namespace velbor
