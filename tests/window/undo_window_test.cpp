// The entry's one step of undo, key by key, as a user meets it in either build.
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using driver::Key;

struct Step {
    enum { Press, Type, Paste } what;
    Key key = Key::End;
    std::u16string_view text = {};
};

Step Press(Key key) {
    return {Step::Press, key};
}
Step Type(std::u16string_view text) {
    return {Step::Type, Key::End, text};
}
// Through the clipboard and the paste key, at the caret or over the selection.
Step Paste(std::u16string_view text) {
    return {Step::Paste, Key::End, text};
}

// The field holds `start`, set by the program, End is pressed, then the steps: the field
// shows `edited`, and undo brings back `undone`.
struct UndoRow {
    const char* name;
    std::u16string_view start;
    std::vector<Step> steps;
    std::u16string_view edited;
    std::u16string_view undone;
};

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
};

enum class UndoPath { Key, ContextMenu };

struct UndoCase {
    const UndoRow* row;
    UndoPath path;
};

void PrintTo(const UndoCase& undo, std::ostream* os) {
    *os << undo.row->name << (undo.path == UndoPath::Key ? " with Ctrl+Z" : " from the menu");
}

std::vector<UndoCase> Cases() {
    std::vector<UndoCase> cases;
    for (const UndoRow& row : kRows) {
        cases.push_back({&row, UndoPath::Key});
        cases.push_back({&row, UndoPath::ContextMenu});
    }
    return cases;
}

class UndoTableTest : public WindowFixture, public testing::WithParamInterface<UndoCase> {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        driver::ShowWindow(*form);
    }

    void Undo() {
        TEdit& edit = *form->Edit1;
        if (GetParam().path == UndoPath::Key) {
            driver::PressKey(edit, Key::Undo);
        } else {
            const UndoRow& row = *GetParam().row;
            EXPECT_EQ(driver::UndoFromContextMenu(edit), row.undone != row.edited)
                << "the menu's Undo is enabled when there is something to undo";
        }
    }
};

// A second undo takes the first one back.
TEST_P(UndoTableTest, UndoBringsBackTheStepAndUndoAgainTakesItBack) {
    const UndoRow& row = *GetParam().row;
    TEdit& edit = *form->Edit1;
    edit.SetText(row.start);
    driver::PressKey(edit, Key::End);
    for (const Step& step : row.steps) {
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
        }
    }
    ASSERT_EQ(edit.Text(), row.edited);

    Undo();
    EXPECT_EQ(edit.Text(), row.undone);
    Undo();
    EXPECT_EQ(edit.Text(), row.edited);
}

INSTANTIATE_TEST_SUITE_P(Rows, UndoTableTest, testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.row->name) +
           (info.param.path == UndoPath::Key ? "_Key" : "_ContextMenu");
});

} // namespace
