/*
 * Holds a form's controls and timers and forwards the window's state to its FormPeer. Hold gives
 * each control added through Add a callback. Each change of that control's layout then makes the
 * form recompute ContentExtent and pass it to the peer as the scroll extent. Resize requests come
 * back from the peer through RaiseCanResize to OnCanResize.
 */
#include "ui/tform.h"

#include "ui/application.h"
#include "ui/peers.h"
#include "ui/timer.h"

#include <algorithm>
#include <utility>

TForm::TForm(std::string name, std::u16string_view caption, const TRect& outerBounds)
    : name_(std::move(name)), peer_(CreatePeer(*this, caption, outerBounds)) {}

TForm::~TForm() {
    // Controls go first: their peers live inside the form's window.
    timers_.clear();
    order_.clear();
    owned_.clear();
}

std::u16string TForm::Caption() const {
    return peer_->Caption();
}

TRect TForm::BoundsRect() const {
    return peer_->Bounds();
}

void TForm::SetBounds(const TRect& bounds) {
    peer_->SetBounds(bounds);
}

TSize TForm::ClientSize() const {
    return peer_->ClientSize();
}

void TForm::Show() {
    peer_->Show();
    // std::exchange leaves shownOnce_ true, so only the first Show reaches the focused control.
    if (!std::exchange(shownOnce_, true)) {
        if (TWinControl* focused = ActiveControl()) {
            focused->FirstShownFocused();
        }
    }
}

void TForm::Close() {
    peer_->Close();
}

bool TForm::Visible() const {
    return peer_->Visible();
}

TWinControl* TForm::ActiveControl() const {
    return peer_->ActiveControl();
}

TControl* TForm::FindControl(std::string_view name) const {
    // Searches in the order controls were added, so of two with one name the first added is found;
    // none gives null.
    const auto found = std::find_if(order_.begin(), order_.end(), [name](const TControl* control) {
        return control->Name() == name;
    });
    return found == order_.end() ? nullptr : *found;
}

TTimer* TForm::AddTimer(std::string name, int intervalMs) {
    timers_.push_back(std::make_unique<TTimer>(*this, std::move(name), intervalMs));
    return timers_.back().get();
}

TSize TForm::ContentExtent() const {
    TSize extent;
    // Hidden controls add nothing, and with none shown the extent is 0 by 0; a control at left 10
    // with width 50 makes the width at least 60.
    for (const TControl* control : order_) {
        if (control->Visible()) {
            const TRect bounds = control->BoundsRect();
            extent.width = std::max(extent.width, bounds.Right());
            extent.height = std::max(extent.height, bounds.Bottom());
        }
    }
    return extent;
}

void TForm::SetStacking(const std::vector<TControl*>& bottomToTop) {
    peer_->SetStacking(bottomToTop);
}

void TForm::SetTabOrder(const std::vector<TWinControl*>& order) {
    peer_->SetTabOrder(order);
}

void TForm::CanResize(int& newWidth, int& newHeight, bool& resize) {
    if (OnCanResize) {
        OnCanResize(*this, newWidth, newHeight, resize);
    }
}

void TForm::Hold(TControl& control) {
    // The callback holds this form; the controls it goes to are owned by owned_, which the
    // destructor clears.
    control.layoutChanged_ = [this] { ControlLayoutChanged(); };
}

void TForm::ControlLayoutChanged() {
    peer_->SetScrollExtent(ContentExtent());
}

void FormPeer::RaiseCanResize(TForm& form, int& newWidth, int& newHeight, bool& resize) {
    RunEventHandler([&] { form.CanResize(newWidth, newHeight, resize); });
}
