/*
 * Tests the main window that WindowFixture builds: where each control stands and whether it shows,
 * the start texts, the tab order and the accessible names, and then the request path. A number put
 * into Edit1 fills Edit2 with its factorial and Edit3 with that factorial's digit count. Entries
 * above the range are rewritten to "2001", and the last result stays. Parameterized suites each
 * pair a row table with a PrintTo for readable failures and a lambda that names each case from its
 * row. Other tests cover scrolling, very large pastes, multi-line pastes and drops, and undo.
 */
#include "ui/peers.h"
#include "ui/text.h"
#include "window/window_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using namespace std::string_view_literals;

using WindowTest = WindowFixture;

// `place` holds left, top, width and height in window client coordinates; `shown` is the expected
// visibility.
struct LayoutRow {
    const char* name;
    TRect place;
    bool shown;
};

void PrintTo(const LayoutRow& row, std::ostream* os) {
    *os << row.name;
}

const LayoutRow kLayout[] = {
    {"Label1", {64, 16, 566, 24}, true},
    {"Edit1", {88, 56, 33, 21}, true},
    {"Label2", {64, 56, 13, 20}, true},
    {"Edit2", {136, 56, 497, 21}, true},
    {"Edit3", {568, 96, 41, 21}, true},
    {"Label3", {392, 96, 239, 20}, true},
    {"Memo1", {64, 120, 305, 273}, true},
    {"Button1", {80, 136, 169, 30}, true},
    {"Button2", {80, 176, 169, 30}, true},
    {"Button3", {80, 216, 169, 30}, true},
    {"Button4", {80, 296, 169, 30}, true},
    {"Button5", {80, 336, 169, 30}, true},
    {"Button6", {296, 368, 57, 17}, false},
    {"Button7", {80, 256, 169, 30}, true},
    {"Label5", {56, 88, 321, 313}, true},
    {"Label6", {408, 408, 18, 13}, false},
    {"Image2", {392, 128, 105, 97}, true},
    {"Label8", {392, 224, 105, 13}, true},
    {"Image1", {392, 128, 51, 75}, true},
    {"Label9", {392, 208, 142, 13}, false},
    {"DateTimePicker1", {392, 240, 105, 17}, true},
    {"Memo2", {64, 120, 305, 265}, false},
    {"Image4", {512, 296, 143, 246}, false},
    {"Image5", {352, 480, 1, 1751}, false},
    {"Image6", {400, 488, 286, 388}, false},
    {"Image7", {40, 464, 429, 360}, false},
    {"Image8", {48, 456, 572, 345}, false},
    {"Image9", {72, 448, 714, 333}, false},
    {"Image10", {96, 440, 749, 79}, false},
};

class LayoutTest : public WindowTest, public testing::WithParamInterface<LayoutRow> {};

TEST_P(LayoutTest, ControlStandsAtItsDesignedPlaceAndState) {
    const LayoutRow& row = GetParam();
    // Looks the control up by name. The ASSERT stops the case before a null control would be used.
    const TControl* control = form->FindControl(row.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Visible(), row.shown);
    const TRect bounds = control->BoundsRect();
    // Labels get lower bounds on their size, while every other control must match its place
    // exactly.
    if (const auto* label = dynamic_cast<const TLabel*>(control)) {
        // A label grows past its designed size when the stand-in font needs it to show
        // its whole caption; it never shrinks.
        EXPECT_EQ(bounds.left, row.place.left);
        EXPECT_EQ(bounds.top, row.place.top);
        EXPECT_GE(bounds.width, row.place.width);
        EXPECT_GE(bounds.height, row.place.height);
        // Trailing blanks are trimmed before the caption is measured, so the width check covers
        // only the text that can be seen.
        std::u16string_view visible = label->Caption();
        while (!visible.empty() && visible.back() == u' ') {
            visible.remove_suffix(1);
        }
        const TSize needed =
            static_cast<const LabelPeer&>(label->Peer()).TextExtent(visible, label->Font());
        EXPECT_GE(bounds.width, needed.width);
        return;
    }
    // TRect equality compares all four values.
    EXPECT_EQ(bounds, row.place);
}

INSTANTIATE_TEST_SUITE_P(Window, LayoutTest, testing::ValuesIn(kLayout),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, WindowHasItsDesignedCaptionPlaceAndStartTexts) {
    EXPECT_EQ(form->Caption(), u"velbor (справочник по математике для инженеров)");
    // Only the position is checked here, because the size is checked once the window is shown.
    EXPECT_EQ(form->BoundsRect().left, TForm1::kOuterBounds.left);
    EXPECT_EQ(form->BoundsRect().top, TForm1::kOuterBounds.top);
    EXPECT_EQ(form->Edit1->Text(), u"1");
    EXPECT_EQ(form->Edit2->Text(), u"1");
    EXPECT_EQ(form->Edit3->Text(), u"1");
    EXPECT_TRUE(form->Memo1->Lines().empty());
    EXPECT_EQ(form->Memo2->Lines().size(), 14u);
    EXPECT_EQ(form->Label6->Caption(), u"200");
    EXPECT_EQ(form->Label5->Tag(), 0);
    EXPECT_EQ(form->Memo2->Tag(), 0);
    const TDateTime date = form->DateTimePicker1->DateTime();
    // The date comes from the fixture's clock, which reads `today` as "30.09.2009".
    EXPECT_EQ(date.year, 2009);
    EXPECT_EQ(date.month, 9);
    EXPECT_EQ(date.day, 30);
}

TEST_F(WindowTest, ShownWindowTakesDesignedOuterSizeFrameIncluded) {
    driver::ShowWindow(*form);
    // Polls until both the outer width and the outer height match kOuterBounds, so a size that
    // settles after ShowWindow returns still passes.
    EXPECT_TRUE(driver::WaitUntil([this] {
        const TRect bounds = form->BoundsRect();
        return bounds.width == TForm1::kOuterBounds.width &&
               bounds.height == TForm1::kOuterBounds.height;
    }));
}

TEST_F(WindowTest, TabKeyVisitsShownControlsInDesignedOrder) {
    driver::ShowWindow(*form);
    ASSERT_EQ(form->ActiveControl(), form->Edit1);

    // Button6 and Memo2 are hidden, so they are skipped.
    const std::vector<TWinControl*> forward = {form->Edit2,           form->Edit3,   form->Button1,
                                               form->Button2,         form->Button3, form->Button4,
                                               form->Button7,         form->Button5, form->Memo1,
                                               form->DateTimePicker1, form->Edit1};
    // Each Tab goes to whichever control has focus at that moment. The list ends back at Edit1 to
    // show that the order wraps around.
    for (TWinControl* next : forward) {
        driver::PressKey(*form->ActiveControl(), driver::Key::Tab);
        const TWinControl* focus = form->ActiveControl();
        EXPECT_EQ(focus, next) << "expected " << next->Name() << ", got "
                               << (focus ? focus->Name() : "nothing");
    }
    // BackTab from Edit1 wraps backward to the last control in the order.
    driver::PressKey(*form->ActiveControl(), driver::Key::BackTab);
    EXPECT_EQ(form->ActiveControl(), form->DateTimePicker1);
}

// A screen reader names each control it stops at; two alike leave the user guessing.
TEST_F(WindowTest, NoTwoControlsShareAnAccessibleName) {
    // Maps each accessible name to the first control that carries it. When emplace fails on a
    // duplicate, `first` points to that earlier control.
    std::map<std::u16string, std::string> named;
    for (const TControl* control : form->Controls()) {
        if (control->AccessibleName().empty()) {
            continue;
        }
        const auto [first, added] = named.emplace(control->AccessibleName(), control->Name());
        EXPECT_TRUE(added) << control->Name() << " has the name of " << first->second;
    }
    // Requires both of these names to exist, so a window with no names at all cannot pass.
    EXPECT_TRUE(named.contains(u"n") && named.contains(u"n!"));
}

TEST_F(WindowTest, FocusStartsInEntryFieldWithItsTextSelected) {
    driver::ShowWindow(*form);
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    // The start text "1" is selected, so typing "7" replaces it and 7! = 5040 appears.
    driver::TypeText(*form->Edit1, u"7");
    EXPECT_EQ(form->Edit1->Text(), u"7");
    EXPECT_EQ(form->Edit2->Text(), u"5040");
}

// `typed` is pasted whole into Edit1. `digits` is the text expected in Edit2 and `count` is the
// text expected in Edit3.
struct RequestRow {
    const char* name;
    const char16_t* typed;
    const char16_t* digits;
    const char16_t* count;
};

void PrintTo(const RequestRow& row, std::ostream* os) {
    *os << '"' << Utf8FromUtf16(row.typed) << '"';
}

// Example: "seven" gives 7! = 5040, which has 4 digits. "largest_direct" gives 20!, which has 19
// digits. Empty or non-numeric text gives 1 and 1.
const RequestRow kRequests[] = {
    {"empty_gives_one", u"", u"1", u"1"},
    {"letters_give_one", u"abc", u"1", u"1"},
    {"zero_is_clamped_to_one", u"0", u"1", u"1"},
    {"negative_is_clamped_to_one", u"-5", u"1", u"1"},
    {"one", u"1", u"1", u"1"},
    {"seven", u"7", u"5040", u"4"},
    {"largest_direct", u"20", u"2432902008176640000", u"19"},
    {"leading_blanks", u"  7", u"5040", u"4"},
    {"trailing_blank", u"7 ", u"5040", u"4"},
    {"trailing_letters", u"7abc", u"5040", u"4"},
    {"incomplete_negative_drops_sign", u"-7x", u"5040", u"4"},
    {"plus_sign", u"+7", u"5040", u"4"},
    {"blank_after_sign", u"- 7", u"1", u"1"},
    {"dollar_hex", u"$14", u"2432902008176640000", u"19"},
    {"x_hex", u"x14", u"2432902008176640000", u"19"},
    {"upper_x_hex", u"X14", u"2432902008176640000", u"19"},
    {"zero_x_hex", u"0x14", u"2432902008176640000", u"19"},
    {"zero_upper_x_hex", u"0X14", u"2432902008176640000", u"19"},
    {"hex_with_trailing_letter", u"$14z", u"2432902008176640000", u"19"},
    {"negative_hex_is_clamped", u"-$14", u"1", u"1"},
    {"dollar_alone", u"$", u"1", u"1"},
    {"zero_x_alone", u"0x", u"1", u"1"},
    {"leading_zeros", u"007", u"5040", u"4"},
    {"wraps_negative_and_is_clamped", u"2147483648", u"1", u"1"},
    {"cyrillic_letters_give_one", u"семь", u"1", u"1"},
};

class RequestTest : public WindowTest, public testing::WithParamInterface<RequestRow> {};

TEST_P(RequestTest, PastedEntryShowsFactorialAndDigitCount) {
    const RequestRow& row = GetParam();
    // Start from a result that no row gives, so that every row shows a change.
    form->Edit1->SetText(u"3");
    // 3! = 6 is a result that no row expects, so a row that left the result untouched would fail.
    ASSERT_EQ(form->Edit2->Text(), u"6");
    Paste(row.typed);
    EXPECT_EQ(form->Edit2->Text(), row.digits);
    EXPECT_EQ(form->Edit3->Text(), row.count);
}

INSTANTIATE_TEST_SUITE_P(Window, RequestTest, testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalRow {
    const char* name;
    const char16_t* text;
};

void PrintTo(const RefusalRow& row, std::ostream* os) {
    *os << '"' << Utf8FromUtf16(row.text) << '"';
}

// Each of these texts is expected to be refused and the entry rewritten to "2001".
const RefusalRow kRefusals[] = {
    {"just_above_range", u"2001"},  {"far_above_range", u"5000"},
    {"largest_int", u"2147483647"}, {"eleventh_digit_not_accepted", u"21474836470"},
    {"hex_above_range", u"$7D2"},
};

class RefusalTest : public WindowTest, public testing::WithParamInterface<RefusalRow> {};

TEST_P(RefusalTest, LeavesRewrittenEntryAndKeepsLastResult) {
    form->Edit1->SetText(u"7");
    ASSERT_EQ(form->Edit2->Text(), u"5040");
    int changes = 0;
    // Wraps the handler so that it counts every change while still running Edit1Change, so the
    // request and the rewrite still happen.
    form->Edit1->OnChange = [this, &changes] {
        ++changes;
        form->Edit1Change();
    };

    form->Edit1->SetText(GetParam().text);

    EXPECT_EQ(form->Edit1->Text(), u"2001");
    EXPECT_EQ(form->Edit2->Text(), u"5040");
    EXPECT_EQ(form->Edit3->Text(), u"4");
    // The rewrite raises one nested change; setting "2001" again raises none.
    const int expected = std::u16string_view(GetParam().text) == u"2001" ? 1 : 2;
    EXPECT_EQ(changes, expected);
}

INSTANTIATE_TEST_SUITE_P(Window, RefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TypingRefusedNumberKeyByKeyLeavesRewrittenEntry) {
    // Type selects the whole entry first, so "5000" is typed over "7" as "5", "50", "500" and then
    // "5000".
    Type(u"7");
    Type(u"5000");
    EXPECT_EQ(form->Edit1->Text(), u"2001");
    // The last request that got through was the one for "500".
    EXPECT_EQ(form->Edit3->Text(), u"1135");
}

TEST_F(WindowTest, SettingSameTextRaisesNoChange) {
    int changes = 0;
    form->Edit1->OnChange = [&changes] { ++changes; };
    // The start text is already "1", so this set raises no change.
    form->Edit1->SetText(u"1");
    EXPECT_EQ(changes, 0);
    form->Edit1->SetText(u"2");
    EXPECT_EQ(changes, 1);
}

TEST_F(WindowTest, OtherFieldsTakeTypingWithoutEffectElsewhere) {
    // End comes first, so the typed digits append to Edit2's "1" and give "199".
    driver::PressKey(*form->Edit2, driver::Key::End);
    driver::TypeText(*form->Edit2, u"99");
    driver::TypeText(*form->Edit3, u"x");
    EXPECT_EQ(form->Edit1->Text(), u"1");
    EXPECT_EQ(form->Edit2->Text(), u"199");
    // A new request overwrites Edit2's typed text: 4! = 24, which has 2 digits.
    Type(u"4");
    EXPECT_EQ(form->Edit2->Text(), u"24");
    EXPECT_EQ(form->Edit3->Text(), u"2");
}

TEST_F(WindowTest, ResultFieldHasNoLengthLimit) {
    // Longer than either toolkit would take by default (32,767 characters).
    const std::u16string longText(40000, u'9');
    form->Edit2->SetText(longText);
    EXPECT_EQ(form->Edit2->Text().size(), longText.size());
}

TEST_F(WindowTest, WindowScrollsWhenClientAreaIsSmallerThanControls) {
    driver::ShowWindow(*form);
    // 400 by 300 is smaller than the 633 by 401 the controls need, so both scroll bars appear,
    // while Edit2 keeps its designed bounds.
    SetClientSize(400, 300);
    EXPECT_TRUE(driver::WindowScrollBars(*form).horizontal);
    EXPECT_TRUE(driver::WindowScrollBars(*form).vertical);
    EXPECT_EQ(form->Edit2->BoundsRect(), (TRect{136, 56, 497, 21}));

    // The shown controls reach x 633 and y 401; a little more room than that and no bar.
    SetClientSize(640, 410);
    EXPECT_FALSE(driver::WindowScrollBars(*form).horizontal);
    EXPECT_FALSE(driver::WindowScrollBars(*form).vertical);
}

TEST_F(WindowTest, ContentExtentCoversShownControlsOnly) {
    // The 633 is Edit2's right edge, 136 + 497. The 401 is Label5's bottom, 88 + 313.
    EXPECT_EQ(form->ContentExtent(), (TSize{633, 401}));
    // Memo2 ends at x 369 and y 385, both inside the extent, so showing it changes nothing.
    form->Memo2->Show();
    EXPECT_EQ(form->ContentExtent(), (TSize{633, 401}));
    // Label6's top of 408 lies below 401, so the height grows to its bottom, while its right edge
    // of 426 stays inside 633.
    form->Label6->Show();
    EXPECT_EQ(form->ContentExtent(), (TSize{633, form->Label6->BoundsRect().Bottom()}));
}

TEST_F(WindowTest, MegabytePasteOfDigitsIsRefused) {
    // Pasting "7" first gives the result 5040, which the refused paste must leave in place.
    Paste(u"7");
    Paste(std::u16string(1 << 20, u'9'));
    EXPECT_EQ(form->Edit1->Text(), u"2001");
    EXPECT_EQ(form->Edit2->Text(), u"5040");
}

TEST_F(WindowTest, MegabytePasteOfTextShowsWhatItsPrefixGives) {
    std::u16string text = u"  12";
    // The filler starts with '!', right after "12", so the number read is 12, and 12! = 479001600.
    for (int i = 0; text.size() < (1u << 20); ++i) {
        text += static_cast<char16_t>(u'!' + i % 90);
    }
    Paste(text);
    // The entry keeps the whole megabyte of text, even though only its prefix is read.
    EXPECT_EQ(form->Edit1->Text().size(), text.size());
    EXPECT_EQ(form->Edit2->Text(), u"479001600");
}

// A text pasted or dropped into the emptied entry: the entry shows what it took, and the
// answer is the one for what it shows.
struct PastedRow {
    const char* name;
    std::u16string_view pasted;
    std::u16string_view shown;
    std::u16string_view answer;
};

// Example: "12\n34" shows only "12" and answers 12! = 479001600. "\r\n15" takes its empty first
// line and so answers "1".
const PastedRow kPasted[] = {
    {"LineBreakBeforeTheNumber", u"\r\n15", u"", u"1"},
    {"SecondLineIsLeftOut", u"12\n34", u"12", u"479001600"},
    {"TrailingLineBreakIsLeftOut", u" 20\n", u" 20", u"2432902008176640000"},
    {"CarriageReturnAloneEndsTheLine", u"7\r8", u"7", u"5040"},
    {"UnicodeLineSeparatorEndsTheLine", u"7\u20288", u"7", u"5040"},
    {"NulEndsTheText",
     u"5\0"
     u"6"sv,
     u"5", u"120"},
    {"LeadingByteOrderMarkIsKept", u"\uFEFF20", u"\uFEFF20", u"1"},
    {"TextOnOneLineIsTakenWhole", u"2 3\t4", u"2 3\t4", u"2"},
};

void PrintTo(const PastedRow& row, std::ostream* os) {
    *os << row.name;
}

enum class PasteWay { PasteKey, Drop };

void PrintTo(PasteWay way, std::ostream* os) {
    *os << (way == PasteWay::PasteKey ? "the paste key" : "a drop");
}

class PastedTextTest : public WindowTest,
                       public testing::WithParamInterface<std::tuple<PasteWay, PastedRow>> {};

TEST_P(PastedTextTest, EntryTakesTheFirstLineAndAnswersForWhatItShows) {
    const auto& [way, row] = GetParam();
    driver::ShowWindow(*form);
    // Type with empty text selects all and presses Backspace, which empties the entry.
    Type(u"");
    ASSERT_EQ(form->Edit1->Text(), u"");
    if (way == PasteWay::PasteKey) {
        driver::PasteWithKey(*form->Edit1, row.pasted);
    } else if (!driver::DropText(*form->Edit1, row.pasted)) {
        GTEST_SKIP() << "the field takes no drops";
    }
    EXPECT_EQ(form->Edit1->Text(), row.shown);
    EXPECT_EQ(form->Edit2->Text(), row.answer);
}

std::string PastedCaseName(const testing::TestParamInfo<PastedTextTest::ParamType>& info) {
    const auto& [way, row] = info.param;
    // Names come out like "Drop_SecondLineIsLeftOut". Combine makes 2 × 8 = 16 cases.
    return (way == PasteWay::PasteKey ? "PasteKey_" : "Drop_") + std::string(row.name);
}

INSTANTIATE_TEST_SUITE_P(Window, PastedTextTest,
                         testing::Combine(testing::Values(PasteWay::PasteKey, PasteWay::Drop),
                                          testing::ValuesIn(kPasted)),
                         PastedCaseName);

TEST_F(WindowTest, UndoKeyTogglesLastEditAndRunsTheRequest) {
    Type(u"7");
    // Backspace on "7" empties the entry, and empty text answers 1.
    driver::PressKey(*form->Edit1, driver::Key::Backspace);
    EXPECT_EQ(form->Edit1->Text(), u"");
    EXPECT_EQ(form->Edit2->Text(), u"1");

    // Undo restores "7" and runs the request again, giving 5040. A second undo takes that back to
    // the empty entry.
    driver::PressKey(*form->Edit1, driver::Key::Undo);
    EXPECT_EQ(form->Edit1->Text(), u"7");
    EXPECT_EQ(form->Edit2->Text(), u"5040");

    driver::PressKey(*form->Edit1, driver::Key::Undo);
    EXPECT_EQ(form->Edit1->Text(), u"");
    EXPECT_EQ(form->Edit2->Text(), u"1");
}

// A run of typed characters is one step of undo, as in the classic edit control.
TEST_F(WindowTest, UndoTakesBackAWholeRunOfTyping) {
    Type(u"123");
    // 123! has 206 digits.
    ASSERT_EQ(form->Edit3->Text(), u"206");
    // The whole typed run counts as one step, so undo returns to the start text "1", whose
    // factorial is 1.
    driver::PressKey(*form->Edit1, driver::Key::Undo);
    EXPECT_EQ(form->Edit1->Text(), u"1");
    EXPECT_EQ(form->Edit2->Text(), u"1");
    driver::PressKey(*form->Edit1, driver::Key::Undo);
    EXPECT_EQ(form->Edit1->Text(), u"123");
    EXPECT_EQ(form->Edit3->Text(), u"206");
}

TEST_F(WindowTest, SelectAllKeyLetsTypingReplaceTheWholeEntry) {
    Paste(u"1234");
    // End clears the selection that the paste might leave, so only the SelectAll key can make "9"
    // replace the whole entry: 9! = 362880.
    driver::PressKey(*form->Edit1, driver::Key::End);
    driver::PressKey(*form->Edit1, driver::Key::SelectAll);
    driver::TypeText(*form->Edit1, u"9");
    EXPECT_EQ(form->Edit1->Text(), u"9");
    EXPECT_EQ(form->Edit2->Text(), u"362880");
}

} // namespace
