/*
 * Tests how a pixel's two hex digits are read from a row and how rows are painted onto a
 * MemoryCanvas. HexPairValue, which also fills in the pixel's text, and HexPairOf are checked
 * against a table and against each other over every pair of characters. PaintHexRow is checked for
 * building a colour by overwrite then add, for where it places pixels, for how many it paints and
 * for the right-edge clip, using the canvas's read and write counts.
 */
#include "memory_canvas.h"
#include "picture_rows.h"
#include "pictures/hex_rows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using velbor::RGBColor;

// One table row. Pixel n, counting from 1, is read from characters 2n−2 and 2n−1 of row. For
// example, pixel 2 of "1F2E3D" is "2E", which is 0x2E.
struct PairCase {
    const char* name;
    const char* row;
    int pixel;
    int expected;
};

// Lets gtest show a failing case by its row and pixel instead of as raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.row << " pixel " << c.pixel;
}

const PairCase kPairCases[] = {
    {"pair_00_is_zero", "00", 1, 0},
    {"pair_FF_is_255", "FF", 1, 255},
    {"pair_8A_is_138", "8A", 1, 138},
    {"more_significant_digit_comes_first", "0A", 1, 10},
    {"first_two_characters_are_pixel_1", "1F2E3D", 1, 0x1F},
    {"middle_pair", "1F2E3D", 2, 0x2E},
    {"last_two_characters_are_pixel_n", "1F2E3D", 3, 0x3D},
};

class HexPairValueTest : public testing::TestWithParam<PairCase> {};

TEST_P(HexPairValueTest, ReadsTheDigitPairOfThePixel) {
    const PairCase& c = GetParam();
    std::string pixelText;
    EXPECT_EQ(velbor::HexPairValue(c.row, c.pixel, pixelText), c.expected);
    EXPECT_EQ(velbor::HexPairOf(c.row, c.pixel), c.expected);
    const std::string row(c.row);
    // The returned text is the pixel's own two characters as DollarText shows them. For pixel 3
    // the substring starts at 2·3−2 = 4.
    EXPECT_EQ(pixelText, DollarText(row.substr(static_cast<std::size_t>(2 * c.pixel - 2), 2)));
}

INSTANTIATE_TEST_SUITE_P(Table, HexPairValueTest, testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The painters' fast reading of a pair gives what the entry parse of its text gives, for
// every pair of characters and for rows that end inside the pair.
TEST(HexPairOf, AgreesWithTheEntryParseOfTheDollarText) {
    std::string text;
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        // A one-character row checks pixel 1 with its second digit missing and pixel 2 lying
        // wholly past the end of the row.
        ASSERT_EQ(velbor::HexPairOf(one, 1), velbor::HexPairValue(one, 1, text)) << a;
        ASSERT_EQ(velbor::HexPairOf(one, 2), velbor::HexPairValue(one, 2, text)) << a;
        for (int b = 0; b < 256; ++b) {
            const std::string pair = one + static_cast<char>(b);
            ASSERT_EQ(velbor::HexPairOf(pair, 1), velbor::HexPairValue(pair, 1, text))
                << a << " " << b;
        }
    }
}

TEST(PaintHexRow, OverwriteThenAddsBuildTheColourOnWhite) {
    MemoryCanvas canvas(3, 2);
    std::string text;
    // Overwrite on white sets blue to 0xC8 = 200 and clears red and green. The later Add calls
    // fill in red 0x42 = 66 and green 0x88 = 136 and leave blue as it is.
    velbor::PaintHexRow(canvas, "C8", 1, 1, velbor::kBlueWeight, velbor::PaintMode::Overwrite,
                        text);
    EXPECT_EQ(canvas.At(1, 1), RGBColor(0, 0, 200));
    velbor::PaintHexRow(canvas, "42", 1, 1, velbor::kRedWeight, velbor::PaintMode::Add, text);
    EXPECT_EQ(canvas.At(1, 1), RGBColor(66, 0, 200));
    velbor::PaintHexRow(canvas, "88", 1, 1, velbor::kGreenWeight, velbor::PaintMode::Add, text);
    EXPECT_EQ(canvas.At(1, 1), RGBColor(66, 136, 200));
}

TEST(PaintHexRow, PaintsPixelCAtColumnCOfRowYAndNothingElse) {
    MemoryCanvas canvas(4, 3);
    std::string text;
    // The arguments are row y = 2 and a count of 2 pixels. Pixel c goes to column c, so column 0
    // stays white.
    velbor::PaintHexRow(canvas, "0102", 2, 2, velbor::kGreenWeight, velbor::PaintMode::Overwrite,
                        text);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            velbor::TColor expected = MemoryCanvas::kWhite;
            if (y == 2 && x == 1) {
                expected = RGBColor(0, 1, 0);
            } else if (y == 2 && x == 2) {
                expected = RGBColor(0, 2, 0);
            }
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(PaintHexRow, PaintsOnlyCountPixels) {
    MemoryCanvas canvas(4, 2);
    std::string text;
    // A count of 2 stops after two of the row's three pixels: one write each, and nothing at
    // column 3.
    velbor::PaintHexRow(canvas, "101010", 1, 2, velbor::kRedWeight, velbor::PaintMode::Overwrite,
                        text);
    EXPECT_EQ(canvas.At(2, 1), RGBColor(16, 0, 0));
    EXPECT_EQ(canvas.At(3, 1), MemoryCanvas::kWhite);
    EXPECT_EQ(canvas.writes, 2);
}

TEST(PaintHexRow, PixelAtTheCanvasWidthIsDroppedInBothModes) {
    MemoryCanvas canvas(2, 2);
    std::string text;
    // Pixel 2 falls at x = 2, one beyond the last column.
    velbor::PaintHexRow(canvas, "C8C8", 1, 2, velbor::kBlueWeight, velbor::PaintMode::Overwrite,
                        text);
    velbor::PaintHexRow(canvas, "4242", 1, 2, velbor::kRedWeight, velbor::PaintMode::Add, text);
    const std::vector<velbor::TColor> expected = {MemoryCanvas::kWhite, MemoryCanvas::kWhite, //
                                                  MemoryCanvas::kWhite, RGBColor(66, 0, 200)};
    EXPECT_EQ(canvas.Pixels(), expected);
    // Both pixels of both calls reach the canvas, and Add reads each pixel before writing it. That
    // gives 4 writes and 2 reads, even though only (1, 1) changes.
    EXPECT_EQ(canvas.writes, 4);
    EXPECT_EQ(canvas.reads, 2);
}

} // namespace
