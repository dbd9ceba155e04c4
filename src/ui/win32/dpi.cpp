#include "ui/win32/peer.h"
#include "ui/win32/system_function.h"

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

} // namespace

UINT SystemDpi() {
    if (Functions().dpiForSystem != nullptr) {
        return Functions().dpiForSystem();
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignedDpi;
}

UINT WindowDpi(HWND window) {
    if (Functions().dpiForWindow != nullptr) {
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
    return GetSystemMetrics(index);
}

void ScaleNonClientArea(HWND window) {
    // Windows 10 before version 1703 scales a per-monitor window's frame only when asked;
    // later versions do it for every per-monitor (v2) window.
    if (Functions().enableNonClientDpiScaling != nullptr) {
        Functions().enableNonClientDpiScaling(window);
    }
}

} // namespace win32_backend
