#pragma once

#include "ui/win32/peer.h"

#include <vector>

namespace win32_backend {

// The form's window: the parent of the controls' windows, and the painter of the controls
// without one.
class Win32FormPeer final : public FormPeer {
  public:
    Win32FormPeer(TForm& form, std::u16string_view caption, const TRect& outer);
    ~Win32FormPeer() override;

    std::u16string Caption() const override;
    TRect Bounds() const override;
    void SetBounds(const TRect& bounds) override;
    TSize ClientSize() const override;
    void Show() override;
    void Close() override;
    bool Visible() const override;
    TWinControl* ActiveControl() const override;
    void SetScrollExtent(const TSize& extent) override;
    void SetStacking(const std::vector<TControl*>& bottomToTop) override;
    void SetTabOrder(const std::vector<TWinControl*>& order) override;

    // Null once the window is gone.
    HWND Handle() const { return window_; }
    // The peer of a top-level window of this class; nullptr for any other window.
    static Win32FormPeer* FromHandle(HWND window);
    // Where a place in the content, in designed pixels, shows in the client area, in the
    // window's own pixels: scaled to the window's DPI, less how far the client area is
    // scrolled. The one conversion from the control layer's pixels to the window's.
    RECT Shown(const TRect& place) const;
    UINT Dpi() const { return dpi_; }
    // The designed font, at the window's DPI.
    HFONT Font(const TFont& font);
    // The main window of a running message loop: its end ends the loop.
    void SetEndsLoop(bool endsLoop) { endsLoop_ = endsLoop; }

    void Add(ChildWindow& child);
    void Forget(ChildWindow& child);
    void Add(PaintedArea& area);
    void Forget(PaintedArea& area);
    void Focus(ChildWindow& child);
    void FocusArrived(ChildWindow& child) { focus_ = &child; }
    bool Redraw(const TRect& area);
    // Tab and Shift+Tab, from the window that has the focus; false when the form has no
    // control to take it.
    bool TabFrom(HWND focus, bool backwards);

  private:
    static ATOM WindowClass();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void PositionChanging(WINDOWPOS& position);
    SIZE SizeAtDpi(UINT dpi) const;
    void DpiChanged(UINT dpi, const RECT& suggested);
    void Wheel(int delta);
    void Paint();
    void PlaceOnItsMonitor();
    int ToDevice(int designed) const;
    int ToDesigned(int device) const;
    // The window's outer rectangle for a designed one, and back: the client area scales,
    // the frame is the system's at each DPI.
    RECT DeviceOuter(const TRect& designed, UINT dpi) const;
    TRect DesignedOuter(const RECT& device) const;
    void Rescale(UINT dpi);
    void UpdateScrollBars();
    void SetScrollBar(int bar, int content, int page, int position);
    void Scroll(int bar, WORD request);
    void ScrollTo(int x, int y);
    void RestoreFocus();
    ChildWindow* NextInTabOrder(const ChildWindow* from, bool backwards) const;
    // The form's child window that holds `window`, if any.
    ChildWindow* Owning(HWND window) const;

    TForm& form_;
    HWND window_ = nullptr;
    UINT dpi_ = kDesignedDpi;
    bool sizingItself_ = false;
    bool shownOnce_ = false;
    bool endsLoop_ = false;
    TSize extent_;   // designed
    POINT origin_{}; // in the window's pixels
    bool updatingScrollBars_ = false;
    std::vector<ChildWindow*> windows_;
    std::vector<PaintedArea*> painted_; // bottom to top
    std::vector<ChildWindow*> tabOrder_;
    ChildWindow* focus_ = nullptr;
    struct CachedFont {
        int height;
        HFONT font;
    };
    std::vector<CachedFont> fonts_;
};

} // namespace win32_backend
