#pragma once

#include "base/canvas.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace velbor {

// Where each colour plane goes inside a TColor (0x00BBGGRR).
inline constexpr TColor kBlueWeight = 65536;
inline constexpr TColor kGreenWeight = 256;
inline constexpr TColor kRedWeight = 1;

enum class PaintMode {
    Overwrite, // pixel := value * weight
    Add,       // pixel := pixel read back + value * weight
};

// Value 0..255 of pixel c (counted from 1) of a hex row: characters 2c-1 and 2c,
// written after a "$" into pixelText and read back with the entry parse.
int HexPairValue(std::string_view row, int c, std::string& pixelText);

// The value HexPairValue reads, without writing the text: up to two hex digits from
// character 2c-1 on, ending at the first that is not one (0 where the row ends first).
inline int HexPairOf(std::string_view row, int c) {
    const auto digit = [](char ch) {
        if (ch >= '0' && ch <= '9') {
            return ch - '0';
        }
        if (ch >= 'A' && ch <= 'F') {
            return ch - 'A' + 10;
        }
        if (ch >= 'a' && ch <= 'f') {
            return ch - 'a' + 10;
        }
        return -1;
    };
    const auto first = static_cast<std::size_t>(2 * c - 2);
    int value = 0;
    for (std::size_t i = first; i < first + 2 && i < row.size(); ++i) {
        const int d = digit(row[i]);
        if (d < 0) {
            break;
        }
        value = value * 16 + d;
    }
    return value;
}

// One canvas operation (or one read-and-write pair) for pixel c of the row, painted at
// canvas point (c, y): text positions map to canvas points without shifting by one.
void PaintHexPixel(Canvas& canvas, std::string_view row, int c, int y, TColor weight,
                   PaintMode mode, std::string& pixelText);

// Pixels 1..count of the row, left to right, into canvas row y.
void PaintHexRow(Canvas& canvas, std::string_view row, int y, int count, TColor weight,
                 PaintMode mode, std::string& pixelText);

// Paints hex pixels one at a time, as PaintHexPixel does, but straight into the canvas's
// words where it has them: the same reads and writes in the same order, without a call
// and a repaint request for each. Finish reports the words written and leaves in
// pixelText the text of the last pixel painted, as the calls would have.
class HexPixelPainter {
  public:
    HexPixelPainter(Canvas& canvas, std::string& pixelText)
        : canvas_(canvas), words_(canvas.Words()), pixelText_(pixelText) {}
    HexPixelPainter(const HexPixelPainter&) = delete;
    HexPixelPainter& operator=(const HexPixelPainter&) = delete;

    void Paint(std::string_view row, int c, int y, TColor weight, PaintMode mode) {
        if (words_.words == nullptr) {
            PaintHexPixel(canvas_, row, c, y, weight, mode, pixelText_);
            return;
        }
        KeepPair(row, c);
        if (!words_.Inside(c, y)) {
            return; // the read there gives all bits set and the write is dropped
        }
        const auto value = static_cast<TColor>(HexPairOf(row, c)) * weight;
        std::uint32_t& word = words_.At(c, y);
        word = words_.Word(mode == PaintMode::Overwrite ? value : words_.Color(word) + value);
    }

    void Finish();

  private:
    void KeepPair(std::string_view row, int c) {
        const auto first = static_cast<std::size_t>(2 * c - 2);
        lastPairLength_ = first < row.size() ? std::min<std::size_t>(2, row.size() - first) : 0;
        for (std::size_t i = 0; i < lastPairLength_; ++i) {
            lastPair_[i] = row[first + i];
        }
        painted_ = true;
    }

    Canvas& canvas_;
    const PixelWords words_;
    std::string& pixelText_;
    std::array<char, 2> lastPair_{};
    std::size_t lastPairLength_ = 0;
    bool painted_ = false;
};

// A table of text slots indexed from 1, as the painters load their row sets.
template <int N> class RowTable {
  public:
    static constexpr int kSlots = N;

    std::string& operator[](int r) { return slots_[static_cast<std::size_t>(r - 1)]; }
    const std::string& operator[](int r) const { return slots_[static_cast<std::size_t>(r - 1)]; }

    template <typename Rows> void Load(const Rows& rows) {
        for (int r = 1; r <= N; ++r) {
            (*this)[r] = std::string(rows[static_cast<std::size_t>(r - 1)]);
        }
    }

  private:
    std::array<std::string, N> slots_;
};

} // namespace velbor
