#pragma once

#include "base/color.h"

#include <cstddef>
#include <cstdint>

namespace velbor {

// A canvas's pixels in memory: pixel (x, y) is the word words[y * width + x], a TColor as
// it is or, in screen order, 0xFFRRGGBB. Color and Word convert as Pixel and SetPixel do.
struct PixelWords {
    std::uint32_t* words = nullptr;
    int width = 0;
    int height = 0;
    bool screenOrder = false;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t& At(int x, int y) const {
        return words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
    // Screen order is TColor's bytes the other way round, one byte up: a byte swap and a
    // shift, which compilers do not find in the spelt-out masks.
    TColor Color(std::uint32_t word) const {
        return screenOrder ? __builtin_bswap32(word) >> 8 : word;
    }
    std::uint32_t Word(TColor color) const {
        return screenOrder ? 0xFF000000u | __builtin_bswap32(color) >> 8 : color;
    }
};

// A picture that can be painted pixel by pixel. Reads and writes outside it change
// nothing; a read there gives all bits set.
class Canvas : public PixelSource {
  public:
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    virtual void SetPixel(int x, int y, TColor color) = 0;

    // The pixels in memory for painters that visit thousands of them, or null words where
    // there are none (only Pixel and SetPixel reach the pixels then). What is written
    // through them shows once the painter calls WordsWritten.
    virtual PixelWords Words() { return {}; }
    virtual void WordsWritten() {}

  protected:
    Canvas() = default;
};

} // namespace velbor
