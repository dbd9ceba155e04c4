#include "ui/edit.h"

#include "ui/application.h"
#include "ui/peers.h"
#include "ui/tform.h"

#include <utility>

TEdit::TEdit(TForm& owner, std::string name, const TRect& bounds)
    : TWinControl(owner, std::move(name)), font_(owner.Font()) {
    Attach(CreatePeer(*this), bounds);
    Native().SetFont(font_);
}

EditPeer& TEdit::Native() const {
    return static_cast<EditPeer&>(Peer());
}

std::u16string TEdit::Text() const {
    return Native().Text();
}

void TEdit::SetText(std::u16string_view text) {
    if (text == Native().Text()) {
        return;
    }
    Native().SetText(text);
}

void TEdit::SelectAll() {
    Native().SelectAll();
}

void TEdit::SetFont(const TFont& font) {
    font_ = font;
    Native().SetFont(font);
}

void TEdit::Change() {
    if (OnChange) {
        OnChange();
    }
}

void EditPeer::RaiseChange(TEdit& edit) {
    RunEventHandler([&edit] { edit.Change(); });
}
