#pragma once

#include "ui/controls.h"

#include <windows.h>

// The Win32 windows behind the controls, for what only the system shows: tests of
// stacking, focus, scroll bars and resources, and the test driver's input.

// The control's own window; nullptr for labels and images, which the form paints.
HWND NativeWindow(const TControl& control);
HWND NativeWindow(const TForm& form);
HWND NativeWindow(const TTimer& timer);

// One message as the application's loop takes it: Tab and Shift+Tab go to the form, which
// follows its tab order; the rest is translated and dispatched.
void HandleLoopMessage(const MSG& message);
// Handles what is waiting as the loop would, without blocking. False when a WM_QUIT came,
// which is posted again for the loop that waits for it.
bool ProcessWaitingMessages();
