#pragma once

#include <cstddef>
#include <string_view>

// What the fields do with the keys whose meaning differs between toolkits, decided here
// once so that both builds behave alike. A backend tells each key press of these keys;
// every other key stays the toolkit's.
//
// - Shift+F10 and the Menu key open the field's context menu.
// - Ctrl+Z and Alt+Backspace undo (Alt+Backspace is the classic field's second undo key);
//   undoing again takes the undo back.
// - Ctrl+Shift+Z and Ctrl+Y redo: they take back an undo just made, and do nothing
//   otherwise.
// - Ctrl+Backspace deletes the word before the caret, Ctrl+Delete the word after it, or the
//   selection where there is one.

enum class EditKey { Backspace, Delete, Z, Y, F10, Menu, Other };

struct EditKeyPress {
    EditKey key = EditKey::Other;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class EditCommand {
    Toolkit, // not one of these keys: the toolkit handles it
    ContextMenu,
    Undo,
    Redo,
    DeleteWordBackward,
    DeleteWordForward,
};

EditCommand CommandForKey(const EditKeyPress& press);

// Characters [start, end) of a field's text, in UTF-16 code units.
struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

// What a word deletion removes from `text` with the caret at `caret`: backwards, the
// blanks before the caret and the word before them; forwards, the word after the caret
// and the blanks after it, or only the blanks where the caret stands before blanks. A word
// is a run of letters and digits (any character beyond ASCII counts as a letter, so a
// surrogate pair is never split), or a run of other visible characters.
TextSpan WordBefore(std::u16string_view text, std::size_t caret);
TextSpan WordAfter(std::u16string_view text, std::size_t caret);
