/*
 * Runs the program's message loop on Windows and shows its error boxes. The peer initialises COM
 * for the thread on construction, and undoes it only if that succeeded. Run shows the main form
 * and pumps messages until the quit message, with the form marked for the length of the loop.
 * Every message from Run or ProcessWaitingMessages passes through HandleLoopMessage, where a form
 * may take Tab first.
 */
#include "ui/win32/form.h"
#include "ui/win32/native.h"

#include <objbase.h>

#include <array>
#include <memory>
#include <string>

namespace win32_backend {
namespace {

// Gives the executable's file name without folder or extension, used as the error box's title;
// e.g. C:\dir\tool.exe gives tool. With no separator, find_last_of gives npos, and npos + 1 wraps
// to 0, so nothing is erased.
std::wstring ProgramName() {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring name(path.data(), length);
    name.erase(0, name.find_last_of(L"\\/") + 1);
    if (const auto dot = name.find_last_of(L'.'); dot != std::wstring::npos) {
        name.erase(dot);
    }
    return name;
}

void ShowErrorBox(std::u16string_view message) {
    MessageBoxW(GetActiveWindow(), Wide(message).c_str(), ProgramName().c_str(),
                MB_OK | MB_ICONERROR);
}

bool KeyDown(int key) {
    // The high bit, which makes the short negative, marks the key as down at the time the current
    // message was posted.
    return GetKeyState(key) < 0;
}

// Tab and Shift+Tab follow the form's tab order, not the windows' stacking, which the
// system's dialog navigation would follow; the form takes them before the control does.
bool TakenByForm(const MSG& message) {
    // Only a Tab key-down, plain or with Shift, is taken; with Ctrl or Alt held the control keeps
    // it.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || KeyDown(VK_CONTROL) ||
        KeyDown(VK_MENU)) {
        return false;
    }
    // The root ancestor is the form; if FromHandle gives nullptr the key goes on to the control.
    Win32FormPeer* form = Win32FormPeer::FromHandle(GetAncestor(message.hwnd, GA_ROOT));
    return form != nullptr && form->TabFrom(message.hwnd, KeyDown(VK_SHIFT));
}

class Win32ApplicationPeer final : public ApplicationPeer {
  public:
    Win32ApplicationPeer() {
        comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        UseCommonControls();
    }

    ~Win32ApplicationPeer() override {
        if (comInitialised_) {
            CoUninitialize();
        }
    }

    void Run(TForm& mainForm) override {
        auto& form = static_cast<Win32FormPeer&>(mainForm.Peer());
        // A window already gone could never end the loop.
        if (form.Handle() == nullptr) {
            return;
        }
        // The form is marked before Show and unmarked after the loop, so the mark lasts only while
        // this loop runs.
        form.SetEndsLoop(true);
        mainForm.Show();
        MSG message;
        // GetMessageW gives 0 for WM_QUIT and -1 on failure, and either one ends the loop.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            HandleLoopMessage(message);
        }
        form.SetEndsLoop(false);
    }

    void ProcessMessages() override { ProcessWaitingMessages(); }

    void ShowError(std::u16string_view message) override { ShowErrorBox(message); }

  private:
    bool comInitialised_ = false;
};

} // namespace
} // namespace win32_backend

using namespace win32_backend;

// TranslateMessage makes character messages from key messages before dispatch; a Tab that the form
// takes gets neither.
void HandleLoopMessage(const MSG& message) {
    if (TakenByForm(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Handles whatever is queued without waiting, and gives false once it meets WM_QUIT, true when the
// queue is empty.
bool ProcessWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // For the loop that waits for it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        HandleLoopMessage(message);
    }
    return true;
}

std::unique_ptr<ApplicationPeer> CreatePeer(TApplication& /*application*/) {
    return std::make_unique<Win32ApplicationPeer>();
}
