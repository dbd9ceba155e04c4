/*
 * Clamps the size to the free area, then the corner: left 1900, width 400, area left 0 and Right()
 * 1920 gives left 1520.
 */
#include "ui/placement.h"

#include <algorithm>

TRect PlaceOnScreen(const TRect& window, const TRect& available) {
    TRect placed = window;
    placed.width = std::min(window.width, available.width);
    placed.height = std::min(window.height, available.height);
    placed.left = std::max(std::min(window.left, available.Right() - placed.width), available.left);
    placed.top = std::max(std::min(window.top, available.Bottom() - placed.height), available.top);
    return placed;
}
