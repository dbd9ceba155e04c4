#include "pictures/portrait.h"

namespace velbor {
namespace {

constexpr int kMiddleRow = (kPortraitHeight + 1) / 2;
constexpr int kPartnerSum = kPortraitHeight + 1;

// Rows first, first + 2, ... up to the middle, each with its partner 90 - r, column by column.
void PaintPairPass(Canvas& canvas, StartupPortraitStorage& storage, int first, TColor weight) {
    for (int r = first; r < kMiddleRow; r += 2) {
        const std::string& top = storage.PortraitRows[r];
        const std::string& bottom = storage.PortraitRows[kPartnerSum - r];
        for (int c = 1; c <= kPortraitWidth; ++c) {
            PaintHexPixel(canvas, top, c, r, weight, PaintMode::Add, storage.PixelText);
            PaintHexPixel(canvas, bottom, c, kPartnerSum - r, weight, PaintMode::Add,
                          storage.PixelText);
        }
    }
}

void PaintMiddleRow(Canvas& canvas, StartupPortraitStorage& storage, TColor weight) {
    PaintHexRow(canvas, storage.PortraitRows[kMiddleRow], kMiddleRow, kPortraitWidth, weight,
                PaintMode::Add, storage.PixelText);
}

} // namespace

void PaintPortrait(Canvas& canvas, const PortraitRowSets& sets, StartupPortraitStorage& storage) {
    storage.PortraitRows.Load(sets[0]);
    for (int r = 1; r <= kPortraitHeight; ++r) {
        PaintHexRow(canvas, storage.PortraitRows[r], r, kPortraitWidth, kBlueWeight,
                    PaintMode::Overwrite, storage.PixelText);
    }

    storage.PortraitRows.Load(sets[1]);
    PaintPairPass(canvas, storage, 1, kRedWeight);
    PaintMiddleRow(canvas, storage, kRedWeight);
    PaintPairPass(canvas, storage, 2, kGreenWeight);

    storage.PortraitRows.Load(sets[2]);
    PaintPairPass(canvas, storage, 1, kGreenWeight);
    PaintMiddleRow(canvas, storage, kGreenWeight);
    PaintPairPass(canvas, storage, 2, kRedWeight);
}

} // namespace velbor
