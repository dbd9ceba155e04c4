/*
 * Carries one child window's accessible name, description and pending speech to screen readers.
 * Name and description go through Annotate to the accessibility layer's property service, which is
 * made once on first need, and to the field provider, which reads them back through the
 * ProvidedField overrides. TextChanged and Announce only record what is pending and restart one
 * timer on the window; Filter catches that timer's WM_TIMER, and PauseEnded sends everything then.
 * The provider is made lazily by Provider, and WindowGone and the destructor take it and the
 * annotations back.
 */
#include "ui/win32/accessibility.h"
#include "ui/announcement.h"
#include "ui/win32/peer.h"

#include <objbase.h>
#include <oleacc.h>

#include <utility>

namespace win32_backend {
namespace {

// Declared by MinGW-w64 only for Windows 8 and later; the program targets Windows 7.
constexpr DWORD kLiveRegionChangedWinEvent = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED
// Beside the edit control's own timers, which take small numbers.
constexpr UINT_PTR kPauseTimer = 0x7E1B;

} // namespace

// Undoes what Provider and Annotate took: the provider, made with this object as its field, is
// disconnected before its reference is given up.
WindowAccessibility::~WindowAccessibility() {
    if (provider_ != nullptr) {
        provider_->Disconnect();
        provider_->Release();
    }
    if (annotations_ != nullptr) {
        annotations_->Release();
    }
}

void WindowAccessibility::Attach(HWND window) {
    window_ = window;
    Annotate();
}

void WindowAccessibility::SetName(std::u16string_view name, std::u16string_view description) {
    name_ = name;
    description_ = description;
    Annotate();
}

// Through the dynamic annotation of the accessibility layer, which the system's own
// accessible objects for the window consult. Without it (Wine has only a stub) the window
// keeps its standard name there.
void WindowAccessibility::Annotate() {
    // Nothing is done before Attach. With both texts empty and the service never tried there is
    // nothing to set or clear, so the service is not made; once it has been tried, empty texts
    // still pass, so that they clear what an earlier call set.
    if (window_ == nullptr || (name_.empty() && description_.empty() && !annotationsTried_)) {
        return;
    }
    // std::exchange returns the old flag and sets it, so the service is looked for only once,
    // whether or not CoCreateInstance succeeds, and a failure is not retried on each SetName.
    if (!std::exchange(annotationsTried_, true)) {
        void* services = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IAccPropServices, &services))) {
            annotations_ = static_cast<IAccPropServices*>(services);
        }
    }
    if (annotations_ == nullptr) {
        return;
    }
    // Each property is paired with its text so that one loop treats both alike: an empty text
    // clears the property, and a non-empty one is set as a wide string.
    const std::pair<const MSAAPROPID*, const std::u16string*> properties[] = {
        {&PROPID_ACC_NAME, &name_}, {&PROPID_ACC_DESCRIPTION, &description_}};
    for (const auto& [property, text] : properties) {
        if (text->empty()) {
            annotations_->ClearHwndProps(window_, OBJID_CLIENT, CHILDID_SELF, property, 1);
        } else {
            annotations_->SetHwndPropStr(window_, OBJID_CLIENT, CHILDID_SELF, *property,
                                         Wide(*text).c_str());
        }
    }
}

// Only a polite live region records the change; for any other window a text change raises nothing.
void WindowAccessibility::TextChanged() {
    if (politeLiveRegion_) {
        liveRegionChanged_ = true;
        WaitForPause();
    }
}

void WindowAccessibility::Announce(std::u16string_view message) {
    // Copied, since the view need not outlive the call; the timer's restart pushes the sending
    // back by another kAnnouncementPauseMs.
    announcement_ = std::u16string(message);
    WaitForPause();
}

// Each call starts the wait anew.
void WindowAccessibility::WaitForPause() {
    // Without a window no timer is set, and what is pending waits for the next change or
    // announcement.
    if (window_ != nullptr) {
        SetTimer(window_, kPauseTimer, kAnnouncementPauseMs, nullptr);
    }
}

void WindowAccessibility::PauseEnded() {
    // Killed first, so the timer fires once per pause until WaitForPause sets it again. Provider
    // may create the provider here, so an event can go out before any client has asked for it.
    KillTimer(window_, kPauseTimer);
    FieldProvider* const source = Provider();
    // std::exchange empties the pending announcement in the same step, so each one is raised at
    // most once; without a provider it is dropped.
    if (const std::optional<std::u16string> message = std::exchange(announcement_, {})) {
        if (source != nullptr) {
            RaiseNotification(source, *message);
        }
    }
    // The change goes out twice: as a WinEvent for accessibility-layer clients, whatever kind the
    // window is, and as a UI Automation event when there is a provider.
    if (std::exchange(liveRegionChanged_, false)) {
        NotifyWinEvent(kLiveRegionChangedWinEvent, window_, OBJID_CLIENT, CHILDID_SELF);
        if (source != nullptr) {
            RaiseAutomationEvent(source, uia::kLiveRegionChangedEvent);
        }
    }
}

FieldProvider* WindowAccessibility::Provider() {
    if (provider_ == nullptr && textField_ && window_ != nullptr) {
        // Made with this object as its ProvidedField; provider_ holds the one reference, which
        // WindowGone or the destructor gives up.
        provider_ = FieldProvider::Create(window_, *this);
    }
    return provider_;
}

std::optional<LRESULT> WindowAccessibility::Filter(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        // The object's identifier is the low 32 bits, which a 64-bit system may not extend.
        if (static_cast<LONG>(lParam) == uia::kRootObjectId) {
            if (FieldProvider* const provider = Provider()) {
                // ReturnProvider builds the reply to the request; if no provider can be made the
                // message goes on to the window's own handling.
                return ReturnProvider(window_, wParam, lParam, provider);
            }
        }
        return std::nullopt;
    case WM_TIMER:
        // Only this object's pause timer is taken; other timers, such as the edit control's, pass
        // on.
        if (wParam == kPauseTimer) {
            PauseEnded();
            return 0;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The window given may be an older one that Attach has replaced: the annotations are cleared by
// the given handle, the provider is released only if it belongs to that handle, and pending speech
// is dropped only for the current window.
void WindowAccessibility::WindowGone(HWND window) {
    if (annotations_ != nullptr) {
        const MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        annotations_->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, properties, 2);
    }
    if (provider_ != nullptr && provider_->Window() == window) {
        // UI Automation is told to let go before the provider is disconnected and its reference
        // given up.
        ReleaseProvider(window, provider_);
        provider_->Disconnect();
        provider_->Release();
        provider_ = nullptr;
    }
    if (window == window_) {
        // Pending events are dropped because no window is left to raise them from; a later Attach
        // starts with nothing waiting.
        window_ = nullptr;
        liveRegionChanged_ = false;
        announcement_.reset();
    }
}

} // namespace win32_backend
