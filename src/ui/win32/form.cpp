#include "ui/win32/form.h"
#include "ui/placement.h"
#include "ui/win32/native.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace win32_backend {
namespace {

constexpr wchar_t kFormClass[] = L"VelborForm";
// Clipping the children keeps the painted labels and images under every child window.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr int kScrollLine = 16; // designed pixels
// WM_GETDPISCALEDSIZE, from Windows 10 version 1703 on.
constexpr UINT kGetDpiScaledSize = 0x02E4;

TRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

Win32FormPeer::Win32FormPeer(TForm& form, std::u16string_view caption, const TRect& outer)
    : form_(form) {
    const ATOM windowClass = WindowClass();
    if (windowClass == 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "RegisterClassEx");
    }
    // Made at the system's DPI; the monitor it lands on may have another.
    dpi_ = SystemDpi();
    const RECT device = DeviceOuter(outer, dpi_);
    window_ =
        CreateWindowExW(0, MAKEINTATOM(windowClass), Wide(caption).c_str(), kFormStyle, device.left,
                        device.top, device.right - device.left, device.bottom - device.top, nullptr,
                        nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowEx");
    }
    if (const UINT dpi = WindowDpi(window_); dpi != dpi_) {
        Rescale(dpi);
        const RECT scaled = DeviceOuter(outer, dpi_);
        sizingItself_ = true;
        SetWindowPos(window_, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
                     scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
        sizingItself_ = false;
    }
}

Win32FormPeer::~Win32FormPeer() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    for (const CachedFont& font : fonts_) {
        DeleteObject(font.font);
    }
    if (annotations_ != nullptr) {
        annotations_->Release();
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
        Paint();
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
        *reinterpret_cast<SIZE*>(lParam) = SizeAtDpi(static_cast<UINT>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SIZE:
        UpdateScrollBars();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0) {
            Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
            RestoreFocus();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // The control that had the focus was hidden or went away, or the form came back.
        RestoreFocus();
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
    const TRect asked =
        DesignedOuter({position.x, position.y, position.x + position.cx, position.y + position.cy});
    int width = asked.width;
    int height = asked.height;
    bool resize = true;
    RaiseCanResize(form_, width, height, resize);
    if (!resize) {
        position.flags |= SWP_NOSIZE;
    } else if (width != asked.width || height != asked.height) {
        const RECT device = DeviceOuter({asked.left, asked.top, width, height}, dpi_);
        position.cx = device.right - device.left;
        position.cy = device.bottom - device.top;
    }
}

// The size for a new DPI, so that the rectangle WM_DPICHANGED suggests is exactly it.
SIZE Win32FormPeer::SizeAtDpi(UINT dpi) const {
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT scaled = DeviceOuter(DesignedOuter(outer), dpi);
    return {scaled.right - scaled.left, scaled.bottom - scaled.top};
}

void Win32FormPeer::DpiChanged(UINT dpi, const RECT& suggested) {
    sizingItself_ = true;
    Rescale(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    sizingItself_ = false;
}

void Win32FormPeer::Wheel(int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ScrollTo(origin_.x,
             origin_.y - delta * static_cast<int>(lines) * ToDevice(kScrollLine) / WHEEL_DELTA);
}

void Win32FormPeer::Paint() {
    struct PaintScope {
        HWND window;
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        ~PaintScope() { EndPaint(window, &paint); }
    } scope{window_};
    const RECT area = scope.paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // Drawn off screen first, so a label under a child window never flickers over it.
    struct Buffer {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ previous;
        ~Buffer() {
            SelectObject(dc, previous);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
    };
    const HDC bufferDc = CreateCompatibleDC(scope.dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(scope.dc, width, height);
    const Buffer buffer{bufferDc, bitmap, SelectObject(bufferDc, bitmap)};
    SetViewportOrgEx(buffer.dc, -area.left, -area.top, nullptr);
    FillRect(buffer.dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    for (PaintedArea* part : painted_) {
        if (!part->IsShown()) {
            continue;
        }
        const RECT shown = Shown(part->Placement());
        RECT overlap;
        if (IntersectRect(&overlap, &shown, &area)) {
            part->Paint(buffer.dc, shown);
        }
    }
    SetViewportOrgEx(buffer.dc, 0, 0, nullptr);
    BitBlt(scope.dc, area.left, area.top, width, height, buffer.dc, 0, 0, SRCCOPY);
}

std::u16string Win32FormPeer::Caption() const {
    return WindowText(window_);
}

TRect Win32FormPeer::Bounds() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return DesignedOuter(r);
}

void Win32FormPeer::SetBounds(const TRect& bounds) {
    const RECT device = DeviceOuter(bounds, dpi_);
    SetWindowPos(window_, nullptr, device.left, device.top, device.right - device.left,
                 device.bottom - device.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TSize Win32FormPeer::ClientSize() const {
    RECT r{};
    GetClientRect(window_, &r);
    return {ToDesigned(r.right), ToDesigned(r.bottom)};
}

RECT Win32FormPeer::Shown(const TRect& place) const {
    return {ToDevice(place.left) - origin_.x, ToDevice(place.top) - origin_.y,
            ToDevice(place.Right()) - origin_.x, ToDevice(place.Bottom()) - origin_.y};
}

int Win32FormPeer::ToDevice(int designed) const {
    return MulDiv(designed, static_cast<int>(dpi_), kDesignedDpi);
}

int Win32FormPeer::ToDesigned(int device) const {
    return MulDiv(device, kDesignedDpi, static_cast<int>(dpi_));
}

RECT Win32FormPeer::DeviceOuter(const TRect& designed, UINT dpi) const {
    const RECT designedFrame = FrameAt(kFormStyle, 0, kDesignedDpi);
    const RECT frame = FrameAt(kFormStyle, 0, dpi);
    const auto scale = [dpi](int length) {
        return MulDiv(length, static_cast<int>(dpi), kDesignedDpi);
    };
    const int clientWidth = designed.width - (designedFrame.right - designedFrame.left);
    const int clientHeight = designed.height - (designedFrame.bottom - designedFrame.top);
    const int left = scale(designed.left);
    const int top = scale(designed.top);
    return {left, top, left + scale(clientWidth) + frame.right - frame.left,
            top + scale(clientHeight) + frame.bottom - frame.top};
}

TRect Win32FormPeer::DesignedOuter(const RECT& device) const {
    const RECT designedFrame = FrameAt(kFormStyle, 0, kDesignedDpi);
    const RECT frame = FrameAt(kFormStyle, 0, dpi_);
    const int clientWidth = device.right - device.left - (frame.right - frame.left);
    const int clientHeight = device.bottom - device.top - (frame.bottom - frame.top);
    return {ToDesigned(device.left), ToDesigned(device.top),
            ToDesigned(clientWidth) + designedFrame.right - designedFrame.left,
            ToDesigned(clientHeight) + designedFrame.bottom - designedFrame.top};
}

// Places and fonts anew for the window's new DPI; the caller gives the window its size.
void Win32FormPeer::Rescale(UINT dpi) {
    origin_ = {MulDiv(origin_.x, static_cast<int>(dpi), static_cast<int>(dpi_)),
               MulDiv(origin_.y, static_cast<int>(dpi), static_cast<int>(dpi_))};
    dpi_ = dpi;
    const std::vector<CachedFont> previous = std::exchange(fonts_, {});
    for (ChildWindow* child : windows_) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(child->Handle(), WM_GETFONT, 0, 0));
        for (const CachedFont& cached : previous) {
            if (cached.font == font) {
                child->UseFont(Font({cached.height, clWindowText}));
            }
        }
        child->Reposition();
    }
    for (const CachedFont& cached : previous) {
        DeleteObject(cached.font);
    }
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32FormPeer::Show() {
    if (window_ == nullptr) {
        return;
    }
    if (!std::exchange(shownOnce_, true)) {
        PlaceOnItsMonitor();
        // The first show honours a minimised or maximised start asked for by the desktop.
        ShowWindow(window_, SW_SHOWDEFAULT);
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    } else {
        ShowWindow(window_, SW_SHOW);
    }
    UpdateWindow(window_);
}

// The designed place holds wherever the window fits in the work area of its monitor; a
// window larger than that is fitted to it.
void Win32FormPeer::PlaceOnItsMonitor() {
    RECT outer{};
    GetWindowRect(window_, &outer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const TRect placed = PlaceOnScreen(FromRect(outer), FromRect(monitor.rcWork));
    if (placed != FromRect(outer)) {
        sizingItself_ = true;
        SetWindowPos(window_, nullptr, placed.left, placed.top, placed.width, placed.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        sizingItself_ = false;
    }
}

void Win32FormPeer::Close() {
    if (window_ != nullptr) {
        SendMessageW(window_, WM_CLOSE, 0, 0);
    }
}

bool Win32FormPeer::Visible() const {
    return window_ != nullptr && IsWindowVisible(window_);
}

TWinControl* Win32FormPeer::ActiveControl() const {
    if (ChildWindow* child = Owning(GetFocus())) {
        return &child->Control();
    }
    // While the window is inactive or hidden, the control that will get the focus.
    return focus_ != nullptr ? &focus_->Control() : nullptr;
}

void Win32FormPeer::SetScrollExtent(const TSize& extent) {
    if (extent == extent_) {
        return;
    }
    extent_ = extent;
    UpdateScrollBars();
}

void Win32FormPeer::UpdateScrollBars() {
    if (updatingScrollBars_ || window_ == nullptr) {
        return;
    }
    updatingScrollBars_ = true;
    // Judged on the client area without bars; a bar that is needed takes room across it,
    // which may call for the other one.
    RECT client{};
    GetClientRect(window_, &client);
    const auto style = GetWindowLongPtrW(window_, GWL_STYLE);
    const int barWidth = MetricAt(SM_CXVSCROLL, dpi_);
    const int barHeight = MetricAt(SM_CYHSCROLL, dpi_);
    const TSize extent{ToDevice(extent_.width), ToDevice(extent_.height)};
    const int width = client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
    const int height = client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
    bool horizontal = extent.width > width;
    bool vertical = extent.height > height;
    vertical = vertical || (horizontal && extent.height > height - barHeight);
    horizontal = horizontal || (vertical && extent.width > width - barWidth);
    SetScrollBar(SB_HORZ, extent.width, width - (vertical ? barWidth : 0), origin_.x);
    SetScrollBar(SB_VERT, extent.height, height - (horizontal ? barHeight : 0), origin_.y);
    updatingScrollBars_ = false;
    // The system keeps each position within what is left to scroll.
    ScrollTo(GetScrollPos(window_, SB_HORZ), GetScrollPos(window_, SB_VERT));
}

// The system hides a bar whose page covers its whole range.
void Win32FormPeer::SetScrollBar(int bar, int content, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(content - 1, 0);
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
}

void Win32FormPeer::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= ToDevice(kScrollLine);
        break;
    case SB_LINEDOWN:
        position += ToDevice(kScrollLine);
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    if (bar == SB_HORZ) {
        ScrollTo(position, origin_.y);
    } else {
        ScrollTo(origin_.x, position);
    }
}

void Win32FormPeer::ScrollTo(int x, int y) {
    const auto limit = [this](int bar, int position) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        GetScrollInfo(window_, bar, &info);
        const int last = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
        return std::clamp(position, 0, last);
    };
    x = limit(SB_HORZ, x);
    y = limit(SB_VERT, y);
    if (x == origin_.x && y == origin_.y) {
        return;
    }
    origin_ = {x, y};
    SetScrollPos(window_, SB_HORZ, x, TRUE);
    SetScrollPos(window_, SB_VERT, y, TRUE);
    for (ChildWindow* child : windows_) {
        child->Reposition();
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32FormPeer::SetStacking(const std::vector<TControl*>& bottomToTop) {
    std::vector<PaintedArea*> painted;
    for (const TControl* control : bottomToTop) {
        if (auto* area = dynamic_cast<PaintedArea*>(&control->Peer())) {
            painted.push_back(area);
        } else if (auto* child = dynamic_cast<ChildWindow*>(&control->Peer())) {
            // Each goes to the top in turn, so the last one given ends uppermost.
            SetWindowPos(child->Handle(), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    for (PaintedArea* area : painted_) {
        if (std::find(painted.begin(), painted.end(), area) == painted.end()) {
            painted.insert(painted.begin(), area);
        }
    }
    painted_ = std::move(painted);
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32FormPeer::SetTabOrder(const std::vector<TWinControl*>& order) {
    tabOrder_.clear();
    for (const TWinControl* control : order) {
        if (auto* child = dynamic_cast<ChildWindow*>(&control->Peer())) {
            tabOrder_.push_back(child);
        }
    }
}

HFONT Win32FormPeer::Font(const TFont& font) {
    for (const CachedFont& cached : fonts_) {
        if (cached.height == font.height) {
            return cached.font;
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
    face.lfHeight = -static_cast<LONG>(static_cast<UINT>(font.height) * dpi_ / kDesignedDpi);
    face.lfWidth = 0;
    face.lfWeight = FW_NORMAL;
    face.lfItalic = FALSE;
    face.lfUnderline = FALSE;
    face.lfCharSet = DEFAULT_CHARSET;
    const HFONT created = CreateFontIndirectW(&face);
    fonts_.push_back({font.height, created});
    return created;
}

void Win32FormPeer::Add(ChildWindow& child) {
    windows_.push_back(&child);
}

void Win32FormPeer::Forget(ChildWindow& child) {
    std::erase(windows_, &child);
    std::erase(tabOrder_, &child);
    if (focus_ == &child) {
        focus_ = nullptr;
    }
}

void Win32FormPeer::Add(PaintedArea& area) {
    painted_.push_back(&area);
}

void Win32FormPeer::Forget(PaintedArea& area) {
    std::erase(painted_, &area);
}

void Win32FormPeer::Focus(ChildWindow& child) {
    focus_ = &child;
    // A hidden window gets the focus when it is shown and activated.
    if (Visible() && child.Handle() != nullptr) {
        SetFocus(child.Handle());
    }
}

bool Win32FormPeer::Redraw(const TRect& area) {
    if (!Visible()) {
        return false;
    }
    const RECT shown = Shown(area);
    RECT client{};
    GetClientRect(window_, &client);
    RECT overlap;
    if (!IntersectRect(&overlap, &shown, &client)) {
        return false;
    }
    InvalidateRect(window_, &overlap, FALSE);
    return true;
}

// Through the dynamic annotation of the accessibility layer, which the system's own
// accessible objects for the window consult. Without it (Wine has only a stub) the window
// keeps its standard name.
void Win32FormPeer::Annotate(HWND window, std::u16string_view name,
                             std::u16string_view description) {
    if (!std::exchange(annotationsTried_, true)) {
        void* services = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IAccPropServices, &services))) {
            annotations_ = static_cast<IAccPropServices*>(services);
        }
    }
    if (annotations_ == nullptr || window == nullptr) {
        return;
    }
    const std::pair<const MSAAPROPID*, std::u16string_view> properties[] = {
        {&PROPID_ACC_NAME, name}, {&PROPID_ACC_DESCRIPTION, description}};
    for (const auto& [property, text] : properties) {
        if (text.empty()) {
            annotations_->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, property, 1);
        } else {
            annotations_->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, *property,
                                         Wide(text).c_str());
        }
    }
}

void Win32FormPeer::ClearAnnotations(HWND window) {
    if (annotations_ != nullptr) {
        const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        annotations_->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, properties, 2);
    }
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

ChildWindow* Win32FormPeer::NextInTabOrder(const ChildWindow* from, bool backwards) const {
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    if (count == 0) {
        return nullptr;
    }
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    std::ptrdiff_t index =
        found == tabOrder_.end() ? (backwards ? count : -1) : found - tabOrder_.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((backwards ? index - 1 : index + 1) % count + count) % count;
        if (tabOrder_[static_cast<std::size_t>(index)]->CanTakeFocus()) {
            return tabOrder_[static_cast<std::size_t>(index)];
        }
    }
    return nullptr;
}

bool Win32FormPeer::TabFrom(HWND focus, bool backwards) {
    ChildWindow* next = NextInTabOrder(Owning(focus), backwards);
    if (next == nullptr) {
        return false;
    }
    SetFocus(next->Handle());
    next->TabbedInto();
    return true;
}

// The control that had the focus gets it back; one that was hidden meanwhile passes it on
// in tab order, as Tab would.
void Win32FormPeer::RestoreFocus() {
    ChildWindow* target = focus_;
    if (target == nullptr || !target->CanTakeFocus()) {
        target = NextInTabOrder(target, false);
    }
    if (target != nullptr) {
        SetFocus(target->Handle());
    }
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
