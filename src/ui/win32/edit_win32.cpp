#include "ui/win32/win32_peer.h"

#include <commctrl.h>

#include <memory>

namespace win32_backend {
namespace {

// The system's edit control: one step of undo, where a run of typed characters is one
// step and undoing twice gets back the text undone.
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

    void Notified(WORD code) override {
        if (code == EN_CHANGE) {
            RaiseChange(edit_);
        }
    }

    // As in a dialog: the field that Tab enters has its text selected, ready to type over.
    void TabbedInto() override { SelectAll(); }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM) override {
        // A single line has nothing to do with Enter; the control would only beep.
        if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n')) {
            return 0;
        }
        return SelectAllKey(Handle(), message, wParam);
    }

  private:
    TEdit& edit_;
};

} // namespace
} // namespace win32_backend

std::unique_ptr<EditPeer> CreatePeer(TEdit& edit) {
    return std::make_unique<win32_backend::Win32EditPeer>(edit);
}
