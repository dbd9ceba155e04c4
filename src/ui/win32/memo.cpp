/*
 * Backs a multi-line text control with a native edit window, converting between the control
 * layer's LF lines and the edit control's CR LF. Appending text and changing the scroll bar keep
 * the user's selection and top line by saving a View before and restoring it after. Colours come
 * back through Colors, which keeps a lazily made brush that SetColors and the destructor free.
 */
#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>

namespace win32_backend {
namespace {

class Win32MemoPeer final : public WindowPeer<MemoPeer> {
  public:
    explicit Win32MemoPeer(TMemo& memo)
        : WindowPeer(memo, WC_EDITW, Style(TScrollStyle::None), WS_EX_CLIENTEDGE, u"") {
        // EM_SETLIMITTEXT with zero lifts the edit control's default text limit.
        NoLengthLimit();
        Accessibility().ProvideAsTextField();
    }

    // What the user has selected and which line is at the top.
    struct View {
        DWORD start = 0;
        DWORD end = 0;
        LRESULT topLine = 0;
    };

    View SavedView() const {
        View view;
        SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&view.start),
                     reinterpret_cast<LPARAM>(&view.end));
        view.topLine = SendMessageW(Handle(), EM_GETFIRSTVISIBLELINE, 0, 0);
        return view;
    }

    void Restore(const View& view) const {
        // EM_LINESCROLL takes a count relative to the current top line, so the distance back to
        // the saved one is passed: saved 10, now 3, scrolls 7 lines down.
        SendMessageW(Handle(), EM_SETSEL, view.start, static_cast<LPARAM>(view.end));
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
        std::erase(text, u'\r');
        return text;
    }

    // Added at the end without moving what the user sees or has selected.
    void AppendText(std::u16string_view text) override {
        std::wstring lines;
        for (const char16_t c : text) {
            if (c == u'\n') {
                // Each LF becomes CR LF, the edit control's line break.
                lines += L'\r';
            }
            lines += static_cast<wchar_t>(c);
        }
        const View view = SavedView();
        const int length = GetWindowTextLengthW(Handle());
        // The caret goes to the end with nothing selected, and EM_REPLACESEL inserts there without
        // an undo step.
        SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(length), length);
        SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.c_str()));
        Restore(view);
    }

    void Clear() override { SetWindowTextW(Handle(), L""); }

    // The edit control takes its scroll bar only when it is made.
    void SetScrollBars(TScrollStyle style) override {
        const View view = SavedView();
        Recreate(Style(style));
        // The new window has the default text limit again, so it is lifted anew.
        NoLengthLimit();
        Restore(view);
    }

    void SetColors(TColor background, const TFont& font) override {
        background_ = background;
        textColor_ = font.color;
        if (brush_ != nullptr) {
            // The cached brush holds the old background; Colors makes the next one when it is
            // first asked.
            DeleteObject(std::exchange(brush_, nullptr));
        }
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Form().Font(font)), TRUE);
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    HBRUSH Colors(HDC dc) override {
        SetTextColor(dc, ResolveColor(textColor_));
        SetBkColor(dc, ResolveColor(background_));
        if (IsSystemColor(background_)) {
            // System colours use the system's shared brush, which is never deleted here.
            return GetSysColorBrush(static_cast<int>(background_ & 0xFF));
        }
        if (brush_ == nullptr) {
            // Made once per background and kept, so each repaint does not make a brush.
            brush_ = CreateSolidBrush(ResolveColor(background_));
        }
        return brush_;
    }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM) override {
        // A nullopt from SelectAllKey lets the message go on to the edit control's own handling.
        return SelectAllKey(Handle(), message, wParam);
    }

  private:
    static DWORD Style(TScrollStyle scrollBars) {
        return ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP | WS_VISIBLE |
               (scrollBars == TScrollStyle::Vertical ? WS_VSCROLL : 0);
    }

    void NoLengthLimit() { SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0); }

    TColor background_ = clWindow;
    TColor textColor_ = clWindowText;
    HBRUSH brush_ = nullptr;
};

} // namespace
} // namespace win32_backend

using namespace win32_backend;

std::unique_ptr<MemoPeer> CreatePeer(TMemo& memo) {
    return std::make_unique<Win32MemoPeer>(memo);
}
