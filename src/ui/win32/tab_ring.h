#pragma once

#include <vector>

class TWinControl;

namespace win32_backend {

class ChildWindow;

// The form's tab order, and the control that has the focus, or gets it back when the form
// is active again.
class TabRing {
  public:
    // Of the controls with a window of their own.
    void SetOrder(const std::vector<TWinControl*>& order);
    void Forget(const ChildWindow& child);
    void Remember(ChildWindow& child) { focus_ = &child; }
    ChildWindow* Remembered() const { return focus_; }
    // Tab and Shift+Tab from `from` (nullptr or a control outside the order: from the end
    // before the first); false when no control can take the focus.
    bool TabFrom(const ChildWindow* from, bool backwards) const;
    // The remembered control gets the focus back; one that was hidden meanwhile passes it
    // on in tab order, as Tab would.
    void Restore() const;

  private:
    // The control after `from` that can take the focus, going round; nullptr where none can.
    ChildWindow* Next(const ChildWindow* from, bool backwards) const;

    std::vector<ChildWindow*> order_;
    ChildWindow* focus_ = nullptr;
};

} // namespace win32_backend
