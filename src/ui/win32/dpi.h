#pragma once

#include "ui/types.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace win32_backend {

// The control layer measures in designed pixels, 96 to the inch; each form converts to the
// pixels of its window's monitor. Where the system lacks the per-monitor functions, every
// window has the system's DPI.
constexpr UINT kDesignedDpi = USER_DEFAULT_SCREEN_DPI;
UINT SystemDpi();
UINT WindowDpi(HWND window);
// How far a frame reaches beyond the client area at `dpi`: left and top negative.
RECT FrameAt(DWORD style, DWORD exStyle, UINT dpi);
int MetricAt(int index, UINT dpi);
void ScaleNonClientArea(HWND window);

// A top-level window of one style at its DPI, measured in designed pixels. The window is
// the owner's handle, null before the window is made and after it is gone.
class WindowScale {
  public:
    WindowScale(const HWND& window, DWORD style, UINT dpi);

    UINT Dpi() const { return dpi_; }
    void SetDpi(UINT dpi) { dpi_ = dpi; }
    int ToDevice(int designed) const;
    int ToDesigned(int device) const;
    // The window's outer rectangle for a designed one at `dpi`, and back at the window's
    // own: the client area scales, the frame is the system's at each DPI.
    RECT DeviceOuter(const TRect& designed, UINT dpi) const;
    RECT DeviceOuter(const TRect& designed) const { return DeviceOuter(designed, dpi_); }
    TRect DesignedOuter(const RECT& device) const;

    TRect Bounds() const;
    void SetBounds(const TRect& bounds) const;
    TSize ClientSize() const;
    // The size at a new DPI, so that the rectangle WM_DPICHANGED suggests is exactly it.
    SIZE SizeAtDpi(UINT dpi) const;
    // Where the window goes to lie in the work area of its monitor, if it does not already:
    // its designed place where it fits, else fitted to the work area.
    std::optional<RECT> FittedToMonitor() const;

  private:
    const HWND& window_;
    DWORD style_;
    UINT dpi_;
};

class ChildWindow;

// The designed fonts at one DPI, each made on first use; they go with the set.
class ScaledFonts {
  public:
    explicit ScaledFonts(UINT dpi) : dpi_(dpi) {}
    ScaledFonts(ScaledFonts&& other) noexcept;
    ScaledFonts& operator=(ScaledFonts&& other) noexcept;
    ~ScaledFonts();

    // The desktop's own sans serif at `height` designed pixels.
    HFONT Font(int height);
    // The set made anew at `dpi`: each of the windows that shows one of the old fonts
    // takes its new one before the old one goes.
    void Renew(UINT dpi, const std::vector<ChildWindow*>& windows);

  private:
    struct Made {
        int height;
        HFONT font;
    };
    UINT dpi_;
    std::vector<Made> fonts_;
};

} // namespace win32_backend
