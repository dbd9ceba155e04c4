/*
 * Paints the swap picture from two sets of text rows onto an in-memory canvas and checks every
 * pixel. The canvas pixel at column c and row r must have no red, green from set 1 and blue from
 * set 0, both read with PairAt from row r-1 at column c. Row 0 and column 0 stay white. The rows
 * come either from a seeded random generator or from a copy of the built-in rows. Further tests
 * check that earlier canvas contents are overwritten, that the last pair and last row never reach
 * the canvas, that painting twice changes nothing, and the exact count of canvas reads and writes.
 */
#include "memory_canvas.h"
#include "picture_rows.h"
#include "pictures/builtin_rows.h"
#include "pictures/swap_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using velbor::kSwapPictureHeight;
using velbor::kSwapPictureWidth;

// Image1 is exactly the picture's size, so its last column and last row are dropped.
constexpr int kImageWidth = 51;
constexpr int kImageHeight = 75;

using OwnedSwapRows = OwnedRowSets<2, kSwapPictureHeight>;

// Each test passes its own seed, so the tests paint different random rows.
OwnedSwapRows RandomSwapRows(unsigned seed) {
    return OwnedSwapRows::Random(seed, kSwapPictureWidth);
}

OwnedSwapRows BuiltInCopy() {
    return OwnedSwapRows::CopyOf(velbor::BuiltInSwapRows());
}

// Canvases are not movable, so the painted one is handed out on the heap.
std::unique_ptr<MemoryCanvas> Paint(const OwnedSwapRows& rows) {
    auto canvas = std::make_unique<MemoryCanvas>(kImageWidth, kImageHeight);
    velbor::PaintSwapPicture(*canvas, rows.Views());
    return canvas;
}

void ExpectPictureMatchesRowSets(const MemoryCanvas& canvas, const OwnedSwapRows& rows) {
    // Both loops start at 1 because canvas row 1 shows row index 0 of each set.
    for (int r = 1; r < kImageHeight; ++r) {
        for (int c = 1; c < kImageWidth; ++c) {
            const velbor::TColor expected =
                velbor::RGBColor(0, PairAt(rows.sets[1][r - 1], c), PairAt(rows.sets[0][r - 1], c));
            ASSERT_EQ(canvas.At(c, r), expected) << "picture pixel " << c << "," << r;
        }
    }
    // Column 0 and row 0 must stay kWhite, which means the picture is shifted one pixel right and
    // one pixel down.
    for (int y = 0; y < kImageHeight; ++y) {
        EXPECT_EQ(canvas.At(0, y), MemoryCanvas::kWhite) << "column 0, y " << y;
    }
    for (int x = 0; x < kImageWidth; ++x) {
        EXPECT_EQ(canvas.At(x, 0), MemoryCanvas::kWhite) << "row 0, x " << x;
    }
}

struct SwapSource {
    const char* name;
    // A function rather than stored rows, so each test builds its own copy of the row sets.
    OwnedSwapRows (*rows)();
};

const SwapSource kSources[] = {
    {"random_rows", [] { return RandomSwapRows(5); }},
    {"built_in_rows", BuiltInCopy},
};

void PrintTo(const SwapSource& s, std::ostream* os) {
    *os << s.name;
}

class SwapPictureTest : public testing::TestWithParam<SwapSource> {};

TEST_P(SwapPictureTest, BlueAndGreenLandOnTheirPixelsWithNoRed) {
    const OwnedSwapRows rows = GetParam().rows();
    ExpectPictureMatchesRowSets(*Paint(rows), rows);
}

INSTANTIATE_TEST_SUITE_P(Rows, SwapPictureTest, testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SwapPicture, OverwritesWhateverTheCanvasHeld) {
    const OwnedSwapRows rows = RandomSwapRows(23);
    MemoryCanvas canvas(kImageWidth, kImageHeight);
    // The inner pixels are prefilled with red 200, a colour the painter never produces, so any
    // pixel it skips fails the check.
    for (int y = 1; y < kImageHeight; ++y) {
        for (int x = 1; x < kImageWidth; ++x) {
            canvas.SetPixel(x, y, velbor::RGBColor(200, 100, 50));
        }
    }
    velbor::PaintSwapPicture(canvas, rows.Views());
    ExpectPictureMatchesRowSets(canvas, rows);
}

TEST(SwapPicture, LastPixelAndLastRowDoNotReachTheCanvas) {
    const OwnedSwapRows rows = RandomSwapRows(29);
    OwnedSwapRows changed = rows;
    for (auto& set : changed.sets) {
        for (auto& row : set) {
            // The two characters at offset 100 of every row are toggled between "00" and "01", and
            // each set's last row becomes repeated "5A"; the painted pixels must still be
            // identical.
            row.replace(100, 2, row.substr(100, 2) == "00" ? "01" : "00");
        }
        set.back() = RepeatedRow("5A", kSwapPictureWidth);
    }
    EXPECT_EQ(Paint(changed)->Pixels(), Paint(rows)->Pixels());
}

TEST(SwapPicture, PaintingTwiceLeavesTheSamePixels) {
    const OwnedSwapRows rows = RandomSwapRows(31);
    MemoryCanvas canvas(kImageWidth, kImageHeight);
    velbor::PaintSwapPicture(canvas, rows.Views());
    const std::vector<velbor::TColor> first = canvas.Pixels();
    velbor::PaintSwapPicture(canvas, rows.Views());
    EXPECT_EQ(canvas.Pixels(), first);
}

TEST(SwapPicture, OneCanvasCallPerPixelAndPass) {
    MemoryCanvas canvas(kImageWidth, kImageHeight);
    velbor::PaintSwapPicture(canvas, RandomSwapRows(37).Views());
    // The canvas has 51 × 75 = 3825 pixels, row 0 and column 0 included, which means two writes
    // and one read for each pixel.
    EXPECT_EQ(canvas.writes, 7650);
    EXPECT_EQ(canvas.reads, 3825);
}

} // namespace
