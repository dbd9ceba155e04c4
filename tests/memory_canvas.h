#pragma once

#include "base/canvas.h"

#include <cstddef>
#include <vector>

// An in-memory canvas with the image control's rules: white when made, reads outside
// give all bits set, writes outside are dropped. It counts every call it gets. With
// `offerWords` it also hands painters its pixels as words.
class MemoryCanvas : public velbor::Canvas {
  public:
    static constexpr velbor::TColor kWhite = 0x00FFFFFF;

    MemoryCanvas(int width, int height, bool offerWords = false)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), kWhite),
          offerWords_(offerWords) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    velbor::TColor Pixel(int x, int y) const override {
        ++reads;
        return Inside(x, y) ? pixels_[Index(x, y)] : 0xFFFFFFFF;
    }

    void SetPixel(int x, int y, velbor::TColor color) override {
        ++writes;
        if (Inside(x, y)) {
            pixels_[Index(x, y)] = color;
        }
    }

    velbor::PixelWords Words() override {
        if (!offerWords_) {
            return {};
        }
        return {pixels_.data(), width_, height_, false};
    }
    void WordsWritten() override { ++wordsWritten; }

    // Reads without counting, for checks.
    velbor::TColor At(int x, int y) const { return pixels_[Index(x, y)]; }
    const std::vector<velbor::TColor>& Pixels() const { return pixels_; }

    mutable long reads = 0;
    long writes = 0;
    long wordsWritten = 0;

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

    int width_;
    int height_;
    std::vector<velbor::TColor> pixels_;
    bool offerWords_;
};
