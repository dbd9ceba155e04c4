#pragma once

#include <cstdint>

namespace velbor {

// Colour value laid out as 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

constexpr TColor RGBColor(unsigned red, unsigned green, unsigned blue) {
    return red | (green << 8) | (blue << 16);
}

// Read access to a picture's pixels; what the factorial tables need of an image.
// Used through references only: copying or moving through the base would slice.
class PixelSource {
  public:
    PixelSource(const PixelSource&) = delete;
    PixelSource& operator=(const PixelSource&) = delete;
    virtual ~PixelSource() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Outside the picture the result is all bits set.
    virtual TColor Pixel(int x, int y) const = 0;

  protected:
    PixelSource() = default;
};

} // namespace velbor
