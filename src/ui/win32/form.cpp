#include "ui/win32/form.h"
#include "ui/win32/native.h"

#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace win32_backend {
namespace {

constexpr wchar_t kFormClass[] = L"VelborForm";
// Clipping the children keeps the painted labels and images under every child window.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// WM_GETDPISCALEDSIZE, from Windows 10 version 1703 on.
constexpr UINT kGetDpiScaledSize = 0x02E4;

} // namespace

Win32FormPeer::Win32FormPeer(TForm& form, std::u16string_view caption, const TRect& outer)
    // Made at the system's DPI; the monitor it lands on may have another.
    : form_(form), scale_(window_, kFormStyle, SystemDpi()), fonts_(scale_.Dpi()),
      scrolling_(window_, scale_, [this] { Scrolled(); }), painting_(window_, scrolling_) {
    const ATOM windowClass = WindowClass();
    if (windowClass == 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "RegisterClassEx");
    }
    const RECT device = scale_.DeviceOuter(outer);
    window_ =
        CreateWindowExW(0, MAKEINTATOM(windowClass), Wide(caption).c_str(), kFormStyle, device.left,
                        device.top, device.right - device.left, device.bottom - device.top, nullptr,
                        nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowEx");
    }
    if (const UINT dpi = WindowDpi(window_); dpi != scale_.Dpi()) {
        Rescale(dpi);
        MoveItself(scale_.DeviceOuter(outer));
    }
}

Win32FormPeer::~Win32FormPeer() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

ATOM Win32FormPeer::WindowClass() {
    static const ATOM atom = [] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, L"MAINICON");
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                       GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass);
    }();
    return atom;
}

Win32FormPeer* Win32FormPeer::FromHandle(HWND window) {
    if (window == nullptr || GetClassWord(window, GCW_ATOM) != WindowClass()) {
        return nullptr;
    }
    return reinterpret_cast<Win32FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Win32FormPeer::Procedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        ScaleNonClientArea(window);
    }
    Win32FormPeer* self = FromHandle(window);
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Message(message, wParam, lParam);
}

LRESULT Win32FormPeer::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the painting fills the background itself, without flicker
    case WM_PAINT:
        painting_.Paint();
        return 0;
    case WM_COMMAND:
        if (ChildWindow* child = Owning(reinterpret_cast<HWND>(lParam))) {
            child->Notified(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (ChildWindow* child = Owning(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = child->Colors(reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    case WM_WINDOWPOSCHANGING:
        PositionChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case kGetDpiScaledSize:
        *reinterpret_cast<SIZE*>(lParam) = scale_.SizeAtDpi(static_cast<UINT>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SIZE:
        scrolling_.Update();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0) {
            scrolling_.Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        scrolling_.Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            tabRing_.Restore();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // The control that had the focus was hidden or went away, or the form came back.
        tabRing_.Restore();
        return 0;
    case WM_CHANGEUISTATE:
        // The system hides focus rectangles until the keyboard is used; here they always
        // show, so the control that takes the typing is always marked.
        return DefWindowProcW(window_, message,
                              MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), lParam);
    // The user's date format, or the time zone (which the system tells as a change of
    // the time), may have changed.
    case WM_SETTINGCHANGE:
        if (lParam != 0 && std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) == L"intl") {
            RegionalSettingsChanged();
        }
        break;
    case WM_TIMECHANGE:
        RegionalSettingsChanged();
        break;
    case WM_SYSCOLORCHANGE:
        for (ChildWindow* child : windows_) {
            SendMessageW(child->Handle(), message, wParam, lParam);
        }
        InvalidateRect(window_, nullptr, FALSE);
        break;
    case WM_CLOSE:
        // Only the main window of a running loop goes away; any other is hidden.
        if (!endsLoop_) {
            ShowWindow(window_, SW_HIDE);
            return 0;
        }
        break;
    case WM_DESTROY:
        // Also when another program destroys the window: the loop ends and the program
        // exits as after a close.
        if (endsLoop_) {
            PostQuitMessage(0);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Before a new size takes effect: the handler may change or refuse it.
void Win32FormPeer::PositionChanging(WINDOWPOS& position) {
    // The window sizing itself, to a new DPI or to the screen, is no resize request.
    if ((position.flags & SWP_NOSIZE) != 0 || sizingItself_) {
        return;
    }
    const TRect asked = scale_.DesignedOuter(
        {position.x, position.y, position.x + position.cx, position.y + position.cy});
    int width = asked.width;
    int height = asked.height;
    bool resize = true;
    RaiseCanResize(form_, width, height, resize);
    if (!resize) {
        position.flags |= SWP_NOSIZE;
    } else if (width != asked.width || height != asked.height) {
        const RECT device = scale_.DeviceOuter({asked.left, asked.top, width, height});
        position.cx = device.right - device.left;
        position.cy = device.bottom - device.top;
    }
}

void Win32FormPeer::DpiChanged(UINT dpi, const RECT& suggested) {
    sizingItself_ = true;
    Rescale(dpi);
    MoveItself(suggested);
    sizingItself_ = false;
}

void Win32FormPeer::Rescale(UINT dpi) {
    scrolling_.Rescale(scale_.Dpi(), dpi);
    scale_.SetDpi(dpi);
    fonts_.Renew(dpi, windows_);
    Scrolled();
    scrolling_.Update();
}

void Win32FormPeer::MoveItself(const RECT& outer) {
    const bool wasSizingItself = std::exchange(sizingItself_, true);
    SetWindowPos(window_, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    sizingItself_ = wasSizingItself;
}

void Win32FormPeer::Scrolled() {
    for (ChildWindow* child : windows_) {
        child->Reposition();
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32FormPeer::Show() {
    if (window_ == nullptr) {
        return;
    }
    if (!std::exchange(shownOnce_, true)) {
        if (const std::optional<RECT> fitted = scale_.FittedToMonitor()) {
            MoveItself(*fitted);
        }
        // The first show honours a minimised or maximised start asked for by the desktop.
        ShowWindow(window_, SW_SHOWDEFAULT);
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    } else {
        ShowWindow(window_, SW_SHOW);
    }
    UpdateWindow(window_);
}

void Win32FormPeer::Close() {
    if (window_ != nullptr) {
        SendMessageW(window_, WM_CLOSE, 0, 0);
    }
}

TWinControl* Win32FormPeer::ActiveControl() const {
    const ChildWindow* child = Owning(GetFocus());
    // While the window is inactive or hidden, the control that will get the focus.
    if (child == nullptr) {
        child = tabRing_.Remembered();
    }
    return child != nullptr ? &child->Control() : nullptr;
}

void Win32FormPeer::Forget(ChildWindow& child) {
    std::erase(windows_, &child);
    tabRing_.Forget(child);
}

void Win32FormPeer::Focus(ChildWindow& child) {
    tabRing_.Remember(child);
    // A hidden window gets the focus when it is shown and activated.
    if (Visible() && child.Handle() != nullptr) {
        SetFocus(child.Handle());
    }
}

bool Win32FormPeer::Redraw(const TRect& area) {
    return painting_.Redraw(area);
}

ChildWindow* Win32FormPeer::Owning(HWND window) const {
    while (window != nullptr && window_ != nullptr) {
        const HWND parent = GetAncestor(window, GA_PARENT);
        if (parent == window_) {
            return ChildWindow::FromHandle(window);
        }
        window = parent;
    }
    return nullptr;
}

} // namespace win32_backend

using namespace win32_backend;

HWND NativeWindow(const TForm& form) {
    const auto* peer = dynamic_cast<const Win32FormPeer*>(&form.Peer());
    return peer != nullptr ? peer->Handle() : nullptr;
}

POINT ClientPoint(const TControl& control, int x, int y) {
    const TRect bounds = control.BoundsRect();
    const RECT shown = FormOf(control).Shown({bounds.left + x, bounds.top + y, 0, 0});
    return {shown.left, shown.top};
}

std::unique_ptr<FormPeer> CreatePeer(TForm& form, std::u16string_view caption,
                                     const TRect& outerBounds) {
    return std::make_unique<Win32FormPeer>(form, caption, outerBounds);
}
