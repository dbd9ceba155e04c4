#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <commctrl.h>

#include <memory>
#include <utility>

namespace win32_backend {
namespace {

// The system's edit control, its undo handed to the control layer: every message that
// undoes goes there, and every message that edits tells its change's kind.
class Win32EditPeer final : public WindowPeer<EditPeer> {
  public:
    explicit Win32EditPeer(TEdit& edit)
        : WindowPeer(edit, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, WS_EX_CLIENTEDGE,
                     u""),
          edit_(edit) {
        // The default limit of 30000 characters would cut long input short.
        SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
    }

    std::u16string Text() const override { return WindowText(Handle()); }

    // The control reports the change (EN_CHANGE) before WM_SETTEXT returns, and shows the
    // new text from its start.
    void SetText(std::u16string_view text) override {
        SetWindowTextW(Handle(), Wide(text).c_str());
    }

    void SelectAll() override { SendMessageW(Handle(), EM_SETSEL, 0, -1); }

    void SetFont(const TFont& font) override {
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Form().Font(font)), TRUE);
    }

    // The 32-bit places: the result of EM_GETSEL holds only 16 bits of each.
    std::size_t Caret() const override {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return end;
    }

    // Put in as an undoable replacement, not set: the control's own undo buffer then holds
    // something, and its context menu offers Undo, which comes back here as WM_UNDO.
    void ShowUndone(std::u16string_view text, std::size_t caret) override {
        SendMessageW(Handle(), EM_SETSEL, 0, -1);
        SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
        SendMessageW(Handle(), EM_SETSEL, caret, caret);
    }

    void Notified(WORD code) override {
        if (code == EN_CHANGE) {
            RaiseChange(edit_, {kind_});
        }
    }

    // As in a dialog: the field that Tab enters has its text selected, ready to type over.
    void TabbedInto() override { SelectAll(); }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam) override {
        constexpr WPARAM kControlZ = 0x1A;
        constexpr LPARAM kAltDown = LPARAM{1} << 29;
        switch (message) {
        case WM_UNDO:
        case EM_UNDO:
            return Undo();
        case EM_CANUNDO:
            return CanUndo(edit_) ? TRUE : FALSE;
        case WM_CHAR:
            // A single line has nothing to do with Enter; the control would only beep.
            if (wParam == L'\r' || wParam == L'\n') {
                return 0;
            }
            if (wParam == kControlZ) {
                Undo();
                return 0;
            }
            if (auto selected = SelectAllKey(Handle(), message, wParam)) {
                return selected;
            }
            // Of the control characters Backspace and Ctrl+Backspace edit; Ctrl+X and Ctrl+V
            // come back as WM_CUT and WM_PASTE.
            return Edit(wParam < L' ' || wParam == 0x7F ? EditKind::Deleting : EditKind::Typing,
                        message, wParam, lParam);
        case WM_IME_CHAR:
        case WM_IME_COMPOSITION:
            return Edit(EditKind::Typing, message, wParam, lParam);
        case WM_KEYDOWN:
            // Shift+Delete cuts and Shift+Insert pastes, inside the control.
            if (wParam == VK_DELETE) {
                return Edit(GetKeyState(VK_SHIFT) < 0 ? EditKind::Cutting : EditKind::Deleting,
                            message, wParam, lParam);
            }
            if (wParam == VK_INSERT) {
                return Edit(EditKind::Pasting, message, wParam, lParam);
            }
            return std::nullopt;
        // Alt+Backspace, the control's other undo key, undoes inside it.
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR:
            if (wParam == VK_BACK && (lParam & kAltDown) != 0) {
                if (message == WM_SYSKEYDOWN) {
                    Undo();
                }
                return 0;
            }
            return std::nullopt;
        case WM_CUT:
            return Edit(EditKind::Cutting, message, wParam, lParam);
        case WM_CLEAR:
            return Edit(EditKind::Deleting, message, wParam, lParam);
        case WM_PASTE:
        case EM_REPLACESEL:
            return Edit(EditKind::Pasting, message, wParam, lParam);
        default:
            return std::nullopt;
        }
    }

  private:
    LRESULT Undo() {
        const bool could = CanUndo(edit_);
        RaiseUndo(edit_);
        return could ? TRUE : FALSE;
    }

    // The message handled by the control, its changes reported as of `kind`.
    LRESULT Edit(EditKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
        struct Scope {
            EditKind& kind;
            EditKind outer;
            ~Scope() { kind = outer; }
        } scope{kind_, std::exchange(kind_, kind)};
        return DefSubclassProc(Handle(), message, wParam, lParam);
    }

    TEdit& edit_;
    // Outside any message that edits, the text came from outside as a whole.
    EditKind kind_ = EditKind::Pasting;
};

} // namespace
} // namespace win32_backend

std::unique_ptr<EditPeer> CreatePeer(TEdit& edit) {
    return std::make_unique<win32_backend::Win32EditPeer>(edit);
}
