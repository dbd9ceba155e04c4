#include "ui/pasted_text.h"
#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace win32_backend {
namespace {

// The keys the control layer decides, and the characters their presses bring that the
// system's edit control would act on by itself: it would undo on Ctrl+Z and Alt+Backspace
// and put in a box for Ctrl+Backspace. Zero: no such character.
struct DecidedKey {
    WPARAM virtualKey;
    EditKey key;
    WPARAM character;       // WM_CHAR, with Ctrl
    WPARAM systemCharacter; // WM_SYSCHAR, with Alt
};

constexpr DecidedKey kDecidedKeys[] = {
    {VK_BACK, EditKey::Backspace, 0x7F, VK_BACK},
    {VK_DELETE, EditKey::Delete, 0, 0},
    {'Z', EditKey::Z, 0x1A, 0},
    {'Y', EditKey::Y, 0x19, 0},
    {VK_F10, EditKey::F10, 0, 0},
    {VK_APPS, EditKey::Menu, 0, 0},
};

bool Swallowed(UINT message, WPARAM character) {
    return character != 0 &&
           std::any_of(std::begin(kDecidedKeys), std::end(kDecidedKeys),
                       [message, character](const DecidedKey& decided) {
                           return character == (message == WM_SYSCHAR ? decided.systemCharacter
                                                                      : decided.character);
                       });
}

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
        Accessibility().ProvideAsTextField();
    }

    std::u16string Text() const override { return WindowText(Handle()); }

    // The control shows the new text from its start, and reports it (EN_CHANGE) before
    // WM_SETTEXT returns: that report is not the user's change, and goes no further. The
    // text limit holds for typing only, so the control keeps the whole text.
    std::size_t SetText(std::u16string_view text) override {
        const bool outer = std::exchange(fromProgram_, true);
        SetWindowTextW(Handle(), Wide(text).c_str());
        fromProgram_ = outer;
        return text.size();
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

    TextSpan Selection() const override {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // WM_CLEAR reports the change as a deletion.
    void DeleteText(const TextSpan& span) override {
        SendMessageW(Handle(), EM_SETSEL, span.start, span.end);
        SendMessageW(Handle(), WM_CLEAR, 0, 0);
    }

    // As the Menu key asks for it: no place given, the control puts it at the caret.
    void OpenContextMenu() override {
        SendMessageW(Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()),
                     MAKELPARAM(-1, -1));
    }

    void SetPoliteLiveRegion() override { Accessibility().SetPoliteLiveRegion(); }

    void Announce(std::u16string_view message) override { Accessibility().Announce(message); }

    void Notified(WORD code) override {
        if (code == EN_CHANGE) {
            if (!fromProgram_) {
                RaiseChange(edit_, {kind_});
            }
            Accessibility().TextChanged();
        }
    }

    // As in a dialog: the field that Tab enters has its text selected, ready to type over.
    void TabbedInto() override { SelectAll(); }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_UNDO:
        case EM_UNDO:
            return Undo();
        case EM_CANUNDO:
            return CanUndo(edit_) ? TRUE : FALSE;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (RaiseKey(edit_, Press(wParam, lParam))) {
                takenKey_ = wParam;
                return 0;
            }
            if (message == WM_SYSKEYDOWN) {
                return std::nullopt;
            }
            // Shift+Delete cuts and Shift+Insert pastes, inside the control.
            if (wParam == VK_DELETE) {
                return Edit(GetKeyState(VK_SHIFT) < 0 ? EditKind::Cutting : EditKind::Deleting,
                            message, wParam, lParam);
            }
            if (wParam == VK_INSERT) {
                return Edit(EditKind::Pasting, message, wParam, lParam);
            }
            return std::nullopt;
        // The system would open the menu again on the Menu key's release.
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (takenKey_ == wParam) {
                takenKey_ = 0;
                return 0;
            }
            return std::nullopt;
        case WM_SYSCHAR:
            return Swallowed(message, wParam) ? std::optional<LRESULT>(0) : std::nullopt;
        case WM_CHAR:
            if (Swallowed(message, wParam)) {
                return 0;
            }
            // A single line has nothing to do with Enter; the control would only beep.
            if (wParam == L'\r' || wParam == L'\n') {
                return 0;
            }
            if (auto selected = SelectAllKey(Handle(), message, wParam)) {
                return selected;
            }
            // Of the control characters Backspace edits; Ctrl+X and Ctrl+V come back as
            // WM_CUT and WM_PASTE.
            return Edit(wParam < L' ' ? EditKind::Deleting : EditKind::Typing, message, wParam,
                        lParam);
        case WM_IME_CHAR:
        case WM_IME_COMPOSITION:
            return Edit(EditKind::Typing, message, wParam, lParam);
        case WM_CUT:
            return Edit(EditKind::Cutting, message, wParam, lParam);
        case WM_CLEAR:
            return Edit(EditKind::Deleting, message, wParam, lParam);
        case WM_PASTE:
            PasteFirstLine();
            return 0;
        case EM_REPLACESEL:
            return Edit(EditKind::Pasting, message, wParam, lParam);
        default:
            return std::nullopt;
        }
    }

  private:
    static EditKeyPress Press(WPARAM key, LPARAM lParam) {
        constexpr LPARAM kAltDown = LPARAM{1} << 29;
        EditKeyPress press{EditKey::Other, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                           (lParam & kAltDown) != 0 || GetKeyState(VK_MENU) < 0};
        if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) {
            return press;
        }
        for (const DecidedKey& decided : kDecidedKeys) {
            if (decided.virtualKey == key) {
                press.key = decided.key;
            }
        }
        return press;
    }

    // The control's own paste (Wine's, at least) ends the text at a line feed only, keeping
    // a lone "\r" or U+2028; the line taken here is the one the Qt build takes. As the
    // control pastes, nothing happens where nothing would be put in and nothing replaced.
    void PasteFirstLine() {
        std::u16string text;
        if (OpenClipboard(Handle())) {
            if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
                    text = FromWide({chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t))});
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
        }
        const std::u16string_view line = PastedLine(text);
        const TextSpan selected = Selection();
        if (!line.empty() || selected.start != selected.end) {
            SendMessageW(Handle(), EM_REPLACESEL, TRUE,
                         reinterpret_cast<LPARAM>(Wide(line).c_str()));
        }
    }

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
    // The key whose press the control layer took: its release is not the control's either.
    WPARAM takenKey_ = 0;
    bool fromProgram_ = false;
};

} // namespace
} // namespace win32_backend

std::unique_ptr<EditPeer> CreatePeer(TEdit& edit) {
    return std::make_unique<win32_backend::Win32EditPeer>(edit);
}
