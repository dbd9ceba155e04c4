#pragma once

#include "ui/types.h"

// Where a window goes on a screen whose free area is `available`: at its own place when it
// fits there, else moved in just enough. A window larger than the free area is made as
// large as it (its client area then scrolls), so that its caption bar, its close box and
// every part of it stay in reach.
TRect PlaceOnScreen(const TRect& window, const TRect& available);
