/*
 * Wraps a system push button as a button's peer. The constructor makes the child window with the
 * owner form's font. A click, whether from the mouse, Space or Enter, arrives as BN_CLICKED
 * through Notified and is raised on the button. Filter sets the hand cursor and turns Enter into
 * that same notification.
 */
#include "ui/win32/form.h"
#include "ui/win32/peer.h"

#include <commctrl.h>

#include <memory>
#include <string>

namespace win32_backend {
namespace {

class Win32ButtonPeer final : public WindowPeer<ButtonPeer> {
  public:
    Win32ButtonPeer(TButton& button, std::u16string_view caption)
        : WindowPeer(button, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, caption),
          button_(button) {
        // FALSE skips the redraw, since the window has only just been made.
        SendMessageW(Handle(), WM_SETFONT,
                     reinterpret_cast<WPARAM>(Form().Font(button.Owner().Font())), FALSE);
    }

    std::u16string Caption() const override { return WindowText(Handle()); }
    void SetCursor(TCursor cursor) override { cursor_ = cursor; }

    void Notified(WORD code) override {
        if (code == BN_CLICKED) {
            RaiseClick(button_);
        }
    }

  protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The hand is shown only over the client area; returning TRUE stops the system from
        // setting its own cursor.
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
            // The same WM_COMMAND that the button sends on a click goes to the parent, so Enter
            // takes the same path as a mouse click.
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

} // namespace
} // namespace win32_backend

using namespace win32_backend;

std::unique_ptr<ButtonPeer> CreatePeer(TButton& button, std::u16string_view caption) {
    return std::make_unique<Win32ButtonPeer>(button, caption);
}
