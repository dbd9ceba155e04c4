#pragma once

#include "ui/types.h"
#include "ui/win32/scrolling.h"

#include <windows.h>

#include <vector>

class TControl;

namespace win32_backend {

class PaintedArea;

// The form's own painting: its background and, bottom to top, the controls without a
// window, under the child windows.
class FormPainting {
  public:
    FormPainting(const HWND& window, const FormScrolling& view);

    void Add(PaintedArea& area);
    void Forget(PaintedArea& area);
    // The controls stacked in this order from the bottom: the child windows each above the
    // one before, the painted areas likewise, any others below them.
    void Stack(const std::vector<TControl*>& bottomToTop);
    // Answers WM_PAINT.
    void Paint() const;
    // Asks for a place of the content to be painted again; false when nothing of it shows.
    bool Redraw(const TRect& place) const;

  private:
    const HWND& window_;
    const FormScrolling& view_;
    std::vector<PaintedArea*> areas_; // bottom to top
};

} // namespace win32_backend
