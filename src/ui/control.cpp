/*
 * Base control behaviour that forwards visibility, bounds, accessibility and announcements to the
 * peer. Setters that touch layout skip calls that change nothing and otherwise call the form's
 * layoutChanged_ callback. Attach must run before any other member, because each of them
 * dereferences peer_.
 */
#include "ui/control.h"

#include "ui/peers.h"

#include <utility>

TControl::TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

TControl::~TControl() = default;

void TControl::Attach(std::unique_ptr<ControlPeer> peer, const TRect& bounds) {
    peer_ = std::move(peer);
    peer_->SetBounds(bounds);
}

bool TControl::Visible() const {
    return peer_->Visible();
}

void TControl::SetVisible(bool visible) {
    // Comparing first keeps the form from being told of a change that did not happen.
    if (visible == peer_->Visible()) {
        return;
    }
    peer_->SetVisible(visible);
    if (layoutChanged_) {
        layoutChanged_();
    }
}

TRect TControl::BoundsRect() const {
    return peer_->Bounds();
}

void TControl::SetBounds(const TRect& bounds) {
    if (bounds == peer_->Bounds()) {
        return;
    }
    peer_->SetBounds(bounds);
    if (layoutChanged_) {
        layoutChanged_();
    }
}

void TControl::SetSize(int width, int height) {
    // Left and top are kept: bounds {10, 20, 100, 30} with SetSize(50, 40) become {10, 20, 50,
    // 40}.
    const TRect bounds = BoundsRect();
    SetBounds({bounds.left, bounds.top, width, height});
}

void TControl::SetAccessibleName(std::u16string_view name, std::u16string_view description) {
    accessibleName_ = name;
    accessibleDescription_ = description;
    // The names are stored before the peer call, so the getters answer even where the toolkit
    // offers no screen reader support.
    peer_->SetAccessibleName(name, description);
}

void TControl::SetPoliteLiveRegion() {
    peer_->SetPoliteLiveRegion();
}

void TControl::Announce(std::u16string_view message) {
    // The message is kept even where the peer cannot announce it.
    lastAnnouncement_ = message;
    peer_->Announce(message);
}

void TWinControl::SetFocus() {
    static_cast<WinControlPeer&>(Peer()).SetFocus();
}

bool TWinControl::Focused() const {
    return static_cast<WinControlPeer&>(Peer()).Focused();
}
