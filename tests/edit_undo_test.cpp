// The undo model on its own, for what the key sequences of the window tests cannot reach:
// changes no key of the driver makes, and where the caret goes.
#include "ui/edit_undo.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Change {
    std::u16string_view after;
    std::size_t caret;
    EditKind kind;
    bool sameAction = false;
};

struct UndoScript {
    const char* name;
    std::u16string_view start; // set by the program
    std::vector<Change> changes;
    std::u16string_view undone;
    std::size_t caret;
};

void PrintTo(const UndoScript& script, std::ostream* os) {
    *os << script.name;
}

const UndoScript kScripts[] = {
    // A drag moving "12" behind "3": the drop inserts it, then the move removes it.
    {"DragWithinTheFieldIsOneStep",
     u"123",
     {{u"12312", 5, EditKind::Pasting}, {u"312", 3, EditKind::Pasting, true}},
     u"123",
     3},
    // The same two changes as separate edits are two steps.
    {"PasteThenDeletionAreTwoSteps",
     u"123",
     {{u"12312", 5, EditKind::Pasting}, {u"312", 0, EditKind::Deleting}},
     u"12312",
     2},
    // What an input method replaces is a selection typed over.
    {"InputMethodReplacingIsANewStep",
     u"1",
     {{u"12", 2, EditKind::Typing}, {u"13", 2, EditKind::Typing}},
     u"12",
     2},
    // A deletion that follows typing, at the same place, starts a step of its own.
    {"DeletionAfterTypingOnAfterDeleting",
     u"123",
     {{u"12", 2, EditKind::Deleting},
      {u"124", 3, EditKind::Typing},
      {u"12", 2, EditKind::Deleting}},
     u"124",
     3},
    // Deleting from either side of one place is one run.
    {"BackspaceAndDeleteAtOnePlace",
     u"1234",
     {{u"134", 1, EditKind::Deleting}, {u"14", 1, EditKind::Deleting}},
     u"1234",
     3},
    // A paste that only removed the selection (an empty clipboard) is a step of its own.
    {"PasteThatOnlyRemoves",
     u"1234",
     {{u"12", 2, EditKind::Pasting}, {u"1", 1, EditKind::Deleting}},
     u"12",
     2},
};

class UndoScriptTest : public testing::TestWithParam<UndoScript> {};

TEST_P(UndoScriptTest, UndoBringsBackTheStepWithTheCaretAtItsEnd) {
    const UndoScript& script = GetParam();
    EditUndo undo;
    undo.ProgramChanged(script.start);
    for (const Change& change : script.changes) {
        undo.UserChanged(change.after, change.caret, {change.kind, change.sameAction});
    }
    const auto undone = undo.Undo();
    ASSERT_TRUE(undone.has_value());
    EXPECT_EQ(undone->text, script.undone);
    EXPECT_EQ(undone->caret, script.caret);
    EXPECT_EQ(undo.Text(), script.undone);
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndoScriptTest, testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditUndo, TheProgramsTextLeavesNothingToUndo) {
    EditUndo undo;
    EXPECT_FALSE(undo.CanUndo());
    undo.UserChanged(u"7", 1, {EditKind::Typing});
    ASSERT_TRUE(undo.CanUndo());
    undo.ProgramChanged(u"2001");
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.Undo().has_value());
    EXPECT_EQ(undo.Text(), u"2001");
}

// Once shown, the text an undo brought back is reported as a change of the field's; it
// must not become a step of its own, or a second undo would not take the first one back.
TEST(EditUndo, TheUndosOwnChangeIsNoStep) {
    EditUndo undo;
    undo.ProgramChanged(u"45");
    undo.UserChanged(u"4", 1, {EditKind::Deleting});
    const auto undone = undo.Undo();
    ASSERT_TRUE(undone.has_value());
    undo.UserChanged(undone->text, undone->caret, {EditKind::Pasting});
    EXPECT_EQ(undo.Undo()->text, u"4");
    EXPECT_EQ(undo.Undo()->text, u"45");
}

// Typing on where an undone run ended, after a second undo, starts a step of its own.
TEST(EditUndo, NothingContinuesAStepAnUndoBroughtBack) {
    EditUndo undo;
    undo.ProgramChanged(u"1");
    undo.UserChanged(u"12", 2, {EditKind::Typing});
    ASSERT_EQ(undo.Undo()->text, u"1");
    ASSERT_EQ(undo.Undo()->text, u"12");
    undo.UserChanged(u"123", 3, {EditKind::Typing});
    EXPECT_EQ(undo.Undo()->text, u"12");
}

} // namespace
