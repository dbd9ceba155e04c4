#pragma once

#include "ui/types.h"
#include "ui/win32/dpi.h"

#include <windows.h>

#include <functional>

namespace win32_backend {

// A form's client area as a view of its content, with a scroll bar wherever the content
// does not fit, moved by the bars and the wheel. `moved` is called after every move of the
// view, for the content to follow it.
class FormScrolling {
  public:
    FormScrolling(const HWND& window, const WindowScale& scale, std::function<void()> moved);

    // Where a place in the content, in designed pixels, shows in the client area, in the
    // window's own pixels: scaled to the window's DPI, less how far the view is scrolled.
    RECT Shown(const TRect& place) const;
    // The content's size, in designed pixels.
    void SetExtent(const TSize& extent);
    // The bars anew for the client area's size and the window's DPI.
    void Update();
    // The view kept on the same content while the window's DPI goes from `from` to `to`;
    // the bars follow with the next Update.
    void Rescale(UINT from, UINT to);
    // A request of a bar's arrows, track or thumb (WM_HSCROLL, WM_VSCROLL).
    void Scroll(int bar, WORD request);
    void Wheel(int delta);

  private:
    void SetBar(int bar, int content, int page, int position);
    void ScrollTo(int x, int y);

    const HWND& window_;
    const WindowScale& scale_;
    std::function<void()> moved_;
    TSize extent_;   // designed
    POINT origin_{}; // in the window's pixels
    bool updating_ = false;
};

} // namespace win32_backend
