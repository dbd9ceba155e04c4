/*
 * Measures and paints a label control on the form, in the form's DPI-scaled font and the label's
 * colours.
 */
#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <memory>
#include <string>

namespace win32_backend {
namespace {

class Win32LabelPeer final : public PaintedPeer<LabelPeer> {
  public:
    explicit Win32LabelPeer(TLabel& label) : PaintedPeer(label), label_(label) {}

    TSize TextExtent(std::u16string_view text, const TFont& font) const override {
        // Measured on the screen's device context, with the same font the label will be painted
        // in.
        const HDC dc = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, Form().Font(font));
        SIZE size{};
        GetTextExtentPoint32W(dc, Wide(text).c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(nullptr, dc);
        // Rounded up, so that the label, scaled back, still holds the whole text.
        const auto designed = [dpi = static_cast<LONG>(Form().Dpi())](LONG pixels) {
            // Window pixels back to designed ones, rounding up: at twice the designed DPI a
            // 15-pixel width is 7.5 designed pixels, given as 8.
            return static_cast<int>((pixels * LONG{kDesignedDpi} + dpi - 1) / dpi);
        };
        return {designed(size.cx), designed(size.cy)};
    }

    // A new font or colour needs only a repaint of the label's place.
    void Restyle() override { Redraw(); }

    // On one line, clipped to the label and never wrapped: leading blanks keep their room.
    void Paint(HDC dc, const RECT& area) override {
        const HGDIOBJ previous = SelectObject(dc, Form().Font(label_.Font()));
        SetTextColor(dc, ResolveColor(label_.CaptionColor()));
        SetBkColor(dc, ResolveColor(label_.Color()));
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        const std::wstring caption = Wide(label_.Caption());
        // ETO_OPAQUE fills the whole label with the background colour, so old text never shows
        // through.
        ExtTextOutW(dc, area.left, area.top, ETO_OPAQUE | ETO_CLIPPED, &area, caption.c_str(),
                    static_cast<UINT>(caption.size()), nullptr);
        SelectObject(dc, previous);
    }

  private:
    const TLabel& label_;
};

} // namespace
} // namespace win32_backend

using namespace win32_backend;

std::unique_ptr<LabelPeer> CreatePeer(TLabel& label) {
    return std::make_unique<Win32LabelPeer>(label);
}
