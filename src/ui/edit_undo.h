#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one step of undo of a classic single-line field, kept by the control layer so that
// every toolkit undoes alike. The toolkit reports each change of the text as it happens;
// the step grows while the user goes on where the last change left off:
// - typing on where typing, deleting or a paste ended;
// - deleting on next to where deleting began (Backspace leftwards, Delete rightwards);
// - pasting on where a paste ended.
// Anything else starts a new step: typing or pasting over a selection, an edit elsewhere,
// a deletion after an insertion, a paste after typing. A cut is a step of its own that
// nothing continues. A text the program sets leaves nothing to undo.

// What the user did that changed the text.
enum class EditKind {
    Typing,   // a typed character, an input method's text
    Deleting, // Backspace, Delete and the like, the menu's Delete
    Pasting,  // a paste, a drop, a middle-click paste, text put in from outside
    Cutting,
};

struct EditAction {
    EditKind kind = EditKind::Pasting;
    // A later change of one and the same action (a drag moving text within the field
    // inserts it, then removes it where it was): part of the same step.
    bool sameAction = false;
};

class EditUndo {
  public:
    // The program set the text: nothing is left to undo.
    void ProgramChanged(std::u16string_view text);
    // The user changed the text to `after` and left the caret at `caret` (for an insertion,
    // at its end). The text before is the one last reported.
    void UserChanged(std::u16string_view after, std::size_t caret, const EditAction& action);

    bool CanUndo() const { return canUndo_; }

    struct Undone {
        std::u16string text;
        std::size_t caret; // at the end of what the undo changed
    };
    // What to show for an undo; the text shown now becomes the step, so that undoing again
    // takes the undo back. Once shown, its report changes nothing.
    std::optional<Undone> Undo();
    // Takes back an undo that nothing has followed yet; nothing otherwise.
    std::optional<Undone> Redo();

    // The text as last reported.
    const std::u16string& Text() const { return text_; }

  private:
    void Close();

    std::u16string text_;
    bool canUndo_ = false;
    // The text shown is an undo's, which a redo takes back.
    bool undone_ = false;
    std::u16string undoText_;
    bool pasteStep_ = false;
    // Where an insertion, or a deletion, continues the step; none once it is closed.
    std::optional<std::size_t> insertAt_;
    std::optional<std::size_t> deleteAt_;
};
