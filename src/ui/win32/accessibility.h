#pragma once

#include "ui/win32/uia_provider.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

struct IAccPropServices;

namespace win32_backend {

// What a screen reader learns of one child window, and how it hears of changes.
//
// The name and description go to two kinds of client: to those of the older accessibility
// layer (MSAA) as dynamic annotations of the system's accessible object for the window,
// and, for a text field, to UI Automation clients through a provider of our own. The
// annotations need a system that keeps them (Windows does; Wine has only a stub).
//
// A live region's changes and the announcements wait for a pause in the typing, as in every
// backend, and then go out once: an announcement as a UI Automation notification (Windows 10
// version 1709 and later), a change of a live region as UI Automation's live region event
// from the field's provider (Windows 8 and later) and as the accessibility layer's event
// for older clients.
class WindowAccessibility final : private ProvidedField {
  public:
    WindowAccessibility() = default;
    WindowAccessibility(const WindowAccessibility&) = delete;
    WindowAccessibility& operator=(const WindowAccessibility&) = delete;
    ~WindowAccessibility();

    // The window spoken for; called again for a window made anew, which takes over what the
    // old one had.
    void Attach(HWND window);
    // UI Automation clients get the window as a text field, from a provider of our own.
    void ProvideAsTextField() { textField_ = true; }
    void SetName(std::u16string_view name, std::u16string_view description);
    // A text field whose changes a screen reader speaks wherever the focus is.
    void SetPoliteLiveRegion() { politeLiveRegion_ = true; }
    // After each change of the window's text.
    void TextChanged();
    // Of the messages of a run without a pause only the last goes out.
    void Announce(std::u16string_view message);
    // The window's messages before its class sees them: UI Automation's question for the
    // provider, and the end of the pause. nullopt passes a message on.
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam);
    // On WM_NCDESTROY: the annotations, which outlive the window, come off, and UI
    // Automation lets go of the provider.
    void WindowGone(HWND window);

  private:
    const std::u16string& AccessibleName() const override { return name_; }
    const std::u16string& AccessibleDescription() const override { return description_; }
    bool PoliteLiveRegion() const override { return politeLiveRegion_; }

    void Annotate();
    void WaitForPause();
    void PauseEnded();
    // Made on first need; nullptr but for a text field with a window.
    FieldProvider* Provider();

    HWND window_ = nullptr;
    bool textField_ = false;
    bool politeLiveRegion_ = false;
    std::u16string name_;
    std::u16string description_;
    IAccPropServices* annotations_ = nullptr;
    bool annotationsTried_ = false;
    FieldProvider* provider_ = nullptr;
    // What waits for the pause.
    bool liveRegionChanged_ = false;
    std::optional<std::u16string> announcement_;
};

} // namespace win32_backend
