/*
 * Sets and clears the live-region annotation on a window through the accessibility property
 * services, and raises the event that tells screen readers the region changed.
 */
#include "ui/win32/live_region.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

namespace win32_backend {
namespace {

// Not in MinGW-w64's headers: UI Automation's LiveSetting property, as the accessibility
// layer's annotations name it, and its value for a polite region.
constexpr MSAAPROPID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
// Defined here only where the system headers lack it.
constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
#endif

IAccPropServices* PropertyServices() {
    // A fresh in-process services object per call, which each caller releases; null when it cannot
    // be made, for instance when COM is not initialised on this thread.
    void* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, &services))) {
        return nullptr;
    }
    return static_cast<IAccPropServices*>(services);
}

} // namespace

void MarkPoliteLiveRegion(HWND window) {
    // Without the services the window stays unmarked and no error is raised.
    if (IAccPropServices* services = PropertyServices()) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        services->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, kLiveSettingProperty, polite);
        services->Release();
    }
}

void ClearLiveRegion(HWND window) {
    if (IAccPropServices* services = PropertyServices()) {
        services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &kLiveSettingProperty, 1);
        services->Release();
    }
}

void LiveRegionChanged(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace win32_backend
