/*
 * Carries out the test driver's requests on the Win32 backend by posting keyboard and mouse
 * messages to the controls' own windows and running this thread's message loop until each is
 * handled, and by reading back what the system shows: pixels, scroll bars, sizes, places and DPI.
 * Keys are posted with the modifier state set around them through HeldModifiers, since posted
 * messages alone leave that state unchanged. The context-menu and focus-trail helpers keep
 * file-level state, which a timer callback or a window hook fills while the driven action runs;
 * each entry point resets it first and reads it afterwards, so these calls must not overlap.
 */
#include "ui/win32/native.h"
#include "window/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace driver {
namespace {

// Posted key messages do not change the keyboard state that the controls and the
// translation to characters read; the modifiers are held in that state while a key goes
// through the loop.
class HeldModifiers {
  public:
    // Saves the thread's whole keyboard state, then marks the generic and the left-hand key down
    // with the high bit, so a check of VK_SHIFT and one of VK_LSHIFT both see it held.
    HeldModifiers(bool shift, bool control, bool alt) {
        GetKeyboardState(saved_.data());
        std::array<BYTE, 256> state = saved_;
        constexpr BYTE kDown = 0x80;
        if (shift) {
            state[VK_SHIFT] = state[VK_LSHIFT] = kDown;
        }
        if (control) {
            state[VK_CONTROL] = state[VK_LCONTROL] = kDown;
        }
        if (alt) {
            state[VK_MENU] = state[VK_LMENU] = kDown;
        }
        SetKeyboardState(state.data());
    }
    // Not copyable, so the saved state is restored exactly once, when the one object is destroyed.
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;
    ~HeldModifiers() { SetKeyboardState(saved_.data()); }

  private:
    std::array<BYTE, 256> saved_{};
};

// A control painted by the form has no window; the failure is recorded, yet the null handle still
// goes back to the caller.
HWND Window(const TControl& control) {
    const HWND window = NativeWindow(control);
    EXPECT_NE(window, nullptr) << control.Name() << " has no window of its own";
    return window;
}

// A press and a release, each handled by the loop (which turns the press into a character
// for the control) before the next. With Alt, and for F10 without Ctrl, the system sends
// them as system keys.
void KeyStroke(HWND window, UINT key, bool shift = false, bool control = false,
               bool extended = false, bool alt = false) {
    const HeldModifiers held(shift, control, alt);
    const auto scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    // The lParam a real key gives: repeat count 1 in bit 0, the scan code in bits 16 to 23, bit 24
    // for extended keys and bit 29 while Alt is held; the release adds bit 30 (was down) and bit
    // 31 (being released).
    const LPARAM press =
        1 | scan << 16 | (extended ? LPARAM{1} << 24 : 0) | (alt ? LPARAM{1} << 29 : 0);
    const bool system = alt || (key == VK_F10 && !control);
    PostMessageW(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, press);
    // The press is handled before the release is posted, so the loop turns it into a character
    // while the modifiers are still held.
    ProcessWaitingMessages();
    PostMessageW(window, system ? WM_SYSKEYUP : WM_KEYUP, key,
                 press | LPARAM{1} << 30 | LPARAM{1} << 31);
    ProcessWaitingMessages();
}

} // namespace

// A crash must end the test run, not wait for someone to close an error dialog.
void PreparePlatform() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

// Returns once the form is visible and is both the foreground and the active window, so keys
// posted afterwards reach a focused window; a timeout only fails the expectation.
void ShowWindow(TForm& form) {
    form.Show();
    const HWND window = NativeWindow(form);
    SetForegroundWindow(window);
    EXPECT_TRUE(WaitUntil([window] {
        return IsWindowVisible(window) && GetForegroundWindow() == window &&
               GetActiveWindow() == window;
    }));
}

// The Win32 function is called with :: because this namespace's own ShowWindow hides it.
void MaximizeWindow(TForm& form) {
    const HWND window = NativeWindow(form);
    ::ShowWindow(window, SW_MAXIMIZE);
    EXPECT_TRUE(WaitUntil([window] { return IsZoomed(window) != FALSE; }));
}

void ProcessEvents() {
    ProcessWaitingMessages();
}

// Runs the loop in steps of at most 10 ms, each wait ending early on any input; when time runs
// out, done() is asked once more, so a condition met right at the deadline still counts.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return done();
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        ProcessWaitingMessages();
    }
    return true;
}

void TypeText(TWinControl& control, std::u16string_view text) {
    const HWND window = Window(control);
    for (const char16_t c : text) {
        // VkKeyScanW gives -1 for a character the layout lacks; otherwise it gives the key in the
        // low byte and the needed modifiers in the high byte, where bit 1 is Shift. Only
        // characters that need nothing or Shift are typed as key strokes; one that needs Ctrl or
        // Alt, as AltGr characters do, is sent as WM_CHAR.
        const SHORT key = VkKeyScanW(static_cast<wchar_t>(c));
        const int modifiers = HIBYTE(key);
        constexpr int kShift = 1;
        if (key != -1 && (modifiers & ~kShift) == 0) {
            KeyStroke(window, LOBYTE(key), (modifiers & kShift) != 0);
        } else {
            // Not on the keyboard layout: as an input method hands it over.
            PostMessageW(window, WM_CHAR, c, 1);
            ProcessWaitingMessages();
        }
    }
}

void PressKey(TWinControl& control, Key key) {
    const HWND window = Window(control);
    // Navigation keys, Delete, the menu key and keypad Enter are sent as extended keys, the flag
    // that tells keypad Enter from Return; editing shortcuts are Ctrl with a letter, and
    // Alt+Backspace goes as a system key.
    switch (key) {
    case Key::Backspace:
        return KeyStroke(window, VK_BACK);
    case Key::Tab:
        return KeyStroke(window, VK_TAB);
    case Key::BackTab:
        return KeyStroke(window, VK_TAB, true);
    case Key::Return:
        return KeyStroke(window, VK_RETURN);
    case Key::KeypadEnter:
        return KeyStroke(window, VK_RETURN, false, false, true);
    case Key::Space:
        return KeyStroke(window, VK_SPACE);
    case Key::Left:
        return KeyStroke(window, VK_LEFT, false, false, true);
    case Key::ShiftLeft:
        return KeyStroke(window, VK_LEFT, true, false, true);
    case Key::Home:
        return KeyStroke(window, VK_HOME, false, false, true);
    case Key::End:
        return KeyStroke(window, VK_END, false, false, true);
    case Key::Delete:
        return KeyStroke(window, VK_DELETE, false, false, true);
    case Key::Undo:
        return KeyStroke(window, 'Z', false, true);
    case Key::SelectAll:
        return KeyStroke(window, 'A', false, true);
    case Key::Cut:
        return KeyStroke(window, 'X', false, true);
    case Key::ControlShiftZ:
        return KeyStroke(window, 'Z', true, true);
    case Key::ControlY:
        return KeyStroke(window, 'Y', false, true);
    case Key::ControlBackspace:
        return KeyStroke(window, VK_BACK, false, true);
    case Key::ControlDelete:
        return KeyStroke(window, VK_DELETE, false, true, true);
    case Key::AltBackspace:
        return KeyStroke(window, VK_BACK, false, false, false, true);
    case Key::ShiftF10:
        return KeyStroke(window, VK_F10, true);
    case Key::Menu:
        return KeyStroke(window, VK_APPS, false, false, true);
    }
}

// Puts the text on the clipboard as null-terminated UTF-16, then presses Ctrl+V. Once
// SetClipboardData succeeds, the system owns the memory; the clipboard is closed before the key so
// the control can open it.
void PasteWithKey(TEdit& edit, std::u16string_view text) {
    const HWND window = Window(edit);
    // ASSERT returns from this function, so no paste happens when the clipboard cannot be opened.
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = L'\0';
    GlobalUnlock(memory);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
    KeyStroke(window, 'V', false, true);
}

// The system's edit control is no drop target.
bool DropText(TEdit& /*edit*/, std::u16string_view /*text*/) {
    return false;
}

namespace {

// The context menu being driven: its first entry's state, read once the menu is up, and
// the keys that choose it, or leave the menu when it is disabled.
HWND menuOwner = nullptr;
bool undoEnabled = false;
bool menuSeen = false;

// Called every 20 ms by UndoFromContextMenu's timer while the menu's loop runs. Until the popup
// menu window exists and gives its menu handle, it returns and waits for the next tick; then it
// stops its own timer, records whether the first entry is an enabled undo command, and posts Down
// and then Return to choose it or Escape to leave.
void CALLBACK ChooseUndo(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND popup = FindWindowW(L"#32768", nullptr);
    const auto menu = popup != nullptr
                          ? reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0))
                          : nullptr;
    if (menu == nullptr) {
        return; // not up yet
    }
    KillTimer(nullptr, timer);
    menuSeen = true;
    const UINT id = GetMenuItemID(menu, 0);
    // Either undo message counts as the undo entry; grayed or disabled makes it unavailable.
    undoEnabled = (id == EM_UNDO || id == WM_UNDO) &&
                  (GetMenuState(menu, 0, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
    PostMessageW(menuOwner, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(menuOwner, WM_KEYDOWN, undoEnabled ? VK_RETURN : VK_ESCAPE, 1);
}

// Should the menu never be found, it must not wait for keys for ever.
void CALLBACK LeaveMenu(HWND, UINT, UINT_PTR, DWORD) {
    EndMenu();
}

} // namespace

// Both timers are thread timers with callbacks, so they fire inside the menu's loop, which runs
// within PressKey while the opening key is handled; the five-second one ends the menu if
// ChooseUndo never finds it. The flags are reset first because they keep the previous call's
// values.
bool UndoFromContextMenu(TEdit& edit, Key opening) {
    menuOwner = Window(edit);
    undoEnabled = false;
    menuSeen = false;
    const UINT_PTR choose = SetTimer(nullptr, 0, 20, ChooseUndo);
    const UINT_PTR timeout = SetTimer(nullptr, 0, 5000, LeaveMenu);
    PressKey(edit, opening);
    // Killed here as well, in case the menu never came and this timer is still running.
    KillTimer(nullptr, choose);
    KillTimer(nullptr, timeout);
    EXPECT_TRUE(menuSeen) << "no context menu";
    return undoEnabled;
}

namespace {

// The windows that got the focus while a trail is taken.
std::vector<HWND>* focusTrail = nullptr;

// A WH_CALLWNDPROC hook sees each sent message before the window gets it; only WM_SETFOCUS is
// noted, and only while a trail is being taken.
LRESULT CALLBACK NoteFocus(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && focusTrail != nullptr && message->message == WM_SETFOCUS) {
        focusTrail->push_back(message->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

std::vector<std::string> FocusTrail(const TForm& form, const std::function<void()>& action) {
    std::vector<HWND> windows;
    focusTrail = &windows;
    // The hook covers this thread only, the one that owns the form's windows; events are processed
    // before unhooking so that focus changes which the action merely posted are still noted.
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, NoteFocus, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook, nullptr);
    action();
    ProcessEvents();
    if (hook != nullptr) {
        UnhookWindowsHookEx(hook);
    }
    focusTrail = nullptr;
    std::vector<std::string> trail;
    for (const HWND window : windows) {
        std::string name = "?";
        // A focused window is named after the control whose window it is or contains it; a later
        // control in Controls() overrides an earlier match, and a window no control claims stays
        // "?".
        for (const TControl* control : form.Controls()) {
            const HWND own = NativeWindow(*control);
            if (own != nullptr && (own == window || IsChild(own, window))) {
                name = control->Name();
            }
        }
        // The form's own window takes the focus on its way to a control.
        if (window != NativeWindow(form)) {
            trail.push_back(name);
        }
    }
    return trail;
}

// What the control does with a paste over a selection, without the clipboard.
void PasteText(TEdit& edit, std::u16string_view text) {
    const HWND window = Window(edit);
    const std::wstring wide(text.begin(), text.end());
    // Selecting from 0 to -1 selects the whole text; TRUE for EM_REPLACESEL lets the replacement
    // be undone.
    SendMessageW(window, EM_SETSEL, 0, -1);
    SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
    ProcessWaitingMessages();
}

void Click(TControl& control) {
    HWND window = NativeWindow(control);
    POINT at{};
    // A control with its own window is clicked at the centre of its client area; MAKELPARAM packs
    // the client coordinates that the mouse messages expect.
    if (window != nullptr) {
        RECT client{};
        GetClientRect(window, &client);
        at = {client.right / 2, client.bottom / 2};
    } else {
        // Painted by the form: the click lands on the form's client area.
        window = NativeWindow(control.Owner());
        const TRect bounds = control.BoundsRect();
        at = ClientPoint(control, bounds.width / 2, bounds.height / 2);
    }
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    ProcessWaitingMessages();
}

namespace {

bool BarShown(HWND window, LONG bar) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // rgstate[0] describes the bar as a whole; a bar the window lacks, or a failed query, counts
    // as not shown.
    return GetScrollBarInfo(window, bar, &info) && (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
}

} // namespace

bool VerticalScrollBarShown(const TMemo& memo) {
    return BarShown(Window(memo), OBJID_VSCROLL);
}

ScrollBars WindowScrollBars(const TForm& form) {
    const HWND window = NativeWindow(form);
    return {BarShown(window, OBJID_HSCROLL), BarShown(window, OBJID_VSCROLL)};
}

// Read from the form window's device context, which holds what its children drew too.
TColor ShownPixel(const TControl& control, int x, int y) {
    const HWND form = NativeWindow(control.Owner());
    // Forces the pending paints of the form and its children now, so the pixel read shows the
    // current state.
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const POINT at = ClientPoint(control, x, y);
    const HDC dc = GetDCEx(form, nullptr, DCX_CACHE);
    const COLORREF shown = GetPixel(dc, at.x, at.y);
    ReleaseDC(form, dc);
    return shown;
}

namespace {

UINT WindowDpi(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // GetDpiForWindow is looked up once at run time and kept; where user32 lacks it, the DPI of
    // the window's device context is used instead.
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow != nullptr) {
        return dpiForWindow(window);
    }
    const HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(window, dc);
    return static_cast<UINT>(dpi);
}

} // namespace

// Relative to the default 96 DPI: a window at 144 DPI gives 1.5.
double DisplayScale(const TForm& form) {
    return WindowDpi(NativeWindow(form)) / double{USER_DEFAULT_SCREEN_DPI};
}

// The client rectangle starts at 0, 0, so its right and bottom are the width and height.
TSize ShownClientSize(const TForm& form) {
    RECT client{};
    GetClientRect(NativeWindow(form), &client);
    return {client.right, client.bottom};
}

TRect ShownPlace(const TControl& control) {
    if (const HWND window = NativeWindow(control)) {
        RECT place{};
        GetWindowRect(window, &place);
        // Both corners, in screen coordinates, are mapped into the parent's client coordinates.
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
        return {place.left, place.top, place.right - place.left, place.bottom - place.top};
    }
    // Painted by the form, which knows where.
    const POINT topLeft = ClientPoint(control, 0, 0);
    const POINT bottomRight = ClientPoint(control, control.Width(), control.Height());
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

TSize ShownTextExtent(const TControl& control, std::u16string_view text) {
    const HDC dc = GetDC(nullptr);
    // Measured on the screen's device context with the control's font selected; the previous font
    // goes back before the context is released.
    const HGDIOBJ previous = SelectObject(dc, ShownFont(control));
    const std::wstring wide(text.begin(), text.end());
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {size.cx, size.cy};
}

// Copied from the form window's device context, which holds what its children drew too.
Screenshot ShownClientArea(const TForm& form) {
    const HWND window = NativeWindow(form);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const TSize size = ShownClientSize(form);
    Screenshot shot{size.width, size.height, {}};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.width;
    format.bmiHeader.biHeight = -size.height; // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC shown = GetDCEx(window, nullptr, DCX_CACHE);
    const HDC copy = CreateCompatibleDC(shown);
    const HBITMAP bitmap = CreateDIBSection(copy, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, size.width, size.height, shown, 0, 0, SRCCOPY);
    // Makes GDI finish the copy before the bits are read directly from memory.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    shot.pixels.reserve(static_cast<std::size_t>(size.width) * size.height);
    // With top-down rows, index i is the pixel at x = i % width, y = i / width.
    for (std::size_t i = 0; i < static_cast<std::size_t>(size.width) * size.height; ++i) {
        const std::uint32_t pixel = pixels[i]; // 0x00RRGGBB
        shot.pixels.push_back(
            velbor::RGBColor(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
    }
    // The previous bitmap is selected back first, because a bitmap selected into a context cannot
    // be deleted.
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, shown);
    return shot;
}

TRect ShownWindowPlace(const TForm& form) {
    RECT place{};
    // The whole window, frame included, in screen coordinates.
    GetWindowRect(NativeWindow(form), &place);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

TRect AvailableScreenArea(const TForm& form) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The work area, taskbars excluded, of the monitor that shares most of the window or else lies
    // nearest to it.
    GetMonitorInfoW(MonitorFromWindow(NativeWindow(form), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

} // namespace driver
