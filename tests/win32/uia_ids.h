#pragma once

#include <windows.h>

// UI Automation's identifiers as its documentation numbers them, for the tests' clients:
// kept apart from the backend's own, so that a wrong one there shows. MinGW-w64's headers
// declare only some of them.
namespace uia_ids {

constexpr int kControlTypeProperty = 30003;
constexpr int kNameProperty = 30005;
constexpr int kHelpTextProperty = 30013;
constexpr int kNativeWindowHandleProperty = 30020;
constexpr int kLiveSettingProperty = 30135;
constexpr int kValuePattern = 10002;
constexpr int kLiveRegionChangedEvent = 20024;
constexpr LONG kEditControlType = 50004;
constexpr LONG kPolite = 1;
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingMostRecent = 3;
// IValueProvider
constexpr IID kValueProvider = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
// EVENT_OBJECT_LIVEREGIONCHANGED, which MinGW-w64 declares only for Windows 8 and later.
constexpr DWORD kLiveRegionChangedWinEvent = 0x8019;

} // namespace uia_ids
