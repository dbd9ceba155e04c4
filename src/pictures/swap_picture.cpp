/*
 * Paints the two-plane picture row by row. The blue set overwrites each row, then the green set is
 * added onto it. One local slot table and one parse text serve both passes and end with the call.
 */
#include "pictures/swap_picture.h"

#include <string>

namespace velbor {

void PaintSwapPicture(Canvas& canvas, const SwapRowSets& sets) {
    RowTable<kSwapPictureHeight> SwapRows;
    std::string pixelText;

    SwapRows.Load(sets[0]);
    for (int r = 1; r <= kSwapPictureHeight; ++r) {
        PaintHexRow(canvas, SwapRows[r], r, kSwapPictureWidth, kBlueWeight, PaintMode::Overwrite,
                    pixelText);
    }
    SwapRows.Load(sets[1]);
    for (int r = 1; r <= kSwapPictureHeight; ++r) {
        PaintHexRow(canvas, SwapRows[r], r, kSwapPictureWidth, kGreenWeight, PaintMode::Add,
                    pixelText);
    }
}

} // namespace velbor
