/*
 * Provides UI Automation for an edit field through a COM object that answers the simple-element
 * and value interfaces. The automation core's functions are looked up at run time, so each one the
 * system lacks is skipped. A provider is made per window with Create and handed out through
 * ReturnProvider. Disconnect cuts it from its field, after which the object, which clients may
 * still hold, answers that the element is not available. Properties it leaves empty are answered
 * by the host provider for the window.
 */
#include "ui/win32/uia_provider.h"
#include "ui/win32/peer.h"
#include "ui/win32/system_library.h"

#include <oleauto.h>

#include <string>

namespace win32_backend {
namespace {

constexpr IID kValueProviderId = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};

// The functions of uiautomationcore.dll this backend calls; each is nullptr where the
// system lacks it.
struct UiaCore {
    LRESULT(WINAPI* returnRawElementProvider)
    (HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
    HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr; // Windows 8
    NotificationRaiser raiseNotificationEvent = nullptr;                       // Windows 10
};

// Loaded from the system's own folder only, once, and kept for the program's life.
const UiaCore& Core() {
    // A function-local static, so the lookup runs once, on first use, and the library is never
    // freed.
    static const UiaCore core = [] {
        UiaCore found;
        const HMODULE library = LoadSystemLibrary(L"uiautomationcore.dll");
        if (library == nullptr) {
            // All pointers stay nullptr, so each wrapper below does nothing or gives an empty
            // answer.
            return found;
        }
        Load(library, "UiaReturnRawElementProvider", found.returnRawElementProvider);
        Load(library, "UiaHostProviderFromHwnd", found.hostProviderFromHwnd);
        Load(library, "UiaRaiseAutomationEvent", found.raiseAutomationEvent);
        Load(library, "UiaDisconnectProvider", found.disconnectProvider);
        Load(library, "UiaRaiseNotificationEvent", found.raiseNotificationEvent);
        return found;
    }();
    return core;
}

// A test's replacement for the system's notification function.
NotificationRaiser replacedRaiser = nullptr;

BSTR NewString(std::u16string_view text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
}

// An empty text is no answer: the system's provider may have one.
HRESULT Text(std::u16string_view text, VARIANT* value) {
    // The caller's VariantInit left the value as VT_EMPTY, which counts as no answer.
    if (text.empty()) {
        return S_OK;
    }
    value->vt = VT_BSTR;
    value->bstrVal = NewString(text);
    // SysAllocStringLen gives nullptr when memory runs out.
    return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's function, or the one a test put in its place; nullptr on a system without.
NotificationRaiser CurrentNotificationRaiser() {
    // A replacement, once set, wins even on a system that has the function.
    return replacedRaiser != nullptr ? replacedRaiser : Core().raiseNotificationEvent;
}

} // namespace

void ReplaceNotificationRaiser(NotificationRaiser raiser) {
    replacedRaiser = raiser;
}

void RaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID event) {
    if (const auto raise = Core().raiseAutomationEvent) {
        raise(provider, event);
    }
}

void RaiseNotification(IRawElementProviderSimple* provider, std::u16string_view text) {
    const NotificationRaiser raise = CurrentNotificationRaiser();
    if (raise == nullptr) {
        return;
    }
    // One kind of notification, so that a screen reader can be told how to treat it.
    const BSTR activity = SysAllocString(L"velbor.answer");
    const BSTR message = NewString(text);
    raise(provider, uia::kNotificationKindOther, uia::kNotificationProcessingMostRecent, message,
          activity);
    // Both strings belong to this function and are freed after the call.
    SysFreeString(message);
    SysFreeString(activity);
}

LRESULT ReturnProvider(HWND window, WPARAM wParam, LPARAM lParam,
                       IRawElementProviderSimple* provider) {
    const auto give = Core().returnRawElementProvider;
    // Without the core, this returns 0, the answer of a window that provides nothing.
    return give != nullptr ? give(window, wParam, lParam, provider) : 0;
}

void ReleaseProvider(HWND window, IRawElementProviderSimple* provider) {
    if (const auto give = Core().returnRawElementProvider) {
        // Zero arguments and a null provider tell the core that the window is going, so it lets go
        // of the providers it gave out for it. The disconnect, on Windows 8 and later, then cuts
        // off clients still holding this one.
        give(window, 0, 0, nullptr);
    }
    if (const auto disconnect = Core().disconnectProvider) {
        disconnect(provider);
    }
}

FieldProvider* FieldProvider::Create(HWND window, const ProvidedField& field) {
    return new FieldProvider(window, field);
}

void FieldProvider::Disconnect() {
    field_ = nullptr;
}

HRESULT FieldProvider::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // IUnknown and IRawElementProviderSimple give the same pointer, as COM's identity rule needs.
    // The value interface gets the ValueProvider base.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IRawElementProviderSimple))) {
        *object = static_cast<IRawElementProviderSimple*>(this);
    } else if (IsEqualIID(id, kValueProviderId)) {
        *object = static_cast<ValueProvider*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Each interface handed out carries a reference, which the client releases.
    AddRef();
    return S_OK;
}

ULONG FieldProvider::AddRef() {
    return ++references_;
}

ULONG FieldProvider::Release() {
    const ULONG left = --references_;
    if (left == 0) {
        // The object lives as long as any client keeps a reference, even after Disconnect.
        delete this;
    }
    return left;
}

HRESULT FieldProvider::get_ProviderOptions(ProviderOptions* options) {
    if (options == nullptr) {
        return E_POINTER;
    }
    *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                            ProviderOptions_UseComThreading);
    return S_OK;
}

HRESULT FieldProvider::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
    if (provider == nullptr) {
        return E_POINTER;
    }
    *provider = nullptr;
    if (field_ == nullptr) {
        return uia::kElementNotAvailable;
    }
    // Other patterns get S_OK with a null provider, which tells the client the pattern is not
    // supported.
    if (pattern == uia::kValuePattern) {
        *provider = static_cast<ValueProvider*>(this);
        AddRef();
    }
    return S_OK;
}

// What the provider leaves empty, the system's provider for the window answers.
HRESULT FieldProvider::GetPropertyValue(PROPERTYID property, VARIANT* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    VariantInit(value);
    if (field_ == nullptr) {
        return uia::kElementNotAvailable;
    }
    switch (property) {
    case uia::kControlTypeProperty:
        value->vt = VT_I4;
        value->lVal = uia::kEditControlType;
        return S_OK;
    case uia::kNameProperty:
        return Text(field_->AccessibleName(), value);
    case uia::kHelpTextProperty:
        return Text(field_->AccessibleDescription(), value);
    // Asked on the window's own thread, whose focus GetFocus tells.
    case uia::kHasKeyboardFocusProperty:
        value->vt = VT_BOOL;
        value->boolVal = GetFocus() == window_ ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    case uia::kIsValuePatternAvailableProperty:
        value->vt = VT_BOOL;
        value->boolVal = VARIANT_TRUE;
        return S_OK;
    case uia::kLiveSettingProperty:
        // Without a polite live region the value stays empty, and the host's answer stands.
        if (field_->PoliteLiveRegion()) {
            value->vt = VT_I4;
            value->lVal = uia::kPolite;
        }
        return S_OK;
    default:
        return S_OK;
    }
}

HRESULT FieldProvider::get_HostRawElementProvider(IRawElementProviderSimple** provider) {
    if (provider == nullptr) {
        return E_POINTER;
    }
    *provider = nullptr;
    // The host provider supplies the window's standard properties. A null result with S_OK means
    // there are none, as after Disconnect or without the core.
    const auto host = Core().hostProviderFromHwnd;
    if (field_ == nullptr || host == nullptr) {
        return S_OK;
    }
    return host(window_, provider);
}

// As the user would put it in: the whole text replaced, an edit the field can undo.
HRESULT FieldProvider::SetValue(LPCWSTR value) {
    if (field_ == nullptr) {
        return uia::kElementNotAvailable;
    }
    // The checks run in this order: gone, no text, disabled, read-only. Each gives its own error.
    if (value == nullptr) {
        return E_INVALIDARG;
    }
    if (!IsWindowEnabled(window_)) {
        return uia::kElementNotEnabled;
    }
    BOOL readOnly = FALSE;
    // The only failures of this call were ruled out above, so its result is not checked.
    get_IsReadOnly(&readOnly);
    if (readOnly) {
        return uia::kInvalidOperation;
    }
    SendMessageW(window_, EM_SETSEL, 0, -1);
    SendMessageW(window_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value));
    return S_OK;
}

HRESULT FieldProvider::get_Value(BSTR* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = nullptr;
    if (field_ == nullptr) {
        return uia::kElementNotAvailable;
    }
    *value = NewString(WindowText(window_));
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT FieldProvider::get_IsReadOnly(BOOL* readOnly) {
    if (readOnly == nullptr) {
        return E_POINTER;
    }
    if (field_ == nullptr) {
        return uia::kElementNotAvailable;
    }
    *readOnly = (GetWindowLongPtrW(window_, GWL_STYLE) & ES_READONLY) != 0;
    return S_OK;
}

} // namespace win32_backend
