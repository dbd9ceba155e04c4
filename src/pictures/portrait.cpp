#include "pictures/portrait.h"

namespace velbor {
namespace {

constexpr int kMiddleRow = (kPortraitHeight + 1) / 2;
constexpr int kPartnerSum = kPortraitHeight + 1;

// Rows first, first + 2, ... up to the middle, each with its partner 90 - r, column by column.
void PaintPairPass(HexPixelPainter& painter, const StartupPortraitStorage& storage, int first,
                   TColor weight) {
    for (int r = first; r < kMiddleRow; r += 2) {
        const std::string& top = storage.PortraitRows[r];
        const std::string& bottom = storage.PortraitRows[kPartnerSum - r];
        for (int c = 1; c <= kPortraitWidth; ++c) {
            painter.Paint(top, c, r, weight, PaintMode::Add);
            painter.Paint(bottom, c, kPartnerSum - r, weight, PaintMode::Add);
        }
    }
}

void PaintMiddleRow(HexPixelPainter& painter, const StartupPortraitStorage& storage,
                    TColor weight) {
    for (int c = 1; c <= kPortraitWidth; ++c) {
        painter.Paint(storage.PortraitRows[kMiddleRow], c, kMiddleRow, weight, PaintMode::Add);
    }
}

} // namespace

void PaintPortrait(Canvas& canvas, const PortraitRowSets& sets, StartupPortraitStorage& storage) {
    HexPixelPainter painter(canvas, storage.PixelText);
    storage.PortraitRows.Load(sets[0]);
    for (int r = 1; r <= kPortraitHeight; ++r) {
        for (int c = 1; c <= kPortraitWidth; ++c) {
            painter.Paint(storage.PortraitRows[r], c, r, kBlueWeight, PaintMode::Overwrite);
        }
    }

    storage.PortraitRows.Load(sets[1]);
    PaintPairPass(painter, storage, 1, kRedWeight);
    PaintMiddleRow(painter, storage, kRedWeight);
    PaintPairPass(painter, storage, 2, kGreenWeight);

    storage.PortraitRows.Load(sets[2]);
    PaintPairPass(painter, storage, 1, kGreenWeight);
    PaintMiddleRow(painter, storage, kGreenWeight);
    PaintPairPass(painter, storage, 2, kRedWeight);
    painter.Finish();
}

} // namespace velbor
