/*
 * Shared plumbing for the backend's control peers. A ChildWindow makes and owns a native child of
 * the form window, stores itself in the window and subclasses it, so that focus, destruction and
 * messages reach the form, its accessibility helper and the peer's Filter. Recreate swaps in a
 * window with a new style while keeping its state. A PaintedArea has no window and only asks the
 * form to repaint its place.
 */
#include "ui/win32/peer.h"
#include "ui/win32/form.h"
#include "ui/win32/native.h"

#include <commctrl.h>

#include <system_error>

namespace win32_backend {

std::u16string WindowText(HWND window) {
    // One more than the length, for the terminator GetWindowTextW writes; the result then shrinks
    // to what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

COLORREF ResolveColor(TColor color) {
    // A desktop colour's low bits are its system colour index.
    return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF))
                                : static_cast<COLORREF>(color);
}

void UseCommonControls() {
    // Run once, on the first call, by the static local's one-time initialisation.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)registered;
}

Win32FormPeer& FormOf(const TControl& control) {
    return static_cast<Win32FormPeer&>(control.Owner().Peer());
}

ChildWindow::ChildWindow(TWinControl& control, const wchar_t* windowClass, DWORD style,
                         DWORD exStyle, std::u16string_view text)
    : control_(control), form_(FormOf(control)), class_(windowClass), exStyle_(exStyle) {
    // Create throws when the window cannot be made, so the form only learns of a peer that has a
    // window.
    handle_ = Create(style, text);
    accessibility_.Attach(handle_);
    form_.Add(*this);
}

ChildWindow::~ChildWindow() {
    // Forgotten first; destroying the window then runs WM_NCDESTROY, which nulls the handle.
    form_.Forget(*this);
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
}

HWND ChildWindow::Create(DWORD style, std::u16string_view text) {
    const RECT shown = form_.Shown(placement_);
    // Clipping the siblings keeps each window out of those stacked above it.
    const HWND window =
        CreateWindowExW(exStyle_, class_, Wide(text).c_str(), style | WS_CHILD | WS_CLIPSIBLINGS,
                        shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
                        form_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowEx");
    }
    // Both the window's user data and the subclass data point back at this peer: FromHandle reads
    // the first, Subclass the second.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowSubclass(window, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    return window;
}

ChildWindow* ChildWindow::FromHandle(HWND window) {
    return reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK ChildWindow::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR /*id*/, DWORD_PTR data) noexcept {
    auto* self = reinterpret_cast<ChildWindow*>(data);
    switch (message) {
    case WM_SETFOCUS:
        // The form remembers the control for its tab ring; the message then goes on to the filters
        // and the window's default handling.
        self->form_.FocusArrived(*self);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, Subclass, 0);
        self->accessibility_.WindowGone(window);
        // Gone with its form, or replaced by a window made anew.
        if (self->handle_ == window) {
            self->handle_ = nullptr;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    default:
        break;
    }
    // The accessibility helper answers first, then the peer's own Filter; a nullopt from both
    // leaves the message to the default procedure.
    if (const std::optional<LRESULT> answered =
            self->accessibility_.Filter(message, wParam, lParam)) {
        return *answered;
    }
    const std::optional<LRESULT> filtered = self->Filter(message, wParam, lParam);
    return filtered ? *filtered : DefSubclassProc(window, message, wParam, lParam);
}

void ChildWindow::Place(const TRect& placement) {
    placement_ = placement;
    Reposition();
}

void ChildWindow::Reposition() {
    if (handle_ == nullptr) {
        return;
    }
    const RECT shown = form_.Shown(placement_);
    // SWP_NOZORDER keeps the stacking that FormPainting::Stack set.
    SetWindowPos(handle_, nullptr, shown.left, shown.top, shown.right - shown.left,
                 shown.bottom - shown.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChildWindow::UseFont(HFONT font) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool ChildWindow::IsShown() const {
    return handle_ != nullptr && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void ChildWindow::SetShown(bool shown) {
    if (handle_ != nullptr) {
        ShowWindow(handle_, shown ? SW_SHOWNA : SW_HIDE);
    }
}

void ChildWindow::Annotate(std::u16string_view name, std::u16string_view description) {
    accessibility_.SetName(name, description);
}

void ChildWindow::TakeFocus() {
    form_.Focus(*this);
}

bool ChildWindow::HasFocus() const {
    return handle_ != nullptr && GetFocus() == handle_;
}

bool ChildWindow::CanTakeFocus() const {
    return handle_ != nullptr && IsWindowVisible(handle_) && IsWindowEnabled(handle_);
}

void ChildWindow::Recreate(DWORD style) {
    const HWND old = handle_;
    if (old == nullptr) {
        return;
    }
    const bool shown = IsShown();
    const bool focused = HasFocus();
    // The sibling just above the old window in the stacking; the new one goes right beneath it,
    // taking the old one's place.
    const HWND above = GetWindow(old, GW_HWNDPREV);
    const auto font = SendMessageW(old, WM_GETFONT, 0, 0);
    // Made visible or hidden as the old one was, whatever the new style says, with the old text.
    handle_ = Create((style & ~WS_VISIBLE) | (shown ? WS_VISIBLE : 0), WindowText(old));
    SendMessageW(handle_, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    SetWindowPos(handle_, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(handle_, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    accessibility_.Attach(handle_);
    if (focused) {
        // Focus moves before the old window is destroyed.
        SetFocus(handle_);
    }
    // Destroyed last; its WM_NCDESTROY leaves handle_ alone, as it already holds the new window.
    DestroyWindow(old);
}

PaintedArea::PaintedArea(const TControl& control) : control_(control), form_(FormOf(control)) {
    form_.Add(*this);
}

PaintedArea::~PaintedArea() {
    // The old place is invalidated while the area is still listed; it is painted later, after
    // Forget, so the form paints its place without it.
    Redraw();
    form_.Forget(*this);
}

void PaintedArea::Place(const TRect& placement) {
    Redraw();
    placement_ = placement;
    Redraw();
}

void PaintedArea::SetShown(bool shown) {
    shown_ = shown;
    // Asked whatever shown_ is, so hiding also clears the area from the screen.
    form_.Redraw(placement_);
}

bool PaintedArea::Redraw() const {
    return shown_ && form_.Redraw(placement_);
}

} // namespace win32_backend

using namespace win32_backend;

HWND NativeWindow(const TControl& control) {
    const auto* child = dynamic_cast<const ChildWindow*>(&control.Peer());
    return child != nullptr ? child->Handle() : nullptr;
}

HFONT ShownFont(const TControl& control) {
    if (const HWND window = NativeWindow(control)) {
        return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    }
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        // A label has no window, so its font is the form's scaled one for the label's font.
        return FormOf(control).Font(label->Font());
    }
    return nullptr;
}
