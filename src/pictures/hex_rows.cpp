/*
 * Paints hex-row pixels into a canvas, per pixel through the entry parse or via HexPixelPainter,
 * which writes canvas words and restores pixelText at Finish.
 */
#include "pictures/hex_rows.h"

#include "base/entry_parse.h"

namespace velbor {

int HexPairValue(std::string_view row, int c, std::string& pixelText) {
    // Pixel c starts at zero-based index 2c-2: c = 3 reads characters 4 and 5.
    const auto first = static_cast<std::size_t>(2 * c - 2);
    pixelText.assign(1, '$');
    // Past the row's end the parse sees "$" alone.
    if (first < row.size()) {
        pixelText += row.substr(first, 2);
    }
    return EntryParse(std::string_view(pixelText));
}

void PaintHexPixel(Canvas& canvas, std::string_view row, int c, int y, TColor weight,
                   PaintMode mode, std::string& pixelText) {
    const auto value = static_cast<TColor>(HexPairValue(row, c, pixelText));
    if (mode == PaintMode::Overwrite) {
        canvas.SetPixel(c, y, value * weight);
    } else {
        // Outside the canvas the read gives all bits set; the write there is dropped
        // anyway, so the wrapped sum never lands anywhere.
        canvas.SetPixel(c, y, canvas.Pixel(c, y) + value * weight);
    }
}

void HexPixelPainter::Finish() {
    // The per-pixel path already left pixelText set, and with no pixel painted there is nothing to
    // restore.
    if (words_.words == nullptr || lastC_ == 0) {
        return;
    }
    HexPairValue(lastRow_, lastC_, pixelText_);
    canvas_.WordsWritten();
}

void PaintHexRow(Canvas& canvas, std::string_view row, int y, int count, TColor weight,
                 PaintMode mode, std::string& pixelText) {
    HexPixelPainter painter(canvas, pixelText);
    painter.PaintColumns(std::array{HexRowAt{row, y}}, count, weight, mode);
    painter.Finish();
}

} // namespace velbor
