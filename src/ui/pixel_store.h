#pragma once

#include "base/canvas.h"
#include "ui/types.h"

#include <cstdint>
#include <vector>

// The pixels of an image control: a picture held in place, read-only, until the first
// write, which works on a copy of its own.
class PixelStore {
  public:
    // Holds `picture` in place; it must outlive the store's use of it.
    void Hold(PixelRows picture);
    // A picture of its own, `width` by `height`, all white.
    void MakeWhite(int width, int height);
    // The picture held in place becomes a copy of its own, top-down, the unused byte 0xFF.
    void MakeOwn();

    bool Empty() const { return rows_.top == nullptr; }
    const PixelRows& Rows() const { return rows_; }
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < rows_.width && y < rows_.height;
    }
    // Both for a point inside only.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // The store's own pixels (made own first), in screen order.
    velbor::PixelWords Words();

  private:
    PixelRows rows_;
    std::vector<std::uint32_t> own_;
};
