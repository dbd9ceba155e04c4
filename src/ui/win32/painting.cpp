/*
 * Keeps the form's painted controls in stacking order and paints them into an off-screen buffer
 * for each WM_PAINT. It holds references to the form's window handle and scrolling, so it reads
 * their current values at each call and must not outlive them.
 */
#include "ui/win32/painting.h"
#include "ui/win32/peer.h"

#include <algorithm>
#include <utility>

namespace win32_backend {

FormPainting::FormPainting(const HWND& window, const FormScrolling& view)
    : window_(window), view_(view) {}

void FormPainting::Add(PaintedArea& area) {
    areas_.push_back(&area);
}

void FormPainting::Forget(PaintedArea& area) {
    std::erase(areas_, &area);
}

void FormPainting::Stack(const std::vector<TControl*>& bottomToTop) {
    std::vector<PaintedArea*> painted;
    for (const TControl* control : bottomToTop) {
        // Painted areas keep their order here; child windows are restacked among themselves at
        // once.
        if (auto* area = dynamic_cast<PaintedArea*>(&control->Peer())) {
            painted.push_back(area);
        } else if (auto* child = dynamic_cast<ChildWindow*>(&control->Peer())) {
            // Each goes to the top in turn, so the last one given ends uppermost.
            SetWindowPos(child->Handle(), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    for (PaintedArea* area : areas_) {
        if (std::find(painted.begin(), painted.end(), area) == painted.end()) {
            // Areas left out of the list go beneath the ones given.
            painted.insert(painted.begin(), area);
        }
    }
    areas_ = std::move(painted);
    // The whole client area is repainted, as the painted order may have changed anywhere.
    InvalidateRect(window_, nullptr, FALSE);
}

void FormPainting::Paint() const {
    struct PaintScope {
        HWND window;
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        ~PaintScope() { EndPaint(window, &paint); }
    } scope{window_};
    const RECT area = scope.paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // Nothing to paint, and no zero-sized bitmap is made; the scope still ends the paint.
    if (width <= 0 || height <= 0) {
        return;
    }
    // Drawn off screen first, so a label under a child window never flickers over it.
    struct Buffer {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ previous;
        ~Buffer() {
            SelectObject(dc, previous);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
    };
    const HDC bufferDc = CreateCompatibleDC(scope.dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(scope.dc, width, height);
    const Buffer buffer{bufferDc, bitmap, SelectObject(bufferDc, bitmap)};
    // The buffer covers only the invalid rectangle; shifting its origin lets areas paint in client
    // coordinates: with rcPaint at (40, 30), client point (40, 30) lands on the buffer's (0, 0).
    SetViewportOrgEx(buffer.dc, -area.left, -area.top, nullptr);
    FillRect(buffer.dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    for (PaintedArea* part : areas_) {
        if (!part->IsShown()) {
            continue;
        }
        const RECT shown = view_.Shown(part->Placement());
        RECT overlap;
        // Areas outside the invalid rectangle are skipped; each one met is painted whole, clipped
        // by the buffer.
        if (IntersectRect(&overlap, &shown, &area)) {
            part->Paint(buffer.dc, shown);
        }
    }
    SetViewportOrgEx(buffer.dc, 0, 0, nullptr);
    BitBlt(scope.dc, area.left, area.top, width, height, buffer.dc, 0, 0, SRCCOPY);
}

bool FormPainting::Redraw(const TRect& place) const {
    if (window_ == nullptr || !IsWindowVisible(window_)) {
        return false;
    }
    const RECT shown = view_.Shown(place);
    RECT client{};
    GetClientRect(window_, &client);
    RECT overlap;
    if (!IntersectRect(&overlap, &shown, &client)) {
        return false;
    }
    // No erase: Paint fills the background itself.
    InvalidateRect(window_, &overlap, FALSE);
    return true;
}

} // namespace win32_backend
