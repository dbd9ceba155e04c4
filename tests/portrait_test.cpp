/*
 * Tests PaintPortrait on a MemoryCanvas the size of Image2: which row set feeds which colour
 * plane, that the border and the rows below stay white, that pixel 105 of each row lands outside
 * the canvas, how many canvas calls a paint costs, what the startup storage keeps afterwards, and
 * that painting through pixel words leaves the same pixels as painting through calls.
 */
#include "memory_canvas.h"
#include "picture_rows.h"
#include "pictures/builtin_rows.h"
#include "pictures/portrait.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using velbor::kPortraitHeight;
using velbor::kPortraitWidth;

// Image2 is 105 x 97; the picture's last column falls one beyond it.
constexpr int kImageWidth = 105;
constexpr int kImageHeight = 97;

using OwnedPortraitRows = OwnedRowSets<3, kPortraitHeight>;

OwnedPortraitRows RandomPortraitRows(unsigned seed) {
    return OwnedPortraitRows::Random(seed, kPortraitWidth);
}

OwnedPortraitRows CopyOf(const velbor::PortraitRowSets& views) {
    return OwnedPortraitRows::CopyOf(views);
}

// Canvases are not movable, so the painted one is handed out on the heap. The painter
// writes the words of a canvas that offers them; the pixel calls reach every other.
std::unique_ptr<MemoryCanvas> Paint(const velbor::PortraitRowSets& sets, bool words = false) {
    auto canvas = std::make_unique<MemoryCanvas>(kImageWidth, kImageHeight, words);
    // Fresh storage for each paint, so nothing is carried over from an earlier one.
    velbor::StartupPortraitStorage storage;
    velbor::PaintPortrait(*canvas, sets, storage);
    return canvas;
}

// Blue from set 1; odd rows take red from set 2 and green from set 3, even rows the reverse.
void ExpectPictureMatchesRowSets(const MemoryCanvas& canvas, const OwnedPortraitRows& rows) {
    for (int r = 1; r <= kPortraitHeight; ++r) {
        const std::string& s1 = rows.sets[0][r - 1];
        const std::string& s2 = rows.sets[1][r - 1];
        const std::string& s3 = rows.sets[2][r - 1];
        const bool odd = r % 2 == 1;
        // Columns 1 to 104 only: pixel 105 lands at x = 105, outside the canvas.
        for (int c = 1; c < kImageWidth; ++c) {
            const int red = odd ? PairAt(s2, c) : PairAt(s3, c);
            const int green = odd ? PairAt(s3, c) : PairAt(s2, c);
            const velbor::TColor expected = velbor::RGBColor(red, green, PairAt(s1, c));
            ASSERT_EQ(canvas.At(c, r), expected) << "picture pixel " << c << "," << r;
        }
    }
}

void ExpectBorderWhite(const MemoryCanvas& canvas) {
    int white = 0;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            if (x == 0 || y == 0 || y > kPortraitHeight) {
                EXPECT_EQ(canvas.At(x, y), MemoryCanvas::kWhite) << x << "," << y;
                ++white;
            }
        }
    }
    // 929 = 105 pixels of row 0, plus 89 of column 0 in rows 1 to 89, plus 7 rows of 105 below row
    // 89 (735).
    EXPECT_EQ(white, 929);
}

TEST(Portrait, RandomRowSetsLandOnThePlanesOfTheirRows) {
    const OwnedPortraitRows rows = RandomPortraitRows(7);
    const auto canvas = Paint(rows.Views());
    ExpectPictureMatchesRowSets(*canvas, rows);
    ExpectBorderWhite(*canvas);
}

TEST(Portrait, BuiltInRowsLandOnThePlanesOfTheirRows) {
    const OwnedPortraitRows rows = CopyOf(velbor::BuiltInPortraitRows());
    const auto canvas = Paint(velbor::BuiltInPortraitRows());
    ExpectPictureMatchesRowSets(*canvas, rows);
    ExpectBorderWhite(*canvas);
}

TEST(Portrait, EveryRowGetsEachPlaneOnceIncludingTheMiddleRow) {
    OwnedPortraitRows rows;
    const char* pairs[] = {"30", "50", "70"};
    for (std::size_t s = 0; s < 3; ++s) {
        // Every pixel of the first set is 30, the second 50, the third 70, so an odd row must read
        // red 50, green 70, blue 30 and an even row red 70, green 50; rows 44 to 46 bracket the
        // middle row 45, and columns 1 and 104 are the first and last on the canvas.
        rows.sets[s].assign(kPortraitHeight, RepeatedRow(pairs[s], kPortraitWidth));
    }
    const auto canvas = Paint(rows.Views());
    for (const int r : {1, 2, 44, 45, 46, 88, 89}) {
        const velbor::TColor expected =
            r % 2 == 1 ? velbor::RGBColor(0x50, 0x70, 0x30) : velbor::RGBColor(0x70, 0x50, 0x30);
        EXPECT_EQ(canvas->At(1, r), expected) << "row " << r;
        EXPECT_EQ(canvas->At(104, r), expected) << "row " << r;
    }
}

TEST(Portrait, LastPixelOfAnyRowDoesNotReachTheCanvas) {
    const OwnedPortraitRows rows = RandomPortraitRows(11);
    OwnedPortraitRows lastChanged = rows;
    OwnedPortraitRows secondLastChanged = rows;
    for (std::size_t s = 0; s < 3; ++s) {
        for (std::size_t r = 0; r < kPortraitHeight; ++r) {
            // Offset 208 is pixel 105's pair, replaced by a value sure to differ from it; offset
            // 206 is pixel 104's.
            lastChanged.sets[s][r].replace(208, 2,
                                           rows.sets[s][r].substr(208, 2) == "00" ? "01" : "00");
            secondLastChanged.sets[s][r].replace(206, 2, "00");
        }
    }
    const auto reference = Paint(rows.Views());
    // Pixel 105 never reaches the canvas, so changing its pair in every row of every set leaves
    // every pixel as it was.
    EXPECT_EQ(Paint(lastChanged.Views())->Pixels(), reference->Pixels());
    // The same kind of change one pixel to the left does show.
    EXPECT_NE(Paint(secondLastChanged.Views())->Pixels(), reference->Pixels());
}

TEST(Portrait, PaintingTwiceLeavesTheSamePixels) {
    const OwnedPortraitRows rows = RandomPortraitRows(13);
    MemoryCanvas canvas(kImageWidth, kImageHeight);
    velbor::StartupPortraitStorage storage;
    velbor::PaintPortrait(canvas, rows.Views(), storage);
    const std::vector<velbor::TColor> first = canvas.Pixels();
    velbor::PaintPortrait(canvas, rows.Views(), storage);
    // Painting the same rows again with the same storage must not drift from the first result.
    EXPECT_EQ(canvas.Pixels(), first);
}

TEST(Portrait, OneCanvasCallPerPixelAndPassWithoutCaching) {
    MemoryCanvas canvas(kImageWidth, kImageHeight);
    velbor::StartupPortraitStorage storage;
    velbor::PaintPortrait(canvas, RandomPortraitRows(17).Views(), storage);
    // Writes are 3 passes × 89 rows × 105 pixels = 28035, the out-of-canvas pixel included; reads
    // are one per pixel in two of the passes, 2 × 9345 = 18690.
    EXPECT_EQ(canvas.writes, 28035);
    EXPECT_EQ(canvas.reads, 18690);
}

TEST(Portrait, StorageKeepsTheLastSetAndTheLastParsedPair) {
    const OwnedPortraitRows rows = RandomPortraitRows(19);
    for (const bool words : {false, true}) {
        MemoryCanvas canvas(kImageWidth, kImageHeight, words);
        velbor::StartupPortraitStorage storage;
        velbor::PaintPortrait(canvas, rows.Views(), storage);
        for (int r = 1; r <= kPortraitHeight; ++r) {
            // Index r of PortraitRows holds row r of the third set, counting from 1, whichever way
            // the canvas was painted.
            EXPECT_EQ(storage.PortraitRows[r], rows.sets[2][static_cast<std::size_t>(r - 1)]);
        }
        // The even pair pass of set 3 ends on row 44's partner, row 46, at its last pixel.
        EXPECT_EQ(storage.PixelText, DollarText(rows.sets[2][45].substr(208, 2)))
            << (words ? "words" : "calls");
    }
}

// Straight into the words, the passes leave what their pixel calls leave, the last column
// (outside the canvas) included, and the canvas hears of it once.
TEST(Portrait, WordsTakeThePixelsTheCallsWouldLeave) {
    const OwnedPortraitRows cases[] = {CopyOf(velbor::BuiltInPortraitRows()),
                                       RandomPortraitRows(23)};
    for (const OwnedPortraitRows& rows : cases) {
        const auto byCalls = Paint(rows.Views());
        const auto byWords = Paint(rows.Views(), true);
        EXPECT_EQ(byWords->Pixels(), byCalls->Pixels());
        // With words offered, not one Pixel or SetPixel call is made, and WordsWritten comes once
        // per paint.
        EXPECT_EQ(byWords->reads + byWords->writes, 0);
        EXPECT_EQ(byWords->wordsWritten, 1);
    }
}

} // namespace
