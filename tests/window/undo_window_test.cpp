// The entry's one step of undo, key by key, as a user meets it in either build.
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using driver::Key;

// One user action. `what` picks the driver call that Perform makes. Only Press reads `key`, and
// only Type and Paste read `text`.
struct Step {
    enum { Press, Type, Paste, Redo } what;
    Key key = Key::End;
    std::u16string_view text = {};
};

// A key step, with its text left empty.
Step Press(Key key) {
    return {Step::Press, key};
}
// The Key::End here is filler that is never read, because Perform reads `key` only for Press
// steps.
Step Type(std::u16string_view text) {
    return {Step::Type, Key::End, text};
}
// Through the clipboard and the paste key, at the caret or over the selection.
Step Paste(std::u16string_view text) {
    return {Step::Paste, Key::End, text};
}

// With the redo key of the case.
Step Redo() {
    // Carries no key: Perform presses its own `redo` argument, so one row serves both redo keys.
    return {Step::Redo};
}

// The field holds `start`, set by the program, End is pressed, then the steps: the field
// shows `edited`, and undo brings back `undone`.
struct UndoRow {
    // The name gives the case its name and selects it in ForEveryPath.
    const char* name;
    std::u16string_view start;
    std::vector<Step> steps;
    std::u16string_view edited;
    // Where `undone` equals `edited` there is nothing to undo, and the menu path then expects Undo
    // to be disabled.
    std::u16string_view undone;
};

// Example: "DeletingAfterTyping" starts at "5". Typing 7 gives "57" and Backspace gives "5", and
// undo brings back only "57", because the deletion is its own step. By contrast,
// "DeletionsAtOnePlace" merges two Backspaces on "456" into one step.
const UndoRow kRows[] = {
    {"DeletionsAtOnePlace", u"456", {Press(Key::Backspace), Press(Key::Backspace)}, u"4", u"456"},
    {"DeletingAndTypingOn", u"45", {Press(Key::Backspace), Type(u"7")}, u"47", u"45"},
    {"ForwardDeletionsAtOnePlace",
     u"55",
     {Press(Key::Left), Press(Key::Left), Press(Key::Delete), Press(Key::Delete)},
     u"",
     u"55"},
    {"TypingOnAfterAPaste", u"5", {Press(Key::SelectAll), Paste(u"4"), Type(u"67")}, u"467", u"5"},
    {"PastingOnAtThePastesEnd",
     u"5",
     {Press(Key::SelectAll), Paste(u"4"), Paste(u"00")},
     u"400",
     u"5"},
    {"PasteTheProgramRewrites", u"5", {Press(Key::SelectAll), Paste(u"3000")}, u"2001", u"2001"},
    {"TypingTheProgramRewrites", u"4", {Type(u"999")}, u"2001", u"2001"},
    {"TypingOverASelection",
     u"5",
     {Press(Key::SelectAll), Type(u"100"), Press(Key::SelectAll), Type(u"200")},
     u"200",
     u"100"},
    {"AnEditElsewhere",
     u"100",
     {Press(Key::SelectAll), Type(u"12"), Press(Key::Home), Type(u"3")},
     u"312",
     u"12"},
    {"ARunOfTyping", u"1", {Type(u"23")}, u"123", u"1"},
    {"DeletingAfterTyping", u"5", {Type(u"7"), Press(Key::Backspace)}, u"5", u"57"},
    {"APasteAfterTyping", u"1", {Press(Key::SelectAll), Type(u"5"), Paste(u"3")}, u"53", u"5"},
    {"ACut",
     u"1234",
     {Press(Key::ShiftLeft), Press(Key::ShiftLeft), Press(Key::Cut)},
     u"12",
     u"1234"},
    {"TypingAfterACut",
     u"1234",
     {Press(Key::ShiftLeft), Press(Key::ShiftLeft), Press(Key::Cut), Type(u"5")},
     u"125",
     u"12"},
    {"NothingButTheProgramsText", u"456", {}, u"456", u"456"},
    // A word deletion is a deletion: at one place, one step.
    {"AWordBackward", u"12 34", {Press(Key::ControlBackspace)}, u"12 ", u"12 34"},
    {"WordsBackwardAtOnePlace",
     u"12 $1F",
     {Press(Key::ControlBackspace), Press(Key::ControlBackspace), Press(Key::ControlBackspace)},
     u"",
     u"12 $1F"},
    {"AWordForwardWithTheBlanksAfterIt",
     u"12  34",
     {Press(Key::Home), Press(Key::ControlDelete)},
     u"34",
     u"12  34"},
    {"WordsBothWaysAtOnePlace",
     u"1 2 3",
     {Press(Key::Left), Press(Key::Left), Press(Key::ControlBackspace), Press(Key::ControlDelete)},
     u"1 3",
     u"1 2 3"},
    {"ASelectionGoesWholeWithControlBackspace",
     u"1234",
     {Press(Key::ShiftLeft), Press(Key::ShiftLeft), Press(Key::ControlBackspace)},
     u"12",
     u"1234"},
    {"ASelectionGoesWholeWithControlDelete",
     u"1234",
     {Press(Key::ShiftLeft), Press(Key::ControlDelete)},
     u"123",
     u"1234"},
    {"TypingAfterAWordDeletion",
     u"12 34",
     {Press(Key::ControlBackspace), Type(u"5")},
     u"12 5",
     u"12 34"},
    {"NoWordAfterTheCaret", u"12", {Press(Key::ControlDelete)}, u"12", u"12"},
};

// Each way to undo: a key, or the context menu opened by a key. Every row goes through
// Ctrl+Z and the menu; the other keys reach the same undo, and a few rows show that.
struct UndoPath {
    const char* name;
    Key key;
    // True when `key` opens the context menu, whose Undo item is then chosen, rather than undoing
    // directly.
    bool menu;
    // When false, the path runs only the rows that ForEveryPath accepts.
    bool everyRow;
};

const UndoPath kPaths[] = {
    {"ControlZ", Key::Undo, false, true},
    {"MenuOpenedWithTheMenuKey", Key::Menu, true, true},
    {"AltBackspace", Key::AltBackspace, false, false},
    {"MenuOpenedWithShiftF10", Key::ShiftF10, true, false},
};

// Matches by name, so a renamed row silently drops out of the narrower paths.
bool ForEveryPath(const UndoRow& row) {
    const std::string_view name = row.name;
    return name == "ARunOfTyping" || name == "AWordBackward" || name == "NothingButTheProgramsText";
}

struct UndoCase {
    const UndoRow* row;
    const UndoPath* path;
};

void PrintTo(const UndoCase& undo, std::ostream* os) {
    *os << undo.row->name << " undone with " << undo.path->name;
}

// The cases run row by row and then path by path. With 23 rows, each gets the two every-row paths
// and three of them also get the other two, which makes 52 cases. The pointers point into the
// static tables, which outlive the cases.
std::vector<UndoCase> Cases() {
    std::vector<UndoCase> cases;
    for (const UndoRow& row : kRows) {
        for (const UndoPath& path : kPaths) {
            if (path.everyRow || ForEveryPath(row)) {
                cases.push_back({&row, &path});
            }
        }
    }
    return cases;
}

// Undo rows hold no Redo steps, so the default redo key matters only to callers that pass none.
void Perform(TEdit& edit, const std::vector<Step>& steps, Key redo = Key::ControlY) {
    for (const Step& step : steps) {
        switch (step.what) {
        case Step::Press:
            driver::PressKey(edit, step.key);
            break;
        case Step::Type:
            driver::TypeText(edit, step.text);
            break;
        case Step::Paste:
            driver::PasteWithKey(edit, step.text);
            break;
        case Step::Redo:
            driver::PressKey(edit, redo);
            break;
        }
    }
}

class UndoTableTest : public WindowFixture, public testing::WithParamInterface<UndoCase> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        driver::ShowWindow(*form);
    }

    // Sends the case's undo once, either as a key press or through the context menu.
    void Undo() {
        TEdit& edit = *form->Edit1;
        const UndoPath& path = *GetParam().path;
        if (!path.menu) {
            driver::PressKey(edit, path.key);
        } else {
            const UndoRow& row = *GetParam().row;
            // UndoFromContextMenu's result must be true exactly when the row expects undo to
            // change the text.
            EXPECT_EQ(driver::UndoFromContextMenu(edit, path.key), row.undone != row.edited)
                << "the menu's Undo is enabled when there is something to undo";
        }
    }
};

// A second undo takes the first one back.
TEST_P(UndoTableTest, UndoBringsBackTheStepAndUndoAgainTakesItBack) {
    const UndoRow& row = *GetParam().row;
    TEdit& edit = *form->Edit1;
    edit.SetText(row.start);
    // Moves the caret past the program-set text, so that typing appends to it. For example, "1"
    // followed by typed "23" gives "123".
    driver::PressKey(edit, Key::End);
    Perform(edit, row.steps);
    // An ASSERT, so a wrong edit ends the case before the undo checks, which would then mean
    // nothing.
    ASSERT_EQ(edit.Text(), row.edited);

    // Undo works as a toggle: the first press restores `undone`, and the second press restores
    // `edited`.
    Undo();
    EXPECT_EQ(edit.Text(), row.undone);
    Undo();
    EXPECT_EQ(edit.Text(), row.edited);
}

INSTANTIATE_TEST_SUITE_P(Rows, UndoTableTest, testing::ValuesIn(Cases()), [](const auto& info) {
    // Names come out like "ARunOfTyping_ControlZ". Row and path names use only letters, which
    // gtest allows in case names.
    return std::string(info.param.row->name) + "_" + info.param.path->name;
});

// The redo keys take back an undo just made, and do nothing otherwise: no second undo.
struct RedoRow {
    const char* name;
    std::vector<Step> steps; // after "1" set by the program and End
    std::u16string_view shown;
};

// Each case starts from "1" set by the program, with End pressed. For "OnlyOnce", typing gives
// "123", undo gives "1", and redo gives "123". The second redo finds nothing to take back, so the
// text stays "123".
const RedoRow kRedoRows[] = {
    {"NothingUndone", {Type(u"23"), Redo()}, u"123"},
    {"AnUndoTakenBack", {Type(u"23"), Press(Key::Undo), Redo()}, u"123"},
    {"OnlyOnce", {Type(u"23"), Press(Key::Undo), Redo(), Redo()}, u"123"},
    {"UndoingAgainAfterARedo", {Type(u"23"), Press(Key::Undo), Redo(), Press(Key::Undo)}, u"1"},
    {"AnUndoTakenBackByUndo", {Type(u"23"), Press(Key::Undo), Press(Key::Undo)}, u"123"},
    {"NothingAfterAnUndoUndone", {Type(u"23"), Press(Key::Undo), Press(Key::Undo), Redo()}, u"123"},
    {"NothingOnceTypedOnAfterAnUndo", {Type(u"23"), Press(Key::Undo), Type(u"5"), Redo()}, u"15"},
    {"AWordDeletionTakenBack",
     {Type(u" 23"), Press(Key::ControlBackspace), Press(Key::Undo), Redo()},
     u"1 "},
};

struct RedoCase {
    const RedoRow* row;
    Key key;
};

void PrintTo(const RedoCase& redo, std::ostream* os) {
    *os << redo.row->name << (redo.key == Key::ControlY ? " with Ctrl+Y" : " with Ctrl+Shift+Z");
}

// Each row appears twice, first with Ctrl+Shift+Z and then with Ctrl+Y.
std::vector<RedoCase> RedoCases() {
    std::vector<RedoCase> cases;
    for (const RedoRow& row : kRedoRows) {
        cases.push_back({&row, Key::ControlShiftZ});
        cases.push_back({&row, Key::ControlY});
    }
    return cases;
}

class RedoTableTest : public WindowFixture, public testing::WithParamInterface<RedoCase> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        driver::ShowWindow(*form);
    }
};

TEST_P(RedoTableTest, RedoKeyTakesBackOnlyAnUndoJustMade) {
    TEdit& edit = *form->Edit1;
    edit.SetText(u"1");
    driver::PressKey(edit, Key::End);
    // Passing the case's key as `redo` makes every Redo step press that key.
    Perform(edit, GetParam().row->steps, GetParam().key);
    EXPECT_EQ(edit.Text(), GetParam().row->shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, RedoTableTest, testing::ValuesIn(RedoCases()), [](const auto& info) {
    return std::string(info.param.row->name) +
           (info.param.key == Key::ControlY ? "_ControlY" : "_ControlShiftZ");
});

} // namespace
