#pragma once

#include "ui/win32/dpi.h"
#include "ui/win32/painting.h"
#include "ui/win32/peer.h"
#include "ui/win32/scrolling.h"
#include "ui/win32/tab_ring.h"

#include <vector>

namespace win32_backend {

// The form's window: the parent of the controls' windows, and the painter of the controls
// without one. Its procedure hands scrolling, painting and the tab order to helpers of
// their own.
class Win32FormPeer final : public FormPeer {
  public:
    Win32FormPeer(TForm& form, std::u16string_view caption, const TRect& outer);
    ~Win32FormPeer() override;

    std::u16string Caption() const override { return WindowText(window_); }
    TRect Bounds() const override { return scale_.Bounds(); }
    void SetBounds(const TRect& bounds) override { scale_.SetBounds(bounds); }
    TSize ClientSize() const override { return scale_.ClientSize(); }
    void Show() override;
    void Close() override;
    bool Visible() const override { return window_ != nullptr && IsWindowVisible(window_); }
    TWinControl* ActiveControl() const override;
    void SetScrollExtent(const TSize& extent) override { scrolling_.SetExtent(extent); }
    void SetStacking(const std::vector<TControl*>& bottomToTop) override {
        painting_.Stack(bottomToTop);
    }
    void SetTabOrder(const std::vector<TWinControl*>& order) override { tabRing_.SetOrder(order); }

    // Null once the window is gone.
    HWND Handle() const { return window_; }
    // The peer of a top-level window of this class; nullptr for any other window.
    static Win32FormPeer* FromHandle(HWND window);
    // Where a place in the content, in designed pixels, shows in the client area, in the
    // window's own pixels: scaled to the window's DPI, less how far the client area is
    // scrolled. The one conversion from the control layer's pixels to the window's.
    RECT Shown(const TRect& place) const { return scrolling_.Shown(place); }
    UINT Dpi() const { return scale_.Dpi(); }
    // The designed font, at the window's DPI.
    HFONT Font(const TFont& font) { return fonts_.Font(font.height); }
    // The main window of a running message loop: its end ends the loop.
    void SetEndsLoop(bool endsLoop) { endsLoop_ = endsLoop; }

    void Add(ChildWindow& child) { windows_.push_back(&child); }
    void Forget(ChildWindow& child);
    void Add(PaintedArea& area) { painting_.Add(area); }
    void Forget(PaintedArea& area) { painting_.Forget(area); }
    void Focus(ChildWindow& child);
    void FocusArrived(ChildWindow& child) { tabRing_.Remember(child); }
    bool Redraw(const TRect& area);
    // Tab and Shift+Tab, from the window that has the focus; false when the form has no
    // control to take it.
    bool TabFrom(HWND focus, bool backwards) { return tabRing_.TabFrom(Owning(focus), backwards); }

  private:
    static ATOM WindowClass();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void PositionChanging(WINDOWPOS& position);
    void DpiChanged(UINT dpi, const RECT& suggested);
    // Places and fonts anew for the window's new DPI; the caller gives the window its size.
    void Rescale(UINT dpi);
    // A move or size of the window's own, which asks the form's handler nothing.
    void MoveItself(const RECT& outer);
    // The child windows follow the view of the content.
    void Scrolled();
    // The form's child window that holds `window`, if any.
    ChildWindow* Owning(HWND window) const;

    TForm& form_;
    HWND window_ = nullptr;
    WindowScale scale_;
    ScaledFonts fonts_;
    FormScrolling scrolling_;
    FormPainting painting_;
    TabRing tabRing_;
    bool sizingItself_ = false;
    bool shownOnce_ = false;
    bool endsLoop_ = false;
    std::vector<ChildWindow*> windows_;
};

} // namespace win32_backend
