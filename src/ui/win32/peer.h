#pragma once

#include "ui/controls.h"
#include "ui/peers.h"
#include "ui/win32/accessibility.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// Shared by the Win32 peers; not part of the control layer's interface.
namespace win32_backend {

// wchar_t is UTF-16 on Windows, as char16_t is.
inline std::wstring Wide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

inline std::u16string FromWide(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::u16string WindowText(HWND window);

// A fixed colour as it stands; a desktop colour as the system colours have it now.
COLORREF ResolveColor(TColor color);

// The user changed the regional settings (RegionalSettingsVersion, ui/platform.h).
void RegionalSettingsChanged();

// The common controls this backend uses (the date picker), registered once.
void UseCommonControls();

// The window procedures are noexcept: an exception must not unwind through the system's
// code that called them. What the program's handlers throw is caught where a peer raises
// the event (ui/peers.h); anything else reaching a procedure is a fault, and ends the
// program there.

class Win32FormPeer;
Win32FormPeer& FormOf(const TControl& control);

// A control with a window of its own, a child of the form's window. Its place is kept in
// the form's content coordinates; the window sits there less the form's scroll position.
class ChildWindow {
  public:
    ChildWindow(TWinControl& control, const wchar_t* windowClass, DWORD style, DWORD exStyle,
                std::u16string_view text);
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;
    virtual ~ChildWindow();

    TWinControl& Control() const { return control_; }
    // Null once the window is gone with its form.
    HWND Handle() const { return handle_; }
    const TRect& Placement() const { return placement_; }
    void Place(const TRect& placement);
    void Reposition();
    bool IsShown() const;
    void SetShown(bool shown);
    void Annotate(std::u16string_view name, std::u16string_view description);
    void TakeFocus();
    bool HasFocus() const;
    bool CanTakeFocus() const;

    // A notification the window sent to the form (WM_COMMAND).
    virtual void Notified(WORD /*code*/) {}
    // The brush and colours of WM_CTLCOLOR*; nullptr leaves the system's own.
    virtual HBRUSH Colors(HDC /*dc*/) { return nullptr; }
    // The Tab key brought the focus.
    virtual void TabbedInto() {}
    // The form's fonts were made anew for another DPI.
    virtual void UseFont(HFONT font);

    // The peer of a window that is a direct child of a form's window.
    static ChildWindow* FromHandle(HWND window);

  protected:
    // Messages to the window before its class sees them; nullopt passes them on.
    virtual std::optional<LRESULT> Filter(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
        return std::nullopt;
    }
    // Makes the window anew with `style`, keeping its text, font, place, stacking,
    // visibility, focus and accessible name. Some styles only take effect at creation.
    void Recreate(DWORD style);
    Win32FormPeer& Form() const { return form_; }
    WindowAccessibility& Accessibility() { return accessibility_; }

  private:
    HWND Create(DWORD style, std::u16string_view text);
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self) noexcept;

    TWinControl& control_;
    Win32FormPeer& form_;
    const wchar_t* class_;
    DWORD exStyle_;
    HWND handle_ = nullptr;
    TRect placement_;
    WindowAccessibility accessibility_;
};

template <typename Base> class WindowPeer : public Base, public ChildWindow {
  public:
    using ChildWindow::ChildWindow;

    TRect Bounds() const override { return Placement(); }
    void SetBounds(const TRect& bounds) override { Place(bounds); }
    bool Visible() const override { return IsShown(); }
    void SetVisible(bool visible) override { SetShown(visible); }
    void SetAccessibleName(std::u16string_view name, std::u16string_view description) override {
        Annotate(name, description);
    }
    void SetFocus() override { TakeFocus(); }
    bool Focused() const override { return HasFocus(); }
};

// A control without a window, drawn by the form's own painting under the child windows.
class PaintedArea {
  public:
    explicit PaintedArea(const TControl& control);
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea& operator=(const PaintedArea&) = delete;
    virtual ~PaintedArea();

    const TControl& Control() const { return control_; }
    const TRect& Placement() const { return placement_; }
    void Place(const TRect& placement);
    bool IsShown() const { return shown_; }
    void SetShown(bool shown);
    // Draws the control into `shown`, its place in the client area, in the window's pixels.
    virtual void Paint(HDC dc, const RECT& shown) = 0;

  protected:
    // Asks the form to paint the control's area again; false when nothing of it shows.
    bool Redraw() const;
    Win32FormPeer& Form() const { return form_; }

  private:
    const TControl& control_;
    Win32FormPeer& form_;
    TRect placement_;
    bool shown_ = true;
};

template <typename Base> class PaintedPeer : public Base, public PaintedArea {
  public:
    using PaintedArea::PaintedArea;

    TRect Bounds() const override { return Placement(); }
    void SetBounds(const TRect& bounds) override { Place(bounds); }
    bool Visible() const override { return IsShown(); }
    void SetVisible(bool visible) override { SetShown(visible); }
    // Without a window of its own there is nothing a screen reader could ask for the name.
    void SetAccessibleName(std::u16string_view, std::u16string_view) override {}
};

// Ctrl+A selects the whole text; the edit controls of Wine and of older Windows ignore it.
inline std::optional<LRESULT> SelectAllKey(HWND edit, UINT message, WPARAM wParam) {
    constexpr WPARAM kControlA = 0x01;
    if (message == WM_CHAR && wParam == kControlA) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
    }
    return std::nullopt;
}

} // namespace win32_backend
