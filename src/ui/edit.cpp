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

// The program's text updates the model and raises its change here, once; the peer keeps
// the toolkit's notice of it from coming back. A toolkit that kept the text it had (its
// limit reached) changed nothing, and nothing is raised.
void TEdit::SetText(std::u16string_view text) {
    if (text == undo_.Text()) {
        return;
    }
    const std::u16string_view kept = text.substr(0, Native().SetText(text));
    if (kept == undo_.Text()) {
        return;
    }
    undo_.ProgramChanged(kept);
    RunEventHandler([this] { RaiseOnChange(); });
}

void TEdit::SelectAll() {
    Native().SelectAll();
}

void TEdit::SetFont(const TFont& font) {
    font_ = font;
    Native().SetFont(font);
}

void TEdit::Change(const EditAction& action) {
    EditPeer& native = Native();
    undo_.UserChanged(native.Text(), native.Caret(), action);
    RaiseOnChange();
}

void TEdit::RaiseOnChange() {
    if (OnChange) {
        OnChange();
    }
}

// The undo's own change reaches Change as a text the model already holds.
void TEdit::Undo() {
    if (const auto undone = undo_.Undo()) {
        Native().ShowUndone(undone->text, undone->caret);
    }
}

void TEdit::Redo() {
    if (const auto redone = undo_.Redo()) {
        Native().ShowUndone(redone->text, redone->caret);
    }
}

bool TEdit::KeyPressed(const EditKeyPress& press) {
    const EditCommand command = CommandForKey(press);
    switch (command) {
    case EditCommand::Toolkit:
        return false;
    case EditCommand::ContextMenu:
        Native().OpenContextMenu();
        break;
    case EditCommand::Undo:
        Undo();
        break;
    case EditCommand::Redo:
        Redo();
        break;
    case EditCommand::DeleteWordBackward:
    case EditCommand::DeleteWordForward:
        DeleteWord(command);
        break;
    }
    return true;
}

// A selection goes as a whole, as with Backspace and Delete.
void TEdit::DeleteWord(EditCommand direction) {
    TextSpan span = Native().Selection();
    if (span.start == span.end) {
        const std::u16string& text = undo_.Text();
        span = direction == EditCommand::DeleteWordBackward ? WordBefore(text, span.end)
                                                            : WordAfter(text, span.end);
    }
    if (span.start != span.end) {
        Native().DeleteText(span);
    }
}

void EditPeer::RaiseChange(TEdit& edit, const EditAction& action) {
    RunEventHandler([&edit, &action] { edit.Change(action); });
}

void EditPeer::RaiseUndo(TEdit& edit) {
    RunEventHandler([&edit] { edit.Undo(); });
}

bool EditPeer::RaiseKey(TEdit& edit, const EditKeyPress& press) {
    bool taken = false;
    RunEventHandler([&edit, &press, &taken] { taken = edit.KeyPressed(press); });
    return taken;
}

bool EditPeer::CanUndo(const TEdit& edit) {
    return edit.undo_.CanUndo();
}
