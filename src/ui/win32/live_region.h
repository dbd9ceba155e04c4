#pragma once

#include <windows.h>

// A window whose text a screen reader speaks as it changes, wherever the focus is: a UI
// Automation live region, told through the accessibility layer's dynamic annotation.
namespace win32_backend {

// Gives the window's own accessible object the live setting "polite", where the system
// keeps annotations.
void MarkPoliteLiveRegion(HWND window);
// Takes the annotation off again; before the window goes, as the annotation outlives it.
void ClearLiveRegion(HWND window);
// After each change of the window's text.
void LiveRegionChanged(HWND window);

} // namespace win32_backend
