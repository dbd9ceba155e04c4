/*
 * Decides which field command a key press with its modifiers means, and finds what a word deletion
 * removes by classing each UTF-16 unit as blank, word or other. CommandForKey falls back to
 * Toolkit for each combination it does not claim. WordBefore and WordAfter keep the caret as one
 * end of the span and move the other end over runs of a single class.
 */
#include "ui/edit_keys.h"

#include <algorithm>
#include <cassert>

EditCommand CommandForKey(const EditKeyPress& press) {
    // Ctrl with neither Shift nor Alt; Ctrl+Shift+Z is tested on its own below, as redo.
    const bool controlOnly = press.control && !press.shift && !press.alt;
    switch (press.key) {
    case EditKey::Menu:
        // Shift is not checked, so Shift+Menu opens the menu as well.
        return !press.control && !press.alt ? EditCommand::ContextMenu : EditCommand::Toolkit;
    case EditKey::F10:
        return press.shift && !press.control && !press.alt ? EditCommand::ContextMenu
                                                           : EditCommand::Toolkit;
    case EditKey::Z:
        if (controlOnly) {
            return EditCommand::Undo;
        }
        return press.control && press.shift && !press.alt ? EditCommand::Redo
                                                          : EditCommand::Toolkit;
    case EditKey::Y:
        return controlOnly ? EditCommand::Redo : EditCommand::Toolkit;
    case EditKey::Backspace:
        if (press.alt && !press.shift && !press.control) {
            return EditCommand::Undo;
        }
        return controlOnly ? EditCommand::DeleteWordBackward : EditCommand::Toolkit;
    case EditKey::Delete:
        return controlOnly ? EditCommand::DeleteWordForward : EditCommand::Toolkit;
    case EditKey::Other:
        break;
    }
    return EditCommand::Toolkit;
}

namespace {

enum class CharClass { Blank, Word, Other };

CharClass ClassOf(char16_t c) {
    // No-break, ideographic and the U+2000 to U+200B spaces count as blanks, so word deletion
    // skips them as it does spaces.
    if (c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u3000' ||
        (c >= u'\u2000' && c <= u'\u200B')) {
        return CharClass::Blank;
    }
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
        c == u'_' || c > u'\u007F') {
        return CharClass::Word;
    }
    return CharClass::Other;
}

} // namespace

TextSpan WordBefore(std::u16string_view text, std::size_t caret) {
    assert(caret <= text.size());
    std::size_t start = caret;
    while (start > 0 && ClassOf(text[start - 1]) == CharClass::Blank) {
        --start;
    }
    // With "ab  cd": caret 6 gives {4, 6}, only "cd"; caret 4 skips the blanks to 2, then "ab",
    // giving {0, 4}.
    if (start > 0) {
        const CharClass word = ClassOf(text[start - 1]);
        while (start > 0 && ClassOf(text[start - 1]) == word) {
            --start;
        }
    }
    return {start, caret};
}

TextSpan WordAfter(std::u16string_view text, std::size_t caret) {
    assert(caret <= text.size());
    std::size_t end = caret;
    // With "ab  cd": caret 0 gives the word and then its blanks, {0, 4}; caret 2 gives the blanks
    // alone, {2, 4}; caret 6 gives the empty {6, 6}.
    if (end < text.size() && ClassOf(text[end]) != CharClass::Blank) {
        const CharClass word = ClassOf(text[end]);
        while (end < text.size() && ClassOf(text[end]) == word) {
            ++end;
        }
    }
    while (end < text.size() && ClassOf(text[end]) == CharClass::Blank) {
        ++end;
    }
    return {caret, end};
}
