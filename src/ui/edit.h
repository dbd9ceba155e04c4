#pragma once

#include "ui/control.h"
#include "ui/edit_keys.h"
#include "ui/edit_undo.h"

#include <functional>
#include <string>
#include <string_view>

class EditPeer;

// A single-line entry field.
class TEdit : public TWinControl {
  public:
    TEdit(TForm& owner, std::string name, const TRect& bounds);

    // The text as the field last reported it, kept by the control layer: reading it asks
    // the toolkit nothing.
    std::u16string Text() const { return undo_.Text(); }
    // Raises OnChange before returning, unless the text is already held.
    void SetText(std::u16string_view text);
    void SelectAll();
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);

    // After every change of the text, by the user or by the program.
    std::function<void()> OnChange;

  private:
    friend class EditPeer;
    // The user's change, which the peer reports.
    void Change(const EditAction& action);
    void RaiseOnChange();
    void Undo();
    void Redo();
    // True when the key was one the control layer decides (ui/edit_keys.h), and done.
    bool KeyPressed(const EditKeyPress& press);
    void DeleteWord(EditCommand direction);
    // Typing replaces the text the window opens with.
    void FirstShownFocused() override { SelectAll(); }
    EditPeer& Native() const;

    TFont font_;
    EditUndo undo_;
};
