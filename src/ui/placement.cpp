#include "ui/placement.h"

#include <algorithm>

TRect PlaceOnScreen(const TRect& window, const TRect& available) {
    TRect placed = window;
    placed.left = std::max(std::min(window.left, available.Right() - window.width), available.left);
    placed.top = std::max(std::min(window.top, available.Bottom() - window.height), available.top);
    return placed;
}
