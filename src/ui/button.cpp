/*
 * The button keeps its cursor itself and asks its peer for the caption. A click from the toolkit
 * comes through RaiseClick, which wraps Click in RunEventHandler so that anything OnClick throws
 * is reported rather than passed back into the toolkit.
 */
#include "ui/button.h"

#include "ui/application.h"
#include "ui/peers.h"

#include <utility>

TButton::TButton(TForm& owner, std::string name, const TRect& bounds, std::u16string_view caption)
    : TWinControl(owner, std::move(name)) {
    Attach(CreatePeer(*this, caption), bounds);
}

ButtonPeer& TButton::Native() const {
    return static_cast<ButtonPeer&>(Peer());
}

std::u16string TButton::Caption() const {
    return Native().Caption();
}

void TButton::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Native().SetCursor(cursor);
}

void TButton::Click() {
    if (OnClick) {
        OnClick();
    }
}

void ButtonPeer::RaiseClick(TButton& button) {
    RunEventHandler([&button] { button.Click(); });
}
