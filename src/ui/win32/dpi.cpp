/*
 * Converts between designed pixels (96 to the inch) and a window's device pixels, and looks up the
 * per-monitor DPI functions at run time, falling back to the system-wide DPI and metrics where
 * they are absent. WindowScale holds a reference to its owner's handle, so it sees the handle once
 * the window exists; its outer-rectangle conversions scale only the client area and take the frame
 * the system draws at each DPI. ScaledFonts caches one font per designed height at its DPI and
 * deletes them when destroyed. Renew builds a set at a new DPI, moves each child window onto the
 * matching new font, and only then lets the old set be deleted.
 */
#include "ui/win32/dpi.h"
#include "ui/placement.h"
#include "ui/win32/peer.h"
#include "ui/win32/system_library.h"

#include <utility>

namespace win32_backend {
namespace {

// Functions of Windows 10, looked up at run time: the program still runs on Windows 7,
// where the whole desktop has one DPI, the system's.
struct DpiFunctions {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    UINT(WINAPI* dpiForSystem)() = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    int(WINAPI* systemMetricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* enableNonClientDpiScaling)(HWND) = nullptr;
};

// Filled once, on the first call. user32.dll is only looked up, not loaded; any export it lacks
// leaves its entry null, and each caller checks for null before calling.
const DpiFunctions& Functions() {
    static const DpiFunctions functions = [] {
        DpiFunctions loaded;
        if (const HMODULE user = GetModuleHandleW(L"user32.dll")) {
            Load(user, "GetDpiForWindow", loaded.dpiForWindow);
            Load(user, "GetDpiForSystem", loaded.dpiForSystem);
            Load(user, "AdjustWindowRectExForDpi", loaded.adjustWindowRectExForDpi);
            Load(user, "GetSystemMetricsForDpi", loaded.systemMetricsForDpi);
            Load(user, "EnableNonClientDpiScaling", loaded.enableNonClientDpiScaling);
        }
        return loaded;
    }();
    return functions;
}

// Turns edges into origin and size: {10, 20, 110, 70} becomes {10, 20, 100, 50}.
TRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

UINT SystemDpi() {
    if (Functions().dpiForSystem != nullptr) {
        return Functions().dpiForSystem();
    }
    // Without GetDpiForSystem, reads the screen's LOGPIXELSY; if that is not positive, the
    // designed DPI is returned instead.
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignedDpi;
}

UINT WindowDpi(HWND window) {
    if (Functions().dpiForWindow != nullptr) {
        // A zero result, as for a handle that is not a window, falls back to the system's DPI.
        if (const UINT dpi = Functions().dpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    return SystemDpi();
}

RECT FrameAt(DWORD style, DWORD exStyle, UINT dpi) {
    RECT frame{};
    if (Functions().adjustWindowRectExForDpi != nullptr) {
        Functions().adjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
        return frame;
    }
    // The frame at the system's DPI, the one the whole desktop has here; a frame at another
    // DPI (the designed one) as if the system's metrics were scaled to it.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const UINT system = SystemDpi();
    // Example: a left edge of -8 at a system DPI of 144, asked for at 96, becomes MulDiv(-8, 96,
    // 144), which rounds to -5.
    if (dpi != system) {
        const auto scale = [dpi, system](LONG& side) {
            side = MulDiv(side, static_cast<int>(dpi), static_cast<int>(system));
        };
        scale(frame.left);
        scale(frame.top);
        scale(frame.right);
        scale(frame.bottom);
    }
    return frame;
}

int MetricAt(int index, UINT dpi) {
    if (Functions().systemMetricsForDpi != nullptr) {
        return Functions().systemMetricsForDpi(index, dpi);
    }
    // Without the per-DPI function, `dpi` is ignored and the metric is the one at the system's
    // DPI.
    return GetSystemMetrics(index);
}

void ScaleNonClientArea(HWND window) {
    // Windows 10 before version 1703 scales a per-monitor window's frame only when asked;
    // later versions do it for every per-monitor (v2) window.
    if (Functions().enableNonClientDpiScaling != nullptr) {
        Functions().enableNonClientDpiScaling(window);
    }
}

WindowScale::WindowScale(const HWND& window, DWORD style, UINT dpi)
    : window_(window), style_(style), dpi_(dpi) {}

int WindowScale::ToDevice(int designed) const {
    // MulDiv rounds to nearest: 100 designed pixels at 144 DPI give 150, and ToDesigned(150) gives
    // back 100.
    return MulDiv(designed, static_cast<int>(dpi_), kDesignedDpi);
}

int WindowScale::ToDesigned(int device) const {
    return MulDiv(device, kDesignedDpi, static_cast<int>(dpi_));
}

RECT WindowScale::DeviceOuter(const TRect& designed, UINT dpi) const {
    const RECT designedFrame = FrameAt(style_, 0, kDesignedDpi);
    const RECT frame = FrameAt(style_, 0, dpi);
    const auto scale = [dpi](int length) {
        return MulDiv(length, static_cast<int>(dpi), kDesignedDpi);
    };
    // Example: a designed width of 300 with a frame 16 wide at 96 DPI leaves a client width of
    // 284. At 144 DPI that scales to 426, and with a frame 24 wide at 144 the outer width is 450.
    const int clientWidth = designed.width - (designedFrame.right - designedFrame.left);
    const int clientHeight = designed.height - (designedFrame.bottom - designedFrame.top);
    const int left = scale(designed.left);
    const int top = scale(designed.top);
    return {left, top, left + scale(clientWidth) + frame.right - frame.left,
            top + scale(clientHeight) + frame.bottom - frame.top};
}

TRect WindowScale::DesignedOuter(const RECT& device) const {
    const RECT designedFrame = FrameAt(style_, 0, kDesignedDpi);
    const RECT frame = FrameAt(style_, 0, dpi_);
    // The reverse of DeviceOuter: the frame at the window's own DPI is taken off, and the client
    // area is scaled down. The frame at the designed DPI is then added back.
    const int clientWidth = device.right - device.left - (frame.right - frame.left);
    const int clientHeight = device.bottom - device.top - (frame.bottom - frame.top);
    return {ToDesigned(device.left), ToDesigned(device.top),
            ToDesigned(clientWidth) + designedFrame.right - designedFrame.left,
            ToDesigned(clientHeight) + designedFrame.bottom - designedFrame.top};
}

TRect WindowScale::Bounds() const {
    RECT r{};
    // The window's outer rectangle in screen device pixels, converted to designed ones.
    GetWindowRect(window_, &r);
    return DesignedOuter(r);
}

void WindowScale::SetBounds(const TRect& bounds) const {
    const RECT device = DeviceOuter(bounds);
    SetWindowPos(window_, nullptr, device.left, device.top, device.right - device.left,
                 device.bottom - device.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client rectangle starts at 0,0, so its right and bottom edges are the width and height.
TSize WindowScale::ClientSize() const {
    RECT r{};
    GetClientRect(window_, &r);
    return {ToDesigned(r.right), ToDesigned(r.bottom)};
}

SIZE WindowScale::SizeAtDpi(UINT dpi) const {
    // Goes through the designed bounds at the current DPI, then back out to device pixels at the
    // new one.
    const RECT scaled = DeviceOuter(Bounds(), dpi);
    return {scaled.right - scaled.left, scaled.bottom - scaled.top};
}

std::optional<RECT> WindowScale::FittedToMonitor() const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Works in device pixels. It returns nothing when the monitor's information cannot be read, or
    // when PlaceOnScreen leaves the rectangle as it was, so the caller moves the window only when
    // needed.
    if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return std::nullopt;
    }
    const TRect placed = PlaceOnScreen(FromRect(outer), FromRect(monitor.rcWork));
    if (placed == FromRect(outer)) {
        return std::nullopt;
    }
    return RECT{placed.left, placed.top, placed.Right(), placed.Bottom()};
}

ScaledFonts::ScaledFonts(ScaledFonts&& other) noexcept
    : dpi_(other.dpi_), fonts_(std::exchange(other.fonts_, {})) {}

ScaledFonts& ScaledFonts::operator=(ScaledFonts&& other) noexcept {
    // The fonts this object held go to `other` and are deleted with it.
    std::swap(dpi_, other.dpi_);
    fonts_.swap(other.fonts_);
    return *this;
}

ScaledFonts::~ScaledFonts() {
    for (const Made& made : fonts_) {
        DeleteObject(made.font);
    }
}

HFONT ScaledFonts::Font(int height) {
    // Each height is made once per set and found again by a linear search.
    for (const Made& made : fonts_) {
        if (made.height == height) {
            return made.font;
        }
    }
    // The desktop's own sans serif, which has Cyrillic, at the designed character height.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW face{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        face = metrics.lfMessageFont;
    } else {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    }
    // Rounded down: a font a fraction of a pixel larger than scaled is a few percent wider,
    // enough to break the note's lines where the designed font does not.
    face.lfHeight = -static_cast<LONG>(static_cast<UINT>(height) * dpi_ / kDesignedDpi);
    face.lfWidth = 0;
    face.lfWeight = FW_NORMAL;
    face.lfItalic = FALSE;
    face.lfUnderline = FALSE;
    face.lfCharSet = DEFAULT_CHARSET;
    const HFONT created = CreateFontIndirectW(&face);
    fonts_.push_back({height, created});
    return created;
}

void ScaledFonts::Renew(UINT dpi, const std::vector<ChildWindow*>& windows) {
    // `previous` holds the old fonts until this function returns, so each child is moved to its
    // new font while the old one still exists. A child showing a font not in the old set is left
    // alone.
    ScaledFonts previous = std::exchange(*this, ScaledFonts(dpi));
    for (ChildWindow* child : windows) {
        const auto shown = reinterpret_cast<HFONT>(SendMessageW(child->Handle(), WM_GETFONT, 0, 0));
        for (const Made& made : previous.fonts_) {
            if (made.font == shown) {
                child->UseFont(Font(made.height));
            }
        }
    }
}

} // namespace win32_backend
