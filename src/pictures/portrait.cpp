/*
 * Paints the portrait into the canvas in three passes, one for each row set, and reuses the one
 * slot table in storage, which each Load refills. The first pass overwrites every row with the
 * blue weight. The next two passes add red and green weights: each paints row r together with its
 * partner 90 - r, then paints the middle row on its own. Finish is called once, after the last
 * pass.
 */
#include "pictures/portrait.h"

namespace velbor {
namespace {

// (89 + 1) / 2 = 45, and row 45 is its own partner (90 - 45 = 45), so the pair passes stop below
// it.
constexpr int kMiddleRow = (kPortraitHeight + 1) / 2;
constexpr int kPartnerSum = kPortraitHeight + 1;

// Rows first, first + 2, ... up to the middle, each with its partner 90 - r, column by column.
void PaintPairPass(HexPixelPainter& painter, const StartupPortraitStorage& storage, int first,
                   TColor weight) {
    // With first = 1 the rows are 1, 3, ..., 43, paired with 89, ..., 47. With first = 2 they are
    // 2, ..., 44, paired with 88, ..., 46. An odd row always gets an odd partner, so one weight
    // suits both rows of a pair.
    for (int r = first; r < kMiddleRow; r += 2) {
        const int partner = kPartnerSum - r;
        painter.PaintColumns(std::array{HexRowAt{storage.PortraitRows[r], r},
                                        HexRowAt{storage.PortraitRows[partner], partner}},
                             kPortraitWidth, weight, PaintMode::Add);
    }
}

void PaintMiddleRow(HexPixelPainter& painter, const StartupPortraitStorage& storage,
                    TColor weight) {
    painter.PaintColumns(std::array{HexRowAt{storage.PortraitRows[kMiddleRow], kMiddleRow}},
                         kPortraitWidth, weight, PaintMode::Add);
}

} // namespace

void PaintPortrait(Canvas& canvas, const PortraitRowSets& sets, StartupPortraitStorage& storage) {
    HexPixelPainter painter(canvas, storage.PixelText);
    storage.PortraitRows.Load(sets[0]);
    for (int r = 1; r <= kPortraitHeight; ++r) {
        // Overwrite is used for the blue pass only, so the later Add passes build on that plane
        // rather than on what the canvas held before.
        painter.PaintColumns(std::array{HexRowAt{storage.PortraitRows[r], r}}, kPortraitWidth,
                             kBlueWeight, PaintMode::Overwrite);
    }

    storage.PortraitRows.Load(sets[1]);
    PaintPairPass(painter, storage, 1, kRedWeight);
    // Row 45 is odd, so it takes the odd-row weight of set 2, as the pair pass from row 1 does.
    PaintMiddleRow(painter, storage, kRedWeight);
    PaintPairPass(painter, storage, 2, kGreenWeight);

    storage.PortraitRows.Load(sets[2]);
    PaintPairPass(painter, storage, 1, kGreenWeight);
    PaintMiddleRow(painter, storage, kGreenWeight);
    PaintPairPass(painter, storage, 2, kRedWeight);
    painter.Finish();
}

} // namespace velbor
