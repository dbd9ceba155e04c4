/*
 * Gives the Windows peers of the controls and their shared base parts. ChildWindow makes a
 * subclassed child window of the form at its placement, scaled by the form, registers with the
 * form, and routes messages first to the peer's Filter. Recreate swaps in a new window with new
 * styles and keeps the old one's state. PaintedArea serves controls without a window, such as
 * labels and images, which the form paints within their placement. The CreatePeer functions make
 * each peer, and NativeWindow and ShownFont give other code a control's window and font.
 */
#include "ui/scaled_pixels.h"
#include "ui/win32/native.h"
#include "ui/win32/peer.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace win32_backend {

ChildWindow::ChildWindow(TWinControl& control, const wchar_t* windowClass, DWORD style,
                         DWORD exStyle, std::u16string_view text)
    : control_(control), form_(FormOf(control)), class_(windowClass), exStyle_(exStyle) {
    // The window is made before registering with the form, so a failing CreateWindowEx throws
    // before the form knows of this object.
    handle_ = Create(style, text);
    form_.Add(*this);
}

ChildWindow::~ChildWindow() {
    // The form forgets this object before DestroyWindow, which sends WM_NCDESTROY through Subclass
    // while this object still exists.
    form_.Forget(*this);
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
}

HWND ChildWindow::Create(DWORD style, std::u16string_view text) {
    // form_.Shown turns the placement into the form's pixels.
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
    // The pointer goes both into GWLP_USERDATA, for FromHandle, and into the subclass's reference
    // data, for Subclass.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowSubclass(window, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
    return window;
}

ChildWindow* ChildWindow::FromHandle(HWND window) {
    return reinterpret_cast<ChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK ChildWindow::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR /*id*/, DWORD_PTR data) noexcept {
    // noexcept, since an exception must not pass through the system's window procedure.
    auto* self = reinterpret_cast<ChildWindow*>(data);
    switch (message) {
    case WM_SETFOCUS:
        // The form learns of the focus first, then the message goes on to Filter and the control.
        self->form_.FocusArrived(*self);
        break;
    case WM_NCDESTROY:
        // The subclass comes off and the annotations are cleared before the default handling ends
        // the window.
        RemoveWindowSubclass(window, Subclass, 0);
        self->form_.ClearAnnotations(window);
        // Gone with its form, or replaced by a window made anew.
        if (self->handle_ == window) {
            self->handle_ = nullptr;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    default:
        break;
    }
    // Filter sees every other message; nullopt hands the message to the control's own procedure.
    const std::optional<LRESULT> filtered = self->Filter(message, wParam, lParam);
    return filtered ? *filtered : DefSubclassProc(window, message, wParam, lParam);
}

void ChildWindow::Place(const TRect& placement) {
    placement_ = placement;
    Reposition();
}

void ChildWindow::Reposition() {
    // Before any window exists, or after it is gone, only the placement is kept.
    if (handle_ == nullptr) {
        return;
    }
    const RECT shown = form_.Shown(placement_);
    SetWindowPos(handle_, nullptr, shown.left, shown.top, shown.right - shown.left,
                 shown.bottom - shown.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChildWindow::UseFont(HFONT font) {
    // TRUE redraws the control at once with the new font.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool ChildWindow::IsShown() const {
    return handle_ != nullptr && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void ChildWindow::SetShown(bool shown) {
    if (handle_ != nullptr) {
        // SW_SHOWNA shows the window without activating it, so showing a control never takes the
        // focus from another.
        ShowWindow(handle_, shown ? SW_SHOWNA : SW_HIDE);
    }
}

void ChildWindow::Annotate(std::u16string_view name, std::u16string_view description) {
    // Kept so that Recreate can give the same name and description to the new window.
    accessibleName_ = name;
    accessibleDescription_ = description;
    form_.Annotate(handle_, name, description);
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

// The old window's text, font, visibility, focus and place in the stacking order are read before
// the new window is made, and the old one is destroyed last. Its WM_NCDESTROY then finds handle_
// already set to the new window and leaves it alone.
void ChildWindow::Recreate(DWORD style) {
    const HWND old = handle_;
    if (old == nullptr) {
        return;
    }
    const bool shown = IsShown();
    const bool focused = HasFocus();
    const HWND above = GetWindow(old, GW_HWNDPREV);
    const auto font = SendMessageW(old, WM_GETFONT, 0, 0);
    // WS_VISIBLE comes from the old window, not from the given style, so a hidden control stays
    // hidden.
    handle_ = Create((style & ~WS_VISIBLE) | (shown ? WS_VISIBLE : 0), WindowText(old));
    SendMessageW(handle_, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    // GW_HWNDPREV gives the window above the old one; inserting after it puts the new window where
    // the old one stood, and with none above, the new one goes to the top.
    SetWindowPos(handle_, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Clears the hide-focus UI state so that the focus rectangle can show on the new window.
    SendMessageW(handle_, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    form_.Annotate(handle_, accessibleName_, accessibleDescription_);
    if (focused) {
        SetFocus(handle_);
    }
    DestroyWindow(old);
}

PaintedArea::PaintedArea(const TControl& control) : control_(control), form_(FormOf(control)) {
    form_.Add(*this);
}

PaintedArea::~PaintedArea() {
    // The area is redrawn before the form forgets this object, so that what was painted there
    // goes.
    Redraw();
    form_.Forget(*this);
}

void PaintedArea::Place(const TRect& placement) {
    // Both the old area and the new one are redrawn, so no trace stays where the control was.
    Redraw();
    placement_ = placement;
    Redraw();
}

void PaintedArea::SetShown(bool shown) {
    shown_ = shown;
    // Unlike Redraw, this redraws whatever the new state, so a control just hidden has its area
    // painted over.
    form_.Redraw(placement_);
}

bool PaintedArea::Redraw() const {
    // Reports whether a redraw was asked: never while hidden, otherwise whatever the form's Redraw
    // returns.
    return shown_ && form_.Redraw(placement_);
}

namespace {

class Win32LabelPeer final : public PaintedPeer<LabelPeer> {
  public:
    explicit Win32LabelPeer(TLabel& label) : PaintedPeer(label), label_(label) {}

    TSize TextExtent(std::u16string_view text, const TFont& font) const override {
        // Measures with a screen DC and the form's font for that TFont, then turns device pixels
        // back into design units, rounding up. Were kDesignedDpi 96 and the form at 144 DPI, 100
        // pixels would give (9600 + 143) / 144 = 67, where truncation would give 66.
        const HDC dc = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, Form().Font(font));
        SIZE size{};
        GetTextExtentPoint32W(dc, Wide(text).c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(nullptr, dc);
        // Rounded up, so that the label, scaled back, still holds the whole text.
        const auto designed = [dpi = static_cast<LONG>(Form().Dpi())](LONG pixels) {
            return static_cast<int>((pixels * LONG{kDesignedDpi} + dpi - 1) / dpi);
        };
        return {designed(size.cx), designed(size.cy)};
    }

    void Restyle() override { Redraw(); }

    // On one line, clipped to the label and never wrapped: leading blanks keep their room.
    void Paint(HDC dc, const RECT& area) override {
        const HGDIOBJ previous = SelectObject(dc, Form().Font(label_.Font()));
        SetTextColor(dc, ResolveColor(label_.CaptionColor()));
        SetBkColor(dc, ResolveColor(label_.Color()));
        // TA_NOUPDATECP makes ExtTextOutW draw at the given point, not at the DC's current
        // position.
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        const std::wstring caption = Wide(label_.Caption());
        // ETO_OPAQUE fills the whole area with the background colour, so the label covers what lay
        // there, and ETO_CLIPPED cuts off text that runs past the area.
        ExtTextOutW(dc, area.left, area.top, ETO_OPAQUE | ETO_CLIPPED, &area, caption.c_str(),
                    static_cast<UINT>(caption.size()), nullptr);
        SelectObject(dc, previous);
    }

  private:
    const TLabel& label_;
};

class Win32ImagePeer final : public PaintedPeer<ImagePeer> {
  public:
    explicit Win32ImagePeer(TImage& image) : PaintedPeer(image), image_(image) {}

    // Painting the canvas pixel by pixel asks for one redraw per pixel; one request until
    // the next painting covers them all.
    void Invalidate(const TRect& /*area*/) override {
        // The scaled copy no longer matches once the canvas changes.
        scaled_.clear();
        if (!redrawAsked_) {
            // redrawAsked_ stays false when Redraw asks for nothing, e.g. while the image is
            // hidden, so a later change tries again.
            redrawAsked_ = Redraw();
        }
    }

    // The canvas's pixels, as far as the control reaches, fill their box scaled to the
    // window's DPI.
    void Paint(HDC dc, const RECT& /*shown*/) override {
        // Cleared first, so that any change after this painting asks for a new redraw.
        redrawAsked_ = false;
        if (!image_.HasPicture()) {
            return;
        }
        const PixelRows& rows = image_.Pixels();
        // Rows must be packed 32-bit pixels, as the bitmap format set below assumes.
        assert(rows.stride == std::ptrdiff_t{rows.width} * 4);
        const TRect& place = Placement();
        // Only what lies within both the canvas and the control's placement is drawn, measured in
        // design units.
        const PixelRows visible{rows.top, std::min(rows.width, place.width),
                                std::min(rows.height, place.height), rows.stride};
        if (visible.width <= 0 || visible.height <= 0) {
            return;
        }
        // The visible part in window pixels; when its size differs from the design size, a scaled
        // copy is drawn instead of the canvas.
        const RECT box = Form().Shown({place.left, place.top, visible.width, visible.height});
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        const void* bits = rows.top;
        int bitsWidth = rows.width;
        if (width != visible.width || height != visible.height) {
            // The scaled copy is kept between paintings and remade only when Invalidate has
            // cleared it or when the box's size changes.
            if (scaled_.empty() || scaledSize_.width != width || scaledSize_.height != height) {
                scaled_ = ScalePixels(visible, width, height);
                scaledSize_ = {width, height};
            }
            bits = scaled_.data();
            bitsWidth = width;
        }
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = bitsWidth;
        // A negative height makes the bitmap top-down, so the first row in memory is drawn at the
        // top.
        format.bmiHeader.biHeight = -(bits == rows.top ? rows.height : height); // top-down
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        // Source and destination have the same size, so StretchDIBits only copies; ScalePixels did
        // any scaling.
        StretchDIBits(dc, box.left, box.top, width, height, 0, 0, width, height, bits, &format,
                      DIB_RGB_COLORS, SRCCOPY);
    }

  private:
    const TImage& image_;
    bool redrawAsked_ = false;
    std::vector<std::uint32_t> scaled_;
    TSize scaledSize_;
};

class Win32MemoPeer final : public WindowPeer<MemoPeer> {
  public:
    explicit Win32MemoPeer(TMemo& memo)
        : WindowPeer(memo, WC_EDITW, Style(TScrollStyle::None), WS_EX_CLIENTEDGE, u"") {
        // EM_SETLIMITTEXT with 0 raises the edit control's text limit to its maximum.
        NoLengthLimit();
    }

    // What the user has selected and which line is at the top.
    struct View {
        DWORD start = 0;
        DWORD end = 0;
        LRESULT topLine = 0;
    };

    View SavedView() const {
        View view;
        // EM_GETSEL gives character offsets of the selection's start and end.
        SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&view.start),
                     reinterpret_cast<LPARAM>(&view.end));
        view.topLine = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
        return view;
    }

    void Restore(const View& view) const {
        SendMessageW(Handle(), EM_SETSEL, view.start, static_cast<LPARAM>(view.end));
        // EM_LINESCROLL scrolls by a count of lines, so the difference from the present top line
        // brings the saved line back to the top; e.g. saved 10 and now 0 scrolls 10 lines down.
        SendMessageW(Handle(), EM_LINESCROLL, 0,
                     view.topLine - SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
    }

    ~Win32MemoPeer() override {
        if (brush_ != nullptr) {
            DeleteObject(brush_);
        }
    }

    // The edit control keeps CR LF between lines.
    std::u16string Text() const override {
        std::u16string text = WindowText(Handle());
        // Removing every CR turns CR LF back into the LF that AppendText takes.
        std::erase(text, u'\r');
        return text;
    }

    // Added at the end without moving what the user sees or has selected.
    void AppendText(std::u16string_view text) override {
        std::wstring lines;
        for (const char16_t c : text) {
            // Each LF gets a CR before it, as the edit control needs between lines.
            if (c == u'\n') {
                lines += L'\r';
            }
            lines += static_cast<wchar_t>(c);
        }
        const View view = SavedView();
        const int length = GetWindowTextLengthW(Handle());
        // An empty selection at the end makes EM_REPLACESEL insert there; FALSE keeps the
        // insertion out of the undo buffer.
        SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(length), length);
        SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
        Restore(view);
    }

    void Clear() override { SetWindowTextW(Handle(), L""); }

    // The edit control takes its scroll bar only when it is made.
    void SetScrollBars(TScrollStyle style) override {
        const View view = SavedView();
        // The new window has the default text limit again, so it is lifted once more, and the
        // selection and scroll position are restored on the new window.
        Recreate(Style(style));
        NoLengthLimit();
        Restore(view);
    }

    void SetColors(TColor background, const TFont& font) override {
        background_ = background;
        textColor_ = font.color;
        // The cached brush may no longer match the colour; Colors makes a new one when it is next
        // asked.
        if (brush_ != nullptr) {
            DeleteObject(std::exchange(brush_, nullptr));
        }
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Form().Font(font)), TRUE);
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    HBRUSH Colors(HDC dc) override {
        // Sets the DC's colours and gives the brush that paints the background.
        SetTextColor(dc, ResolveColor(textColor_));
        SetBkColor(dc, ResolveColor(background_));
        if (IsSystemColor(background_)) {
            // A system colour uses the system's shared brush, which is not deleted here; the
            // TColor's low byte serves as the system colour index.
            return GetSysColorBrush(static_cast<int>(background_ & 0xFF));
        }
        if (brush_ == nullptr) {
            brush_ = CreateSolidBrush(ResolveColor(background_));
        }
        return brush_;
    }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM) override {
        // Every message goes through SelectAllKey, and those it does not take pass on to the edit
        // control.
        return SelectAllKey(Handle(), message, wParam);
    }

  private:
    static DWORD Style(TScrollStyle scrollBars) {
        // ES_AUTOVSCROLL with ES_WANTRETURN lets Enter start a new line that scrolls into view;
        // only the vertical scroll bar depends on the style given.
        return ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | WS_VISIBLE |
               (scrollBars == TScrollStyle::Vertical ? WS_VSCROLL : 0);
    }

    void NoLengthLimit() { SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0); }

    TColor background_ = clWindow;
    TColor textColor_ = clWindowText;
    HBRUSH brush_ = nullptr;
};

class Win32ButtonPeer final : public WindowPeer<ButtonPeer> {
  public:
    Win32ButtonPeer(TButton& button, std::u16string_view caption)
        : WindowPeer(button, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, caption),
          button_(button) {
        SendMessageW(Handle(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(Form().Font(button.Owner().Font())), FALSE);
    }

    std::u16string Caption() const override { return WindowText(Handle()); }
    void SetCursor(TCursor cursor) override { cursor_ = cursor; }

    void Notified(WORD code) override {
        // BN_CLICKED reaches this peer both from a mouse or Space click and from the WM_COMMAND
        // that Filter sends for Enter.
        if (code == BN_CLICKED) {
            RaiseClick(button_);
        }
    }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The hand shows only over the client area; returning TRUE stops the system from setting
        // its own cursor.
        if (message == WM_SETCURSOR && cursor_ == TCursor::HandPoint &&
            LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        // Enter and the keypad's Enter click the focused button, as Space does. No button
        // is a default one, so Enter in a field stays with the field.
        if (message == WM_KEYDOWN && wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0 &&
            GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
            const HWND button = Handle();
            SendMessageW(GetParent(button), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            return 0;
        }
        return std::nullopt;
    }

  private:
    TButton& button_;
    TCursor cursor_ = TCursor::Default;
};

const wchar_t* DatePickerClass() {
    // Called within the base constructor's arguments, so the common controls are set up before
    // CreateWindowEx uses the date picker's class.
    UseCommonControls();
    return DATETIMEPICK_CLASSW;
}

class Win32DateTimePickerPeer final : public WindowPeer<DateTimePickerPeer> {
  public:
    Win32DateTimePickerPeer(TDateTimePicker& picker, const TDateTime& value)
        : WindowPeer(picker, DatePickerClass(), DTS_SHORTDATEFORMAT | WS_TABSTOP | WS_VISIBLE, 0,
                     u"") {
        SYSTEMTIME time{};
        // Each field is narrowed to a WORD; GDT_VALID sets the value as a real date rather than
        // none.
        time.wYear = static_cast<WORD>(value.year);
        time.wMonth = static_cast<WORD>(value.month);
        time.wDay = static_cast<WORD>(value.day);
        time.wHour = static_cast<WORD>(value.hour);
        time.wMinute = static_cast<WORD>(value.minute);
        time.wSecond = static_cast<WORD>(value.second);
        time.wMilliseconds = static_cast<WORD>(value.millisecond);
        DateTime_SetSystemtime(Handle(), GDT_VALID, &time);
        UseFont(Form().Font(picker.Owner().Font()));
    }

    void UseFont(HFONT font) override {
        // The drop-down calendar keeps its own font, so it is given the same one.
        ChildWindow::UseFont(font);
        DateTime_SetMonthCalFont(Handle(), font, FALSE);
    }

    TDateTime DateTime() const override {
        SYSTEMTIME time{};
        DateTime_GetSystemtime(Handle(), &time);
        // The fields go back into a TDateTime in the order the constructor read them.
        return {time.wYear,   time.wMonth,  time.wDay,         time.wHour,
                time.wMinute, time.wSecond, time.wMilliseconds};
    }
};

// A message-only window takes the timer's ticks, so the timer needs no form.
class Win32TimerPeer final : public TimerPeer {
  public:
    explicit Win32TimerPeer(TTimer& timer) : timer_(timer) {
        window_ = CreateWindowExW(0, MAKEINTATOM(WindowClass()), L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window_ == nullptr) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "CreateWindowEx");
        }
        // GWLP_USERDATA links the window to this peer for Procedure; until it is set, a tick goes
        // to DefWindowProcW.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    // Destroying the window also ends its timer.
    ~Win32TimerPeer() override { DestroyWindow(window_); }

    // The system ticks no faster than every 10 ms, and as its clock allows: about 64 times
    // a second on Windows, 100 under Wine.
    void Start(int intervalMs) override {
        // Calling again with the same window and identifier replaces the running timer with the
        // new interval.
        SetTimer(window_, kTimerId, static_cast<UINT>(intervalMs), nullptr);
    }

    void Stop() override { KillTimer(window_, kTimerId); }

    HWND Window() const { return window_; }

  private:
    // Each peer has its own window, so one fixed identifier is enough.
    static constexpr UINT_PTR kTimerId = 1;

    static ATOM WindowClass() {
        // The class is registered once, on first use, through a function-local static.
        static const ATOM atom = [] {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"VelborTimer";
            return RegisterClassExW(&windowClass);
        }();
        return atom;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
        if (message == WM_TIMER && wParam == kTimerId) {
            if (auto* self =
                    reinterpret_cast<Win32TimerPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                RaiseTick(self->timer_);
                return 0;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    TTimer& timer_;
    HWND window_ = nullptr;
};

} // namespace
} // namespace win32_backend

using namespace win32_backend;

std::unique_ptr<LabelPeer> CreatePeer(TLabel& label) {
    return std::make_unique<Win32LabelPeer>(label);
}

std::unique_ptr<MemoPeer> CreatePeer(TMemo& memo) {
    return std::make_unique<Win32MemoPeer>(memo);
}

std::unique_ptr<ButtonPeer> CreatePeer(TButton& button, std::u16string_view caption) {
    return std::make_unique<Win32ButtonPeer>(button, caption);
}

std::unique_ptr<ImagePeer> CreatePeer(TImage& image) {
    return std::make_unique<Win32ImagePeer>(image);
}

std::unique_ptr<DateTimePickerPeer> CreatePeer(TDateTimePicker& picker, const TDateTime& value) {
    return std::make_unique<Win32DateTimePickerPeer>(picker, value);
}

std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer) {
    return std::make_unique<Win32TimerPeer>(timer);
}

HWND NativeWindow(const TControl& control) {
    // nullptr for a control whose peer has no window, such as a painted label or image.
    const auto* child = dynamic_cast<const ChildWindow*>(&control.Peer());
    return child != nullptr ? child->Handle() : nullptr;
}

HFONT ShownFont(const TControl& control) {
    // A windowed control reports the font its window actually uses; a label, which the form
    // paints, gets the form's font for its TFont.
    if (const HWND window = NativeWindow(control)) {
        return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    }
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        return FormOf(control).Font(label->Font());
    }
    return nullptr;
}

HWND NativeWindow(const TTimer& timer) {
    // Relies on the timer's peer having been made by CreatePeer above.
    return static_cast<const Win32TimerPeer&>(timer.Peer()).Window();
}
