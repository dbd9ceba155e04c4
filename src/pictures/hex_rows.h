#pragma once

#include "base/canvas.h"

#include <array>
#include <cstdint>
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
    // Digit values by character, -1 where a character is none.
    static constexpr std::array<std::int8_t, 256> kDigits = [] {
        std::array<std::int8_t, 256> digits{};
        for (int ch = 0; ch < 256; ++ch) {
            digits[static_cast<std::size_t>(ch)] =
                static_cast<std::int8_t>(ch >= '0' && ch <= '9'   ? ch - '0'
                                         : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                                                  : -1);
        }
        return digits;
    }();
    const auto digitAt = [row](std::size_t i) {
        return i < row.size() ? kDigits[static_cast<unsigned char>(row[i])] : -1;
    };
    const auto first = static_cast<std::size_t>(2 * c - 2);
    if (first + 2 <= row.size()) {
        const int high = kDigits[static_cast<unsigned char>(row[first])];
        const int low = kDigits[static_cast<unsigned char>(row[first + 1])];
        if ((high | low) >= 0) {
            return high * 16 + low;
        }
    }
    const int high = digitAt(first);
    if (high < 0) {
        return 0;
    }
    const int low = digitAt(first + 1);
    return low < 0 ? high : high * 16 + low;
}

// One canvas operation (or one read-and-write pair) for pixel c of the row, painted at
// canvas point (c, y): text positions map to canvas points without shifting by one.
void PaintHexPixel(Canvas& canvas, std::string_view row, int c, int y, TColor weight,
                   PaintMode mode, std::string& pixelText);

// Pixels 1..count of the row, left to right, into canvas row y.
void PaintHexRow(Canvas& canvas, std::string_view row, int y, int count, TColor weight,
                 PaintMode mode, std::string& pixelText);

// One hex row and the canvas row it is painted into.
struct HexRowAt {
    std::string_view row;
    int y;
};

// Paints hex pixels as PaintHexPixel does, one at a time, but straight into the canvas's
// words where it has them: the same reads and writes in the same order, without a call
// and a repaint request for each. Finish reports the words written and leaves in
// pixelText the text of the last pixel painted, as the calls would have; the rows painted
// must stay unchanged until then.
class HexPixelPainter {
  public:
    HexPixelPainter(Canvas& canvas, std::string& pixelText)
        : canvas_(canvas), words_(canvas.Words()), pixelText_(pixelText) {}
    HexPixelPainter(const HexPixelPainter&) = delete;
    HexPixelPainter& operator=(const HexPixelPainter&) = delete;

    // Pixels 1..count of the rows, column by column: pixel c of each row in turn, then
    // pixel c + 1.
    template <std::size_t N>
    void PaintColumns(const std::array<HexRowAt, N>& rows, int count, TColor weight,
                      PaintMode mode) {
        if (words_.words == nullptr) {
            for (int c = 1; c <= count; ++c) {
                for (const HexRowAt& at : rows) {
                    PaintHexPixel(canvas_, at.row, c, at.y, weight, mode, pixelText_);
                }
            }
            return;
        }
        // One loop for each word order, so neither asks which one at every pixel.
        if (words_.screenOrder) {
            PaintWords<true>(rows, count, weight, mode);
        } else {
            PaintWords<false>(rows, count, weight, mode);
        }
        if (count >= 1) {
            lastRow_ = rows.back().row;
            lastC_ = count;
        }
    }

    void Finish();

  private:
    template <bool ScreenOrder, std::size_t N>
    void PaintWords(const std::array<HexRowAt, N>& rows, int count, TColor weight,
                    PaintMode mode) const {
        PixelWords words = words_;
        words.screenOrder = ScreenOrder;
        for (int c = 1; c <= count; ++c) {
            for (const HexRowAt& at : rows) {
                // Outside, the read gives all bits set and the write is dropped.
                if (words.Inside(c, at.y)) {
                    const auto value = static_cast<TColor>(HexPairOf(at.row, c)) * weight;
                    std::uint32_t& word = words.At(c, at.y);
                    word = words.Word(mode == PaintMode::Overwrite ? value
                                                                   : words.Color(word) + value);
                }
            }
        }
    }

    Canvas& canvas_;
    const PixelWords words_;
    std::string& pixelText_;
    std::string_view lastRow_;
    int lastC_ = 0;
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
