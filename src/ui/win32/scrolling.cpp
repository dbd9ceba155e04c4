/*
 * Keeps a form's scroll position and the system's two scroll bars in step with the size of its
 * content. Sizes come in designed pixels and are scaled to the window's DPI, while the view's
 * origin is kept in the window's pixels. Update decides which bars are needed and sets their
 * ranges. Scroll and Wheel turn input into a target, and every move goes through ScrollTo, which
 * clamps it and calls the callback only when the origin changes. The handle is held by reference,
 * so a window made or cleared later is seen.
 */
#include "ui/win32/scrolling.h"

#include <algorithm>
#include <utility>

namespace win32_backend {
namespace {

constexpr int kScrollLine = 16; // designed pixels

} // namespace

FormScrolling::FormScrolling(const HWND& window, const WindowScale& scale,
                             std::function<void()> moved)
    : window_(window), scale_(scale), moved_(std::move(moved)) {}

RECT FormScrolling::Shown(const TRect& place) const {
    return {scale_.ToDevice(place.left) - origin_.x, scale_.ToDevice(place.top) - origin_.y,
            scale_.ToDevice(place.Right()) - origin_.x,
            scale_.ToDevice(place.Bottom()) - origin_.y};
}

void FormScrolling::SetExtent(const TSize& extent) {
    if (extent == extent_) {
        return;
    }
    extent_ = extent;
    Update();
}

void FormScrolling::Update() {
    // A nested call, made while SetBar shows or hides bars, returns at once rather than working on
    // half-set bars. So does a call made before the window exists.
    if (updating_ || window_ == nullptr) {
        return;
    }
    updating_ = true;
    // Judged on the client area without bars; a bar that is needed takes room across it,
    // which may call for the other one.
    RECT client{};
    GetClientRect(window_, &client);
    const auto style = GetWindowLongPtrW(window_, GWL_STYLE);
    const int barWidth = MetricAt(SM_CXVSCROLL, scale_.Dpi());
    const int barHeight = MetricAt(SM_CYHSCROLL, scale_.Dpi());
    const TSize extent{scale_.ToDevice(extent_.width), scale_.ToDevice(extent_.height)};
    // The client area plus any bar now shown gives the room with no bars. A client 500 wide beside
    // a 17-pixel vertical bar gives 517.
    const int width = client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
    const int height = client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
    bool horizontal = extent.width > width;
    bool vertical = extent.height > height;
    // With 17-pixel bars and a room of 517 by 400, content of 520 by 390 needs a horizontal bar.
    // That leaves 383 in height, so the vertical bar is needed too, and the horizontal check is
    // then made once more against the narrower width.
    vertical = vertical || (horizontal && extent.height > height - barHeight);
    horizontal = horizontal || (vertical && extent.width > width - barWidth);
    SetBar(SB_HORZ, extent.width, width - (vertical ? barWidth : 0), origin_.x);
    SetBar(SB_VERT, extent.height, height - (horizontal ? barHeight : 0), origin_.y);
    updating_ = false;
    // The system keeps each position within what is left to scroll.
    ScrollTo(GetScrollPos(window_, SB_HORZ), GetScrollPos(window_, SB_VERT));
}

void FormScrolling::Rescale(UINT from, UINT to) {
    origin_ = {MulDiv(origin_.x, static_cast<int>(to), static_cast<int>(from)),
               MulDiv(origin_.y, static_cast<int>(to), static_cast<int>(from))};
}

// The system hides a bar whose page covers its whole range.
void FormScrolling::SetBar(int bar, int content, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range 0 to content-1 holds one position per content pixel.
    info.nMax = std::max(content - 1, 0);
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = position;
    SetScrollInfo(window_, bar, &info, TRUE);
}

void FormScrolling::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= scale_.ToDevice(kScrollLine);
        break;
    case SB_LINEDOWN:
        position += scale_.ToDevice(kScrollLine);
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        // Other requests, such as the end of a drag, leave the view where it is.
        return;
    }
    if (bar == SB_HORZ) {
        ScrollTo(position, origin_.y);
    } else {
        ScrollTo(origin_.x, position);
    }
}

void FormScrolling::Wheel(int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int notch = static_cast<int>(lines) * scale_.ToDevice(kScrollLine);
    // Three lines of 16 designed pixels at a scale of one make a 48-pixel notch. A delta of +120
    // moves the view up by 48, and smaller deltas move it by their share.
    ScrollTo(origin_.x, origin_.y - delta * notch / WHEEL_DELTA);
}

void FormScrolling::ScrollTo(int x, int y) {
    const auto limit = [this](int bar, int position) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        GetScrollInfo(window_, bar, &info);
        // The last position puts the page's end at the content's end. With nMax 519 and a page of
        // 500, that position is 20.
        const int last = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
        return std::clamp(position, 0, last);
    };
    x = limit(SB_HORZ, x);
    y = limit(SB_VERT, y);
    if (x == origin_.x && y == origin_.y) {
        return;
    }
    origin_ = {x, y};
    SetScrollPos(window_, SB_HORZ, x, TRUE);
    SetScrollPos(window_, SB_VERT, y, TRUE);
    moved_();
}

} // namespace win32_backend
