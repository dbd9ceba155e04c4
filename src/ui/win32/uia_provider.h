#pragma once

#include <windows.h>

#include <uiautomationcore.h>

#include <atomic>
#include <string>
#include <string_view>

// A text field's own UI Automation provider, and the functions of the system's UI
// Automation core it takes, which are looked up at run time: MinGW-w64 has no import
// library for uiautomationcore.dll, and the newer functions are missing from older systems.
namespace win32_backend {

// The UI Automation identifiers used here. MinGW-w64's headers declare only some of them,
// and those of its uiautomationcoreapi.h not in a form C++ compiles.
namespace uia {
constexpr LONG kRootObjectId = -25; // WM_GETOBJECT's question for a provider
constexpr HRESULT kElementNotAvailable = static_cast<HRESULT>(0x80040201);
constexpr HRESULT kElementNotEnabled = static_cast<HRESULT>(0x80040200);
constexpr HRESULT kInvalidOperation = static_cast<HRESULT>(0x80131509);
constexpr PROPERTYID kControlTypeProperty = 30003;
constexpr PROPERTYID kNameProperty = 30005;
constexpr PROPERTYID kHasKeyboardFocusProperty = 30008;
constexpr PROPERTYID kHelpTextProperty = 30013;
constexpr PROPERTYID kIsValuePatternAvailableProperty = 30043;
constexpr PROPERTYID kLiveSettingProperty = 30135;
constexpr PATTERNID kValuePattern = 10002;
constexpr CONTROLTYPEID kEditControlType = 50004;
constexpr EVENTID kLiveRegionChangedEvent = 20024;
constexpr LONG kPolite = 1; // LiveSetting
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingMostRecent = 3;
} // namespace uia

// UiaRaiseNotificationEvent's shape (Windows 10 version 1709 and later).
using NotificationRaiser = HRESULT(WINAPI*)(IRawElementProviderSimple* provider, int kind,
                                            int processing, BSTR text, BSTR activityId);

// Puts `raiser` in the place of the system's UiaRaiseNotificationEvent; nullptr gives the
// system's back. Notifications cannot be received under Wine, so the tests see them here.
void ReplaceNotificationRaiser(NotificationRaiser raiser);

// UiaRaiseAutomationEvent, where the system has it.
void RaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID event);
// `text` as a notification from `provider`'s element, to be spoken when the screen reader
// can, a later one from the program superseding it; where the system can tell.
void RaiseNotification(IRawElementProviderSimple* provider, std::u16string_view text);

// What a field's provider reads of it, afresh at each question.
class ProvidedField {
  public:
    virtual const std::u16string& AccessibleName() const = 0;
    virtual const std::u16string& AccessibleDescription() const = 0;
    virtual bool PoliteLiveRegion() const = 0;

  protected:
    ~ProvidedField() = default;
};

// The Value pattern's provider interface; not in MinGW-w64's headers.
struct ValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

// One text field window (an edit control) as a UI Automation element: its name, its text
// as the Value pattern, and its live setting. The rest (its place, focus, enabled state)
// comes from the system's provider for the window, which UI Automation merges with this
// one. The system may keep a provider past the window; once the field lets it go
// (Disconnect), every question is answered as of an element no longer there.
//
// It is made on its window's thread, a single-threaded apartment, and asks UI Automation
// to keep to COM's rules: every call then comes on that thread, where the field lives.
// (Without, the system calls a provider on threads of its own.)
class FieldProvider final : public IRawElementProviderSimple, public ValueProvider {
  public:
    // A reference for the caller.
    static FieldProvider* Create(HWND window, const ProvidedField& field);

    HWND Window() const { return window_; }
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** provider) override;

    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) override;
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override;

  private:
    FieldProvider(HWND window, const ProvidedField& field) : window_(window), field_(&field) {}
    ~FieldProvider() = default;

    std::atomic<ULONG> references_{1};
    HWND window_;
    const ProvidedField* field_; // null once disconnected
};

// The answer to WM_GETOBJECT for UiaRootObjectId: `provider` for `window`.
LRESULT ReturnProvider(HWND window, WPARAM wParam, LPARAM lParam,
                       IRawElementProviderSimple* provider);
// Before the window goes: UI Automation lets go of what it holds of it, and clients that
// still hold `provider` learn that its element is gone.
void ReleaseProvider(HWND window, IRawElementProviderSimple* provider);

} // namespace win32_backend
