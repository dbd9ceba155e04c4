#pragma once

#include "base/canvas.h"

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

// One canvas operation (or one read-and-write pair) for pixel c of the row, painted at
// canvas point (c, y): text positions map to canvas points without shifting by one.
void PaintHexPixel(Canvas& canvas, std::string_view row, int c, int y, TColor weight,
                   PaintMode mode, std::string& pixelText);

// Pixels 1..count of the row, left to right, into canvas row y.
void PaintHexRow(Canvas& canvas, std::string_view row, int y, int count, TColor weight,
                 PaintMode mode, std::string& pixelText);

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
