/*
 * Gives each timer of the control layer a hidden message-only window, whose WM_TIMER messages
 * raise the timer's tick event. The window procedure finds the peer through the pointer kept in
 * the window's user data.
 */
#include "ui/win32/native.h"
#include "ui/win32/peer.h"

#include <memory>
#include <system_error>

namespace win32_backend {
namespace {

// A message-only window takes the timer's ticks, so the timer needs no form.
class Win32TimerPeer final : public TimerPeer {
  public:
    explicit Win32TimerPeer(TTimer& timer) : timer_(timer) {
        window_ = CreateWindowExW(0, MAKEINTATOM(WindowClass()), L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window_ == nullptr) {
            // A class that failed to register has atom 0, and also ends here.
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "CreateWindowEx");
        }
        // This is set after creation, so a message handled before it finds no peer and goes to the
        // default procedure.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    // Destroying the window also ends its timer.
    ~Win32TimerPeer() override { DestroyWindow(window_); }

    // The system ticks no faster than every 10 ms, and as its clock allows: about 64 times
    // a second on Windows, 100 under Wine.
    void Start(int intervalMs) override {
        // Since the id stays the same, a second Start replaces the running timer.
        SetTimer(window_, kTimerId, static_cast<UINT>(intervalMs), nullptr);
    }

    void Stop() override { KillTimer(window_, kTimerId); }

    HWND Window() const { return window_; }

  private:
    static constexpr UINT_PTR kTimerId = 1;

    static ATOM WindowClass() {
        // The class is registered on first use only, and the static's initialisation runs once
        // even across threads.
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

std::unique_ptr<TimerPeer> CreatePeer(TTimer& timer) {
    return std::make_unique<Win32TimerPeer>(timer);
}

HWND NativeTimer(const TTimer& timer) {
    const auto* peer = dynamic_cast<const Win32TimerPeer*>(&timer.Peer());
    // Returns nullptr for a timer whose peer is of another kind.
    return peer != nullptr ? peer->Window() : nullptr;
}
