/*
 * Moves the keyboard focus between a form's child windows in a fixed order, going round at both
 * ends and skipping those that cannot take it. It also remembers which one had the focus.
 */
#include "ui/win32/tab_ring.h"
#include "ui/win32/peer.h"

#include <algorithm>
#include <cstddef>

namespace win32_backend {

void TabRing::SetOrder(const std::vector<TWinControl*>& order) {
    order_.clear();
    for (const TWinControl* control : order) {
        // Controls that the form draws have no window and are left out.
        if (auto* child = dynamic_cast<ChildWindow*>(&control->Peer())) {
            order_.push_back(child);
        }
    }
}

void TabRing::Forget(const ChildWindow& child) {
    std::erase(order_, &child);
    if (focus_ == &child) {
        focus_ = nullptr;
    }
}

ChildWindow* TabRing::Next(const ChildWindow* from, bool backwards) const {
    const auto count = static_cast<std::ptrdiff_t>(order_.size());
    if (count == 0) {
        return nullptr;
    }
    const auto found = std::find(order_.begin(), order_.end(), from);
    // Starting from -1 going forward, or from count going back, makes the first step land on the
    // first or the last control.
    std::ptrdiff_t index =
        found == order_.end() ? (backwards ? count : -1) : found - order_.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Adding count before the second modulo turns -1 into count-1. With count steps, `from`
        // itself is tried last.
        index = ((backwards ? index - 1 : index + 1) % count + count) % count;
        if (order_[static_cast<std::size_t>(index)]->CanTakeFocus()) {
            return order_[static_cast<std::size_t>(index)];
        }
    }
    return nullptr;
}

bool TabRing::TabFrom(const ChildWindow* from, bool backwards) const {
    ChildWindow* next = Next(from, backwards);
    if (next == nullptr) {
        return false;
    }
    SetFocus(next->Handle());
    next->TabbedInto();
    return true;
}

void TabRing::Restore() const {
    ChildWindow* target = focus_;
    if (target == nullptr || !target->CanTakeFocus()) {
        target = Next(target, false);
    }
    if (target != nullptr) {
        SetFocus(target->Handle());
    }
}

} // namespace win32_backend
