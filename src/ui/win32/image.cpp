/*
 * Paints an image control's pixel canvas straight onto the form, with no window of its own.
 * Invalidate drops any cached scaled copy and asks the form for at most one redraw until the next
 * Paint. Paint clips the canvas to the control's size and converts that box to window pixels; when
 * the DPI changes the size, it rescales once and keeps the copy for later paints of the same size.
 */
#include "ui/scaled_pixels.h"
#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace win32_backend {
namespace {

class Win32ImagePeer final : public PaintedPeer<ImagePeer> {
  public:
    explicit Win32ImagePeer(TImage& image) : PaintedPeer(image), image_(image) {}

    // Painting the canvas pixel by pixel asks for one redraw per pixel; one request until
    // the next painting covers them all.
    void Invalidate(const TRect& /*area*/) override {
        scaled_.clear();
        if (!redrawAsked_) {
            // Redraw answers false when nothing of the control shows, so a later change asks
            // again.
            redrawAsked_ = Redraw();
        }
    }

    // The canvas's pixels, as far as the control reaches, fill their box scaled to the
    // window's DPI.
    void Paint(HDC dc, const RECT& /*shown*/) override {
        // Cleared first, so changes made after this paint ask for a redraw of their own.
        redrawAsked_ = false;
        if (!image_.HasPicture()) {
            return;
        }
        const PixelRows& rows = image_.Pixels();
        assert(rows.stride == std::ptrdiff_t{rows.width} * 4);
        const TRect& place = Placement();
        // Only the part within the control is drawn: a 300 by 200 canvas in a 100 by 50 control
        // gives a 100 by 50 visible block.
        const PixelRows visible{rows.top, std::min(rows.width, place.width),
                                std::min(rows.height, place.height), rows.stride};
        if (visible.width <= 0 || visible.height <= 0) {
            return;
        }
        const RECT box = Form().Shown({place.left, place.top, visible.width, visible.height});
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        const void* bits = rows.top;
        int bitsWidth = rows.width;
        if (width != visible.width || height != visible.height) {
            // Scaled again only when the copy was dropped or the box size differs from the one it
            // was made for.
            if (scaled_.empty() || scaledSize_.width != width || scaledSize_.height != height) {
                scaled_ = ScalePixels(visible, width, height);
                scaledSize_ = {width, height};
            }
            bits = scaled_.data();
            bitsWidth = width;
        }
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = bitsWidth;
        // Unscaled, the header describes the whole canvas and the source rectangle picks its
        // top-left visible corner.
        format.bmiHeader.biHeight = -(bits == rows.top ? rows.height : height); // top-down
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, box.left, box.top, width, height, 0, 0, width, height, bits, &format,
                      DIB_RGB_COLORS, SRCCOPY);
    }

  private:
    const TImage& image_;
    bool redrawAsked_ = false;
    std::vector<std::uint32_t> scaled_;
    TSize scaledSize_;
};

} // namespace
} // namespace win32_backend

using namespace win32_backend;

std::unique_ptr<ImagePeer> CreatePeer(TImage& image) {
    return std::make_unique<Win32ImagePeer>(image);
}
