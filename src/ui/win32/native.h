#pragma once

#include "ui/controls.h"

#include <windows.h>

// The Win32 windows behind the controls, for what only the system shows: tests of
// stacking, focus, scroll bars and resources, and the test driver's input.

// Each gives nullptr where there is no such window: for a label or an image, which the form
// paints; for a peer that is not this backend's; for a window gone with its form.
HWND NativeWindow(const TControl& control);
HWND NativeWindow(const TForm& form);
// The message-only window that takes the timer's ticks.
HWND NativeTimer(const TTimer& timer);
// Where the point (x, y) of the control's area, in designed pixels, shows in its form
// window's client area, in the window's own pixels.
POINT ClientPoint(const TControl& control, int x, int y);
// The font the control shows its text in; nullptr for one without text.
HFONT ShownFont(const TControl& control);

// One message as the application's loop takes it: Tab and Shift+Tab go to the form, which
// follows its tab order; the rest is translated and dispatched.
void HandleLoopMessage(const MSG& message);
// Handles what is waiting as the loop would, without blocking. False when a WM_QUIT came,
// which is posted again for the loop that waits for it.
bool ProcessWaitingMessages();
