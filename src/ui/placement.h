#pragma once

#include "ui/types.h"

// Where a window goes on a screen whose free area is `available`: at its own place when it
// fits there, else moved in just enough, its top left corner first, so that its caption
// bar stays in reach even when the window is larger than the screen. The size stays.
TRect PlaceOnScreen(const TRect& window, const TRect& available);
