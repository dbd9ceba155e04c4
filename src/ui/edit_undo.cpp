/*
 * Keeps one undo step for a single-line field: the text now and the text the step goes back to,
 * where swapping the two serves as both undo and redo. UserChanged locates each reported change
 * through Difference, then uses the action and the recorded insertion and deletion points to
 * either grow the step or start a new one from the text before. Undo and ProgramChanged close
 * those points, so the next report starts afresh.
 */
#include "ui/edit_undo.h"

#include <algorithm>
#include <utility>

namespace {

// `removed` characters at `at` of the text before gave way to `inserted` ones.
struct Span {
    std::size_t at;
    std::size_t removed;
    std::size_t inserted;
};

// Where `before` became `after`. A run of equal characters leaves the place open ("55" to
// "5"); the caret settles it, as what follows the caret is what the change left alone.
Span Difference(std::u16string_view before, std::u16string_view after, std::size_t caret) {
    caret = std::min(caret, after.size());
    // The shared suffix may not reach left of the caret. "55" to "5" with caret 0 gives {0, 1, 0};
    // with caret 1 it gives {1, 1, 0}.
    const std::size_t suffixLimit = std::min(before.size(), after.size() - caret);
    std::size_t suffix = 0;
    while (suffix < suffixLimit &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    // The prefix stops where the suffix begins, so the two never overlap in the shorter text.
    const std::size_t prefixLimit = std::min(before.size(), after.size()) - suffix;
    std::size_t prefix = 0;
    while (prefix < prefixLimit && before[prefix] == after[prefix]) {
        ++prefix;
    }
    return {prefix, before.size() - suffix - prefix, after.size() - suffix - prefix};
}

} // namespace

void EditUndo::ProgramChanged(std::u16string_view text) {
    text_ = text;
    canUndo_ = false;
    undone_ = false;
    undoText_.clear();
    undoText_.shrink_to_fit();
    Close();
}

void EditUndo::UserChanged(std::u16string_view after, std::size_t caret, const EditAction& action) {
    if (after == text_) {
        return;
    }
    const Span change = Difference(text_, after, caret);
    const bool inserts = change.inserted > 0;
    const bool deletes = change.removed > 0;
    bool continues = false;
    if (canUndo_ && action.sameAction) {
        continues = true;
    } else if (canUndo_ && inserts && !deletes && insertAt_ == change.at) {
        continues =
            action.kind == EditKind::Typing || (action.kind == EditKind::Pasting && pasteStep_);
    } else if (canUndo_ && deletes && !inserts && action.kind == EditKind::Deleting && deleteAt_) {
        // Backspace removes just left of the last point, ending at deleteAt_; Delete removes at
        // it.
        continues = change.at == *deleteAt_ || change.at + change.removed == *deleteAt_;
    }
    if (!continues) {
        // A new step keeps the text before this change as what Undo restores.
        undoText_ = text_;
        pasteStep_ = action.kind == EditKind::Pasting;
        canUndo_ = true;
    }
    text_ = after;
    undone_ = false;

    Close();
    // A cut, or the later part of one action, leaves both points closed, so the next change starts
    // a new step.
    if (action.sameAction || action.kind == EditKind::Cutting) {
        return;
    }
    if (inserts) {
        insertAt_ = change.at + change.inserted;
    } else if (action.kind == EditKind::Deleting) {
        deleteAt_ = change.at;
        // Typing where a deletion stopped continues the same step.
        insertAt_ = change.at;
    }
}

std::optional<EditUndo::Undone> EditUndo::Undo() {
    if (!canUndo_) {
        return std::nullopt;
    }
    // The caret lands at the end of what differs in the restored text; a caret of 0 leaves the
    // shared suffix unbounded.
    const Span change = Difference(text_, undoText_, 0);
    Undone undone{undoText_, change.at + change.inserted};
    std::swap(text_, undoText_);
    pasteStep_ = false;
    // Toggling lets a second Undo, or a Redo, swap the texts back.
    undone_ = !undone_;
    Close();
    return undone;
}

std::optional<EditUndo::Undone> EditUndo::Redo() {
    if (!undone_) {
        return std::nullopt;
    }
    return Undo();
}

void EditUndo::Close() {
    insertAt_.reset();
    deleteAt_.reset();
}
